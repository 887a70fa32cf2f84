// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the seeds of every fuzz target: small texts exactly as the game writes them, one file
// per text, so that the fuzzers start from well-formed files and mutate every element of them.
// The ids are the lowest free ones, so the same program always writes the same bytes.
//
//   generar-semillas CARPETA      (the committed seeds live in fuzz/semillas)

#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

void Escribir(const fs::path& archivo, const std::string& texto) {
    fs::create_directories(archivo.parent_path());
    std::ofstream(archivo, std::ios::binary) << texto;
}

/// One object of every kind, each with the references its class can hold set: the ship locked on
/// the heavy ship, a guided missile hunting the ship, a spy that has seen the ship.
tEscenario Escena() {
    tEscenario escenario = EscenarioVacio();
    tObjetos& objetos = *escenario.aObjetos;
    const cVector p1(900, 60, -30), p2(1200, -40, 20), p3(300, 1800, 0), p4(1800, -400, 1550), p5(-500, 0, 10);
    const cVector v1(0, 0.01L, 0), v2(-0.02L, 0, 0), v3(0.02L, 0, 0), v4(0, 0, -0.005L);
    objetos.push_back(std::make_unique<cMeteorito>(&p1, &v1, 12, 5, 20));
    objetos.push_back(std::make_unique<cNavePesada>(&p2, &v2));
    objetos.push_back(std::make_unique<cNaveLiviana>(&p5, &v3));
    auto espia = std::make_unique<cNaveEspia>(&p3, &v3);
    espia->mReaccionar(*escenario.aNavePropia);
    objetos.push_back(std::move(espia));
    objetos.push_back(std::make_unique<cNaveSuicida>(&p4, &v4));
    objetos.push_back(std::make_unique<cLaser>(&p2, &v2));
    objetos.push_back(std::make_unique<cMisil>(&p5, &v1));
    objetos.push_back(std::make_unique<cMisilDirigido>(escenario.aNavePropia.get(), &p3));
    escenario.aNavePropia->mLockearSiguiente(objetos);
    return escenario;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: generar-semillas CARPETA\n");
        return 2;
    }
    const fs::path carpeta = argv[1];
    tEscenario escenario = Escena();

    // CrearObjeto: the first byte picks the class, in the fuzz target's order.
    const char* const kClases[] = {"cMeteorito",  "cLaser",       "cMisil",     "cMisilDirigido", "cNavePropia",
                                   "cNavePesada", "cNaveLiviana", "cNaveEspia", "cNaveSuicida"};
    for (char indice = 0; indice < 9; ++indice) {
        const cObjetoVolador* objeto = escenario.aNavePropia.get();
        for (const auto& otro : *escenario.aObjetos)
            if (std::string(otro->mNombreClase()) == kClases[int(indice)]) objeto = otro.get();
        Escribir(carpeta / "FuzzCrearObjeto" / kClases[int(indice)], std::string(1, indice) + objeto->mSerializar());
    }

    // The scenario file, and a short one with a single meteor.
    Escribir(carpeta / "FuzzEscenario" / "escenario.evz", TextoEscenario(*escenario.aNavePropia, *escenario.aObjetos));
    tObjetos uno;
    uno.push_back(std::make_unique<cMeteorito>(nullptr, nullptr, 5, 5, 20));
    Escribir(carpeta / "FuzzEscenario" / "meteorito.evz", TextoEscenario(*escenario.aNavePropia, uno));

    // The space after a few steps, bare and in its game file; and the space of a new game.
    cEspacio espacio(std::move(escenario.aNavePropia), std::move(escenario.aObjetos), 50);
    for (int paso = 0; paso < 3; ++paso) espacio.mActualizar();
    Escribir(carpeta / "FuzzEspacio" / "espacio", espacio.mSerializar());
    Escribir(carpeta / "FuzzJuego" / "juego.jvz", TextoJuego(espacio));
    const cEspacio nuevo(nullptr, nullptr, 50);
    Escribir(carpeta / "FuzzEspacio" / "nuevo", nuevo.mSerializar());
    Escribir(carpeta / "FuzzJuego" / "nuevo.jvz", TextoJuego(nuevo));

    // Numbers as the dialog shows them and as a player types them, the ends of the range included.
    const char* const kNumeros[] = {"0",      "1,5",     "-0,25",     "+7", "2E-5", "1,5E20", "0,333333333333333333",
                                    "1E4932", "1E-4951", "2147483648"};
    int n = 0;
    for (const char* numero : kNumeros) Escribir(carpeta / "FuzzNumero" / ("numero" + std::to_string(n++)), numero);

    // Games played by keys: a key in the low five bits, steps after it in the high three, 0xF0 and
    // above a save and a reopening.
    auto tecla = [](int letra, int pasos) { return char(letra | pasos << 5); };
    std::string vuelo(1, char(5));
    for (int k = 0; k < 20; ++k) vuelo += {tecla(0, 3), tecla(2 + k % 6, 2)};
    Escribir(carpeta / "FuzzPartida" / "vuelo", vuelo);
    std::string combate(1, char(70));
    for (int k = 0; k < 12; ++k) combate += {tecla(9, 1), tecla(8, 4), tecla(10, 1), tecla(11, 2), tecla(13 + k, 3)};
    Escribir(carpeta / "FuzzPartida" / "combate", combate);
    std::string recargas(1, char(140));
    for (int k = 0; k < 6; ++k)
        recargas += {tecla(9, 2), tecla(10, 0), tecla(8, 7), char(0xF0), tecla(12, 5), tecla(8, 3)};
    Escribir(carpeta / "FuzzPartida" / "recargas", recargas);
    return 0;
}
