// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a camera sees and where it puts it: the seven kinds, their plane directions,
// the scale factor, the capture's order and a carrier that is gone.

#include "model/Meteorito.h"
#include "view/Camaras.h"
#include "view/Filtros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Sine and cosine of an angle of 1 radian, the aperture that most tests here give their cameras.
// With them a near radius of 15 gives a plane distance of 15 · 0.8415 ≈ 12.62 and a half width of
// 15 · 0.5403 ≈ 8.10.
constexpr long double kSeno1 = 0.8414709848078965L;
constexpr long double kCoseno1 = 0.5403023058681398L;
// Absolute tolerance for lengths and plane coordinates. The scale factor lies between 0 and 1, so
// its checks use a tighter 1e-12.
constexpr long double kCerca = 1e-9L;

/// Coordinates along the carrier's own versors: a·i + b·j + c·k.
using tLocal = std::array<long double, 3>;

/// A carrier placed off the origin and turned so that no versor lies along an axis of space:
/// a camera that mixed up the carrier's frame with space's would show it.
std::unique_ptr<cMeteorito> PortadorGirado(long double dimension = 15) {
    const cVector posicion(100, -50, 20);
    auto portador = std::make_unique<cMeteorito>(&posicion, nullptr, dimension, 5, 20);
    portador->mRotarAlrededorDeK(0.3L).mRotarAlrededorDeJ(-0.2L).mRotarAlrededorDeI(0.7L);
    return portador;
}

/// The carrier's local direction in space.
cVector Direccion(const cObjetoVolador& c, const tLocal& l) {
    // The versors are mutually perpendicular units, so the result is as long as l itself. Callers
    // that need a true distance must pass a unit triple or normalise the result.
    cVector d(0, 0, 0);
    d.mSumarEscalado(c.mI(), l[0]).mSumarEscalado(c.mJ(), l[1]).mSumarEscalado(c.mK(), l[2]);
    return d;
}

/// punto + k·direccion.
cVector Mas(cVector punto, const cVector& direccion, long double k) {
    // punto is taken by value, so adding in place leaves the caller's vector as it was.
    punto.mSumarEscalado(direccion, k);
    return punto;
}

std::unique_ptr<cMeteorito> Meteoro(const cVector& posicion, long double dimension = 1) {
    return std::make_unique<cMeteorito>(&posicion, nullptr, dimension, 5, 20);
}

// Gives every camera class the same function signature, so that a plain function pointer in the
// table can build any of them.
template <typename C>
std::unique_ptr<cCamara> Crear(cObjetoVolador* c, long double apertura, long double radiomaximo, long double plano) {
    return std::make_unique<C>(c, apertura, radiomaximo, plano);
}

