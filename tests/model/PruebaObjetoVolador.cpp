// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every flying object does: build, move, steer, collide, lose energy; and the
// weak reference by which others point at it while the space may destroy it.

#include "AyudasModelo.h"

#include "model/Meteorito.h"
#include "model/ObjetoVolador.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// The two ends of the energy's 32-bit range. The RestarEnergia rows start at or near them to show
// that a subtraction stops at the end it would pass instead of wrapping round.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

/// A meteor of size `dimension` at `posicion`, at rest.
cMeteorito Roca(const cVector& posicion, long double dimension) {
    // The constructor copies the position, so the address of a temporary passed by the caller is
    // good enough. Power 5 and energy 20 are fillers: the collision rows vary only place and size.
    return cMeteorito(&posicion, nullptr, dimension, 5, 20);
}

}  // namespace

TEST(ObjetoVolador, SinPosicionNiVelocidadQuedaQuietoEnElOrigen) {
    // Size, power and energy get three different values, so swapped arguments would show in the
    // getters below.
    const cMeteorito m(nullptr, nullptr, 5, 7, 20);
    EXPECT_TRUE(EsExactamente(m.mPosicion(), 0, 0, 0));
    EXPECT_EQ(m.mVelocidad(), 0);
    EXPECT_TRUE(EsExactamente(m.mI(), 1, 0, 0));
    EXPECT_TRUE(EsExactamente(m.mJ(), 0, 1, 0));
    EXPECT_TRUE(EsExactamente(m.mK(), 0, 0, 1));
    EXPECT_TRUE(EsExactamente(m.mVectorVelocidad(), 0, 0, 0));
    EXPECT_EQ(m.mDimension(), 5);
    EXPECT_EQ(m.mPotencia(), 7);
    EXPECT_EQ(m.mEnergia(), 20);
}

TEST(ObjetoVolador, ConVelocidadApuntaHaciaElla) {
    cVector posicion(1, 2, 3), velocidad(0, 10, 0);
    const cMeteorito m(&posicion, &velocidad, 5, 5, 20);
    EXPECT_EQ(m.mVelocidad(), 10);
    EXPECT_TRUE(Cerca(m.mI(), 0, 1, 0, kTolerancia));
    EXPECT_TRUE(Cerca(m.mVectorVelocidad(), 0, 10, 0, 1e-14L));
    // The arguments are copied, not kept.
    EXPECT_NE(m.mPosicionActual().mId(), posicion.mId());
    // Changing both sources after the build would show through if the meteor had kept the
    // pointers: it would then read (9, 9, 9) and a speed of 99.
    posicion.mFijar(9, 9, 9);
    velocidad.mFijar(0, 0, 99);
    EXPECT_TRUE(EsExactamente(m.mPosicion(), 1, 2, 3));
    EXPECT_EQ(m.mVelocidad(), 10);
}

TEST(ObjetoVolador, LasCopiasQueEntregaSonNuevas) {
    const cVector posicion(1, 2, 3);
    const cMeteorito m(&posicion, nullptr, 5, 5, 20);
    cVector p = m.mPosicion(), i = m.mI();
    EXPECT_NE(p.mId(), m.mPosicionActual().mId());
    // Scaling by zero wipes the returned vectors in place. The meteor must still give its old
    // position and axis, so callers may freely alter what these getters return.
    p.mEscalar(0);
    i.mEscalar(0);
    EXPECT_TRUE(EsExactamente(m.mPosicion(), 1, 2, 3));
    EXPECT_TRUE(EsExactamente(m.mI(), 1, 0, 0));
}

TEST(ObjetoVolador, MoverAvanzaAlLargoDeI) {
    cMeteorito m(nullptr, nullptr, 5, 5, 20);
    m.mFijarVelocidad(2);
    // The argument is a length of time: speed 2 for 50 gives 100 along i, which is (1, 0, 0) by
    // default.
    m.mMover(50);
    EXPECT_TRUE(EsExactamente(m.mPosicion(), 100, 0, 0));

    const cVector inicio(1, 1, 1), velocidad(0, 0, -0.5L);
    cMeteorito n(&inicio, &velocidad, 5, 5, 20);
    // Four moves of 50 at speed 0.5 add up to 100 along -z, taking z from 1 to -99 and leaving x
    // and y alone.
    for (int paso = 0; paso < 4; ++paso) n.mMover(50);
    EXPECT_TRUE(Cerca(n.mPosicion(), 1, 1, -99, 1e-13L));
    EXPECT_TRUE(Cerca(n.mI(), 0, 0, -1, kTolerancia));  // a meteor never turns

    // After a turn it moves along the new i.
    cMeteorito r(nullptr, nullptr, 5, 5, 20);
    // The quarter turn about k carries i from x to y, so speed 3 for 2 ends at y = 6. Half of pi
    // is rounded, hence a tolerance instead of an exact match.
    r.mFijarVelocidad(3).mRotarAlrededorDeK(std::numbers::pi_v<long double> / 2);
    r.mMover(2);
    EXPECT_TRUE(Cerca(r.mPosicion(), 0, 6, 0, 1e-14L));
}

