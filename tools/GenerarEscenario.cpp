// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the scenarios shipped with the game: the default one, "comun.evz", and the six missions
// of model/Misiones.h into the missions' folder beside it. In every one the player's ship stands
// at the origin, at rest, facing +x, and no enemy has it in radar range at the start, so a player
// who does nothing lasts at least 30 s. Every number is round: the scenario dialog shows them, and
// players read and edit the files by hand. tests/partidas/ holds a game that wins each of them.
//
//   generar-escenario [folder]      (default: assets)
//
// The default scenario, a newcomer's first fight: the threats come one at a time, rocks ahead to
// practise aiming on, a lone light ship drifting in from the right, a spy hiding against a rock to
// the left, and last a heavy ship with two suicide ships coming from far ahead. A player who stands
// still lasts 80 s, worn down by the light ship's laser; tests/partidas/victoria.teclas wins it.
//
// The missions rise in difficulty, one new enemy at a time: the enemies of each bring more energy
// than those of the one before (30, 60, 150, 220, 240 and 340).

#include "model/Archivos.h"
#include "model/Meteorito.h"
#include "model/Misiones.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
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

/// A small rock: five laser hits break it, and it barely scratches a ship that flies into it.
void Piedra(tObjetos& objetos, cVector posicion) { Roca(objetos, posicion, 12, 1, 5); }

/// A dense rock: 10 from a ship each step they touch, and no weapon breaks it. A spy that flees
/// into one breaks up in three steps.
void RocaDensa(tObjetos& objetos, cVector posicion) { Roca(objetos, posicion, 25, 10, 1000); }

// ---------------------------------------------------------------- the default scenario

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

void EscenarioComun(tObjetos& objetos) {
    RocasDePractica(objetos);
    NaveLivianaSola(objetos);
    EspiaJuntoALaRoca(objetos);
    UltimaOleada(objetos);
}

// ---------------------------------------------------------------- the missions

/// 1. Practice among rocks. The small rocks of the default scenario ahead, and three more on the
/// way beyond them; then, 3600 ahead and at rest, a suicide ship, which sees nobody beyond its
/// radar's 2500. It waits for as long as the player practises, and comes straight at the player's
/// ship at 0.2 once that ship has flown 1100 toward it: a stream of laser shots, or one missile and
/// ten shots, meet it head on. A player who does nothing is never attacked.
void MisionPractica(tObjetos& objetos) {
    RocasDePractica(objetos);
    Piedra(objetos, cVector(1500, 200, 0));
    Piedra(objetos, cVector(1800, -200, 100));
    Piedra(objetos, cVector(2100, 0, -150));
    Agregar<cNaveSuicida>(objetos, cVector(3600, 0, 0), cVector(0, 0, 0));
}

/// 2. A lone light ship. It patrols 4000 away, ahead and to the left, drifting toward the start at
/// 0.02: it sees a player who stays there 50 s into the game, and then comes at 0.18, faster than
/// the player's ship, firing its laser every 500 ms from 1200 away. Within 250 it keeps pace with a
/// slower player, so a player at rest has it parked in front of the nose. It takes 60 laser hits,
/// or three missiles. A player who does nothing lasts 110 s. Two small rocks on the way.
void MisionLiviana(tObjetos& objetos) {
    Piedra(objetos, cVector(600, 100, 0));
    Piedra(objetos, cVector(900, -200, 50));
    Agregar<cNaveLiviana>(objetos, cVector(3200, 2400, 0), cVector(-0.016L, -0.012L, 0));
}

/// 3. Hunt the spy. The spy waits at rest 2550 away, 45 degrees to the left, beyond its radar's
/// 2000. It flees straight away from the player's ship at 0.2, faster than the player can fly, so
/// behind it, as seen from the start, lies a field of dense rocks: the nearest 57 behind it (22
/// beyond their reach), four more about 150 behind it and 60 to 70 off the line. A player who flies
/// at it from the start drives it into the nearest rock, and one who comes within some 30 degrees
/// of that line into one of the others. Two light ships come in from 5000 away, straight toward the
/// start at 0.05, and pass within 2000 of the spy 10 s into the game: a spy that has seen the player
/// tells them where, and they turn toward that point. They see a player who stays at the start 40 s
/// into the game; such a player lasts 75 s.
void MisionEspia(tObjetos& objetos) {
    Agregar<cNaveEspia>(objetos, cVector(1800, 1800, 0), cVector(0, 0, 0));
    RocaDensa(objetos, cVector(1840, 1840, 0));
    RocaDensa(objetos, cVector(1950, 1850, 0));
    RocaDensa(objetos, cVector(1850, 1950, 0));
    RocaDensa(objetos, cVector(1900, 1900, 60));
    RocaDensa(objetos, cVector(1900, 1900, -60));
    Agregar<cNaveLiviana>(objetos, cVector(4000, 3000, 0), cVector(-0.04L, -0.03L, 0));
    Agregar<cNaveLiviana>(objetos, cVector(3000, 4000, 0), cVector(-0.03L, -0.04L, 0));
}