/// One camera kind as the game defines it: its filter, where it looks from, what it looks along,
/// and which way its picture's right and down point, in the carrier's own frame.
struct tTipoCamara {
    const char* aNombre;
    std::unique_ptr<cCamara> (*aCrear)(cObjetoVolador*, long double, long double, long double);
    const char* aFiltro;
    tLocal aEje, aH, aV;
    // Only the map has a height above zero, and the tests use that to tell it apart from the other
    // six.
    long double aAltura;  // the eye point lies this far along the carrier's k
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name when a case fails,
// where it would otherwise dump the struct's bytes.
void PrintTo(const tTipoCamara& t, std::ostream* os) { *os << t.aNombre; }

// The four cameras that look along i or j have k pointing down in the picture. The map shares its
// three directions with Abajo and differs in its filter and in its eye, which is 3000 up the
// carrier's k. A new kind added here runs through every parameterised test and through the
// destruction test below.
const tTipoCamara kTipos[] = {
    {"Frontal", Crear<cCamaraFrontal>, "cFiltroFrontal", {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 0},
    {"LatIzq", Crear<cCamaraLatIzq>, "cFiltroLatIzq", {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0},
    {"LatDer", Crear<cCamaraLatDer>, "cFiltroLatDer", {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, 0},
    {"Trasera", Crear<cCamaraTrasera>, "cFiltroTrasero", {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},
    {"Arriba", Crear<cCamaraArriba>, "cFiltroArriba", {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, 0},
    {"Abajo", Crear<cCamaraAbajo>, "cFiltroAbajo", {0, 0, -1}, {0, -1, 0}, {1, 0, 0}, 0},
    {"Mapa", Crear<cCamaraMapa>, "cFiltroMapa", {0, 0, -1}, {0, -1, 0}, {1, 0, 0}, 3000},
};

class PruebaTipoDeCamara : public ::testing::TestWithParam<tTipoCamara> {
protected:
    // A plane distance of 0 lets the camera work it out from its carrier: the near radius becomes
    // the carrier's dimension, 15, and the plane lies at 15 · sin 1. The map ignores the 0 and
    // keeps its plane at 1000.
    void SetUp() override { aCamara = GetParam().aCrear(aPortador.get(), 1, 5000, 0); }

    cVector mOjo() const { return Mas(aPortador->mPosicion(), aPortador->mK(), GetParam().aAltura); }
    cVector mEje() const { return Direccion(*aPortador, GetParam().aEje); }
    /// A point `d` ahead of the eye along the axis, then `h` along the picture's right and `v` along its down.
    cVector mPunto(long double d, long double h = 0, long double v = 0) const {
        // The depth d is measured along the axis, not as distance from the eye, so adding h and v
        // leaves it unchanged. The carrier must still exist, because its position and versors are
        // read here.
        cVector p = Mas(mOjo(), mEje(), d);
        p.mSumarEscalado(Direccion(*aPortador, GetParam().aH), h);
        p.mSumarEscalado(Direccion(*aPortador, GetParam().aV), v);
        return p;
    }
    /// The single record of capturing one object at `posicion`.
    TProyeccion mCapturarUno(const cVector& posicion) {
        // The meteor belongs to this local list and is destroyed on return. Callers may use the
        // record's numbers but must not follow its aObjeto.
        tObjetos lista;
        lista.push_back(Meteoro(posicion));
        const cLista<TProyeccion> captura = aCamara->mCapturar(lista);
        EXPECT_EQ(captura.mCantidad(), 1u);
        // The fatal ASSERT macros need a function returning void, so the count is checked with
        // EXPECT and an empty record is returned before item 0 can be read out of range.
        if (captura.mCantidad() != 1) return {};
        EXPECT_EQ(captura.mItem(0).aObjeto, lista[0].get());
        return captura.mItem(0);
    }

    // Declared before the camera, so it is built first and destroyed last; the camera holds its
    // carrier without owning it.
    std::unique_ptr<cMeteorito> aPortador = PortadorGirado();
    std::unique_ptr<cCamara> aCamara;
};

TEST_P(PruebaTipoDeCamara, LaConstruccionDejaRadiosPlanoYFiltroDeSuTipo) {
    const bool mapa = GetParam().aAltura > 0;
    EXPECT_NEAR(aCamara->mRadioMaximo(), 5000, kCerca);
    // The map's near radius comes from its fixed plane: 1000 / sin 1 ≈ 1188.40, and its half width
    // is that times cos 1 ≈ 642.09. The other kinds take the carrier's dimension of 15.
    EXPECT_NEAR(aCamara->mRadioMinimo(), mapa ? 1188.3951057781212L : 15, kCerca);
    EXPECT_NEAR(aCamara->mDistanciaPlano(), mapa ? 1000 : kSeno1 * 15, kCerca);
    EXPECT_NEAR(aCamara->mSemiAncho(), mapa ? 642.0926159343308L : kCoseno1 * 15, kCerca);
    EXPECT_NEAR(aCamara->mCosApertura(), kCoseno1, 1e-15L);
    EXPECT_EQ(aCamara->mCameraman(), aPortador.get());

    const cFiltro& filtro = aCamara->mFiltro();
    EXPECT_STREQ(filtro.mNombreClase(), GetParam().aFiltro);
    EXPECT_EQ(filtro.mObservador(), aPortador.get());
    // Compared exactly, since the filter must work with the very numbers that the camera reports.
    EXPECT_EQ(filtro.mRadioMaximo(), aCamara->mRadioMaximo());
    EXPECT_EQ(filtro.mRadioMinimo(), aCamara->mRadioMinimo());
    EXPECT_EQ(filtro.mCosApertura(), aCamara->mCosApertura());
}

// Here the derivation runs the other way: the near radius is plane / sin(aperture). With a plane
// of 2 and an aperture of 0.5 it is 2 / 0.4794 ≈ 4.17, and the half width is about 3.66. The map
// replaces the far radius and the plane but still obeys the aperture, which gives it a near radius
// of about 2085.83.
TEST_P(PruebaTipoDeCamara, UnaDistanciaDePlanoDadaFijaElRadioCercano) {
    const auto camara = GetParam().aCrear(aPortador.get(), 0.5L, 3000, 2);
    // The map camera keeps its own values whatever it is given.
    const bool mapa = GetParam().aAltura > 0;
    const long double plano = mapa ? 1000 : 2;
    EXPECT_NEAR(camara->mRadioMaximo(), mapa ? 5000 : 3000, kCerca);
    EXPECT_NEAR(camara->mDistanciaPlano(), plano, kCerca);
    EXPECT_NEAR(camara->mRadioMinimo(), plano / std::sin(0.5L), kCerca);
    EXPECT_NEAR(camara->mSemiAncho(), std::cos(0.5L) * plano / std::sin(0.5L), kCerca);
    EXPECT_EQ(camara->mFiltro().mRadioMinimo(), camara->mRadioMinimo());
}

TEST_P(PruebaTipoDeCamara, RectoAdelanteSobreElEjeCaeEnElCentro) {
    // Both depths fall between the near and far radii of all seven kinds, the map's 1188.40 being
    // the tightest, so the filter lets the object through.
    for (const long double d : {1500.0L, 4000.0L}) {
        const TProyeccion p = mCapturarUno(mPunto(d));
        EXPECT_NEAR(p.aHorizontal, 0, kCerca) << d;
        EXPECT_NEAR(p.aVertical, 0, kCerca) << d;
        const long double rmin = aCamara->mRadioMinimo();
        // The scale falls linearly from 1 at the near radius to 0 at the far one. For a near
        // radius of 15 and d = 1500 it is 1 − 1485 / 4985 ≈ 0.702.
        EXPECT_NEAR(p.aEscala, 1 - (d - rmin) / (5000 - rmin), 1e-12L) << d;
    }
}

TEST_P(PruebaTipoDeCamara, FueraDelEjeCaeDelLadoQueSeEspera) {
    // A point e off the axis at depth d crosses the plane e·plano/d from its centre.
    const long double d = 1600, e = 40;
    // By similar triangles, 40 / 1600 is 0.025 of the plane distance: about 0.316 for a plane at
    // 12.62 and 25 for the map's plane at 1000.
    const long double esperado = e * aCamara->mDistanciaPlano() / d;
    // Both signs are tried so that a mirrored axis shows up, and the other coordinate must stay at
    // zero so that swapped axes do too.
    for (const long double signo : {1.0L, -1.0L}) {
        const TProyeccion derecha = mCapturarUno(mPunto(d, signo * e, 0));
        EXPECT_NEAR(derecha.aHorizontal, signo * esperado, kCerca) << signo;
        EXPECT_NEAR(derecha.aVertical, 0, kCerca) << signo;
        const TProyeccion abajo = mCapturarUno(mPunto(d, 0, signo * e));
        EXPECT_NEAR(abajo.aHorizontal, 0, kCerca) << signo;
        EXPECT_NEAR(abajo.aVertical, signo * esperado, kCerca) << signo;
    }
}

TEST_P(PruebaTipoDeCamara, LaEscalaEsUnoEnElRadioCercanoYCasiCeroEnElLejano) {
    // Projects directly instead of capturing, so the result does not depend on how the filter
    // treats an object lying exactly on a radius.
    const auto enCercano = Meteoro(mPunto(aCamara->mRadioMinimo()));
    EXPECT_NEAR(aCamara->mProyectar(*enCercano).aEscala, 1, 1e-12L);
    const auto casiLejano = Meteoro(mPunto(4999.999L));
    const long double escala = aCamara->mProyectar(*casiLejano).aEscala;
    EXPECT_GT(escala, 0);
    // One thousandth short of 5000 gives 0.001 / 4985 ≈ 2.0e-7, or about 2.6e-7 for the map: below
    // the bound, yet still above zero.
    EXPECT_LT(escala, 1e-6L);
}

TEST_P(PruebaTipoDeCamara, SinPortadorCapturaYProyeccionFallan) {
    tObjetos lista;
    // Must come before the reset, since mPunto reads the carrier.
    lista.push_back(Meteoro(mPunto(1000)));
    aPortador.reset();
    EXPECT_EQ(aCamara->mCameraman(), nullptr);
    // The second pass checks that a failed call leaves the camera failing in the same way, not in
    // some other state.
    for (int intento = 0; intento < 2; ++intento) {
        try {
            (void)aCamara->mCapturar(lista);
            ADD_FAILURE() << "the capture went through";
        } catch (const ECameramanDestruido& e) {
            EXPECT_STREQ(e.what(), "El Cameraman fue destruido.");
        }
        try {
            (void)aCamara->mProyectar(*lista[0]);
            ADD_FAILURE() << "the projection went through";
        } catch (const ECameramanDestruido& e) {
            EXPECT_STREQ(e.what(), "El Cameraman fue destruido.");
        }
    }
}

// The suffix becomes part of each test's name, so every aNombre must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tipos, PruebaTipoDeCamara, ::testing::ValuesIn(kTipos),
                         [](const auto& info) { return std::string(info.param.aNombre); });

TEST(PruebaCamara, ElMapaProyectaASuPortadorAlCentro) {
    const auto portador = PortadorGirado();
    const cCamaraMapa mapa(portador.get(), 1, 5000, 0);
    const TProyeccion p = mapa.mProyectar(*portador);
    EXPECT_NEAR(p.aHorizontal, 0, kCerca);
    EXPECT_NEAR(p.aVertical, 0, kCerca);
    // The carrier is 3000 straight below the map's eye: 1 − (3000 − 1188.395) / (5000 − 1188.395)
    // ≈ 0.5247.
    EXPECT_NEAR(p.aEscala, 0.5247133571036855L, 1e-12L);
}

// Unlike the direct projection above, this goes through the filter, which must not leave out its
// own observer when the map looks down on it.
TEST(PruebaCamara, ElMapaCapturaASuPortadorEnLaLista) {
    tObjetos lista;
    const cVector posicion(100, -50, 20);
    lista.push_back(std::make_unique<cMeteorito>(&posicion, nullptr, 15, 5, 20));
    lista[0]->mRotarAlrededorDeK(0.3L).mRotarAlrededorDeJ(-0.2L);
    const cCamaraMapa mapa(lista[0].get(), 1, 5000, 0);
    const cLista<TProyeccion> captura = mapa.mCapturar(lista);
    ASSERT_EQ(captura.mCantidad(), 1u);
    EXPECT_EQ(captura.mItem(0).aObjeto, lista[0].get());
    EXPECT_NEAR(captura.mItem(0).aHorizontal, 0, kCerca);
    EXPECT_NEAR(captura.mItem(0).aVertical, 0, kCerca);
    EXPECT_NEAR(captura.mItem(0).aEscala, 0.5247133571036855L, 1e-12L);
}

// ---------------------------------------------------------------- the frontal camera's tangent

class PruebaTangenteFrontal : public ::testing::TestWithParam<long double> {};

TEST_P(PruebaTangenteFrontal, XEsPlanoPorTangenteDelAngulo) {
    const long double theta = GetParam();
    const auto portador = PortadorGirado();
    const cCamaraFrontal camara(portador.get(), 1, 5000, 0);
    // theta off i, toward −j (the picture's right).
    const cVector direccion = Mas(cVector(portador->mI()).mEscalar(std::cos(theta)), portador->mJ(), -std::sin(theta));
    // The distances run from just past the near radius of 15 to just short of the far one, and the
    // horizontal position must be the same for all three: it depends on the angle alone.
    for (const long double distancia : {20.0L, 700.0L, 4900.0L}) {
        tObjetos lista;
        lista.push_back(Meteoro(Mas(portador->mPosicion(), direccion, distancia)));
        const cLista<TProyeccion> captura = camara.mCapturar(lista);
        ASSERT_EQ(captura.mCantidad(), 1u) << distancia;
        const TProyeccion& p = captura.mItem(0);
        EXPECT_NEAR(p.aHorizontal, camara.mDistanciaPlano() * std::tan(theta), kCerca) << distancia;
        EXPECT_NEAR(p.aVertical, 0, kCerca) << distancia;
        // The plane distance over the half width is sin 1 / cos 1, which is tan 1. At theta = 0.1
        // the ratio is 1.5574 · 0.1003 ≈ 0.156. At 0.9 it is about 1.96, past the disc's edge, and
        // the capture must still contain the object.
        EXPECT_NEAR(p.aHorizontal / camara.mSemiAncho(), std::tan(1.0L) * std::tan(theta), kCerca) << distancia;
    }
}

// 0.5707963267948966 is π/2 − 1: there the object reaches the edge of the view's disc.
INSTANTIATE_TEST_SUITE_P(Angulos, PruebaTangenteFrontal,
                         ::testing::Values(0.0L, 0.1L, -0.3L, 0.5707963267948966L, 0.9L));

TEST(PruebaTangenteFrontal, EnPiMediosMenosUnoLlegaAlBorde) {
    const auto portador = PortadorGirado();
    const cCamaraFrontal camara(portador.get(), 1, 5000, 0);
    const long double theta = 0.5707963267948966L;
    const cVector direccion = Mas(cVector(portador->mI()).mEscalar(std::cos(theta)), portador->mJ(), -std::sin(theta));
    const auto objeto = Meteoro(Mas(portador->mPosicion(), direccion, 1000));
    // tan(π/2 − 1) is 1 / tan 1, so the two tangents cancel and the ratio is exactly one half
    // width.
    EXPECT_NEAR(camara.mProyectar(*objeto).aHorizontal / camara.mSemiAncho(), 1, 1e-12L);
}

// ---------------------------------------------------------------- capture

TEST(PruebaCaptura, VieneOrdenadaDeLaMasLejanaALaMasCercana) {
    const auto portador = PortadorGirado();
    const cCamaraFrontal camara(portador.get(), 1, 5000, 0);
    std::mt19937 azar(20240611);
    // The ranges overshoot on purpose: distances go below the near radius of 15 and above the far
    // one of 5000, and the angles go past the aperture, so the list mixes visible and hidden
    // objects.
    std::uniform_real_distribution<double> distancia(1, 5200), angulo(-1.3, 1.3);
    tObjetos lista;
    for (int n = 0; n < 60; ++n) {
        cVector direccion = Direccion(*portador, {1, std::tan(angulo(azar)), std::tan(angulo(azar))});
        // Normalising first makes the drawn number the real distance from the carrier, whatever
        // the two tangents were.
        lista.push_back(Meteoro(Mas(portador->mPosicion(), direccion.mNormalizar(), distancia(azar))));
    }
    // Two at the very same distance: both must come, in either order.
    lista.push_back(Meteoro(Mas(portador->mPosicion(), portador->mI(), 800)));
    lista.push_back(Meteoro(Mas(portador->mPosicion(), portador->mI(), 800)));

    const tVistos visibles = camara.mFiltro().mFiltrar(lista);
    // These two bounds keep the test meaningful: the filter must keep enough objects to sort and
    // must also reject some.
    ASSERT_GT(visibles.size(), 10u);
    ASSERT_LT(visibles.size(), lista.size());
    const cLista<TProyeccion> captura = camara.mCapturar(lista);
    ASSERT_EQ(captura.mCantidad(), visibles.size());
    std::vector<const cObjetoVolador*> vistos;
    for (std::size_t n = 0; n < captura.mCantidad(); ++n) {
        const TProyeccion& p = captura.mItem(n);
        if (n > 0) {
            // A larger scale means a nearer object, so far to near reads as a scale that never
            // decreases. Equality is allowed because of the two objects at 800.
            EXPECT_LE(captura.mItem(n - 1).aEscala, p.aEscala) << n;
        }
        const TProyeccion directa = camara.mProyectar(*p.aObjeto);
        // Exact equality is intended: capturing must give the same numbers as projecting that
        // object on its own.
        EXPECT_EQ(p.aHorizontal, directa.aHorizontal);
        EXPECT_EQ(p.aVertical, directa.aVertical);
        EXPECT_EQ(p.aEscala, directa.aEscala);
        vistos.push_back(p.aObjeto);
    }
    // Together with the equal counts, finding each visible object exactly once proves that the
    // capture is a reordering of the filter's result, with nothing lost or repeated.
    for (const cObjetoVolador* visible : visibles) EXPECT_EQ(std::count(vistos.begin(), vistos.end(), visible), 1);
}

TEST(PruebaCaptura, LaMasLejanaVienePrimero) {
    const auto portador = PortadorGirado();
    const cCamaraFrontal camara(portador.get(), 1, 5000, 0);
    tObjetos lista;
    // Added neither in ascending nor descending order, so a capture that merely kept or reversed
    // the list's order would fail: the expected indices are 1, 2, 0.
    for (const long double d : {100.0L, 3000.0L, 1200.0L})
        lista.push_back(Meteoro(Mas(portador->mPosicion(), portador->mI(), d)));
    const cLista<TProyeccion> captura = camara.mCapturar(lista);
    ASSERT_EQ(captura.mCantidad(), 3u);
    EXPECT_EQ(captura.mItem(0).aObjeto, lista[1].get());
    EXPECT_EQ(captura.mItem(1).aObjeto, lista[2].get());
    EXPECT_EQ(captura.mItem(2).aObjeto, lista[0].get());
}

TEST(PruebaCaptura, SinNadaVisibleQuedaVacia) {
    const auto portador = PortadorGirado();
    const cCamaraFrontal camara(portador.get(), 1, 5000, 0);
    // An empty list is valid input and yields an empty capture, not an error.
    EXPECT_TRUE(camara.mCapturar(tObjetos{}).mVacia());
    tObjetos detras;
    detras.push_back(Meteoro(Mas(portador->mPosicion(), portador->mI(), -500)));
    // The object before this one is behind the carrier; this one is straight ahead but beyond the
    // far radius of 5000.
    detras.push_back(Meteoro(Mas(portador->mPosicion(), portador->mI(), 6000)));
    EXPECT_TRUE(camara.mCapturar(detras).mVacia());
}

TEST(PruebaCamara, DestruirLaCamaraNoDestruyeSuPortadorNiLosObjetos) {
    const auto portador = PortadorGirado();
    tObjetos lista;
    for (const long double d : {200.0L, -300.0L, 900.0L})
        lista.push_back(Meteoro(Mas(portador->mPosicion(), portador->mI(), d)));
    for (const tTipoCamara& tipo : kTipos) {
        // Each kind is built, used and destroyed on the same carrier and list, so harm done by any
        // one of them shows in the checks after the loop.
        auto camara = tipo.aCrear(portador.get(), 1, 5000, 0);
        (void)camara->mCapturar(lista);
        camara.reset();
    }
    EXPECT_EQ(cReferencia<cObjetoVolador>(portador.get()).mObjeto(), portador.get());
    EXPECT_TRUE(ManijaVigente(portador->mManija()));
    for (const auto& objeto : lista) EXPECT_TRUE(ManijaVigente(objeto->mManija()));
    // The carrier still carries a new camera.
    const cCamaraFrontal otra(portador.get(), 1, 5000, 0);
    // The objects at 200 and 900 are ahead; the one at −300 is behind.
    EXPECT_EQ(otra.mCapturar(lista).mCantidad(), 2u);
}

TEST(PruebaCamara, LaLateralDerechaSoloVeLoQueTieneDelante) {
    const auto portador = PortadorGirado();
    const cCamaraLatDer camara(portador.get(), 1, 5000, 0);
    // Objects all around the carrier, in every direction, near and far.
    tObjetos lista;
    const long double aureo = 2.399963229728653L;
    for (int n = 0; n < 400; ++n) {
        // Spreads 400 unit directions over the whole sphere: z drops by 0.005 a step, from 0.9975
        // to −0.9975, while the angle about k advances by aureo, and r keeps r² + z² = 1.
        const long double z = 1 - (2 * n + 1) / 400.0L, r = std::sqrt(1 - z * z);
        const cVector direccion = Direccion(*portador, {r * std::cos(aureo * n), r * std::sin(aureo * n), z});
        // Distances run from 20 to 20 + 12 · 399 = 4808, all between the two radii, so only the
        // direction can hide an object.
        lista.push_back(Meteoro(Mas(portador->mPosicion(), direccion, 20 + 12 * n)));
    }
    // Straight ahead along i, where a frontal filter would look.
    lista.push_back(Meteoro(Mas(portador->mPosicion(), portador->mI(), 1000)));
    const cLista<TProyeccion> captura = camara.mCapturar(lista);
    ASSERT_GT(captura.mCantidad(), 20u);
    // Scales a copy of j, leaving the carrier's own versor alone.
    const cVector derecha = cVector(portador->mJ()).mEscalar(-1);
    for (const TProyeccion& p : captura) {
        // Depth along the camera's axis, −j. The projection divides by it, so zero would not give
        // a finite position and a negative depth would mean an object behind the camera.
        const long double profundidad = derecha.mProductoEscalar(p.aObjeto->mPosicion().mRestar(portador->mPosicion()));
        EXPECT_GT(profundidad, 0);
        EXPECT_TRUE(std::isfinite(p.aHorizontal) && std::isfinite(p.aVertical));
        // The last object lies on i, at right angles to this camera's axis, so its depth is 0 and
        // it must not be captured.
        EXPECT_NE(p.aObjeto, lista.back().get());
    }
}

}  // namespace
