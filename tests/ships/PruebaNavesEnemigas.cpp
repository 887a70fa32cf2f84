// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The enemy ships: radar, manoeuvres, each kind's reaction and firing, and their
// serial text through the object factory.

#include "Escenas.h"
#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "ships/NavesEnemigas.h"

#include "AyudasNaves.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// One simulated step in milliseconds, passed to both movement and firing so that distances and
// delays advance together. A ship at 0.17 covers 8.5 units in a step, and a 1000 ms delay lasts 20
// steps.
constexpr long double kPaso = 50;

/// The player's ship as the enemies see it: something at a place, flying at a speed.
std::unique_ptr<cMeteorito> Jugador(const cVector& posicion, const cVector& velocidad = cVector(0, 0, 0)) {
    return std::make_unique<cMeteorito>(&posicion, &velocidad, 15, 5, 100);
}

enum class eClase { kPesada, kLiviana, kEspia, kSuicida };

// Null pointers are passed on to the constructors: with both null the ship starts at speed 0, as
// the fixed-value test asserts. The switch has no default, so a compiler can warn when a new kind
// is added to eClase without a case here. The nullptr at the end is reached only by a value
// outside the enumeration.
std::unique_ptr<cNaveEnemiga> Crear(eClase clase, const cVector* posicion, const cVector* velocidad) {
    switch (clase) {
        case eClase::kPesada: return std::make_unique<cNavePesada>(posicion, velocidad);
        case eClase::kLiviana: return std::make_unique<cNaveLiviana>(posicion, velocidad);
        case eClase::kEspia: return std::make_unique<cNaveEspia>(posicion, velocidad);
        case eClase::kSuicida: return std::make_unique<cNaveSuicida>(posicion, velocidad);
    }
    return nullptr;
}

// ------------------------------------------------------------ fixed values

struct tValores {
    // Rows are filled by position, so the order of these fields must match the tValores
    // initialisers in the table below. This name serves both as the expected class name and as the
    // test's own name, which must therefore stay a valid identifier.
    const char* nombre;
    eClase clase;
    long double dimension;
    std::int32_t potencia, energia;
    int misiles, misilesdirigidos;
    long double velmaxima, camporadar, retardolaser, retardomisil, retardomisdir;
    long double campominimo;  // negative: the kind has none
    int tipo;
};

class NaveEnemigaValoresFijos : public ::testing::TestWithParam<tValores> {};

