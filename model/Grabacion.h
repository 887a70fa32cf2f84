#pragma once
// Saving a game file: what stands at the path (a link, a common file with its owner and
// permissions, a device, a FIFO, a file with other names) decides how the text gets there, and a
// failed save leaves the earlier file whole.

#include <string>

/// Saves `texto` at `archivo`: links followed and kept, a plain file replaced whole through a
/// hidden temporary in its folder, anything else written in place. False with the system's
/// reason in `razon` when it could not be saved.
bool GrabarEntero(const std::string& archivo, const std::string& texto, std::string& razon);

/// Makes the open file `fd` blocking: opening never waits on a FIFO or a device, but reading
/// and writing must wait for them rather than stop half-way. False with errno on failure.
bool QuitarNoBloqueante(int fd);
