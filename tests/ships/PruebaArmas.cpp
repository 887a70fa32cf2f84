// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Laser shots, missiles and guided missiles: life time, own speed, steering,
// lost targets and their serial text.

#include "Escenas.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include "AyudasNaves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the laser, the missile and the guided missile through their public methods: starting
// values, launch, flight step by step, loss or change of target, and the serial text they write
// and read. Most tests are driven by tables, whose rows hold plain numbers, names or factory
// functions, so the game objects are built inside the running test. Flight is advanced in moves of
// kPaso, and the expected step counts and distances follow from it: a laser at 0.4 covers 0.4 × 50
// = 20 per move. Guided missiles take a raw pointer to a target that the test owns, which lets a
// test destroy, replace or overwrite the target and watch the missile's reaction. The serial tests
// edit one element of a good text and compare either the resulting object or the exact error
// message.
constexpr long double kPaso = 50;

// The last argument is the starting energy: a later test expects 20 on a target to show that
// changing targets left it untouched.
std::unique_ptr<cMeteorito> Meteorito(const cVector& posicion, const cVector& velocidad) {
    return std::make_unique<cMeteorito>(&posicion, &velocidad, 5, 5, 20);
}

// ------------------------------------------------------------ fixed values

struct tValoresArma {
    // Serves both as the expected class name and as the suffix of the test name, so it must be
    // unique in the table and made only of characters that GoogleTest accepts there.
    const char* nombre;
    // A factory instead of a finished weapon: the rows are registered before the tests run, and
    // the weapon should exist only while its own test does.
    std::function<std::unique_ptr<cArma>()> crear;
    long double dimension;
    std::int32_t potencia;
    long double duracion;
    long double velmaxima;
    long double alcance;
    // Compared with the number behind mTipo(), so renumbering that enum breaks these rows even if
    // its names stay the same.
    int tipo;
};

class ArmaValoresFijos : public ::testing::TestWithParam<tValoresArma> {};

TEST_P(ArmaValoresFijos, CadaClaseTraeLosSuyos) {
    const tValoresArma& fila = GetParam();
    const auto arma = fila.crear();
    EXPECT_EQ(arma->mNombreClase(), std::string(fila.nombre));
    EXPECT_EQ(int(arma->mTipo()), fila.tipo);
    // Exact comparison works because the rows use long double literals: where long double is wider
    // than double, 0.1 without the L would be a different number from 0.1L.
    EXPECT_EQ(arma->mDimension(), fila.dimension);
    EXPECT_EQ(arma->mPotencia(), fila.potencia);
    EXPECT_EQ(arma->mEnergia(), 1);
    EXPECT_EQ(arma->mDuracion(), fila.duracion);
    EXPECT_EQ(arma->mVelMaxima(), fila.velmaxima);
    // For the laser and the missile the expected range is top speed times duration, 0.4 × 3000 =
    // 1200 and 0.3 × 5000 = 1500. Neither speed has an exact binary form, hence the tolerance.
    EXPECT_NEAR(double(arma->mAlcance()), double(fila.alcance), 1e-9);
    EXPECT_TRUE(arma->mActiva());
}

