// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the default scenario "comun.evz": a newcomer's first fight. The player's ship stands at
// the origin, at rest, facing +x, and no enemy has it in radar range at the start. The threats come
// one at a time: rocks ahead to practise aiming on, a lone light ship drifting in from the right, a
// spy hiding against a rock to the left, and last a heavy ship with two suicide ships coming from
// far ahead. A player who stands still lasts 80 s, worn down by the light ship's laser;
// tests/partidas/victoria.teclas wins it. Every number is round: the scenario dialog shows them.
//
//   generar-escenario [file]      (default: assets/comun.evz)

#include "model/Archivos.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

/// Prints every message of the writer.
class cInformesConsola : public iInformes {
public:
    void mInformar(const std::string& mensaje) override { std::fprintf(stderr, "%s\n", mensaje.c_str()); }
};

/// A ship of kind T with that position and velocity.
template <typename T>
void Agregar(tObjetos& objetos, cVector posicion, cVector velocidad) {
    objetos.push_back(std::make_unique<T>(&posicion, &velocidad));
}

/// A meteor at rest.
void Roca(tObjetos& objetos, cVector posicion, long double dimension, std::int32_t potencia, std::int32_t energia) {
    objetos.push_back(std::make_unique<cMeteorito>(&posicion, nullptr, dimension, potencia, energia));
}

/// Small rocks straight ahead and a little to the sides: a press of S hits the first, the others
/// take a few presses of J, L, I or K. Five laser hits break each, and one barely scratches the
/// ship that flies into it. A laser starts 22.5 ahead of the ship and flies 20 a step; each rock
/// stands within a unit of a whole number of those steps, so shots from a ship at rest meet it at
/// the end of a step instead of slipping past it between two.
void RocasDePractica(tObjetos& objetos) {
    Roca(objetos, cVector(500, 0, 0), 15, 1, 5);
    Roca(objetos, cVector(700, 150, -100), 15, 1, 5);
    Roca(objetos, cVector(850, -150, 0), 12, 1, 5);
    Roca(objetos, cVector(900, 50, 200), 12, 1, 5);
}

/// The light ship starts 4000 away, drifting in from the right at 0.05: a player still near the
/// start is seen from 3000 away twenty seconds into the game, time enough for the rocks.
void NaveLivianaSola(tObjetos& objetos) {
    Agregar<cNaveLiviana>(objetos, cVector(3200, -2400, 0), cVector(-0.04L, 0.03L, 0));
}

/// The spy waits at rest 3460 away, beyond its radar's 2000, just off a small dense rock. A spy
/// is faster than the player and runs straight away from it, so it cannot be caught; but it
/// stands 40 from the rock's centre, 5 beyond their reach (25 + 10), and a player who comes at
/// it from within about 50 degrees of the line from the rock through the spy drives it through
/// at least three steps of rock, each taking 10 of its 30 of energy. The rock is kept small
/// because the view draws a picture as large as the object's size.
void EspiaJuntoALaRoca(tObjetos& objetos) {
    Agregar<cNaveEspia>(objetos, cVector(2076, 2768, 0), cVector(0, 0, 0));
    Roca(objetos, cVector(2100, 2800, 0), 25, 10, 1000);
}

/// The last wave comes from far ahead and to the right at 0.025: the heavy ship, radar 5000,
/// starts 7200 away, and would see a player who stays at the start only after 88 s; the suicide
/// ships, radar 2500, fly 600 above and below it. A player who goes for the spy meets them sooner.
void UltimaOleada(tObjetos& objetos) {
    const cVector rumbo(-0.024L, 0.007L, 0);
    Agregar<cNavePesada>(objetos, cVector(7000, -1500, 500), rumbo);
    Agregar<cNaveSuicida>(objetos, cVector(7000, -1500, 1100), rumbo);
    Agregar<cNaveSuicida>(objetos, cVector(7000, -1500, -100), rumbo);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string archivo = argc > 1 ? argv[1] : "assets/comun.evz";
    tEscenario escenario = EscenarioVacio();
    tObjetos& objetos = *escenario.aObjetos;
    RocasDePractica(objetos);
    NaveLivianaSola(objetos);
    EspiaJuntoALaRoca(objetos);
    UltimaOleada(objetos);
    cInformesConsola informes;
    if (!SerializarEscenario(archivo, *escenario.aNavePropia, objetos, informes)) return 1;
    std::printf("%s: %zu objects\n", archivo.c_str(), objetos.size());
    return 0;
}