TEST(ObjetoVolador, FijarVelocidad) {
    struct tFila {
        const char* nombre;
        long double pedida, queda;
    };
    // A negative speed is clamped to zero; it doesn't reverse the object. The meteor starts at
    // speed 4 along +y, so every row really changes the speed.
    for (const tFila& fila : std::vector<tFila>{{"negativa", -3, 0}, {"cero", 0, 0}, {"positiva", 2.5L, 2.5L}}) {
        SCOPED_TRACE(fila.nombre);
        const cVector velocidad(0, 4, 0);
        cMeteorito m(nullptr, &velocidad, 5, 5, 20);
        const cVector i = m.mI();
        EXPECT_EQ(&m.mFijarVelocidad(fila.pedida), &m);
        EXPECT_EQ(m.mVelocidad(), fila.queda);
        EXPECT_TRUE(MismasComponentes(m.mI(), i));  // the direction stays
    }
}

TEST(ObjetoVolador, FijarVectorVelocidadYApuntar) {
    const cVector hacia(0, 4, 0);
    cMeteorito m(nullptr, &hacia, 5, 5, 20);
    const cVector i = m.mI();
    // A zero vector has no direction to take, so it only stops the object and the old i survives.
    EXPECT_EQ(&m.mFijarVectorVelocidad(cVector(0, 0, 0)), &m);
    EXPECT_EQ(m.mVelocidad(), 0);
    EXPECT_TRUE(MismasComponentes(m.mI(), i));

    m.mFijarVectorVelocidad(cVector(0, 0, -7));
    // Speed is the length of the vector, 7 and not -7; the sign goes into i.
    EXPECT_EQ(m.mVelocidad(), 7);
    EXPECT_TRUE(Cerca(m.mI(), 0, 0, -1, kTolerancia));

    // Only the direction of the argument counts: its length of 2 leaves the speed at 7.
    EXPECT_EQ(&m.mApuntarA(cVector(-2, 0, 0)), &m);
    EXPECT_EQ(m.mVelocidad(), 7);
    EXPECT_TRUE(Cerca(m.mI(), -1, 0, 0, kTolerancia));
}

TEST(ObjetoVolador, FijarPosicionGuardaUnaCopia) {
    cMeteorito m(nullptr, nullptr, 5, 5, 20);
    cVector nueva(4, -5, 6);
    EXPECT_EQ(&m.mFijarPosicion(nueva), &m);
    EXPECT_NE(m.mPosicionActual().mId(), nueva.mId());
    nueva.mEscalar(0);
    EXPECT_TRUE(EsExactamente(m.mPosicion(), 4, -5, 6));
}

TEST(ObjetoVolador, Colisiones) {
    struct tFila {
        const char* nombre;
        long double dimensionA, dimensionB;
        cVector posicionB;  // A is at the origin
        bool chocan;
    };
    // Two objects collide when their distance is at most the sum of their sizes: (3, 4, 0) lies at
    // 5, just 2 + 3. The sum keeps its sign. Sizes -1 and 3 reach 2, while -2 and 1 give -1, which
    // even distance 0 exceeds; comparing bare squares would wrongly accept that pair, as 0 <= 1.
    const std::vector<tFila> filas = {
        {"tocandose justo", 2, 3, cVector(3, 4, 0), true},
        {"apenas separados", 2, 3, cVector(5.0001L, 0, 0), false},
        {"solapados", 2, 3, cVector(0, -1, 1), true},
        {"tamano negativo compensado", -1, 3, cVector(0, 0, 2), true},
        {"tamano negativo no compensado", -1, 3, cVector(0, 0, 2.5L), false},
        {"tamano negativo en el mismo lugar", -2, 1, cVector(0, 0, 0), false},
        {"puntos en el mismo lugar", 0, 0, cVector(0, 0, 0), true},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.nombre);
        const cMeteorito a = Roca(cVector(0, 0, 0), fila.dimensionA), b = Roca(fila.posicionB, fila.dimensionB);
        // Asked from both sides, since neither the answer nor the distance may depend on which
        // object does the asking.
        EXPECT_EQ(a.mColisionaCon(b), fila.chocan);
        EXPECT_EQ(b.mColisionaCon(a), fila.chocan);
        EXPECT_EQ(a.mDistancia(b), fila.posicionB.mModulo());
        EXPECT_EQ(b.mDistancia(a), fila.posicionB.mModulo());
    }
}

