// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What an observer can see: the cone kinds, the map, the lock, and their serial text.

#include "Escenas.h"
#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"
#include "view/Filtros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- scene helpers

enum class tEje { I, MenosI, J, MenosJ, K, MenosK };
// VeSoloAlLargoDeSuEje walks this list, so an enumerator added to tEje but not here would go
// untested without any complaint.
constexpr tEje kEjes[] = {tEje::I, tEje::MenosI, tEje::J, tEje::MenosJ, tEje::K, tEje::MenosK};

/// One of the observer's own axes.
cVector EjeDe(const cObjetoVolador& o, tEje eje) {
    switch (eje) {
        case tEje::I: return o.mI();
        case tEje::MenosI: return o.mI().mEscalar(-1);
        case tEje::J: return o.mJ();
        case tEje::MenosJ: return o.mJ().mEscalar(-1);
        case tEje::K: return o.mK();
        case tEje::MenosK: return o.mK().mEscalar(-1);
    }
    // Reached only if `eje` holds a value outside the six enumerators. The switch has no default,
    // which lets a compiler warn when a new enumerator lacks its case.
    return o.mI();
}

/// An axis of the observer at right angles to `eje`.
cVector PerpendicularA(const cObjetoVolador& o, tEje eje) {
    // The pairs go round in a cycle, i to j, j to k and k to i, so the result is not parallel to
    // `eje` whatever its sign.
    switch (eje) {
        case tEje::I:
        case tEje::MenosI: return o.mJ();
        case tEje::J:
        case tEje::MenosJ: return o.mK();
        default: return o.mI();
    }
}

/// base + v·k.
cVector Mas(cVector base, const cVector& v, long double k) {
    // `base` is taken by value because mSumarEscalado works in place. The caller's vector stays as
    // it was, and calls can be nested to add two offsets.
    base.mSumarEscalado(v, k);
    return base;
}

// The final 20 is the energy that LeidoConObservadorVivoLeeEnElMismoObjeto expects to get back, so
// the two must change together.
std::unique_ptr<cMeteorito> Meteoro(const cVector& posicion, long double dimension = 1) {
    return std::make_unique<cMeteorito>(&posicion, nullptr, dimension, 5, 20);
}

/// An observer whose frame lies along no axis of space, so frame and space cannot be confused.
std::unique_ptr<cMeteorito> ObservadorGirado() {
    // Rotations do not commute, so another order of these turns gives another frame. Tests that
    // use this observer take their directions from its own axes instead of assuming where those
    // point.
    auto o = Meteoro(cVector(120, -340, 75), 5);
    o->mRotarAlrededorDeK(0.7L);
    o->mRotarAlrededorDeJ(0.4L);
    o->mRotarAlrededorDeI(-1.1L);
    return o;
}

/// An observer with the frame of space, at whole coordinates: distances to it come out exact.
std::unique_ptr<cMeteorito> ObservadorRecto() { return Meteoro(cVector(10, -20, 30), 5); }

// ---------------------------------------------------------------- the kinds

using tCrear = std::unique_ptr<cFiltro> (*)(cObjetoVolador*, long double, long double, long double);
using tLeer = std::unique_ptr<cFiltro> (*)(const std::string&);

// C++ gives no pointer to a constructor. Each instance of this template is a plain function with
// the tCrear signature, so a row of kTipos can hold it.
template <typename F>
std::unique_ptr<cFiltro> Crear(cObjetoVolador* o, long double apertura, long double rmax, long double rmin) {
    return std::make_unique<F>(o, apertura, rmax, rmin);
}
// The counterpart for building from text. The reading happens inside the constructor of F, so an
// error in the text comes out of this call as an exception.
template <typename F>
std::unique_ptr<cFiltro> Leer(const std::string& texto) {
    return std::make_unique<F>(texto);
}

