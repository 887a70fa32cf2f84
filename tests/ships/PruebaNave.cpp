// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ship base: top speed, readiness, firing delays, where shots appear, the
// order of preference of the weapons, and its serial text.

#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "ships/Nave.h"
#include "ships/NavesEnemigas.h"

#include "AyudasNaves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the behaviour that ships get from their common base: the speed limit, the readiness of
// the three weapons, the firing delays, the energy and the serial text. A small test class derived
// from cNave takes its values from tDatosNave, so each test changes only the fields it is about.
// Firing sets a delay counter, time steps of kPaso bring it down, and the weapon is ready again
// once the counter is 0 or less; stock and distance to the target can also hold a weapon back. The
// serial tests start from one ship whose fields were set on purpose, then edit or remove a single
// element of its text.
constexpr long double kPaso = 50;

/// A ship with the values each test needs: top speed 0.17 and size 10 unless told.
struct tDatosNave {
    // Both stocks are 8-bit counts, which matters when a larger number is read from a text.
    std::uint8_t misiles = 5;
    std::uint8_t misilesdirigidos = 2;
    long double velmaxima = 0.17L;
    long double dimension = 10;
    // The delays use the same unit as kPaso: 1000 means 20 steps of 50 between laser shots.
    long double retardolaser = 1000;
    long double retardomisil = 60000;
    long double retardomisdir = 180000;
};

// Adds nothing but a name and a kind, so what the tests observe is the behaviour of cNave itself.
class cNaveDePrueba : public cNave {
public:
    // The default argument gives a ship with the standard values; a test that needs others fills a
    // tDatosNave and passes it.
    cNaveDePrueba(const cVector* posicion, const cVector* velocidad, const tDatosNave& d = {})
        : cNave(posicion, velocidad, d.dimension, 3, 40, d.misiles, d.misilesdirigidos, d.velmaxima, d.retardolaser,
                d.retardomisil, d.retardomisdir) {}
    // Starts from the empty base constructor and fills the object from the text. A reading error
    // leaves the constructor, so no ship exists then, and the tests of error messages make use of
    // this. The qualified name fixes which version is called, without virtual dispatch.
    explicit cNaveDePrueba(const std::string& texto) : cNave(tVacio{}) { cNaveDePrueba::mDesSerializar(texto); }
    const char* mNombreClase() const override { return "cNaveDePrueba"; }
    eTipo mTipo() const override { return eTipo::kNavePesada; }
};

// The tests that use it as a target depend on its position alone.
std::unique_ptr<cMeteorito> Blanco(long double x, long double y = 0, long double z = 0) {
    const cVector posicion(x, y, z);
    return std::make_unique<cMeteorito>(&posicion, nullptr, 5, 5, 20);
}

// ------------------------------------------------------------ top speed

struct tTrio {
    long double x, y, z;
    cVector mVector() const { return cVector(x, y, z); }
};

struct tConstruccion {
    const char* nombre;
    // Separates a missing velocity (a null pointer) from a velocity of zero; both must give a ship
    // at rest with the default heading.
    bool conVelocidad;
    tTrio velocidad;
    long double rapidez;  // expected
    tTrio direccion;      // expected versor i
};

class NaveBaseConstruccion : public ::testing::TestWithParam<tConstruccion> {};

