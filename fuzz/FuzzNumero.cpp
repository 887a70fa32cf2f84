// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scenario dialog's number check and conversion on any text.
#include "fuzz/Objetivos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    objetivos::Numero(datos, tamano);
    return 0;
}
