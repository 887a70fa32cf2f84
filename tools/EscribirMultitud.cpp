// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// escribir-multitud: the benchmark's crowd (tests/comun/Multitud.h) written as a game file by the game's
// own code, for the soak to play through the simulator.
//
//   escribir-multitud OBJETOS ARCHIVO.jvz

#include "Multitud.h"
#include "model/Archivos.h"
#include "model/Espacio.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Uso: escribir-multitud OBJETOS ARCHIVO.jvz\n");
        return 2;
    }
    const auto espacio = Multitud(std::uint32_t(std::strtoul(argv[1], nullptr, 10)));
    std::ofstream salida(argv[2], std::ios::binary);
    salida << TextoJuego(*espacio);
    return salida.flush() ? 0 : 1;
}