// Ammunition counts are compared before any weapon is fired, and delays afterwards, because a new
// ship's counters do not reveal the delays that firing will load into them.
TEST_P(NaveEnemigaValoresFijos, CadaClaseTraeLosSuyos) {
    const tValores& fila = GetParam();
    const auto nave = Crear(fila.clase, nullptr, nullptr);
    // Converting one side to std::string makes this compare characters; two bare C strings would
    // be compared by address.
    EXPECT_EQ(nave->mNombreClase(), std::string(fila.nombre));
    EXPECT_EQ(int(nave->mTipo()), fila.tipo);
    EXPECT_EQ(nave->mDimension(), fila.dimension);
    EXPECT_EQ(nave->mPotencia(), fila.potencia);
    EXPECT_EQ(nave->mEnergia(), fila.energia);
    EXPECT_EQ(int(nave->mMisiles()), fila.misiles);
    EXPECT_EQ(int(nave->mMisilesDirigidos()), fila.misilesdirigidos);
    EXPECT_EQ(nave->mVelMaxima(), fila.velmaxima);
    EXPECT_EQ(nave->mCampoRadar(), fila.camporadar);
    EXPECT_EQ(nave->mVelocidad(), 0);
    // The delays only show through firing.
    nave->mDispararLaser();
    // The delay is expected even from kinds that carry no missiles: the light ship has 0, yet its
    // counter must read 60000 afterwards. These calls therefore start the delay regardless of
    // ammunition, and the guided one accepts a null target.
    nave->mDispararMisil();
    nave->mDispararMisilDirigido(nullptr);
    EXPECT_EQ(nave->mRetardoLaserCont(), fila.retardolaser);
    EXPECT_EQ(nave->mRetardoMisilCont(), fila.retardomisil);
    EXPECT_EQ(nave->mRetardoMisDirCont(), fila.retardomisdir);
    // The cast doubles as a type check: a negative campominimo in the row demands that the ship is
    // not a pursuer, and any other value demands that it is one with exactly that minimum range.
    const auto* perseguidora = dynamic_cast<const cNavePerseguidora*>(nave.get());
    if (fila.campominimo < 0) {
        EXPECT_EQ(perseguidora, nullptr);
    } else {
        ASSERT_NE(perseguidora, nullptr);
        EXPECT_EQ(perseguidora->mCampoMinimo(), fila.campominimo);
    }
    if (const auto* espia = dynamic_cast<const cNaveEspia*>(nave.get())) {
        EXPECT_FALSE(espia->mTienePosicionEnemiga());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Enemigas, NaveEnemigaValoresFijos,
    ::testing::Values(
        tValores{"cNavePesada", eClase::kPesada, 25, 2, 100, 5, 2, 0.17L, 5000, 1000, 60000, 180000, 500, 0},
        tValores{"cNaveLiviana", eClase::kLiviana, 15, 1, 60, 0, 0, 0.18L, 3000, 500, 60000, 180000, 250, 1},
        tValores{"cNaveEspia", eClase::kEspia, 10, 1, 30, 0, 0, 0.2L, 2000, 1000, 60000, 180000, -1, 2},
        tValores{"cNaveSuicida", eClase::kSuicida, 10, 4, 30, 0, 0, 0.2L, 2500, 1000, 60000, 180000, -1, 3}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct tClase {
    const char* nombre;
    eClase clase;
};

// Shared by the per-kind suite and the round-trip suite, so a kind added here runs through both.
const auto kCuatroClases = ::testing::Values(tClase{"Pesada", eClase::kPesada}, tClase{"Liviana", eClase::kLiviana},
                                             tClase{"Espia", eClase::kEspia}, tClase{"Suicida", eClase::kSuicida});

// Generic on the parameter, so it fits any row type with a nombre field. The result becomes part
// of the test name and must be unique within its suite.
auto NombreDeClase = [](const auto& info) { return std::string(info.param.nombre); };

class NaveEnemigaPorClase : public ::testing::TestWithParam<tClase> {};

// The velocity (0, 3, -4) has length 5, far above the maximum of each kind (0.17 to 0.2). The
// constructor must shorten it to the maximum while keeping its direction, 3/5 and -4/5, and must
// leave the position untouched, hence the tolerance of 0.
TEST_P(NaveEnemigaPorClase, ColocadaMuyRapidaArrancaASuMaxima) {
    const cVector posicion(1, 2, 3), velocidad(0, 3, -4);
    const auto nave = Crear(GetParam().clase, &posicion, &velocidad);
    EXPECT_NEAR(double(nave->mVelocidad()), double(nave->mVelMaxima()), 1e-15);
    EXPECT_TRUE(Cerca(nave->mI(), 0, 0.6L, -0.8L));
    EXPECT_TRUE(Cerca(nave->mPosicion(), 1, 2, 3, 0));
}

TEST_P(NaveEnemigaPorClase, DetectaJustoHastaSuCampoDeRadar) {
    const cVector posicion(100, -200, 50);
    const auto nave = Crear(GetParam().clase, &posicion, nullptr);
    const long double r = nave->mCampoRadar();
    // The offsets 0.6r and -0.8r form a 3-4-5 triangle, so this player is at distance r: for the
    // heavy ship, 3000 and -4000 give 5000. The limit itself counts as seen, and 0.01 beyond it
    // does not.
    EXPECT_TRUE(nave->mDetectar(*Jugador(cVector(100 + 0.6L * r, -200 - 0.8L * r, 50))));
    EXPECT_TRUE(nave->mDetectar(*Jugador(cVector(100, -200, 50 + r - 0.01L))));
    EXPECT_FALSE(nave->mDetectar(*Jugador(cVector(100, -200, 50 + r + 0.01L))));
    EXPECT_FALSE(nave->mDetectar(*Jugador(cVector(100 - r - 0.01L, -200, 50))));
}

TEST_P(NaveEnemigaPorClase, DetectarDiceLoMismoQueLaDistancia) {
    // Against the distance itself, for ranges the kinds have and ranges an edited file may give: points
    // exactly at the range, a few units of the last place to either side, and where the square of the
    // distance is just above the range's square while its root still rounds to the range. Among the
    // edited ranges, some so short that their squares fall below the normal reals and round by far
    // more than a unit: 1,3E-2470 squares to above its own square, and its root rounds above it.
    const cVector posiciones[] = {cVector(0, 0, 0), cVector(100, -200, 50), cVector(-3.25L, 1e6L, 7e-3L)};
    // A null entry keeps the range the kind is built with. The others are written into the serial
    // text, so they use its decimal comma. Zero sees only a player at distance 0, and -1 sees
    // nobody, since no distance is negative.
    const char* const campos[] = {nullptr,     "2000",      "0",         "-1",      "1E-3000",
                                  "1E3000",    "1E-1200",   "1E1200",    "0,001",   "1E-2470",
                                  "1,3E-2470", "1,4E-2470", "2,7E-2470", "3E-2466", "5,5E-2469"};
    // The fixed seed repeats the same random points on each run, so a failure can be reproduced.
    std::mt19937_64 azar(38);
    int vistas = 0, no_vistas = 0;
    for (const cVector& posicion : posiciones)
        for (const char* campo : campos) {
            std::unique_ptr<cNaveEnemiga> nave = Crear(GetParam().clase, &posicion, nullptr);
            if (campo) {
                const std::string clase = nave->mNombreClase();
                auto leida = CrearObjeto(clase, Poner(nave->mSerializar(), "camporadar", campo));
                // The range is changed by passing edited serial text through the factory.
                // Ownership moves from the factory's pointer to nave, and the unchecked downcast
                // relies on the class name having come from an enemy ship.
                nave.reset(static_cast<cNaveEnemiga*>(leida.release()));
            }
            const long double r = nave->mCampoRadar();
            std::vector<std::array<long double, 3>> desvios;
            // Distances along one axis, at the range and on both sides of it, from the
            // neighbouring representable value to a relative step of 2^-39, then well outside and
            // well inside. The target 2r + 1 lies above r even when r is 0, so nextafter still
            // moves upwards there.
            for (long double d : {r, std::nextafter(r, 0.0L), std::nextafter(r, 2 * r + 1), r * (1 - 0x1p-41L),
                                  r * (1 + 0x1p-41L), r * (1 - 0x1p-39L), r * (1 + 0x1p-39L), 2 * r, r / 2})
                desvios.push_back({d, 0, 0});
            // A small sideways offset lengthens the square more visibly than the distance. With k
            // = 1 the square grows by 2^-64 of r squared but the distance by only about 2^-65 of
            // r, which can vanish in rounding. A radar that compares squares alone would disagree
            // with the distance here.
            for (long double k : {0.5L, 1.0L, 1.5L, 2.0L, 3.0L}) desvios.push_back({r, r * k * 0x1p-32L, 0});
            desvios.push_back({0.6L * r, -0.8L * r, 0});
            desvios.push_back({0, 0, 0});
            // Forty random directions just around the range. The shift leaves 53 random bits, so u
            // lies in [0, 1), and (u, -0.6w, 0.8w) has length 1 because w is the root of 1 - u².
            // The factor e stays within 2^-37 of 1, placing points on both sides of the limit.
            for (int n = 0; n < 40; ++n) {
                const long double u = (long double)(azar() >> 11) / (1ull << 53);
                const long double w = std::sqrt(1 - u * u),
                                  e = 1 + ((long double)(azar() >> 11) / (1ull << 53) - 0.5L) * 0x1p-36L;
                desvios.push_back({r * u * e, -r * w * e * 0.6L, r * w * e * 0.8L});
            }
            const long double inf = std::numeric_limits<long double>::infinity();
            // Extremes that must not count as seen by accident: an infinite offset, a NaN, for
            // which a <= comparison is false, and a finite offset of 1e4000 whose square exceeds
            // the largest long double where that is near 1e4932.
            desvios.push_back({inf, 0, 0});
            desvios.push_back({std::numeric_limits<long double>::quiet_NaN(), 0, 0});
            desvios.push_back({1e4000L, 1e4000L, 0});
            for (const auto& [dx, dy, dz] : desvios) {
                const auto jugador = Jugador(cVector(posicion.mX() + dx, posicion.mY() + dy, posicion.mZ() + dz));
                // The expectation comes from the measured distance and not from the intended
                // offset, because adding the offset to a position far from the origin rounds it
                // and can move the player across the limit.
                const bool esperado = nave->mDistancia(*jugador) <= r;
                SCOPED_TRACE(testing::Message()
                             << (campo ? campo : "propio") << " " << double(dx) << " " << double(dy));
                EXPECT_EQ(nave->mDetectar(*jugador), esperado);
                ++(esperado ? vistas : no_vistas);
            }
        }
    // Each kind checks 3 positions x 15 ranges x 59 offsets, 2655 players in all. These minimums
    // make sure that both answers were really exercised, so a change to the points cannot leave
    // the comparison one-sided.
    EXPECT_GT(vistas, 200);
    EXPECT_GT(no_vistas, 200);
}

TEST_P(NaveEnemigaPorClase, DirigirseAUnPuntoConservaLaRapidez) {
    const cVector posicion(10, 10, 10), velocidad(0.1L, 0, 0);
    const auto nave = Crear(GetParam().clase, &posicion, &velocidad);
    // The target is (0, 60, 80) away, a distance of 100, so the heading becomes (0, 0.6, 0.8). The
    // speed must stay at 0.1 however far the point is.
    nave->mDirigirA(cVector(10, 70, 90));
    EXPECT_NEAR(double(nave->mVelocidad()), 0.1, 1e-15);
    EXPECT_TRUE(Cerca(nave->mI(), 0, 0.6L, 0.8L));
    // At rest it only turns.
    nave->mFijarVelocidad(0);
    nave->mDirigirA(cVector(-90, 10, 10));
    EXPECT_EQ(nave->mVelocidad(), 0);
    EXPECT_TRUE(Cerca(nave->mI(), -1, 0, 0));
    // A point on the ship itself leaves the frame as it is.
    const cVector i = nave->mI();
    // The difference between the two points is the zero vector, which has no direction to turn to.
    // The zero tolerance demands that the heading is not even recomputed with a rounding error.
    nave->mDirigirA(posicion);
    EXPECT_TRUE(Cerca(nave->mI(), i, 0));
}

INSTANTIATE_TEST_SUITE_P(Enemigas, NaveEnemigaPorClase, kCuatroClases, NombreDeClase);

// ------------------------------------------------------------ manoeuvres

struct tManiobra {
    const char* nombre;
    // Any value may be asked for: -1 stands for the ship's maximum, and larger requests are cut
    // down to that maximum.
    long double rapidez;  // asked
    long double esperada;
};

class NaveEnemigaManiobra : public ::testing::TestWithParam<tManiobra> {};

TEST_P(NaveEnemigaManiobra, EncaraAlObjetivoConLaRapidezPedida) {
    const tManiobra& fila = GetParam();
    const cVector posicion(0, 0, 0), velocidad(0, 0.1L, 0);
    cNavePesada nave(&posicion, &velocidad);
    // The player lies at (-300, 0, 400), a distance of 500, so the heading must be (-0.6, 0, 0.8).
    // That holds in the row that stops the ship too: turning does not depend on the resulting
    // speed.
    nave.mManiobrar(*Jugador(cVector(-300, 0, 400)), fila.rapidez);
    EXPECT_NEAR(double(nave.mVelocidad()), double(fila.esperada), 1e-15);
    EXPECT_TRUE(Cerca(nave.mI(), -0.6L, 0, 0.8L));
}

INSTANTIATE_TEST_SUITE_P(Enemigas, NaveEnemigaManiobra,
                         ::testing::Values(tManiobra{"MenosUnoEsLaMaxima", -1, 0.17L}, tManiobra{"CeroSeDetiene", 0, 0},
                                           tManiobra{"ElDobleDeLaMaxima", 0.34L, 0.17L},
                                           tManiobra{"MenorQueLaMaxima", 0.05L, 0.05L}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// With no direction towards the target the heading stays (0, 0, 1), but the speed request is still
// obeyed: -1 raises it from 0.1 to the maximum of 0.2.
TEST(NaveEnemiga, ObjetivoEnSuMismaPosicionSoloCambiaLaRapidez) {
    const cVector posicion(5, 5, 5), velocidad(0, 0, 0.1L);
    cNaveSuicida nave(&posicion, &velocidad);
    nave.mManiobrar(*Jugador(posicion), -1);
    EXPECT_NEAR(double(nave.mVelocidad()), 0.2, 1e-15);
    EXPECT_TRUE(Cerca(nave.mI(), 0, 0, 1));
}

class NaveEspiaManiobra : public ::testing::TestWithParam<tManiobra> {};

// The spy inverts the manoeuvre: for a player towards (-0.6, 0, 0.8) it heads to (0.6, 0, -0.8).
// The requested speed is ignored, so even a request for 0 gives 0.2.
TEST_P(NaveEspiaManiobra, HuyeSiempreASuMaxima) {
    const cVector posicion(0, 0, 0);
    cNaveEspia espia(&posicion, nullptr);
    espia.mManiobrar(*Jugador(cVector(-300, 0, 400)), GetParam().rapidez);
    EXPECT_NEAR(double(espia.mVelocidad()), 0.2, 1e-15);
    EXPECT_TRUE(Cerca(espia.mI(), 0.6L, 0, -0.8L));
}

INSTANTIATE_TEST_SUITE_P(Enemigas, NaveEspiaManiobra,
                         ::testing::Values(tManiobra{"MenosUno", -1, 0.2L}, tManiobra{"Cero", 0, 0.2L},
                                           tManiobra{"Lenta", 0.05L, 0.2L}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ pursuers

struct tPersecucion {
    const char* nombre;
    eClase clase;
    long double distancia;
    long double rapidezJugador;
    long double esperada;
};

class NavePerseguidoraReaccion : public ::testing::TestWithParam<tPersecucion> {};

// The offset (0.6d, 0, 0.8d) puts the player exactly d away. The player flies along Y, at right
// angles to that line, so the expected heading shows that the pursuer aims at the player's
// position and copies only the speed, not the direction of flight.
TEST_P(NavePerseguidoraReaccion, SeAcercaYCercaIgualaAUnJugadorMasLento) {
    const tPersecucion& fila = GetParam();
    const cVector posicion(50, 50, 50);
    const auto nave = Crear(fila.clase, &posicion, nullptr);
    const cVector lugar(50 + 0.6L * fila.distancia, 50, 50 + 0.8L * fila.distancia);
    const auto jugador = Jugador(lugar, cVector(0, fila.rapidezJugador, 0));
    nave->mReaccionar(*jugador);
    EXPECT_NEAR(double(nave->mVelocidad()), double(fila.esperada), 1e-15);
    EXPECT_TRUE(Cerca(nave->mI(), 0.6L, 0, 0.8L));
}

INSTANTIATE_TEST_SUITE_P(Enemigas, NavePerseguidoraReaccion,
                         ::testing::Values(tPersecucion{"PesadaA499", eClase::kPesada, 499, 0.1L, 0.1L},
                                           tPersecucion{"PesadaA500", eClase::kPesada, 500, 0.1L, 0.17L},
                                           tPersecucion{"PesadaLejos", eClase::kPesada, 4000, 0.1L, 0.17L},
                                           tPersecucion{"PesadaJugadorQuieto", eClase::kPesada, 100, 0, 0},
                                           tPersecucion{"PesadaJugadorA017", eClase::kPesada, 100, 0.17L, 0.17L},
                                           tPersecucion{"PesadaJugadorMasRapido", eClase::kPesada, 100, 0.3L, 0.17L},
                                           tPersecucion{"LivianaA249", eClase::kLiviana, 249, 0.1L, 0.1L},
                                           tPersecucion{"LivianaA250", eClase::kLiviana, 250, 0.1L, 0.18L},
                                           tPersecucion{"LivianaJugadorA018", eClase::kLiviana, 100, 0.18L, 0.18L}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The ship neither reacts nor moves, so the distance stays at 1100 and only the delay spaces the
// shots. The first comes at once; 500 ms are then 10 steps of 50, giving steps 11, 21 and so on.
// With no missiles aboard, only kind 6 can appear.
TEST(NaveLiviana, A1100DisparaUnLaserCada500ms) {
    const cVector origen(0, 0, 0);
    cNaveLiviana nave(&origen, nullptr);
    const auto jugador = Jugador(cVector(0, 0, 1100));
    std::vector<int> disparos;
    for (int paso = 1; paso <= 60; ++paso)
        if (const auto arma = nave.mDisparar(jugador.get(), kPaso)) {
            EXPECT_EQ(int(arma->mTipo()), 6) << "step " << paso;
            disparos.push_back(paso);
        }
    EXPECT_EQ(disparos, (std::vector<int>{1, 11, 21, 31, 41, 51}));
    EXPECT_EQ(nave.mMisiles(), 0);
    EXPECT_EQ(nave.mMisilesDirigidos(), 0);
}

TEST(NavePesada, PersigueYDisparaAlAcercarse) {
    // Each step as the space does it: react, move, fire. The player stands still 2300 away.
    const cVector origen(0, 0, 0);
    cNavePesada nave(&origen, nullptr);
    const auto jugador = Jugador(cVector(2300, 0, 0));
    std::vector<std::pair<int, int>> disparos;  // (step, kind)
    for (int paso = 1; paso <= 400; ++paso) {
        // Reacting before moving makes this step use the new heading and speed, and firing last
        // measures from the new position. At step 36 the ship has covered 306 units and fires from
        // 1994; after step 35 it was still at 2002.5. A different order would shift the expected
        // steps.
        if (nave.mDetectar(*jugador)) nave.mReaccionar(*jugador);
        nave.mMover(kPaso);
        if (const auto arma = nave.mDisparar(jugador.get(), kPaso)) disparos.emplace_back(paso, int(arma->mTipo()));
    }
    // 8.5 per step: below 2000 after step 36, below 1500 after 95, below 1200 after 130, then a
    // laser every 1000 ms; nearer than 500 (498 after 212 steps) it matches the player's speed of 0.
    const std::vector<std::pair<int, int>> esperados = {{36, 8},  {95, 7},  {130, 6}, {150, 6}, {170, 6}, {190, 6},
                                                        {210, 6}, {230, 6}, {250, 6}, {270, 6}, {290, 6}, {310, 6},
                                                        {330, 6}, {350, 6}, {370, 6}, {390, 6}};
    // Kinds 8 and 7 appear once each because their delays of 180000 and 60000 ms outlast the 20000
    // ms simulated. From then on only the laser, kind 6, is ready again, every 20 steps.
    EXPECT_EQ(disparos, esperados);
    EXPECT_EQ(nave.mVelocidad(), 0);
    // Step 212 ends at 2300 - 1802 = 498, under the minimum range, so the reaction in step 213
    // stops the ship there. The tolerance covers rounding gathered over 212 moves.
    EXPECT_NEAR(double(nave.mDistancia(*jugador)), 2300 - 8.5 * 212, 1e-6);
}

// ------------------------------------------------------------ spy and suicide ship

TEST(NaveEspia, HuyeYRecuerdaLaPosicionDelJugador) {
    const cVector posicion(10, 20, 30);
    cNaveEspia espia(&posicion, nullptr);
    const auto jugador = Jugador(cVector(10, 20, 130), cVector(0.1L, 0, 0));
    espia.mReaccionar(*jugador);
    EXPECT_NEAR(double(espia.mVelocidad()), 0.2, 1e-15);
    EXPECT_TRUE(Cerca(espia.mI(), 0, 0, -1));
    ASSERT_TRUE(espia.mTienePosicionEnemiga());
    EXPECT_TRUE(Cerca(espia.mPosicionEnemiga(), 10, 20, 130, 0));

    // It keeps that position while it does not see the player again.
    for (int paso = 0; paso < 10; ++paso) {
        // Ten steps are 500 ms: the spy flies 100 units, from z = 30 to -70, and the player 50
        // units, from x = 10 to 60. Neither movement may touch the stored report, which only a
        // reaction renews.
        espia.mMover(kPaso);
        jugador->mMover(kPaso);
    }
    EXPECT_TRUE(Cerca(espia.mPosicion(), 10, 20, -70));
    EXPECT_TRUE(Cerca(espia.mPosicionEnemiga(), 10, 20, 130, 0));
    // Seen again: a new position, and it flees from where the player is now.
    espia.mReaccionar(*jugador);
    EXPECT_TRUE(Cerca(espia.mPosicionEnemiga(), 60, 20, 130));
    EXPECT_TRUE(Cerca(espia.mI(), Direccion(jugador->mPosicion(), espia.mPosicion())));
}

TEST(NaveSuicida, EmbisteAlJugadorASuMaxima) {
    const cVector origen(0, 0, 0);
    cNaveSuicida nave(&origen, nullptr);
    const auto jugador = Jugador(cVector(300, 400, 0), cVector(0, 0, 0.1L));
    long double distancia = nave.mDistancia(*jugador);
    for (int paso = 1; paso <= 30; ++paso) {
        ASSERT_TRUE(nave.mDetectar(*jugador));
        nave.mReaccionar(*jugador);
        // Taken before either ship moves, since it must match the positions that the reaction
        // aimed with.
        const cVector rumbo = Direccion(nave.mPosicion(), jugador->mPosicion());
        EXPECT_NEAR(double(nave.mVelocidad()), 0.2, 1e-15) << "step " << paso;
        EXPECT_TRUE(Cerca(nave.mI(), rumbo)) << "step " << paso;
        nave.mMover(kPaso);
        jugador->mMover(kPaso);
        // The suicide ship yields no shot even with the player within its radar range; its attack
        // is the approach itself.
        EXPECT_EQ(nave.mDisparar(jugador.get(), kPaso), nullptr) << "step " << paso;
        // It closes in by more than the player can get away.
        EXPECT_LT(nave.mDistancia(*jugador), distancia - 4.9L) << "step " << paso;
        distancia = nave.mDistancia(*jugador);
    }
}

struct tDesarmada {
    const char* nombre;
    eClase clase;
};

class NaveDesarmada : public ::testing::TestWithParam<tDesarmada> {};

TEST_P(NaveDesarmada, NuncaDisparaNiDescuentaRetardos) {
    const cVector origen(0, 0, 0);
    const auto nave = Crear(GetParam().clase, &origen, nullptr);
    const auto jugador = Jugador(cVector(100, 0, 0));
    // Its laser would be ready for the base rule.
    ASSERT_TRUE(nave->mPuedeDispararLaser(jugador.get()));
    for (int paso = 0; paso < 30; ++paso) EXPECT_EQ(nave->mDisparar(jugador.get(), kPaso), nullptr);

    // Counters at zero could not show whether they are being counted down. They are therefore set
    // to 500 through the serial text, and the 30 steps below amount to 1500 ms, enough for an
    // ordinary countdown to show clearly.
    std::string texto = nave->mSerializar();
    for (const char* contador : {"retardolasercont", "retardomisilcont", "retardomisdircont"})
        texto = Poner(texto, contador, "500");
    const auto leida = CrearObjeto(nave->mNombreClase(), texto);
    // A cast to a reference throws if the factory returns something that is not a ship, which ends
    // the test instead of going on with a bad pointer.
    auto& armada = dynamic_cast<cNave&>(*leida);
    for (int paso = 0; paso < 30; ++paso) EXPECT_EQ(armada.mDisparar(jugador.get(), kPaso), nullptr);
    EXPECT_EQ(armada.mRetardoLaserCont(), 500);
    EXPECT_EQ(armada.mRetardoMisilCont(), 500);
    EXPECT_EQ(armada.mRetardoMisDirCont(), 500);
}

INSTANTIATE_TEST_SUITE_P(Enemigas, NaveDesarmada,
                         ::testing::Values(tDesarmada{"Espia", eClase::kEspia},
                                           tDesarmada{"Suicida", eClase::kSuicida}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ spy's serial text

TEST(NaveEspiaTexto, SinInformeSeEscribeNilYSeLeeSinInforme) {
    const cNaveEspia espia(nullptr, nullptr);
    const std::string texto = espia.mSerializar();
    const std::string cola = "<posicionenemiga>nil</posicionenemiga>";
    // Must be fatal: with a shorter text the unsigned subtraction below would wrap round and
    // substr would throw. The comparison itself also fixes the enemy position as the last element
    // of the spy's text.
    ASSERT_GE(texto.size(), cola.size());
    EXPECT_EQ(texto.substr(texto.size() - cola.size()), cola);
    const cNaveEspia leida(texto);
    EXPECT_FALSE(leida.mTienePosicionEnemiga());
    EXPECT_EQ(leida.mSerializar(), texto);
}

TEST(NaveEspiaTexto, ConInformeSeEscribeElVectorYSeLeeIgual) {
    cNaveEspia espia(nullptr, nullptr);
    espia.mReaccionar(*Jugador(cVector(-1.5L, 2.25L, 1e9L)));
    const std::string texto = espia.mSerializar();
    // The text is matched in two pieces around the vector's id, so the test does not depend on the
    // id's value. The second piece fixes the decimal comma and the plain digits for 1e9, with no
    // exponent.
    EXPECT_NE(texto.find("<posicionenemiga><id>"), std::string::npos);
    EXPECT_NE(texto.find("<X>-1,5</X><Y>2,25</Y><Z>1000000000</Z></posicionenemiga>"), std::string::npos) << texto;
    const cNaveEspia leida(texto);
    ASSERT_TRUE(leida.mTienePosicionEnemiga());
    EXPECT_TRUE(Cerca(leida.mPosicionEnemiga(), -1.5L, 2.25L, 1e9L, 0));
    EXPECT_EQ(leida.mSerializar(), texto);
}

TEST(NaveEspiaTexto, LeerNilBorraElInformeYLeerUnVectorLoReemplaza) {
    cNaveEspia espia(nullptr, nullptr);
    espia.mReaccionar(*Jugador(cVector(1, 2, 3)));
    const std::string sinInforme = cNaveEspia(nullptr, nullptr).mSerializar();
    // The same object is read into three times, to show that reading replaces the earlier state:
    // nil drops the report gained by reacting, and each vector then takes the place of what was
    // there before.
    espia.mDesSerializar(sinInforme);
    EXPECT_FALSE(espia.mTienePosicionEnemiga());

    espia.mDesSerializar(Poner(sinInforme, "posicionenemiga", TextoVector(7, 8, 9)));
    ASSERT_TRUE(espia.mTienePosicionEnemiga());
    EXPECT_TRUE(Cerca(espia.mPosicionEnemiga(), 7, 8, 9, 0));
    espia.mDesSerializar(Poner(sinInforme, "posicionenemiga", TextoVector(-4, 5, -6)));
    EXPECT_TRUE(Cerca(espia.mPosicionEnemiga(), -4, 5, -6, 0));
}

struct tErrorEnemiga {
    const char* nombre;
    eClase clase;
    // Takes the valid serial text of a new ship and returns it with one element removed or
    // altered, so the expected message can be traced to that single change.
    std::function<std::string(const std::string&)> estropear;
    const char* mensaje;
};

class NaveEnemigaErrorDeLectura : public ::testing::TestWithParam<tErrorEnemiga> {};

TEST_P(NaveEnemigaErrorDeLectura, DaElMensajeDelElemento) {
    const tErrorEnemiga& fila = GetParam();
    const auto nave = Crear(fila.clase, nullptr, nullptr);
    const std::string texto = fila.estropear(nave->mSerializar());
    const std::string clase = nave->mNombreClase();
    // The error has to come out of the factory call, so the damaged text follows the same route as
    // a normal read and the message is compared whole, prefixes included.
    EXPECT_EQ(MensajeDeError([&] { CrearObjeto(clase, texto); }), fila.mensaje);
}

// Range and maximum-speed errors carry only their own text, while position and coordinate errors
// are prefixed with the class being read. A fault inside the spy's vector keeps its own message
// after that prefix. A value with a decimal point, 250.5, gives the same message as a missing
// element.
INSTANTIATE_TEST_SUITE_P(
    Enemigas, NaveEnemigaErrorDeLectura,
    ::testing::Values(
        tErrorEnemiga{"PesadaSinCampoRadar", eClase::kPesada,
                      [](const std::string& t) { return Quitar(t, "camporadar"); }, "No se encontro el campo de radar"},
        tErrorEnemiga{"SuicidaSinCampoRadar", eClase::kSuicida,
                      [](const std::string& t) { return Quitar(t, "camporadar"); }, "No se encontro el campo de radar"},
        tErrorEnemiga{"PesadaSinCampoMinimo", eClase::kPesada,
                      [](const std::string& t) { return Quitar(t, "campominimo"); }, "No se encontro el campo minimo"},
        tErrorEnemiga{"LivianaSinCampoMinimo", eClase::kLiviana,
                      [](const std::string& t) { return Quitar(t, "campominimo"); }, "No se encontro el campo minimo"},
        tErrorEnemiga{"LivianaCampoMinimoConPunto", eClase::kLiviana,
                      [](const std::string& t) { return Poner(t, "campominimo", "250.5"); },
                      "No se encontro el campo minimo"},
        tErrorEnemiga{"EspiaSinPosicionEnemiga", eClase::kEspia,
                      [](const std::string& t) { return Quitar(t, "posicionenemiga"); },
                      "cNaveEspia: Error al deserializar la posicion enemiga: No se encontro la posicion enemiga"},
        tErrorEnemiga{
            "EspiaPosicionEnemigaSinY", eClase::kEspia,
            [](const std::string& t) { return Poner(t, "posicionenemiga", Quitar(TextoVector(1, 2, 3), "Y")); },
            "cNaveEspia: Error al deserializar la posicion enemiga: No se encontro la componente en Y"},
        tErrorEnemiga{"EspiaSinVelocidadMaxima", eClase::kEspia,
                      [](const std::string& t) { return Quitar(t, "velmaxima"); },
                      "No se encontro la velocidad maxima"},
        tErrorEnemiga{"PesadaSinPosicion", eClase::kPesada, [](const std::string& t) { return Quitar(t, "posicion"); },
                      "cNavePesada: Error al deserializar la posicion: No se encontro la posicion"},
        tErrorEnemiga{"SuicidaSinCoordenadas", eClase::kSuicida,
                      [](const std::string& t) { return Quitar(t, "coordenadas"); },
                      "cNaveSuicida: Error al deserializar las coordenadas: cNaveSuicida: No se pudieron extraer las "
                      "coordenadas"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ round trips

/// Each kind with a state of its own: moved, turned, hit, with a weapon fired and, for the spy, a report.
std::unique_ptr<cNaveEnemiga> Preparada(eClase clase) {
    const cVector posicion(-120.5L, 3000, 0.75L), velocidad(0.06L, 0.08L, 0);
    auto nave = Crear(clase, &posicion, &velocidad);
    const auto jugador = Jugador(cVector(400, -200, 100), cVector(0, 0.05L, 0));
    // Called without asking the radar first, so even kinds whose range falls short of this player
    // react. The player is more than 3200 away, beyond both minimum ranges, so pursuers leave at
    // their maximum, and the spy gains the report that the round trip checks.
    nave->mReaccionar(*jugador);
    for (int paso = 0; paso < 5; ++paso) nave->mMover(kPaso);
    nave->mRotarAlrededorDeI(0.3L);
    nave->mDispararLaser();
    // Follows the shot so that the laser counter ends part-way, for example 1000 - 50 = 950 for
    // the heavy ship. A value that is neither zero nor the full delay shows that the counter
    // itself is read back.
    nave->mDescontarRetardos(kPaso);
    nave->mRestarEnergia(7);
    return nave;
}

class NaveEnemigaIdaYVuelta : public ::testing::TestWithParam<tClase> {};

TEST_P(NaveEnemigaIdaYVuelta, LaFabricaLaDevuelveIgual) {
    const auto nave = Preparada(GetParam().clase);
    const std::string texto = nave->mSerializar();
    const auto leido = CrearObjeto(nave->mNombreClase(), texto);
    // Fatal, because the casts and comparisons below only make sense for the same class.
    ASSERT_EQ(leido->mNombreClase(), std::string(nave->mNombreClase()));
    const auto& copia = dynamic_cast<const cNaveEnemiga&>(*leido);
    // Writing the copy again must give the same text, which also covers elements that have no
    // comparison of their own below.
    EXPECT_EQ(copia.mSerializar(), texto);
    EXPECT_EQ(copia.mId(), nave->mId());
    EXPECT_EQ(copia.mTipo(), nave->mTipo());
    EXPECT_EQ(copia.mEnergia(), nave->mEnergia());
    EXPECT_EQ(copia.mPotencia(), nave->mPotencia());
    EXPECT_EQ(copia.mDimension(), nave->mDimension());
    EXPECT_EQ(copia.mMisiles(), nave->mMisiles());
    EXPECT_EQ(copia.mMisilesDirigidos(), nave->mMisilesDirigidos());
    EXPECT_EQ(copia.mVelMaxima(), nave->mVelMaxima());
    EXPECT_EQ(copia.mCampoRadar(), nave->mCampoRadar());
    EXPECT_EQ(copia.mRetardoLaserCont(), nave->mRetardoLaserCont());
    EXPECT_EQ(copia.mRetardoMisilCont(), nave->mRetardoMisilCont());
    EXPECT_EQ(copia.mRetardoMisDirCont(), nave->mRetardoMisDirCont());
    // Computed values come back to within the 18 digits they are written with.
    EXPECT_NEAR(double(copia.mVelocidad()), double(nave->mVelocidad()), 1e-17);
    // The tolerance is wider than for the axes because coordinates here run into the thousands, so
    // fewer of the 18 digits are left after the decimal comma than for components of a unit
    // vector.
    EXPECT_TRUE(Cerca(copia.mPosicion(), nave->mPosicion(), 1e-12L));
    EXPECT_TRUE(Cerca(copia.mI(), nave->mI(), 1e-17L));
    EXPECT_TRUE(Cerca(copia.mJ(), nave->mJ(), 1e-17L));
    if (const auto* perseguidora = dynamic_cast<const cNavePerseguidora*>(nave.get())) {
        EXPECT_EQ(dynamic_cast<const cNavePerseguidora&>(copia).mCampoMinimo(), perseguidora->mCampoMinimo());
    }
    if (const auto* espia = dynamic_cast<const cNaveEspia*>(nave.get())) {
        const auto& espiaLeida = dynamic_cast<const cNaveEspia&>(copia);
        ASSERT_TRUE(espiaLeida.mTienePosicionEnemiga());
        // Exact equality is possible because the reported position (400, -200, 100) consists of
        // whole numbers, which the decimal text holds without rounding.
        EXPECT_TRUE(Cerca(espiaLeida.mPosicionEnemiga(), espia->mPosicionEnemiga(), 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Enemigas, NaveEnemigaIdaYVuelta, kCuatroClases, NombreDeClase);

}  // namespace
