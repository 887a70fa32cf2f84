// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Saving a game file: what stands at the path (a link, a common file with its owner, permissions,
// ACL and extended attributes, a device, a FIFO, a file with other names, what a descriptor of the
// process is) decides how the text gets there, and a failed save leaves the earlier text whole.
// The two ways are model/GrabacionReemplazo.h (a new file in the old one's place) and
// model/GrabacionEnSuLugar.h (written into the file itself); model/GrabacionComun.h holds what they share.

#include <string>

/// Saves `texto` at `archivo`: links followed and kept, a plain file replaced whole through a
/// hidden temporary in its folder, a common file that cannot be replaced written in place with a
/// backup of its old text, anything else written in place. False with the system's reason in
/// `razon` when it could not be saved; the reason then names the backup if one had to be kept.
bool GrabarEntero(const std::string& archivo, const std::string& texto, std::string& razon);

/// Makes the open file `fd` blocking: opening never waits on a FIFO or a device, but reading
/// and writing must wait for them rather than stop half-way. False with errno on failure.
bool QuitarNoBloqueante(int fd);

/// The hidden temporaries of a save begin with this, followed by six letters or digits.
inline constexpr char kPrefijoTemporal[] = ".vorteza-";

/// A backup of a file written in place is named after it with this and six letters or digits.
inline constexpr char kSufijoRespaldo[] = ".respaldo-";
