// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the ship tests share beyond the common scenes (Escenas.h: vectors compared within a
// tolerance, the message of a failed reading, the edits of serial texts).

#include "Escenas.h"
#include "model/Vectores.h"

/// The unit vector from `desde` toward `hacia`.
inline cVector Direccion(const cVector& desde, const cVector& hacia) {
    return cVector(hacia).mRestar(desde).mNormalizar();
}