INSTANTIATE_TEST_SUITE_P(
    Armas, ArmaValoresFijos,
    ::testing::Values(tValoresArma{"cLaser",
                                   [] {
                                       // The velocity given has length 1, above the top speed of
                                       // 0.4, yet the expected range is 1200 and not 3000: it
                                       // follows from the top speed, not from the argument.
                                       const cVector x(1, 0, 0);
                                       return std::make_unique<cLaser>(nullptr, &x);
                                   },
                                   0.1L, 1, 3000, 0.4L, 1200, 6},
                      tValoresArma{"cMisil",
                                   [] {
                                       const cVector x(1, 0, 0);
                                       return std::make_unique<cMisil>(nullptr, &x);
                                   },
                                   0.5L, 20, 5000, 0.3L, 1500, 7},
                      // The lock area replaces 20000 × 0.25 as the range.
                      tValoresArma{"cMisilDirigido", [] { return std::make_unique<cMisilDirigido>(nullptr, nullptr); },
                                   0.7L, 30, 20000, 0.25L, 2000, 8}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(MisilDirigido, AreaDeLockeoDe2000) {
    cMisilDirigido misil(nullptr, nullptr);
    // The same 2000 is expected from mAlcance() in the table above, so changing the lock area
    // means changing both places.
    EXPECT_EQ(misil.mLockArea(), 2000);
}

// ------------------------------------------------------------ own speed

/// Plain components: test rows outlive the game's id registry, so they hold no vectors.
struct tTrio {
    long double x, y, z;
    // Builds a new vector at each call, so vectors exist only while a test body is running.
    cVector mVector() const { return cVector(x, y, z); }
};

// One launch: the velocity handed to the constructor, and the speed and heading the weapon should
// really take from it.
struct tSalida {
    const char* nombre;
    // Chooses the class in the test body: true builds a cMisil, false a cLaser.
    bool misil;
    tTrio velocidad;
    long double rapidez;  // expected
    tTrio direccion;      // expected versor i
};

class ArmaSalida : public ::testing::TestWithParam<tSalida> {};

TEST_P(ArmaSalida, SaleASuPropiaVelocidadEnLaDireccionDada) {
    const tSalida& fila = GetParam();
    // The start is away from the origin, so a move that forgot the starting position would miss
    // the expected points.
    const cVector posicion(10, -20, 30), velocidad = fila.velocidad.mVector(), direccion = fila.direccion.mVector();
    std::unique_ptr<cArma> arma;
    if (fila.misil)
        arma = std::make_unique<cMisil>(&posicion, &velocidad);
    else
        arma = std::make_unique<cLaser>(&posicion, &velocidad);
    EXPECT_NEAR(double(arma->mVelocidad()), double(fila.rapidez), 1e-15);
    EXPECT_TRUE(Cerca(arma->mI(), direccion));
    // Several moves: straight on at that speed, or not at all.
    for (int paso = 1; paso <= 5; ++paso) {
        arma->mMover(kPaso);
        // The expected point is computed afresh from the start instead of step by step, so
        // rounding that builds up in the weapon is measured too. For LaserLento at step 5 the
        // distance is 0.4 × 50 × 5 = 100 along (0, 0.6, 0.8), which leads from (10, -20, 30) to
        // (10, 40, 110).
        const cVector esperada = cVector(direccion).mEscalar(fila.rapidez * kPaso * paso).mSumar(posicion);
        EXPECT_TRUE(Cerca(arma->mPosicion(), esperada)) << "step " << paso;
    }
}

// Only the direction of the given velocity counts. LaserLento passes a length of 0.005 and
// LaserRapido one of 50, and both must fly at 0.4: slow input is raised as well as fast input
// lowered.
INSTANTIATE_TEST_SUITE_P(Armas, ArmaSalida,
                         ::testing::Values(tSalida{"LaserLento", false, {0, 0.003L, 0.004L}, 0.4L, {0, 0.6L, 0.8L}},
                                           tSalida{"LaserRapido", false, {0, 30, 40}, 0.4L, {0, 0.6L, 0.8L}},
                                           tSalida{"MisilLento", true, {-0.001L, 0, 0}, 0.3L, {-1, 0, 0}},
                                           tSalida{"MisilRapido", true, {0, 0, -7}, 0.3L, {0, 0, -1}},
                                           // A zero velocity: at rest with the default frame, for its whole life.
                                           tSalida{"LaserQuieto", false, {0, 0, 0}, 0, {1, 0, 0}},
                                           tSalida{"MisilQuieto", true, {0, 0, 0}, 0, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ life time

struct tVida {
    const char* nombre;
    // Duration divided by kPaso: 3000 / 50 = 60 for the laser, 5000 / 50 = 100 for the missile and
    // 20000 / 50 = 400 for the guided one.
    int pasos;              // moves until it is spent
    // Steps times the distance per step: 60 × 20 = 1200, 100 × 15 = 1500 and 400 × 12.5 = 5000.
    // Without a target the guided missile covers nothing, but its life still runs out.
    long double recorrido;  // distance flown in them
};

/// A weapon and, for a guided missile, the target it chases.
struct tEscenaVida {
    // Members are destroyed in reverse order, so the target goes before the missile that points to
    // it. The missile must therefore cope with a target that has already gone, as later tests
    // check directly.
    std::unique_ptr<cArma> arma;
    std::unique_ptr<cObjetoVolador> objetivo;
};

// Builds the scene that belongs to a row of ArmaVida. A new row needs a branch here with the same
// name, because the test dereferences the weapon straight away.
tEscenaVida EscenaVida(const std::string& nombre) {
    const cVector origen(0, 0, 0), x(1, 0, 0);
    tEscenaVida escena;
    if (nombre == "Laser") escena.arma = std::make_unique<cLaser>(&origen, &x);
    if (nombre == "Misil") escena.arma = std::make_unique<cMisil>(&origen, &x);
    if (nombre == "DirigidoSinObjetivo") escena.arma = std::make_unique<cMisilDirigido>(nullptr, &origen);
    if (nombre == "DirigidoTrasObjetivoMasRapido") {
        // The target runs away along x at 0.5: the missile never reaches it.
        escena.objetivo = Meteorito(cVector(100, 0, 0), cVector(0.5L, 0, 0));
        // Created after its target, since the constructor takes the pointer and aims at once. The
        // gap starts at 100 and widens by (0.5 - 0.25) × 50 = 12.5 with every step.
        escena.arma = std::make_unique<cMisilDirigido>(escena.objetivo.get(), &origen);
    }
    return escena;
}

class ArmaVida : public ::testing::TestWithParam<tVida> {};

TEST_P(ArmaVida, ViveSuDuracionExactaYSeGasta) {
    const tVida& fila = GetParam();
    tEscenaVida escena = EscenaVida(fila.nombre);
    cArma& arma = *escena.arma;
    // Held as a copy, so it still marks the start after the weapon has moved.
    const cVector inicio = arma.mPosicion();
    // Makes one move fewer than the row says: 59 for the laser. The last one is made apart, below,
    // to see the state just before and just after the end.
    for (int paso = 1; paso < fila.pasos; ++paso) {
        arma.mMover(kPaso);
        if (escena.objetivo) escena.objetivo->mMover(kPaso);
        ASSERT_TRUE(arma.mActiva()) << "step " << paso;
        ASSERT_EQ(arma.mEnergia(), 1) << "step " << paso;
    }
    // Exactly one step of life is left, for example 3000 - 59 × 50 = 50.
    EXPECT_EQ(arma.mDuracion(), 50);
    arma.mMover(kPaso);
    EXPECT_FALSE(arma.mActiva());
    EXPECT_EQ(arma.mDuracion(), 0);
    // Running out of time also takes the energy from 1 to -1, in the same move that brings the
    // duration to 0.
    EXPECT_EQ(arma.mEnergia(), -1);
    // The loose tolerance leaves room for rounding gathered over as many as 400 moves.
    EXPECT_NEAR(double(arma.mPosicion().mDistancia(inicio)), double(fila.recorrido), 1e-6);
    // At this point the missile is at 5000 and the target at 100 + 399 × 25 = 10075, because the
    // last move was made by the missile alone.
    if (escena.objetivo) {
        EXPECT_FALSE(arma.mColisionaCon(*escena.objetivo));
    }
}

INSTANTIATE_TEST_SUITE_P(Armas, ArmaVida,
                         ::testing::Values(tVida{"Laser", 60, 1200}, tVida{"Misil", 100, 1500},
                                           tVida{"DirigidoSinObjetivo", 400, 0},
                                           tVida{"DirigidoTrasObjetivoMasRapido", 400, 5000}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(ArmaEnElEspacio, ElLaserSaleDelEspacioAlFinDelPasoSesenta) {
    auto objetos = std::make_unique<tObjetos>();
    const cVector lejos(10000, 0, 0), y(0, 1, 0);
    objetos->push_back(std::make_unique<cLaser>(&lejos, &y));
    // Taken before the list is handed over. Moving the owning pointers does not move the laser
    // itself, so the reference stays good and later shows when the laser has been destroyed.
    const cReferencia<cObjetoVolador> laser(objetos->front().get());
    cEspacio espacio(nullptr, std::move(objetos), kPaso);
    for (int paso = 1; paso < 60; ++paso) espacio.mActualizar();
    ASSERT_NE(laser.mObjeto(), nullptr);
    // The laser and one more object, which the space has although only the laser was put in the
    // list.
    EXPECT_EQ(espacio.mObjetos().size(), 2u);
    // 59 updates of 20 along y give 1180.
    EXPECT_TRUE(Cerca(laser.mObjeto()->mPosicion(), 10000, 1180, 0));
    espacio.mActualizar();
    // The update that uses up the duration also removes the laser; it does not linger until the
    // next one.
    EXPECT_EQ(laser.mObjeto(), nullptr);
    EXPECT_EQ(espacio.mObjetos().size(), 1u);
}

// ------------------------------------------------------------ guided missile

TEST(MisilDirigido, ApuntaDerechoAlObjetivoEnCadaMovimiento) {
    // The target crosses ahead of the missile: the missile re-aims at every move.
    auto objetivo = Meteorito(cVector(300, 400, 0), cVector(0, -0.2L, 0.1L));
    const cVector inicio(0, 0, 0);
    cMisilDirigido misil(objetivo.get(), &inicio);
    // It leaves its constructor already heading for the target at top speed.
    EXPECT_NEAR(double(misil.mVelocidad()), 0.25, 1e-15);
    // The target is at (300, 400, 0), 500 away, so the unit vector is (0.6, 0.8, 0).
    EXPECT_TRUE(Cerca(misil.mI(), 0.6L, 0.8L, 0));
    for (int paso = 1; paso <= 40; ++paso) {
        const cVector antes = misil.mPosicion();
        // Worked out before the move, because the missile aims from the place where it stands and
        // then advances. Computed afterwards, the direction would start from the wrong point.
        const cVector rumbo = Direccion(antes, objetivo->mPosicionActual());
        misil.mMover(kPaso);
        EXPECT_NEAR(double(misil.mVelocidad()), 0.25, 1e-15) << "step " << paso;
        EXPECT_TRUE(Cerca(misil.mI(), rumbo)) << "step " << paso;
        // One step at top speed is 0.25 × 50 = 12.5, along the new heading and not the old one.
        EXPECT_TRUE(Cerca(misil.mPosicion(), cVector(rumbo).mEscalar(12.5L).mSumar(antes))) << "step " << paso;
        // The target moves after the missile, so each aim uses the target's position before this
        // step. Swapping the two calls would make rumbo differ from what the missile saw.
        objetivo->mMover(kPaso);
    }
    EXPECT_EQ(misil.mObjetivo(), objetivo.get());
}

TEST(MisilDirigido, SinObjetivoSeQuedaQuieto) {
    const cVector posicion(5, 6, 7);
    cMisilDirigido misil(nullptr, &posicion);
    // Twenty moves use 1000 of its 20000 of life, so the missile stands still for lack of a target
    // and not because it is spent.
    for (int paso = 0; paso < 20; ++paso) misil.mMover(kPaso);
    EXPECT_EQ(misil.mVelocidad(), 0);
    // The final 0 is the tolerance: the position must be exactly the one given.
    EXPECT_TRUE(Cerca(misil.mPosicion(), 5, 6, 7, 0));
    EXPECT_TRUE(Cerca(misil.mI(), 1, 0, 0, 0));
    EXPECT_EQ(misil.mObjetivo(), nullptr);
}

TEST(MisilDirigido, ObjetivoDestruidoSigueDerechoConSuRumbo) {
    auto objetivo = Meteorito(cVector(0, 300, 400), cVector(0, 0, 0));
    const cVector inicio(0, 0, 0);
    cMisilDirigido misil(objetivo.get(), &inicio);
    // Three moves cover 37.5 of the 500 to the target, so the missile is still on its way with a
    // settled heading when the target goes.
    for (int paso = 0; paso < 3; ++paso) misil.mMover(kPaso);
    const cVector rumbo = misil.mI();
    ASSERT_TRUE(Cerca(rumbo, 0, 0.6L, 0.8L));

    // An independent witness: it confirms that destroying the target is noticed by references, on
    // which the rest of the test depends.
    cReferencia<cObjetoVolador> referencia(objetivo.get());
    objetivo.reset();
    ASSERT_EQ(referencia.mObjeto(), nullptr);
    // A null object alone would not be enough here, since the missile treats the two cases
    // differently: with no target it rests, with a lost one it flies on.
    ASSERT_TRUE(referencia.mPerdida());

    for (int paso = 1; paso <= 10; ++paso) {
        const cVector antes = misil.mPosicion();
        misil.mMover(kPaso);
        EXPECT_NEAR(double(misil.mVelocidad()), 0.25, 1e-15);
        // Zero tolerance: the heading has to be kept as it was, not worked out again.
        EXPECT_TRUE(Cerca(misil.mI(), rumbo, 0));
        EXPECT_TRUE(Cerca(misil.mPosicion(), cVector(rumbo).mEscalar(12.5L).mSumar(antes)));
    }
    EXPECT_EQ(misil.mObjetivo(), nullptr);
}

TEST(MisilDirigido, ObjetivoPerdidoLoLanzaATodaVelocidadAunqueEstuvieraDetenido) {
    // Standing on its target the missile has speed 0; once the target is gone it
    // takes its top speed along the heading it had.
    const cVector aqui(40, 0, 0);
    auto objetivo = Meteorito(aqui, cVector(0, 0, 0));
    cMisilDirigido misil(objetivo.get(), &aqui);
    // From its own position there is no direction to the target, so the speed is 0 and the default
    // heading stays.
    EXPECT_EQ(misil.mVelocidad(), 0);
    objetivo.reset();
    misil.mMover(kPaso);
    EXPECT_NEAR(double(misil.mVelocidad()), 0.25, 1e-15);
    EXPECT_TRUE(Cerca(misil.mI(), 1, 0, 0, 0));
    // 40 + 12.5: the move that finds the target gone already advances a full step.
    EXPECT_TRUE(Cerca(misil.mPosicion(), 52.5L, 0, 0));
}

TEST(MisilDirigido, ObjetivoDaNuloCuandoElObjetivoYaNoExiste) {
    auto objetivo = Meteorito(cVector(0, 100, 0), cVector(0, 0, 0));
    cMisilDirigido misil(objetivo.get(), nullptr);
    EXPECT_EQ(misil.mObjetivo(), objetivo.get());
    objetivo.reset();
    // The loss shows at once, before any move has been made.
    EXPECT_EQ(misil.mObjetivo(), nullptr);
    // Once dropped, a move changes nothing but the position along the old heading.
    misil.mMover(kPaso);
    // Having asked for the target does not turn the missile into one without a target: it keeps
    // 0.25 instead of dropping to 0.
    EXPECT_NEAR(double(misil.mVelocidad()), 0.25, 1e-15);
    EXPECT_TRUE(Cerca(misil.mI(), 0, 1, 0));
}

TEST(MisilDirigido, FijarObjetivoCambiaElRumboSinDestruirAlAnterior) {
    auto primero = Meteorito(cVector(100, 0, 0), cVector(0, 0, 0));
    auto segundo = Meteorito(cVector(0, 0, -100), cVector(0, 0, 0));
    cMisilDirigido misil(primero.get(), nullptr);
    // The missile does not own a target given from outside, so replacing it must leave the first
    // one alive for its owner.
    misil.mFijarObjetivo(segundo.get());
    EXPECT_EQ(misil.mObjetivo(), segundo.get());
    EXPECT_EQ(primero->mEnergia(), 20);  // still alive and untouched
    misil.mMover(kPaso);
    EXPECT_TRUE(Cerca(misil.mI(), 0, 0, -1));
    // Null is a valid argument and simply clears the target.
    misil.mFijarObjetivo(nullptr);
    EXPECT_EQ(misil.mObjetivo(), nullptr);
}

// ------------------------------------------------------------ serial text

TEST(MisilDirigido, ConObjetivoDestruidoSeEscribeNilYSeLeeSinObjetivo) {
    auto objetivo = Meteorito(cVector(0, 100, 0), cVector(0, 0, 0));
    cMisilDirigido misil(objetivo.get(), nullptr);
    objetivo.reset();
    const std::string texto = misil.mSerializar();
    // The absence of a target is written as class 0 with the content nil, and a destroyed target
    // is written just like one that was never set.
    EXPECT_NE(texto.find("<objetivo class=0>nil</objetivo><lockarea>2000</lockarea>"), std::string::npos) << texto;
    EXPECT_EQ(misil.mObjetivo(), nullptr);

    const auto leido = CrearObjeto("cMisilDirigido", texto);
    // The factory returns a general type. Casting to a reference throws if the class is wrong, so
    // a bad object ends the test here.
    auto& copia = dynamic_cast<cMisilDirigido&>(*leido);
    EXPECT_EQ(copia.mObjetivo(), nullptr);
    EXPECT_EQ(copia.mLockArea(), 2000);
    EXPECT_EQ(copia.mSerializar(), texto);
}

TEST(MisilDirigido, ConObjetivoVivoSeEscribeElObjetivoCompleto) {
    auto objetivo = Meteorito(cVector(0, 100, 0), cVector(0, 0, 0.125L));
    cMisilDirigido misil(objetivo.get(), nullptr);
    const std::string texto = misil.mSerializar();
    // The target's whole text is nested in the element, and its class name goes in the attribute
    // so that the reader knows what to create.
    EXPECT_NE(texto.find("<objetivo class=cMeteorito>" + objetivo->mSerializar() + "</objetivo>"), std::string::npos)
        << texto;

    // Read back: a stand-alone copy of the target with its id, not the target itself.
    cMisilDirigido copia(texto);
    cObjetoVolador* leido = copia.mObjetivo();
    ASSERT_NE(leido, nullptr);
    EXPECT_NE(leido, objetivo.get());
    EXPECT_EQ(leido->mNombreClase(), std::string("cMeteorito"));
    // Two live objects now share one id, which is why the missile has to be linked again to the
    // real one.
    EXPECT_TRUE(leido->mMismoId(*objetivo));
    EXPECT_EQ(leido->mSerializar(), objetivo->mSerializar());

    // Relinking to the real object releases the copy.
    const cReferencia<cObjetoVolador> refCopia(leido);
    // After this call leido points to a destroyed object and must not be used; only refCopia may
    // be asked. A target made by reading belongs to the missile, unlike one set from outside.
    copia.mFijarObjetivo(objetivo.get());
    EXPECT_EQ(copia.mObjetivo(), objetivo.get());
    EXPECT_EQ(refCopia.mObjeto(), nullptr);
}

TEST(MisilDirigido, LeerSobreUnObjetivoVivoLoActualizaEnSuLugar) {
    auto propio = Meteorito(cVector(0, 100, 0), cVector(0, 0, 0));
    auto otro = Meteorito(cVector(7, 8, 9), cVector(0, 0.5L, 0));
    cMisilDirigido misil(propio.get(), nullptr);
    const cMisilDirigido modelo(otro.get(), nullptr);
    // The missile already has a live target of the class named in the text, so that object takes
    // in the new data and no other is created. The id, position and speed of propio change, while
    // pointers to it stay good.
    misil.mDesSerializar(modelo.mSerializar());
    EXPECT_EQ(misil.mObjetivo(), propio.get());
    EXPECT_TRUE(propio->mMismoId(*otro));
    EXPECT_TRUE(Cerca(propio->mPosicion(), 7, 8, 9, 0));
    EXPECT_EQ(propio->mVelocidad(), 0.5L);
}

TEST(MisilDirigido, LeerClaseCeroDejaSinObjetivoSinDestruirlo) {
    auto objetivo = Meteorito(cVector(0, 100, 0), cVector(0, 0, 0));
    cMisilDirigido misil(objetivo.get(), nullptr);
    const cMisilDirigido sinObjetivo(nullptr, nullptr);
    // Whatever text the element holds, class 0 means none.
    misil.mDesSerializar(Poner(sinObjetivo.mSerializar(), "objetivo", "cualquier cosa"));
    EXPECT_EQ(misil.mObjetivo(), nullptr);
    const cReferencia<cObjetoVolador> referencia(objetivo.get());
    EXPECT_EQ(referencia.mObjeto(), objetivo.get());
}

struct tDuracion {
    const char* nombre;
    const char* contenido;
    bool valida;
    // Used only when valida is true; the rejected rows fill it with 0.
    long double valor;
};

class ArmaDuracionLeida : public ::testing::TestWithParam<tDuracion> {};

TEST_P(ArmaDuracionLeida, SoloNumerosEnteros) {
    const tDuracion& fila = GetParam();
    const cVector x(1, 0, 0);
    // A complete laser text in which nothing but the duration differs, so any failure comes from
    // that element.
    const std::string texto = Poner(cLaser(nullptr, &x).mSerializar(), "duracion", fila.contenido);
    if (fila.valida) {
        const cLaser laser(texto);
        EXPECT_EQ(laser.mDuracion(), fila.valor);
        // A negative duration is accepted as a number, but the laser read from it is already
        // inactive.
        EXPECT_EQ(laser.mActiva(), fila.valor > 0);
    } else {
        EXPECT_EQ(MensajeDeError([&] { cLaser laser(texto); }), "No se encontro la duracion");
    }
}

// A sign and surrounding white space are allowed, a fraction or an exponent is not. The comma is
// refused here although the serial text uses it as the decimal mark elsewhere, as in the ship's
// 0,625.
INSTANTIATE_TEST_SUITE_P(
    Armas, ArmaDuracionLeida,
    ::testing::Values(tDuracion{"Entera", "150", true, 150}, tDuracion{"ConSigno", "+150", true, 150},
                      tDuracion{"Negativa", "-50", true, -50}, tDuracion{"ConEspacios", " \t150\r\n", true, 150},
                      tDuracion{"ConComa", "150,5", false, 0}, tDuracion{"ConExponente", "15E1", false, 0},
                      tDuracion{"ConPunto", "150.5", false, 0}, tDuracion{"Vacia", "", false, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ArmaLectura, SinAlcanceFallaTrasGuardarLaDuracion) {
    const cVector x(1, 0, 0);
    cMisil modelo(nullptr, &x);
    // Seven moves leave 5000 - 350 = 4650, a value the fresh missile below does not have, so it
    // can only come from the text.
    for (int paso = 0; paso < 7; ++paso) modelo.mMover(kPaso);
    const std::string texto = Quitar(modelo.mSerializar(), "alcance");
    // Makes sure that only the range was cut out and the element for the top speed is still there.
    ASSERT_NE(texto.find("<velmaxima>"), std::string::npos);

    cMisil misil(nullptr, &x);
    EXPECT_EQ(MensajeDeError([&] { misil.mDesSerializar(texto); }), "No se encontro el alcance");
    // Reading stores each value as it finds it and does not undo them on failure: the id and the
    // duration are already the model's when the missing range stops it. A caller that catches the
    // error holds a half-updated missile.
    EXPECT_EQ(misil.mDuracion(), 4650);
    EXPECT_EQ(misil.mId(), modelo.mId());
}

struct tErrorArma {
    const char* nombre;
    std::function<std::string()> texto;  // a guided missile's text, spoilt
    const char* mensaje;
};

// Has no target, so the text contains class=0, the piece that several rows below look for and
// replace.
std::string TextoDirigido() {
    const cVector posicion(1, 2, 3);
    return cMisilDirigido(nullptr, &posicion).mSerializar();
}

class ArmaErrorDeLectura : public ::testing::TestWithParam<tErrorArma> {};

TEST_P(ArmaErrorDeLectura, DaElMensajeDelElemento) {
    const tErrorArma& fila = GetParam();
    const std::string texto = fila.texto();
    // The error must come out of the factory with its wording unchanged.
    EXPECT_EQ(MensajeDeError([&] { CrearObjeto("cMisilDirigido", texto); }), fila.mensaje);
}

// A missing element of the weapon itself gives a bare message, while trouble with the target or
// the position is wrapped in the class name and the name of the part. In ObjetivoIlegible the
// class is known but the content is still nil, so the new meteorite fails on its id.
INSTANTIATE_TEST_SUITE_P(
    Armas, ArmaErrorDeLectura,
    ::testing::Values(
        tErrorArma{"SinDuracion", [] { return Quitar(TextoDirigido(), "duracion"); }, "No se encontro la duracion"},
        tErrorArma{"SinAlcance", [] { return Quitar(TextoDirigido(), "alcance"); }, "No se encontro el alcance"},
        tErrorArma{"SinVelocidadMaxima", [] { return Quitar(TextoDirigido(), "velmaxima"); },
                   "No se encontro la velocidad maxima"},
        tErrorArma{"SinObjetivo", [] { return Quitar(TextoDirigido(), "objetivo"); },
                   "cMisilDirigido: Error al deserializar el objetivo: No se encontro el objetivo"},
        tErrorArma{"ObjetivoSinClase", [] { return Reemplazar(TextoDirigido(), "<objetivo class=0>", "<objetivo>"); },
                   "cMisilDirigido: Error al deserializar el objetivo: No se encontro el objetivo"},
        tErrorArma{"ObjetivoDeClaseDesconocida", [] { return Reemplazar(TextoDirigido(), "class=0>", "class=cFoo>"); },
                   "cMisilDirigido: Error al deserializar el objetivo: No se puede crear un objeto de la clase "
                   "\"cFoo\". Clase Desconocida!"},
        tErrorArma{"ObjetivoIlegible", [] { return Reemplazar(TextoDirigido(), "class=0>", "class=cMeteorito>"); },
                   "cMisilDirigido: Error al deserializar el objetivo: No se encontro el ID del Objeto"},
        tErrorArma{"SinAreaDeLockeo", [] { return Quitar(TextoDirigido(), "lockarea"); },
                   "No se encontro el area de lockeo"},
        tErrorArma{"SinPosicion", [] { return Quitar(TextoDirigido(), "posicion"); },
                   "cMisilDirigido: Error al deserializar la posicion: No se encontro la posicion"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ArmaLectura, LaserYMisilNombranSuClase) {
    const cVector x(1, 0, 0);
    const std::string laser = Quitar(cLaser(nullptr, &x).mSerializar(), "coordenadas");
    // The class name appears twice, once from the outer step and once from the inner one that
    // looks for the coordinates. The missing top speed further down carries no class name.
    EXPECT_EQ(MensajeDeError([&] { cLaser leido(laser); }),
              "cLaser: Error al deserializar las coordenadas: cLaser: No se pudieron extraer las coordenadas");
    const std::string misil = Quitar(cMisil(nullptr, &x).mSerializar(), "velmaxima");
    EXPECT_EQ(MensajeDeError([&] { cMisil leido(misil); }), "No se encontro la velocidad maxima");
}

// ------------------------------------------------------------ round trips

struct tIdaYVuelta {
    // Used as the key for the factory, as the expected class name and as the test name.
    const char* clase;
    std::function<std::unique_ptr<cArma>()> preparar;
};

class ArmaIdaYVuelta : public ::testing::TestWithParam<tIdaYVuelta> {};

TEST_P(ArmaIdaYVuelta, LaFabricaLaDevuelveIgual) {
    const tIdaYVuelta& fila = GetParam();
    const auto arma = fila.preparar();
    const std::string texto = arma->mSerializar();
    const auto leido = CrearObjeto(fila.clase, texto);
    ASSERT_EQ(leido->mNombreClase(), std::string(fila.clase));
    const auto& copia = dynamic_cast<const cArma&>(*leido);
    // Writing the copy again must give the same text, which covers every written field at once;
    // the checks that follow look at the values in memory.
    EXPECT_EQ(copia.mSerializar(), texto);
    EXPECT_EQ(copia.mId(), arma->mId());
    EXPECT_EQ(copia.mTipo(), arma->mTipo());
    EXPECT_EQ(copia.mDuracion(), arma->mDuracion());
    EXPECT_EQ(copia.mAlcance(), arma->mAlcance());
    EXPECT_EQ(copia.mVelMaxima(), arma->mVelMaxima());
    EXPECT_EQ(copia.mEnergia(), arma->mEnergia());
    EXPECT_EQ(copia.mPotencia(), arma->mPotencia());
    EXPECT_EQ(copia.mDimension(), arma->mDimension());
    // Computed values come back to within the 18 digits they are written with.
    EXPECT_NEAR(double(copia.mVelocidad()), double(arma->mVelocidad()), 1e-17);
    EXPECT_TRUE(Cerca(copia.mPosicion(), arma->mPosicion(), 1e-12L));
    EXPECT_TRUE(Cerca(copia.mI(), arma->mI(), 1e-17L));
    EXPECT_TRUE(Cerca(copia.mK(), arma->mK(), 1e-17L));
}

INSTANTIATE_TEST_SUITE_P(Armas, ArmaIdaYVuelta,
                         ::testing::Values(tIdaYVuelta{"cLaser",
                                                       [] {
                                                           const cVector p(1.5L, -2, 1e6L), v(0, 0, 1);
                                                           auto laser = std::make_unique<cLaser>(&p, &v);
                                                           laser->mMover(kPaso);
                                                           // Differs from the laser's usual 1200, so the test
                                                           // shows that the range is read from the text and not
                                                           // derived again from speed and duration.
                                                           laser->mFijarAlcance(1234.5L);
                                                           return laser;
                                                       }},
                                           tIdaYVuelta{"cMisil",
                                                       [] {
                                                           const cVector p(-3, 4, 0.25L), v(0, -1, 0);
                                                           auto misil = std::make_unique<cMisil>(&p, &v);
                                                           for (int paso = 0; paso < 3; ++paso) misil->mMover(kPaso);
                                                           // Spent energy with 4850 of duration left: the two
                                                           // are stored separately and must both come back as
                                                           // they are.
                                                           misil->mFijarEnergia(-1);
                                                           return misil;
                                                       }},
                                           tIdaYVuelta{"cMisilDirigido",
                                                       [] {
                                                           const cVector p(0, 0, 50);
                                                           auto misil = std::make_unique<cMisilDirigido>(nullptr, &p);
                                                           // Without a target this move changes only the
                                                           // duration, from 20000 to 19950.
                                                           misil->mMover(kPaso);
                                                           return misil;
                                                       }}),
                         [](const auto& info) { return std::string(info.param.clase); });

TEST(MisilDirigido, IdaYVueltaConUnaNaveDeObjetivo) {
    // The target's own elements (a ship also writes velmaxima) never shadow the missile's.
    const cVector lejos(400, 300, 0), quieta(0, 0, 0);
    cNavePesada nave(&lejos, &quieta);
    // The ship is declared first and so outlives the missile that points to it.
    cMisilDirigido misil(&nave, &quieta);
    for (int paso = 0; paso < 4; ++paso) misil.mMover(kPaso);
    const std::string texto = misil.mSerializar();
    const auto leido = CrearObjeto("cMisilDirigido", texto);
    auto& copia = dynamic_cast<cMisilDirigido&>(*leido);
    EXPECT_EQ(copia.mSerializar(), texto);
    // 0.25 is the missile's own top speed. The ship's text sits inside the target element, and a
    // search that looked in there would return the ship's value.
    EXPECT_EQ(copia.mVelMaxima(), 0.25L);
    // 20000 - 4 × 50.
    EXPECT_EQ(copia.mDuracion(), 19800);
    // Stops here if no target was read, since the next lines use the pointer.
    ASSERT_NE(copia.mObjetivo(), nullptr);
    EXPECT_EQ(copia.mObjetivo()->mNombreClase(), std::string("cNavePesada"));
    EXPECT_TRUE(copia.mObjetivo()->mMismoId(nave));
}

}  // namespace
