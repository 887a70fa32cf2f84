// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writing a reference to another object inside an object's serial text, with a bound on how deep
// references may nest.

#include "model/ObjetoPersistente.h"

#include <string>

/// Appends what follows " class=" in a reference element: the class name, ">" and the complete
/// serial text of `objeto`; or "0>nil" when there is none, and also once references already nest
/// kReferenciasEscritas deep in the text being written. Objects read from a file may hunt or lock
/// themselves, or each other in a ring or a long chain; written in full, such a reference would
/// never end. Only the copies deep inside a text are cut, which no reading ever uses: a space
/// relinks the copies of its own objects' references by id, and the game writes three at most.
void AnexarReferencia(std::string& salida, const cObjetoPersistente* objeto);
/// How deep references may nest in a written text; each takes at most two of kProfundidadMaxima when read.
inline constexpr int kReferenciasEscritas = 8;