// The constructor has to apply the limit itself, because no setter is called here.
TEST_P(NaveBaseConstruccion, ArrancaSinPasarSuVelocidadMaxima) {
    const tConstruccion& fila = GetParam();
    const cVector velocidad = fila.velocidad.mVector();
    const cNaveDePrueba nave(nullptr, fila.conVelocidad ? &velocidad : nullptr);
    // For the fastest row the vector (0.3, 0, 0.4) has length 0.5. The speed is cut to 0.17, but
    // the direction (0.6, 0, 0.8) is kept.
    EXPECT_NEAR(double(nave.mVelocidad()), double(fila.rapidez), 1e-15);
    EXPECT_LE(nave.mVelocidad(), nave.mVelMaxima());
    EXPECT_TRUE(Cerca(nave.mI(), fila.direccion.mVector()));
    // Every weapon is ready at once.
    EXPECT_EQ(nave.mRetardoLaserCont(), 0);
    EXPECT_EQ(nave.mRetardoMisilCont(), 0);
    EXPECT_EQ(nave.mRetardoMisDirCont(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Naves, NaveBaseConstruccion,
    ::testing::Values(tConstruccion{"MasRapidaQueSuMaxima", true, {0.3L, 0, 0.4L}, 0.17L, {0.6L, 0, 0.8L}},
                      tConstruccion{"MasLentaQueSuMaxima", true, {0, -0.1L, 0}, 0.1L, {0, -1, 0}},
                      tConstruccion{"SinVelocidad", false, {}, 0, {1, 0, 0}},
                      tConstruccion{"VelocidadNula", true, {0, 0, 0}, 0, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A requested speed and the speed the ship should end up with.
struct tRapidez {
    const char* nombre;
    long double pedida;
    long double obtenida;
};

class NaveBaseFijarVelocidad : public ::testing::TestWithParam<tRapidez> {};

TEST_P(NaveBaseFijarVelocidad, QuedaEntreCeroYLaMaxima) {
    const tRapidez& fila = GetParam();
    // Starts at 0.1, which no row expects as its result, so a setter that did nothing would fail
    // in all of them.
    const cVector velocidad(0, 0.1L, 0);
    cNaveDePrueba nave(nullptr, &velocidad);
    nave.mFijarVelocidad(fila.pedida);
    // The comparison is exact: a value inside the limits is stored as given, and one above them
    // becomes the top speed itself.
    EXPECT_EQ(nave.mVelocidad(), fila.obtenida);
    EXPECT_TRUE(Cerca(nave.mI(), 0, 1, 0));  // the heading stays
}

// A negative request gives 0; it does not turn the ship round or make it fly backwards.
INSTANTIATE_TEST_SUITE_P(Naves, NaveBaseFijarVelocidad,
                         ::testing::Values(tRapidez{"PorEncima", 0.5L, 0.17L}, tRapidez{"Justo", 0.17L, 0.17L},
                                           tRapidez{"PorDebajo", 0.05L, 0.05L}, tRapidez{"Cero", 0, 0},
                                           tRapidez{"Negativa", -3, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Like tConstruccion, but for a velocity set on a ship that already exists.
struct tVectorVelocidad {
    const char* nombre;
    tTrio vector;
    long double rapidez;  // expected
    tTrio direccion;      // expected versor i
};

class NaveBaseFijarVectorVelocidad : public ::testing::TestWithParam<tVectorVelocidad> {};

// Unlike mFijarVelocidad, this call also replaces the heading. The vector (0, 3, -4) has length 5,
// so the ship gets 0.17 along (0, 0.6, -0.8).
TEST_P(NaveBaseFijarVectorVelocidad, LimitaLaRapidezYTomaLaDireccion) {
    const tVectorVelocidad& fila = GetParam();
    // Starts at rest with the default heading, which is what the row with the null vector must
    // still show afterwards.
    cNaveDePrueba nave(nullptr, nullptr);
    nave.mFijarVectorVelocidad(fila.vector.mVector());
    EXPECT_NEAR(double(nave.mVelocidad()), double(fila.rapidez), 1e-15);
    EXPECT_TRUE(Cerca(nave.mI(), fila.direccion.mVector()));
}

INSTANTIATE_TEST_SUITE_P(Naves, NaveBaseFijarVectorVelocidad,
                         ::testing::Values(tVectorVelocidad{"MasLargo", {0, 3, -4}, 0.17L, {0, 0.6L, -0.8L}},
                                           tVectorVelocidad{"MasCorto", {0, 0.06L, 0.08L}, 0.1L, {0, 0.6L, 0.8L}},
                                           tVectorVelocidad{"Nulo", {0, 0, 0}, 0, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ readiness

enum class eArma { kLaser, kMisil, kMisilDirigido };

// Lets one table or loop ask the same question of the three weapons.
bool Lista(const cNave& nave, eArma arma, const cObjetoVolador* objetivo) {
    switch (arma) {
        case eArma::kLaser: return nave.mPuedeDispararLaser(objetivo);
        case eArma::kMisil: return nave.mPuedeDispararMisil(objetivo);
        case eArma::kMisilDirigido: return nave.mPuedeDispararMisilDirigido(objetivo);
    }
    // Not reached with the three values of the enum; it gives the function a result on every path.
    return false;
}

// One question of readiness for a ship with full stock and no delays running, so that only the
// distance can decide.
struct tListo {
    const char* nombre;
    eArma arma;
    long double distancia;  // negative: no target
    bool lista;
};

class NaveBaseListaParaDisparar : public ::testing::TestWithParam<tListo> {};

TEST_P(NaveBaseListaParaDisparar, SegunLaDistanciaAlObjetivo) {
    const tListo& fila = GetParam();
    const cVector posicion(100, -50, 20);
    const cNaveDePrueba nave(&posicion, nullptr);
    // Along a diagonal, so the distance is not a single component.
    const auto blanco = Blanco(100 + 0.6L * fila.distancia, -50, 20 + 0.8L * fila.distancia);
    // The offsets 0.6 and 0.8 of the distance form a right triangle whose long side is the
    // distance: 1200 becomes 720 and 960. With a negative distance the meteorite is built all the
    // same, but null is passed instead.
    EXPECT_EQ(Lista(nave, fila.arma, fila.distancia < 0 ? nullptr : blanco.get()), fila.lista);
}

// The range is an open limit: a target at exactly 1200 is too far for the laser, one at 1199.99 is
// not. The limits 1200, 1500 and 2000 equal the ranges of the three weapons. Without a target,
// distance plays no part.
INSTANTIATE_TEST_SUITE_P(Naves, NaveBaseListaParaDisparar,
                         ::testing::Values(tListo{"LaserA1200", eArma::kLaser, 1200, false},
                                           tListo{"LaserCasiA1200", eArma::kLaser, 1199.99L, true},
                                           tListo{"LaserSinObjetivo", eArma::kLaser, -1, true},
                                           tListo{"MisilA1500", eArma::kMisil, 1500, false},
                                           tListo{"MisilCasiA1500", eArma::kMisil, 1499.99L, true},
                                           tListo{"MisilSinObjetivo", eArma::kMisil, -1, true},
                                           tListo{"DirigidoA2000", eArma::kMisilDirigido, 2000, false},
                                           tListo{"DirigidoCasiA2000", eArma::kMisilDirigido, 1999.99L, true},
                                           tListo{"DirigidoSinObjetivo", eArma::kMisilDirigido, -1, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(NaveBase, SinExistenciasNoHayMisilesListos) {
    tDatosNave datos;
    datos.misiles = 0;
    datos.misilesdirigidos = 0;
    const cNaveDePrueba nave(nullptr, nullptr, datos);
    const auto blanco = Blanco(100);
    EXPECT_FALSE(nave.mPuedeDispararMisil(blanco.get()));
    // No target lifts the distance condition but not the need for stock.
    EXPECT_FALSE(nave.mPuedeDispararMisil(nullptr));
    EXPECT_FALSE(nave.mPuedeDispararMisilDirigido(blanco.get()));
    EXPECT_FALSE(nave.mPuedeDispararMisilDirigido(nullptr));
    // The laser has no stock to run out of.
    EXPECT_TRUE(nave.mPuedeDispararLaser(blanco.get()));
}

TEST(NaveBase, UnArmaEsperaSuRetardoCompleto) {
    // Delays of 200: fired at step 0, waiting for 3 steps, ready again at the 4th.
    tDatosNave datos;
    datos.retardolaser = datos.retardomisil = datos.retardomisdir = 200;
    cNaveDePrueba nave(nullptr, nullptr, datos);
    // The returned shots are dropped at once and destroyed; only the counters they leave in the
    // ship matter here.
    nave.mDispararLaser();
    nave.mDispararMisil();
    nave.mDispararMisilDirigido(nullptr);
    for (int paso = 1; paso <= 4; ++paso) {
        // From 200 the counter goes 150, 100, 50, 0, and a counter of exactly 0 already counts as
        // ready.
        nave.mDescontarRetardos(kPaso);
        for (eArma arma : {eArma::kLaser, eArma::kMisil, eArma::kMisilDirigido})
            EXPECT_EQ(Lista(nave, arma, nullptr), paso == 4) << "step " << paso << " weapon " << int(arma);
    }
}

TEST(NaveBase, LosContadoresPuedenQuedarBajoCeroYAhiSeQuedan) {
    tDatosNave datos;
    datos.retardolaser = 80;
    datos.retardomisil = 30;
    datos.retardomisdir = 130;
    cNaveDePrueba nave(nullptr, nullptr, datos);
    nave.mDispararLaser();
    nave.mDispararMisil();
    nave.mDispararMisilDirigido(nullptr);
    // The columns are laser, missile and guided missile, with one row per step. The laser goes 80,
    // 30, -20 and stops there: a counter that is no longer above 0 is not lowered further, and the
    // overshoot is not brought back to 0.
    const long double esperados[][3] = {{30, -20, 80}, {-20, -20, 30}, {-20, -20, -20}, {-20, -20, -20}};
    for (const auto& fila : esperados) {
        nave.mDescontarRetardos(kPaso);
        EXPECT_EQ(nave.mRetardoLaserCont(), fila[0]);
        EXPECT_EQ(nave.mRetardoMisilCont(), fila[1]);
        EXPECT_EQ(nave.mRetardoMisDirCont(), fila[2]);
    }
    const std::string texto = nave.mSerializar();
    EXPECT_EQ(ContenidoDe(texto, "retardolasercont"), "-20");
    EXPECT_EQ(ContenidoDe(texto, "retardomisilcont"), "-20");
    EXPECT_EQ(ContenidoDe(texto, "retardomisdircont"), "-20");
    const cNaveDePrueba leida(texto);
    EXPECT_EQ(leida.mRetardoLaserCont(), -20);
    // A negative counter survives the text and still means ready.
    EXPECT_TRUE(leida.mPuedeDispararLaser(nullptr));
}

// ------------------------------------------------------------ firing

struct tDisparo {
    const char* nombre;
    eArma arma;
    // Zero and one are the ends worth testing: a ship at rest has no velocity to take a direction
    // from, and one at top speed would show any inherited speed.
    long double fraccion;  // the ship's speed, as a part of its top speed
};

class NaveBaseDisparo : public ::testing::TestWithParam<tDisparo> {};

TEST_P(NaveBaseDisparo, ElArmaApareceDelanteYNoHeredaLaVelocidad) {
    const tDisparo& fila = GetParam();
    tDatosNave datos;
    datos.dimension = 25;
    const cVector posicion(-40, 10, 300);
    cNaveDePrueba nave(&posicion, nullptr, datos);
    // Two turns take the heading off the axes, so a shot placed along a fixed axis would not pass.
    nave.mRotarAlrededorDeK(0.7L).mRotarAlrededorDeJ(-0.3L);
    nave.mFijarVelocidad(fila.fraccion * nave.mVelMaxima());
    // In the rows with speed the ship has left its starting point, so the shot must come from its
    // present position.
    for (int paso = 0; paso < 3; ++paso) nave.mMover(kPaso);
    const cVector i = nave.mI();
    // The shot appears one and a half sizes ahead of the ship's position: 25 × 1.5 = 37.5.
    const cVector punto = cVector(i).mEscalar(37.5L).mSumar(nave.mPosicion());

    std::unique_ptr<cArma> arma;
    // The guided missile is created by its own method and passed on as a cArma, so the checks
    // below serve the three kinds.
    switch (fila.arma) {
        case eArma::kLaser: arma = nave.mDispararLaser(); break;
        case eArma::kMisil: arma = nave.mDispararMisil(); break;
        case eArma::kMisilDirigido: arma = nave.mDispararMisilDirigido(nullptr); break;
    }
    ASSERT_NE(arma, nullptr);
    EXPECT_TRUE(Cerca(arma->mPosicion(), punto));
    if (fila.arma == eArma::kMisilDirigido) {
        // No target: it waits at rest with the default frame.
        EXPECT_EQ(arma->mVelocidad(), 0);
        EXPECT_TRUE(Cerca(arma->mI(), 1, 0, 0, 0));
    } else {
        // The speed is the weapon's own, whatever the ship does. Added to the ship's top speed, a
        // laser would show 0.4 + 0.17 = 0.57.
        EXPECT_NEAR(double(arma->mVelocidad()), fila.arma == eArma::kLaser ? 0.4 : 0.3, 1e-15);
        EXPECT_TRUE(Cerca(arma->mI(), i));
    }
}

// The rows at rest show that the shot takes its direction from the ship's heading, which exists
// even when the speed is 0.
INSTANTIATE_TEST_SUITE_P(
    Naves, NaveBaseDisparo,
    ::testing::Values(tDisparo{"LaserQuieta", eArma::kLaser, 0}, tDisparo{"LaserAMedias", eArma::kLaser, 0.5L},
                      tDisparo{"LaserATope", eArma::kLaser, 1}, tDisparo{"MisilQuieta", eArma::kMisil, 0},
                      tDisparo{"MisilATope", eArma::kMisil, 1}, tDisparo{"DirigidoQuieta", eArma::kMisilDirigido, 0},
                      tDisparo{"DirigidoATope", eArma::kMisilDirigido, 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(NaveBase, DispararGastaExistenciasYArmaElRetardo) {
    tDatosNave datos;
    // Three different delays, so that a counter loaded with another weapon's delay would be
    // noticed.
    datos.retardolaser = 111;
    datos.retardomisil = 222;
    datos.retardomisdir = 333;
    cNaveDePrueba nave(nullptr, nullptr, datos);
    const auto blanco = Blanco(0, 500);
    nave.mDispararLaser();
    EXPECT_EQ(nave.mRetardoLaserCont(), 111);
    nave.mDispararMisil();
    // One of the five missiles is gone; the guided ones are counted apart and go from 2 to 1
    // further down.
    EXPECT_EQ(nave.mMisiles(), 4);
    EXPECT_EQ(nave.mRetardoMisilCont(), 222);
    const auto dirigido = nave.mDispararMisilDirigido(blanco.get());
    EXPECT_EQ(nave.mMisilesDirigidos(), 1);
    EXPECT_EQ(nave.mRetardoMisDirCont(), 333);
    // The guided missile leaves from 15 ahead, already heading for its target.
    EXPECT_EQ(dirigido->mObjetivo(), blanco.get());
    EXPECT_NEAR(double(dirigido->mVelocidad()), 0.25, 1e-15);
    // The ship is at the origin with size 10, so the missile starts at (15, 0, 0). The target at
    // (0, 500, 0) is then at (-15, 500, 0) from it: the aim is taken from the missile's own start,
    // not from the ship's centre.
    EXPECT_TRUE(Cerca(dirigido->mI(), cVector(-15, 500, 0).mNormalizar()));
}

// Stocks and distance on one side, the kind of weapon that should be chosen on the other: 8 is the
// guided missile, 7 the missile, 6 the laser.
struct tPreferencia {
    const char* nombre;
    std::uint8_t misiles, misilesdirigidos;
    long double distancia;  // negative: no target
    int tipo;               // kind of what is fired, -1 for nothing
};

class NaveBasePreferencia : public ::testing::TestWithParam<tPreferencia> {};

TEST_P(NaveBasePreferencia, DisparaLaPrimeraArmaLista) {
    const tPreferencia& fila = GetParam();
    tDatosNave datos;
    datos.misiles = fila.misiles;
    datos.misilesdirigidos = fila.misilesdirigidos;
    cNaveDePrueba nave(nullptr, nullptr, datos);
    const auto blanco = Blanco(fila.distancia);
    // One call returns one weapon at most, and an empty pointer when none is ready; the next line
    // turns that into -1.
    const auto arma = nave.mDisparar(fila.distancia < 0 ? nullptr : blanco.get(), kPaso);
    EXPECT_EQ(arma ? int(arma->mTipo()) : -1, fila.tipo);
}

// The order is guided missile, missile, laser, and the first that has stock and reaches the target
// is used. At 1300 the laser is out of range but the missile is not; at 1800 only the guided one
// reaches. Without a target the order stays and distance is ignored.
INSTANTIATE_TEST_SUITE_P(Naves, NaveBasePreferencia,
                         ::testing::Values(tPreferencia{"TodasDirigido", 3, 2, 100, 8},
                                           tPreferencia{"SinDirigidosMisil", 3, 0, 100, 7},
                                           tPreferencia{"SinMisilesDirigido", 0, 2, 100, 8},
                                           tPreferencia{"SinNingunMisilLaser", 0, 0, 100, 6},
                                           tPreferencia{"SinNingunMisilLejosNada", 0, 0, 1300, -1},
                                           tPreferencia{"A1800SoloDirigido", 3, 2, 1800, 8},
                                           tPreferencia{"SinDirigidosA1800Nada", 3, 0, 1800, -1},
                                           tPreferencia{"SinDirigidosA1300Misil", 3, 0, 1300, 7},
                                           tPreferencia{"SinObjetivoDirigido", 3, 2, -1, 8},
                                           tPreferencia{"SinObjetivoNiMisilesLaser", 0, 0, -1, 6}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(NaveBase, PesadaA1400DirigidoMisilYNingunLaser) {
    const cVector origen(0, 0, 0);
    cNavePesada nave(&origen, nullptr);
    const auto jugador = Blanco(0, 1400);
    std::vector<int> tipos;
    // The calls cover 200 × 50 = 10000 of time, in which neither kind of missile is expected to be
    // ready a second time.
    for (int paso = 0; paso < 200; ++paso) {
        const auto arma = nave.mDisparar(jugador.get(), kPaso);
        tipos.push_back(arma ? int(arma->mTipo()) : -1);
        if (paso == 0) {
            // Stops before the next line dereferences an empty pointer.
            ASSERT_NE(arma, nullptr);
            EXPECT_EQ(dynamic_cast<cMisilDirigido&>(*arma).mObjetivo(), jugador.get());
        }
    }
    std::vector<int> esperados(200, -1);
    esperados[0] = 8;
    // In the second call the guided missile is waiting for its delay, so the plain missile takes
    // its turn. After that both wait, and at 1400 the target is beyond the laser's 1200.
    esperados[1] = 7;
    EXPECT_EQ(tipos, esperados);
    EXPECT_EQ(nave.mMisilesDirigidos(), 1);
    EXPECT_EQ(nave.mMisiles(), 4);
}

TEST(NaveBase, SinMisilesDisparaLaserCadaRetardo) {
    tDatosNave datos;
    datos.misiles = 0;
    datos.misilesdirigidos = 0;
    // Three steps of 50 make up the delay.
    datos.retardolaser = 150;
    cNaveDePrueba nave(nullptr, nullptr, datos);
    const auto blanco = Blanco(1000);
    std::vector<int> disparos;
    for (int paso = 1; paso <= 12; ++paso)
        if (const auto arma = nave.mDisparar(blanco.get(), kPaso)) {
            EXPECT_EQ(int(arma->mTipo()), 6);
            disparos.push_back(paso);
        }
    // A shot in step 1 is followed by two steps of waiting and the next shot in step 4, so the
    // period is exactly 150 / 50 = 3 steps.
    EXPECT_EQ(disparos, (std::vector<int>{1, 4, 7, 10}));
}

// ------------------------------------------------------------ energy

struct tEnergia {
    const char* nombre;
    // A negative amount in restada adds energy, which is how the upper limit is reached.
    std::int32_t inicial, restada, final;
};

class NaveBaseEnergia : public ::testing::TestWithParam<tEnergia> {};

TEST_P(NaveBaseEnergia, SeRestaSinCotaPeroSaturaEn32Bits) {
    const tEnergia& fila = GetParam();
    cNaveDePrueba nave(nullptr, nullptr);
    nave.mFijarEnergia(fila.inicial);
    // Energy may go below 0: 30 - 50 leaves -20. Only the limits of the 32-bit type stop it, and
    // there it stays at the limit without wrapping round to the other sign.
    nave.mRestarEnergia(fila.restada);
    EXPECT_EQ(nave.mEnergia(), fila.final);
    const std::string texto = nave.mSerializar();
    EXPECT_EQ(ContenidoDe(texto, "energia"), std::to_string(fila.final));
    // The lowest value has to be readable too, although its positive counterpart does not fit in
    // 32 bits.
    EXPECT_EQ(cNaveDePrueba(texto).mEnergia(), fila.final);
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// HastaElMinimo lands exactly on the limit, as -1 - 2147483647 = -2147483648, with nothing cut
// off. The rows after it would pass a limit by some amount and have to stop there.
INSTANTIATE_TEST_SUITE_P(Naves, NaveBaseEnergia,
                         ::testing::Values(tEnergia{"BajoCero", 30, 50, -20}, tEnergia{"HastaElMinimo", -1, kMax, kMin},
                                           tEnergia{"PasaElMinimo", kMin + 10, 100, kMin},
                                           tEnergia{"DesdeElMinimo", kMin, 1, kMin},
                                           tEnergia{"PasaElMaximo", kMax - 1, -5, kMax}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ serial text

/// A ship with every field set to a value of its own.
std::unique_ptr<cNaveDePrueba> NaveCompleta() {
    // The values differ from the defaults of tDatosNave, so a field that was not read would show
    // its old value.
    tDatosNave datos;
    datos.misiles = 9;
    datos.misilesdirigidos = 3;
    datos.velmaxima = 0.625L;
    datos.dimension = 12.5L;
    datos.retardolaser = 700;
    datos.retardomisil = 4500;
    datos.retardomisdir = 90000;
    // The speed 0.5 is under the top speed of 0.625, so the constructor leaves it as it is.
    const cVector posicion(-1.25L, 2e7L, 0.001L), velocidad(0, 0.5L, 0);
    auto nave = std::make_unique<cNaveDePrueba>(&posicion, &velocidad, datos);
    // Firing the laser and the guided missile but not the plain missile leaves the counters at
    // 700, 0 and 90000. The step that follows takes them to 650, 0 and 89950, and the guided stock
    // drops from 3 to 2. Tests further down rely on these numbers.
    nave->mDispararLaser();
    nave->mDispararMisilDirigido(nullptr);
    nave->mDescontarRetardos(kPaso);
    nave->mFijarEnergia(-7);
    return nave;
}

TEST(NaveBaseTexto, EscribeSusElementosEnOrden) {
    const std::string texto = NaveCompleta()->mSerializar();
    const std::size_t coordenadas = texto.find("</coordenadas>");
    ASSERT_NE(coordenadas, std::string::npos);
    // 14 is the length of the closing tag, so the comparison starts with the ship's own elements.
    // It fixes their order and the comma as the decimal mark.
    EXPECT_EQ(texto.substr(coordenadas + 14),
              "<misiles>9</misiles><misilesdirigidos>2</misilesdirigidos><velmaxima>0,625</velmaxima>"
              "<retardolaser>700</retardolaser><retardomisil>4500</retardomisil>"
              "<retardomisdir>90000</retardomisdir><retardolasercont>650</retardolasercont>"
              "<retardomisilcont>0</retardomisilcont><retardomisdircont>89950</retardomisdircont>");
}

TEST(NaveBaseTexto, IdaYVueltaConservaCadaCampo) {
    const auto nave = NaveCompleta();
    const std::string texto = nave->mSerializar();
    const cNaveDePrueba leida(texto);
    EXPECT_EQ(leida.mSerializar(), texto);
    EXPECT_EQ(leida.mId(), nave->mId());
    EXPECT_EQ(leida.mMisiles(), 9);
    EXPECT_EQ(leida.mMisilesDirigidos(), 2);
    EXPECT_EQ(leida.mVelMaxima(), 0.625L);
    EXPECT_EQ(leida.mVelocidad(), 0.5L);
    EXPECT_EQ(leida.mDimension(), 12.5L);
    EXPECT_EQ(leida.mEnergia(), -7);
    EXPECT_EQ(leida.mRetardoLaserCont(), 650);
    EXPECT_EQ(leida.mRetardoMisilCont(), 0);
    EXPECT_EQ(leida.mRetardoMisDirCont(), 89950);
    // Tolerance 0: the position has to survive the decimal text without any change, even with
    // parts as far apart as 2e7 and 0.001.
    EXPECT_TRUE(Cerca(leida.mPosicion(), nave->mPosicion(), 0));
}

TEST(NaveBaseTexto, LaVelocidadLeidaNoSeLimita) {
    // 5 is well above the ship's top speed of 0.625. The constructor and the setters cut such a
    // speed, but reading stores what the text says.
    const std::string texto = Poner(NaveCompleta()->mSerializar(), "velocidad", "5");
    const cNaveDePrueba leida(texto);
    EXPECT_EQ(leida.mVelocidad(), 5);
    EXPECT_EQ(leida.mVelMaxima(), 0.625L);
}

TEST(NaveBaseTexto, LosRetardosLeidosRigenLosDisparos) {
    // The delays themselves are only seen through firing.
    cNaveDePrueba leida(NaveCompleta()->mSerializar());
    // The laser still has 650 to wait, yet it fires: the separate firing methods do not ask
    // whether the weapon is ready. A caller has to check first or go through mDisparar.
    leida.mDispararLaser();
    leida.mDispararMisil();
    leida.mDispararMisilDirigido(nullptr);
    EXPECT_EQ(leida.mRetardoLaserCont(), 700);
    EXPECT_EQ(leida.mRetardoMisilCont(), 4500);
    EXPECT_EQ(leida.mRetardoMisDirCont(), 90000);
}

struct tCuenta {
    const char* nombre;
    const char* contenido;
    // The same field tells which branch the test takes: a negative value means that the text must
    // be refused.
    int valor;  // -1: not found
};

class NaveBaseCuentaLeida : public ::testing::TestWithParam<tCuenta> {};

TEST_P(NaveBaseCuentaLeida, SoloDigitos) {
    const tCuenta& fila = GetParam();
    const std::string texto = Poner(NaveCompleta()->mSerializar(), "misiles", fila.contenido);
    if (fila.valor < 0) {
        EXPECT_EQ(MensajeDeError([&] { cNaveDePrueba leida(texto); }), "No se encontro la cantidad de misiles");
    } else {
        // Converted to int, since an 8-bit count would be printed as a character if the check
        // failed.
        EXPECT_EQ(int(cNaveDePrueba(texto).mMisiles()), fila.valor);
    }
}

// A count too large for 8 bits is not refused but wraps: 300 - 256 = 44. Signs are rejected, even
// a plus, which the duration of a weapon does allow.
INSTANTIATE_TEST_SUITE_P(Naves, NaveBaseCuentaLeida,
                         ::testing::Values(tCuenta{"ConEspacios", " 7\n", 7}, tCuenta{"Cero", "0", 0},
                                           tCuenta{"MasDe255", "300", 44}, tCuenta{"Negativa", "-1", -1},
                                           tCuenta{"ConSigno", "+1", -1}, tCuenta{"ConComa", "1,5", -1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The element to remove and the exact message its absence must give; the element also names the
// test.
struct tFalta {
    const char* etiqueta;
    const char* mensaje;
};

class NaveBaseElementoFaltante : public ::testing::TestWithParam<tFalta> {};

TEST_P(NaveBaseElementoFaltante, DaSuMensajeSinPrefijo) {
    const tFalta& fila = GetParam();
    // Takes out one element from an otherwise complete text, so the message can only be about that
    // one.
    const std::string texto = Quitar(NaveCompleta()->mSerializar(), fila.etiqueta);
    EXPECT_EQ(MensajeDeError([&] { cNaveDePrueba leida(texto); }), fila.mensaje);
}

// misiles and misilesdirigidos begin alike, as do each delay and its counter. The different
// messages show that an element is not mistaken for the one with the longer name.
INSTANTIATE_TEST_SUITE_P(
    Naves, NaveBaseElementoFaltante,
    ::testing::Values(tFalta{"misiles", "No se encontro la cantidad de misiles"},
                      tFalta{"misilesdirigidos", "No se encontro la cantidad de misiles dirigidos"},
                      tFalta{"velmaxima", "No se encontro la velocidad maxima"},
                      tFalta{"retardolaser", "No se encontro el retardo del laser"},
                      tFalta{"retardomisil", "No se encontro el retardo del misil"},
                      tFalta{"retardomisdir", "No se encontro el retardo del misil dirigido"},
                      tFalta{"retardolasercont", "No se encontro el contador del retardo del laser"},
                      tFalta{"retardomisilcont", "No se encontro el contador del retardo del misil"},
                      tFalta{"retardomisdircont", "No se encontro el contador del retardo del misil dirigido"}),
    [](const auto& info) { return std::string(info.param.etiqueta); });

TEST(NaveBaseTexto, LoLeidoAntesDelFalloSeQueda) {
    const std::string texto = Quitar(NaveCompleta()->mSerializar(), "retardomisil");
    // Starts with 5 missiles, a top speed of 0.17 and no speed, so the values checked below can
    // only have come from the text.
    cNaveDePrueba nave(nullptr, nullptr);
    EXPECT_EQ(MensajeDeError([&] { nave.mDesSerializar(texto); }), "No se encontro el retardo del misil");
    // The elements that come before the missing one have been stored and are not taken back. A
    // ship whose reading failed is therefore a mixture of old and new values.
    EXPECT_EQ(nave.mMisiles(), 9);
    EXPECT_EQ(nave.mVelMaxima(), 0.625L);
    EXPECT_EQ(nave.mVelocidad(), 0.5L);
    // Not yet reached: the counters keep their values.
    EXPECT_EQ(nave.mRetardoLaserCont(), 0);
}

}  // namespace