/// 4. A heavy ship with an escort, from far ahead and to the right at 0.025: the heavy ship 5120
/// away, and 1100 ahead of it a light ship 300 above and one 300 below its course. The heavy ship's
/// radar reaches 5000: it sees a player who stays at the start 5 s into the game and closes in at
/// 0.17, with a guided missile below 2000, a missile below 1500 and its laser below 1200; the light
/// ships see that player 41 s in, and such a player lasts 66 s. The heavy ship takes two guided
/// missiles and two missiles, or a hundred laser hits.
void MisionEscolta(tObjetos& objetos) {
    const cVector rumbo(-0.024L, 0.007L, 0);
    Agregar<cNavePesada>(objetos, cVector(5000, -1100, 0), rumbo);
    Agregar<cNaveLiviana>(objetos, cVector(3900, -900, 300), rumbo);
    Agregar<cNaveLiviana>(objetos, cVector(3900, -900, -300), rumbo);
}

/// 5. A swarm of suicide ships: eight, spread over 74 degrees ahead, from 3000 to 3350 away and
/// drifting straight toward the start at 0.025. The nearest sees a player who stays there 20 s into
/// the game, each of the others 2 s after the one before, and each comes at 0.2, from the right or
/// the left in turn: the player turns from one to the next. Each that reaches the player's ship
/// takes about 24 of its energy before breaking up on it, so such a player lasts 41 s. One guided
/// missile breaks one, and there are five.
void MisionEnjambre(tObjetos& objetos) {
    struct tLlegada {
        long double x, y, z;
    };
    // Directions with short components, so that every number in the file stays short.
    const tLlegada desde[] = {{0.96L, 0.28L, 0},    {0.8L, -0.6L, 0},   {0.96L, -0.28L, 0},   {0.8L, 0.6L, 100},
                              {0.96L, 0.28L, -150}, {0.8L, -0.6L, 150}, {0.96L, -0.28L, 200}, {0.8L, 0.6L, -100}};
    long double lejos = 3000;
    for (const tLlegada& d : desde) {
        Agregar<cNaveSuicida>(objetos, cVector(d.x * lejos, d.y * lejos, d.z),
                              cVector(-0.025L * d.x, -0.025L * d.y, 0));
        lejos += 50;
    }
}

/// 6. The final battle: every kind at once. From ahead and to the right, three suicide ships drift
/// straight toward the start at 0.025 from 2900 to 3100 away, and see a player who stays there 16
/// to 24 s into the game. From ahead and to the left, two light ships 3500 away drift in at 0.03
/// and see that player at 17 s. The heavy ship comes from 5290 away, ahead and a little to the
/// left, at 0.025, and sees it at 12 s. Such a player lasts 37 s. To the left, 2860 away, a spy
/// waits before a dense rock 61 behind it, as in the spy hunt: catching it is for the player's
/// pride, since the victory does not need it. Two small rocks ahead.
void MisionBatallaFinal(tObjetos& objetos) {
    Piedra(objetos, cVector(700, -150, 0));
    Piedra(objetos, cVector(1000, 200, 100));
    const cVector suicidas(-0.024L, 0.007L, 0);
    Agregar<cNaveSuicida>(objetos, cVector(2784, -812, 0), suicidas);
    Agregar<cNaveSuicida>(objetos, cVector(2880, -840, 150), suicidas);
    Agregar<cNaveSuicida>(objetos, cVector(2976, -868, -150), suicidas);
    Agregar<cNaveEspia>(objetos, cVector(600, 2800, 0), cVector(0, 0, 0));
    RocaDensa(objetos, cVector(610, 2860, 0));
    Agregar<cNaveLiviana>(objetos, cVector(2800, 2100, 200), cVector(-0.024L, -0.018L, 0));
    Agregar<cNaveLiviana>(objetos, cVector(2100, 2800, -200), cVector(-0.018L, -0.024L, 0));
    Agregar<cNavePesada>(objetos, cVector(5100, 1400, 0), cVector(-0.024L, -0.007L, 0));
}

/// What each mission's file holds, by its file name in model/Misiones.h.
const std::map<std::string, std::function<void(tObjetos&)>, std::less<>> kContenidos = {
    {"1-practica.evz", MisionPractica}, {"2-liviana.evz", MisionLiviana},   {"3-espia.evz", MisionEspia},
    {"4-escolta.evz", MisionEscolta},   {"5-enjambre.evz", MisionEnjambre}, {"6-batalla-final.evz", MisionBatallaFinal},
};

/// Writes the scenario that `contenido` fills to `archivo`.
bool Escribir(const std::filesystem::path& archivo, const std::function<void(tObjetos&)>& contenido) {
    tEscenario escenario = EscenarioVacio();
    contenido(*escenario.aObjetos);
    cInformesConsola informes;
    if (!SerializarEscenario(archivo.string(), *escenario.aNavePropia, *escenario.aObjetos, informes)) return false;
    std::printf("%s: %zu objects\n", archivo.string().c_str(), escenario.aObjetos->size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path carpeta = argc > 1 ? argv[1] : "assets";
    const std::filesystem::path misiones = carpeta / kCarpetaMisiones;
    std::error_code error;
    std::filesystem::create_directories(misiones, error);
    if (!Escribir(carpeta / "comun.evz", EscenarioComun)) return 1;
    for (const tMision& mision : Misiones()) {
        const auto contenido = kContenidos.find(mision.aArchivo);
        if (contenido == kContenidos.end()) {
            std::fprintf(stderr, "no contents for the mission %s\n", std::string(mision.aArchivo).c_str());
            return 1;
        }
        if (!Escribir(misiones / mision.aArchivo, contenido->second)) return 1;
    }
    return 0;
}
