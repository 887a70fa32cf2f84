// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Saving by writing into what stands at the path itself: a device or a FIFO as a plain write does,
// and a common file that cannot be replaced with its room reserved first and its old text copied to
// a backup until the new one is whole.

#include "model/GrabacionComun.h"

#include <string>

namespace grabacion {

/// Writes `texto` into `destino` itself, as a plain write does: what stands there (a device, a
/// FIFO) stays what it is. A failure may leave it partly written.
bool GrabarEnSuLugar(const std::string& destino, const std::string& texto);

/// Writes `texto` into the common file `destino` itself, so that it keeps all its names, its owner
/// and everything else it has. Its old text is copied aside first, and the room for the new one
/// reserved, so that a failure puts the old text back and a kill leaves it in the backup. False
/// with errno; `respaldo` then names the backup when the old text could not be put back.
bool GrabarEnSuLugarConRespaldo(const tDestino& destino, const std::string& texto, std::string& respaldo);

}  // namespace grabacion