TEST(ObjetoVolador, RestarEnergia) {
    struct tFila {
        const char* nombre;
        std::int32_t energia, resta, queda;
    };
    // Energy may go below zero but saturates at both ends. -5 minus kMax falls 4 short of kMin and
    // stays at kMin. 0 minus kMin would be one above kMax, so it clamps, while -1 minus kMin lands
    // on kMax exactly.
    const std::vector<tFila> filas = {
        {"sin piso", 20, 30, -10},
        {"resta negativa suma", 20, -5, 25},
        {"hasta el minimo justo", kMin + 1, 1, kMin},
        {"se queda en el minimo", kMin, 1, kMin},
        {"gran resta satura abajo", -5, kMax, kMin},
        {"se queda en el maximo", kMax, -1, kMax},
        {"restar el minimo satura arriba", 0, kMin, kMax},
        {"restar el minimo justo", -1, kMin, kMax},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.nombre);
        cMeteorito m(nullptr, nullptr, 5, 5, 0);
        m.mFijarEnergia(fila.energia);
        EXPECT_EQ(m.mEnergia(), fila.energia);
        m.mRestarEnergia(fila.resta);
        EXPECT_EQ(m.mEnergia(), fila.queda);
    }
}

// ---------------------------------------------------------------- weak references

TEST(Referencia, VeElObjetoMientrasVive) {
    auto m = std::make_unique<cMeteorito>(nullptr, nullptr, 5, 5, 20);
    const cReferencia<cMeteorito> r(m.get());
    // A reference to the base type can be made from a meteor's pointer and finds the same object.
    const cReferencia<cObjetoVolador> base(m.get());
    EXPECT_EQ(r.mObjeto(), m.get());
    EXPECT_EQ(base.mObjeto(), m.get());
    EXPECT_TRUE(r.mAsignada());
    EXPECT_FALSE(r.mPerdida());

    // A reference that never pointed at anything is unassigned but not lost; building from null
    // leaves it unassigned too.
    const cReferencia<cMeteorito> ninguna, nula(nullptr);
    EXPECT_EQ(ninguna.mObjeto(), nullptr);
    EXPECT_FALSE(ninguna.mAsignada());
    EXPECT_FALSE(ninguna.mPerdida());
    EXPECT_EQ(nula.mObjeto(), nullptr);
    EXPECT_FALSE(nula.mAsignada());

    cReferencia<cMeteorito> vaciada(m.get());
    // Emptying returns the reference to the unassigned state even though its target is still
    // alive.
    vaciada.mVaciar();
    EXPECT_EQ(vaciada.mObjeto(), nullptr);
    EXPECT_FALSE(vaciada.mAsignada());
}

TEST(Referencia, DestruidoSeLeeComoIdoAunqueOtroOcupeSuLugar) {
    auto m = std::make_unique<cMeteorito>(nullptr, nullptr, 5, 5, 20);
    // Taken before the reset, since the slot number is needed later and can't be asked of a
    // destroyed meteor.
    const tManija manija = m->mManija();
    const cReferencia<cMeteorito> r(m.get());
    const cReferencia<cMeteorito> copia = r;
    const cReferencia<cObjetoVolador> base(m.get());
    m.reset();
    // After the target dies a reference reads null yet still counts as assigned. That is what
    // tells a lost target from one never set, and copies made beforehand learn of it as well.
    for (const auto* ref : {&r, &copia}) {
        EXPECT_EQ(ref->mObjeto(), nullptr);
        EXPECT_TRUE(ref->mPerdida());
        EXPECT_TRUE(ref->mAsignada());
    }
    EXPECT_EQ(base.mObjeto(), nullptr);

    // New objects, one of them in the freed slot and maybe at the same address, stay unseen.
    std::vector<std::unique_ptr<cMeteorito>> nuevos;
    // Guards the test itself: unless a newcomer takes the freed slot, the null checks at the end
    // would prove nothing about reuse.
    bool ranuraReusada = false;
    for (int n = 0; n < 8; ++n) {
        // The vector keeps all the newcomers alive together, so each holds its own slot while the
        // old references are read.
        nuevos.push_back(std::make_unique<cMeteorito>(nullptr, nullptr, 1, 1, 1));
        ranuraReusada |= nuevos.back()->mManija().aRanura == manija.aRanura;
    }
    // Objects read from a text get a handle too.
    nuevos.push_back(std::make_unique<cMeteorito>(cMeteorito(nullptr, nullptr, 1, 1, 1).mSerializar()));
    EXPECT_TRUE(ranuraReusada);
    EXPECT_EQ(r.mObjeto(), nullptr);
    EXPECT_EQ(base.mObjeto(), nullptr);
    // Each newcomer is found through its own reference, including the one in the reused slot and
    // the one rebuilt from text.
    for (const auto& nuevo : nuevos) EXPECT_EQ(cReferencia<cMeteorito>(nuevo.get()).mObjeto(), nuevo.get());
}