// One row of the table that drives the parameterised tests: how to build a kind, how to read it,
// and where its cone must point.
struct tTipo {
    // Serves three purposes: the expected mNombreClase, the prefix of the reading error, and the
    // suffix of the test's name. The last limits it to letters, digits and underscores, without
    // repeats.
    const char* nombre;
    tCrear crear;
    tLeer leer;
    // The direction in which the cone opens from its origin. Targets placed this way are the ones
    // expected to be seen.
    tEje eje;
    bool desdeElMapa;  // the cone starts 3000 along the observer's k, not at the observer
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of tTipo.
// Without it a failure would print the row as raw bytes.
void PrintTo(const tTipo& t, std::ostream* os) { *os << t.nombre; }

// A new kind of filter gets the whole parameterised suite by adding a row. cFiltroAbajo and
// cFiltroMapa share the same axis and differ in where the cone starts; cFiltroFrontal and
// cFiltroLock share both, and the tests of PruebaFiltroLock tell them apart by the targets they
// accept.
const tTipo kTipos[] = {
    {"cFiltroFrontal", Crear<cFiltroFrontal>, Leer<cFiltroFrontal>, tEje::I, false},
    {"cFiltroLatIzq", Crear<cFiltroLatIzq>, Leer<cFiltroLatIzq>, tEje::J, false},
    {"cFiltroLatDer", Crear<cFiltroLatDer>, Leer<cFiltroLatDer>, tEje::MenosJ, false},
    {"cFiltroTrasero", Crear<cFiltroTrasero>, Leer<cFiltroTrasero>, tEje::MenosI, false},
    {"cFiltroArriba", Crear<cFiltroArriba>, Leer<cFiltroArriba>, tEje::K, false},
    {"cFiltroAbajo", Crear<cFiltroAbajo>, Leer<cFiltroAbajo>, tEje::MenosK, false},
    {"cFiltroMapa", Crear<cFiltroMapa>, Leer<cFiltroMapa>, tEje::MenosK, true},
    {"cFiltroLock", Crear<cFiltroLock>, Leer<cFiltroLock>, tEje::I, false},
};

class PruebaTipoDeFiltro : public ::testing::TestWithParam<tTipo> {
protected:
    /// Where the kind's cone starts for observer `o`.
    cVector Origen(const cObjetoVolador& o) const {
        // With ObservadorRecto at (10, -20, 30) the map's origin is (10, -20, 3030). Its axis is
        // -k, so that cone looks back toward the observer.
        return GetParam().desdeElMapa ? Mas(o.mPosicion(), o.mK(), 3000) : o.mPosicion();
    }
};

TEST_P(PruebaTipoDeFiltro, LlevaSuNombreDeClase) {
    auto o = ObservadorRecto();
    EXPECT_STREQ(GetParam().crear(o.get(), 0.5L, 1000, 10)->mNombreClase(), GetParam().nombre);
}

TEST_P(PruebaTipoDeFiltro, VeSoloAlLargoDeSuEje) {
    auto o = ObservadorGirado();
    auto filtro = GetParam().crear(o.get(), 0.5L, 1000, 10);
    for (tEje eje : kEjes) {
        // At 100 each target lies well between the radii 10 and 1000, so the angle alone decides:
        // 0 for the kind's own axis, a right angle or a half turn for the other five.
        auto x = Meteoro(Mas(Origen(*o), EjeDe(*o, eje), 100));
        EXPECT_EQ(filtro->mEsVisible(*x), eje == GetParam().eje) << "eje " << int(eje);
    }
}

TEST_P(PruebaTipoDeFiltro, LosRadiosSonLimitesEstrictos) {
    auto o = ObservadorRecto();
    auto filtro = GetParam().crear(o.get(), 0.5L, 800, 50);
    // Equality with either radius counts as outside. Distance is taken to the target's position
    // and not to its surface: at 800 a meteor of dimension 1 would reach in to 799, and still it
    // is not seen.
    const struct {
        long double distancia;
        bool visible;
    } casos[] = {{50, false}, {800, false}, {50.001L, true}, {799.999L, true}, {30, false}, {900, false}};
    for (const auto& caso : casos) {
        auto x = Meteoro(Mas(Origen(*o), EjeDe(*o, GetParam().eje), caso.distancia));
        EXPECT_EQ(filtro->mEsVisible(*x), caso.visible) << "a " << double(caso.distancia);
    }
}

TEST_P(PruebaTipoDeFiltro, SobreElBordeDelConoNoSeVe) {
    auto o = ObservadorRecto();
    auto filtro = GetParam().crear(o.get(), 0.5L, 1000, 10);
    // A cosine of exactly 0,6 so that a 3-4-5 direction lies exactly on the cone.
    filtro->mDesSerializar(Poner(filtro->mSerializar(), "cosapertura", "0,6"));
    // The edge case needs the stored cosine to equal 0.6L bit for bit. If the text were read with
    // any rounding difference, the next points would no longer test the boundary, hence an ASSERT.
    ASSERT_EQ(filtro->mCosApertura(), 0.6L);
    const cVector eje = EjeDe(*o, GetParam().eje), lado = PerpendicularA(*o, GetParam().eje);
    // 300 along the axis and 400 beside it are 500 away, so the cosine is 300/500 = 0,6. That
    // equals the limit, and the comparison is strict.
    auto sobre = Meteoro(Mas(Mas(Origen(*o), eje, 300), lado, 400));
    // One unit less to the side gives a distance of about 499,2 and a cosine of about 0,60096,
    // just above the limit and therefore inside.
    auto dentro = Meteoro(Mas(Mas(Origen(*o), eje, 300), lado, 399));
    EXPECT_FALSE(filtro->mEsVisible(*sobre));
    EXPECT_TRUE(filtro->mEsVisible(*dentro));
}

TEST_P(PruebaTipoDeFiltro, UnRadioMinimoNoPositivoEsLaDimensionDelObservador) {
    auto o = Meteoro(cVector(0, 0, 0), 12.5L);
    // The sign decides, not the size: -1 and 0 are replaced by the observer's dimension, 12,5,
    // while a value as small as 1e-9 is kept as given.
    const struct { long double dado, esperado; } casos[] = {{-1, 12.5L}, {0, 12.5L}, {7.25L, 7.25L}, {1e-9L, 1e-9L}};
    for (const auto& caso : casos) {
        auto filtro = GetParam().crear(o.get(), 0.8L, 2000, caso.dado);
        EXPECT_EQ(filtro->mRadioMinimo(), caso.esperado) << double(caso.dado);
        EXPECT_EQ(filtro->mRadioMaximo(), 2000);
        // The opening is held as its cosine, not as an angle, so this is the form to compare with.
        EXPECT_EQ(filtro->mCosApertura(), std::cos(0.8L));
    }
}

TEST_P(PruebaTipoDeFiltro, ElObservadorDestruidoSeNotaEnseguida) {
    auto o = ObservadorGirado();
    auto filtro = GetParam().crear(o.get(), 0.5L, 1000, 10);
    tObjetos lista;
    lista.push_back(Meteoro(Mas(Origen(*o), EjeDe(*o, GetParam().eje), 100)));
    // Shows that the target is visible while the observer lives. The exceptions below can then be
    // put down to the lost observer and not to the scene.
    ASSERT_EQ(filtro->mFiltrar(lista).size(), 1u);

    o.reset();
    // A new object may well take the place the observer left in memory.
    auto otro = ObservadorGirado();
    EXPECT_EQ(filtro->mObservador(), nullptr);
    // A try block instead of EXPECT_THROW, because the message is checked too. ADD_FAILURE covers
    // the case where nothing is thrown.
    try {
        filtro->mEsVisible(*lista.front());
        ADD_FAILURE() << "mEsVisible no lanzo";
    } catch (const EObservadorDestruido& e) {
        EXPECT_STREQ(e.what(), "El Observador fue destruido.");
    }
    EXPECT_THROW(filtro->mFiltrar(lista), EObservadorDestruido);
    // An empty list has no object to judge, so the lost observer is not noticed and no exception
    // comes out.
    EXPECT_NO_THROW(filtro->mFiltrar(tObjetos{}));
}

TEST_P(PruebaTipoDeFiltro, ElObservadorDestruidoSeEscribeNilYSeLeeVacio) {
    auto o = ObservadorRecto();
    auto filtro = GetParam().crear(o.get(), 0.5L, 1000, 10);
    o.reset();
    const std::string texto = filtro->mSerializar();
    // The whole text is compared, so the order of the tags counts as well as their values. A lost
    // observer is written with class=0 and nil in place of its own fields.
    EXPECT_EQ(texto, "<id>" + filtro->mId() +
                         "</id><observador class=0>nil</observador><radiomaximo>1000</radiomaximo>"
                         "<radiominimo>10</radiominimo><cosapertura>" +
                         FormatearReal(std::cos(0.5L)) + "</cosapertura>");

    auto leido = GetParam().leer(texto);
    EXPECT_EQ(leido->mObservador(), nullptr);
    EXPECT_EQ(leido->mId(), filtro->mId());
    EXPECT_EQ(leido->mRadioMaximo(), 1000);
    EXPECT_EQ(leido->mRadioMinimo(), 10);

    // Read into a filter whose observer lives: the observer is let go, not destroyed.
    auto vivo = Meteoro(cVector(1, 2, 3));
    auto otro = GetParam().crear(vivo.get(), 0.5L, 1000, 10);
    otro->mDesSerializar(texto);
    EXPECT_EQ(otro->mObservador(), nullptr);
    // The handle is still valid, so reading nil cut the link without ending the observer's life.
    // The filter does not own an observer handed to its constructor.
    EXPECT_TRUE(ManijaVigente(vivo->mManija()));
}

TEST_P(PruebaTipoDeFiltro, LeidoDeSuTextoSeEscribeIgual) {
    auto o = ObservadorGirado();
    // 1234,5 and 7,75 have exact binary forms, but the cosine of 0,3 does not. It is the value
    // that shows whether a number survives being written, read and written again.
    auto filtro = GetParam().crear(o.get(), 0.3L, 1234.5L, 7.75L);
    const std::string texto = filtro->mSerializar();
    auto leido = GetParam().leer(texto);
    EXPECT_EQ(leido->mSerializar(), texto);
    EXPECT_STREQ(leido->mNombreClase(), GetParam().nombre);
    ASSERT_NE(leido->mObservador(), nullptr);
    EXPECT_NE(leido->mObservador(), o.get());  // a stand-alone copy, as the text describes it
    // The copy carries the id of the original while both are alive, so an id by itself does not
    // tell the two objects apart.
    EXPECT_EQ(leido->mObservador()->mId(), o->mId());
}

TEST_P(PruebaTipoDeFiltro, LeidoConObservadorVivoLeeEnElMismoObjeto) {
    auto o = ObservadorRecto();
    auto filtro = GetParam().crear(o.get(), 0.5L, 1000, 10);
    const std::string texto = filtro->mSerializar();
    // The observer is changed after the text was taken. Reading must put back the position (10,
    // -20, 30) and the energy 20, which shows that the live object itself was written to.
    o->mFijarPosicion(cVector(-7, 8, -9));
    o->mFijarEnergia(3);
    // Counted just before the read, so that an extra object built along the way and kept would
    // show in the comparison at the end.
    const std::size_t ids = cObjetoPersistente::mIdsVivos();

    filtro->mDesSerializar(texto);
    EXPECT_EQ(filtro->mObservador(), o.get());
    EXPECT_EQ(o->mPosicion().mX(), 10);
    EXPECT_EQ(o->mPosicion().mY(), -20);
    EXPECT_EQ(o->mEnergia(), 20);
    EXPECT_EQ(cObjetoPersistente::mIdsVivos(), ids);  // nothing new was built
}

TEST_P(PruebaTipoDeFiltro, ElErrorDeLecturaLlevaSuNombreDeClase) {
    auto o = ObservadorRecto();
    // The text is whole except for the observer's entry, so the failure comes from that step and
    // carries the prefix with the kind's name.
    const std::string texto = Quitar(GetParam().crear(o.get(), 0.5L, 1000, 10)->mSerializar(), "observador");
    EXPECT_EQ(MensajeDeError([&] { GetParam().leer(texto); }),
              std::string(GetParam().nombre) + ": Error al deserializar la posicion: No se encontro el objetivo");
}

// The last argument names each instance after its class, so a failure reads as the kind and not as
// an index into kTipos.
INSTANTIATE_TEST_SUITE_P(Tipos, PruebaTipoDeFiltro, ::testing::ValuesIn(kTipos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- the observer in its own list

TEST(PruebaFiltro, ElObservadorNuncaSeVeASiMismoEnLosConos) {
    for (const tTipo& tipo : kTipos) {
        // The map measures from a point 3000 away, so it can see its own observer.
        // ElMapaMideDesde3000SobreK covers that case.
        if (tipo.desdeElMapa) continue;
        // -1 makes the minimum radius the observer's dimension, 5, and 1e-9 leaves almost none.
        // The observer is at distance 0 from itself, which is below both.
        for (long double rmin : {-1.0L, 1e-9L}) {
            auto o = ObservadorGirado();
            auto filtro = tipo.crear(o.get(), 3.1L, 1000, rmin);  // a cone that takes in almost everything
            EXPECT_FALSE(filtro->mEsVisible(*o)) << tipo.nombre;
        }
    }
}

TEST(PruebaFiltro, ElMapaMideDesde3000SobreK) {
    // The first four rows put the observer at exactly 3000 from the map's point and move the radii
    // around it. The last one is 3000 beyond that point, within the radii 2999 and 3001, but on
    // the side opposite to the cone's axis, so the angle rules it out.
    const struct {
        const char* nombre;
        long double apertura, rmax, rmin;
        tEje lado;
        // Zero means that the observer itself is the target. The meteor built for such a row is
        // then left unused.
        long double aparte;  // how far beside the observer, along `lado`
        bool visible;
    } casos[] = {
        {"ObservadorEntreLosRadios", 0.5L, 3001, 2999, tEje::J, 0, true},
        {"ObservadorEnElRadioMinimo", 0.5L, 4000, 3000, tEje::J, 0, false},
        {"ObservadorEnElRadioMaximo", 0.5L, 3000, 100, tEje::J, 0, false},
        {"ObservadorMasAllaDelMaximo", 0.5L, 2999, 100, tEje::J, 0, false},
        {"AlLadoDentroDelCono", 0.1L, 3010, 2999, tEje::J, 100, true},  // 3001,67 away, 0,0333 rad off
        {"AlLadoFueraDelCono", 0.03L, 3010, 2999, tEje::J, 100, false},
        {"AlLadoFueraDelRadio", 0.1L, 3001, 2999, tEje::MenosI, 100, false},
        {"MasAllaDelPuntoDelMapa", 0.5L, 3001, 2999, tEje::K, 6000, false},
    };
    for (const auto& caso : casos) {
        auto o = ObservadorRecto();  // a frame of space, so that 3000 comes out exact
        cFiltroMapa filtro(o.get(), caso.apertura, caso.rmax, caso.rmin);
        auto x = Meteoro(Mas(o->mPosicion(), EjeDe(*o, caso.lado), caso.aparte));
        EXPECT_EQ(filtro.mEsVisible(caso.aparte == 0 ? *o : *x), caso.visible) << caso.nombre;
    }
}

// ---------------------------------------------------------------- filtering a list

TEST(PruebaFiltro, FiltrarConservaElOrdenDeLaLista) {
    auto o = ObservadorGirado();
    cFiltroFrontal filtro(o.get(), 0.5L, 1000, 10);
    const cVector i = o->mI(), j = o->mJ();
    tObjetos lista;
    lista.push_back(Meteoro(Mas(o->mPosicion(), i, 900)));   // visible, the farthest
    lista.push_back(Meteoro(Mas(o->mPosicion(), j, 100)));   // beside
    lista.push_back(Meteoro(Mas(o->mPosicion(), i, 20)));    // visible, the nearest
    lista.push_back(Meteoro(o->mPosicion()));                // at the observer
    lista.push_back(Meteoro(Mas(o->mPosicion(), i, 400)));   // visible
    lista.push_back(Meteoro(Mas(o->mPosicion(), i, 1500)));  // too far
    // The expected distances run 900, 20, 400, which is neither rising nor falling, so a filter
    // that sorted by distance in either direction would fail. The pointers refer to objects that
    // `lista` owns, so it must outlive them.
    const tVistos esperado{lista[0].get(), lista[2].get(), lista[4].get()};
    EXPECT_EQ(filtro.mFiltrar(lista), esperado);
    EXPECT_TRUE(filtro.mFiltrar(tObjetos{}).empty());
}

// ---------------------------------------------------------------- the lock filter

TEST(PruebaFiltroLock, ElConoDe08RadianesTieneSuCoseno) {
    cNavePropia nave(nullptr, nullptr);
    cFiltroLock filtro(&nave, 0.8L, 2000, -1);
    EXPECT_NEAR(double(filtro.mCosApertura()), 0.6967067093471654, 1e-15);
    // The filter was given -1, so this 15 is the ship's own dimension.
    EXPECT_EQ(filtro.mRadioMinimo(), 15);
    EXPECT_EQ(filtro.mRadioMaximo(), 2000);
}

// Kinds of target for the lock. The last three are weapons, which it refuses wherever they are.
enum class tBlanco { Meteoro, Pesada, Liviana, Espia, Suicida, Propia, Laser, Misil, MisilDirigido };

std::unique_ptr<cObjetoVolador> Blanco(tBlanco tipo, const cVector& p) {
    switch (tipo) {
        case tBlanco::Meteoro: return Meteoro(p, 5);
        case tBlanco::Pesada: return std::make_unique<cNavePesada>(&p, nullptr);
        case tBlanco::Liviana: return std::make_unique<cNaveLiviana>(&p, nullptr);
        case tBlanco::Espia: return std::make_unique<cNaveEspia>(&p, nullptr);
        case tBlanco::Suicida: return std::make_unique<cNaveSuicida>(&p, nullptr);
        case tBlanco::Propia: return std::make_unique<cNavePropia>(&p, nullptr);
        case tBlanco::Laser: return std::make_unique<cLaser>(&p, nullptr);
        case tBlanco::Misil: return std::make_unique<cMisil>(&p, nullptr);
        // This constructor takes the position as its second argument, unlike the others here.
        case tBlanco::MisilDirigido: return std::make_unique<cMisilDirigido>(nullptr, &p);
    }
    // The callers use the result without a null check, so a new enumerator needs its own case
    // above.
    return nullptr;
}

TEST(PruebaFiltroLock, LockeaNavesYMeteorosDentroDe08Radianes) {
    // The angles 0,79 and 0,81 straddle the opening of 0,8, and the distances 16 and 1999 sit just
    // inside the radii 15 and 2000. The weapons are straight ahead at 100, where a meteor would be
    // locked, so their kind is the one reason to refuse them.
    const struct {
        const char* nombre;
        tBlanco blanco;
        // `angulo` is measured from the ship's i toward `hacia`, in radians, and `distancia` runs
        // along the resulting direction.
        long double angulo, distancia;
        tEje hacia;
        bool lockeable;
    } casos[] = {
        {"Meteoro079HaciaJ", tBlanco::Meteoro, 0.79L, 1000, tEje::J, true},
        {"Meteoro081HaciaJ", tBlanco::Meteoro, 0.81L, 1000, tEje::J, false},
        {"Pesada079HaciaK", tBlanco::Pesada, 0.79L, 1999, tEje::K, true},
        {"Pesada081HaciaK", tBlanco::Pesada, 0.81L, 1999, tEje::K, false},
        {"Liviana079HaciaMenosJ", tBlanco::Liviana, 0.79L, 16, tEje::MenosJ, true},
        {"Liviana081HaciaMenosJ", tBlanco::Liviana, 0.81L, 16, tEje::MenosJ, false},
        {"Espia079HaciaMenosK", tBlanco::Espia, 0.79L, 500, tEje::MenosK, true},
        {"Suicida081HaciaMenosK", tBlanco::Suicida, 0.81L, 500, tEje::MenosK, false},
        {"PropiaDeFrente", tBlanco::Propia, 0, 300, tEje::J, true},
        {"MeteoroDemasiadoCerca", tBlanco::Meteoro, 0, 14.9L, tEje::J, false},
        {"MeteoroDemasiadoLejos", tBlanco::Meteoro, 0, 2000.1L, tEje::J, false},
        {"LaserDeFrente", tBlanco::Laser, 0, 100, tEje::J, false},
        {"MisilDeFrente", tBlanco::Misil, 0, 100, tEje::J, false},
        {"MisilDirigidoDeFrente", tBlanco::MisilDirigido, 0, 100, tEje::J, false},
    };
    for (const auto& caso : casos) {
        auto nave = std::make_unique<cNavePropia>(nullptr, nullptr);
        nave->mFijarPosicion(cVector(-50, 70, 11));
        nave->mRotarAlrededorDeK(2.2L);
        nave->mRotarAlrededorDeJ(-0.6L);
        nave->mRotarAlrededorDeI(0.9L);
        cFiltroLock filtro(nave.get(), 0.8L, 2000, -1);
        // cos·i + sin·hacia has length 1 as long as `hacia` is at right angles to i, which holds
        // for the axes used in the table; otherwise `distancia` would not be the true distance.
        // For 0,79 the part along i is about 0,704, above the limit 0,6967; for 0,81 it is about
        // 0,690, below it.
        cVector direccion = nave->mI().mEscalar(std::cos(caso.angulo));
        direccion.mSumarEscalado(EjeDe(*nave, caso.hacia), std::sin(caso.angulo));
        auto x = Blanco(caso.blanco, Mas(nave->mPosicion(), direccion, caso.distancia));
        EXPECT_EQ(filtro.mEsVisible(*x), caso.lockeable) << caso.nombre;
    }
}

TEST(PruebaFiltroLock, LasArmasSeDescartanSinConsultarAlObservador) {
    auto nave = std::make_unique<cNavePropia>(nullptr, nullptr);
    cFiltroLock filtro(nave.get(), 0.8L, 2000, -1);
    tObjetos armas;
    for (tBlanco tipo : {tBlanco::Laser, tBlanco::Misil, tBlanco::MisilDirigido})
        armas.push_back(Blanco(tipo, cVector(100, 0, 0)));
    // The observer goes before any weapon is judged. A plain false afterwards shows that the kind
    // of target is checked before the observer is looked up.
    nave.reset();
    for (const auto& arma : armas) EXPECT_FALSE(filtro.mEsVisible(*arma)) << arma->mNombreClase();
    auto meteoro = Meteoro(cVector(100, 0, 0));
    // The contrast that gives the loop its meaning: a target of an accepted kind does need the
    // observer, and its absence is reported.
    EXPECT_THROW(filtro.mEsVisible(*meteoro), EObservadorDestruido);
}

// ---------------------------------------------------------------- reading errors

TEST(PruebaFiltroLock, MensajesDeLectura) {
    auto o = ObservadorRecto();
    const std::string texto = cFiltroLock(o.get(), 0.8L, 2000, -1).mSerializar();
    // Errors inside the observer's text are wrapped with the class prefix, while those of the
    // filter's own numbers come out bare. Decimals use a comma, so "2000.5" is not accepted as a
    // number and gives the same message as a missing tag.
    const struct {
        const char* nombre;
        std::string texto;
        std::string mensaje;
    } casos[] = {
        {"SinObservador", Quitar(texto, "observador"),
         "cFiltroLock: Error al deserializar la posicion: No se encontro el objetivo"},
        {"SinRadioMaximo", Quitar(texto, "radiomaximo"), "No se encontro el radio maximo"},
        {"SinRadioMinimo", Quitar(texto, "radiominimo"), "No se encontro el radio minimo"},
        {"SinCosenoDeApertura", Quitar(texto, "cosapertura"), "No se encontro el coseno de la apertura"},
        {"RadioMaximoConPunto", Poner(texto, "radiomaximo", "2000.5"), "No se encontro el radio maximo"},
        {"ObservadorDeClaseDesconocida", Reemplazar(texto, "class=cMeteorito", "class=cNada"),
         "cFiltroLock: Error al deserializar la posicion: No se puede crear un objeto de la clase \"cNada\". "
         "Clase Desconocida!"},
        {"ObservadorIncompleto", Quitar(texto, "velocidad"),
         "cFiltroLock: Error al deserializar la posicion: No se encontro la velocidad"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(MensajeDeError([&] { cFiltroLock leido(caso.texto); }), caso.mensaje) << caso.nombre;
}

TEST(PruebaFiltroLock, LaLecturaFallidaConservaLoLeidoAntes) {
    auto o = ObservadorRecto();
    cFiltroLock filtro(o.get(), 0.8L, 2000, -1);
    // The maximum radius changes to a valid value and the minimum is removed, so the read fails
    // after one field has already been taken in.
    std::string texto = Poner(filtro.mSerializar(), "radiomaximo", "1500");
    texto = Quitar(texto, "radiominimo");
    EXPECT_THROW(filtro.mDesSerializar(texto), ESerializacion);
    // Fields are stored as they are read and are not rolled back on failure. Whoever catches the
    // exception holds a mixture: the new maximum, 1500, beside the old minimum, 5, which came from
    // the observer's dimension.
    EXPECT_EQ(filtro.mRadioMaximo(), 1500);
    EXPECT_EQ(filtro.mRadioMinimo(), 5);
}

}  // namespace
