// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text read as a scenario file, through the reader the window uses.
#include "fuzz/Objetivos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    objetivos::Escenario(datos, tamano);
    return 0;
}
