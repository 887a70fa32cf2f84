// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The view on a surface that only writes down what it is asked to do: where pictures
// go, which camera is current, which pictures are loaded and how they are drawn.

#include "model/Meteorito.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"
#include "view/Camaras.h"
#include "view/Vista.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------- a surface that records

struct tRect {
    // Edges in pixels, kept just as the view passes them: nothing is reordered, so a picture of
    // negative size shows its left edge beyond its right one, as in {51, 51, 48, 48}.
    int aIzq, aArr, aDer, aAba;
    bool operator==(const tRect&) const = default;
};

// Lets GoogleTest print the four edges when a comparison fails, instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const tRect& r) {
    return os << "(" << r.aIzq << ", " << r.aArr << ", " << r.aDer << ", " << r.aAba << ")";
}

/// What became of one loaded picture; outlives the picture so a test can look after the view is gone.
struct tEstadoImagen {
    std::string aRuta;
    // Starts at a value other than the black the tests expect, so a picture whose transparency was
    // never set cannot pass the colour check.
    std::uint32_t aColor = 0xFFFFFFFF;
    bool aFijo = false;
    bool aActiva = false;
    bool aLiberada = false;
};

// A loaded picture without pixels. Its state is shared with the surface's aImagenes, so a change
// the view makes through mFijarTransparencia is seen there at once, and the record survives the
// picture.
class cImagenFalsa : public iImagen {
public:
    explicit cImagenFalsa(std::shared_ptr<tEstadoImagen> estado) : aEstado(std::move(estado)) {}
    // The view owns the picture, so the flag tells the tests that its unique_ptr let go of it.
    ~cImagenFalsa() override { aEstado->aLiberada = true; }
    void mFijarTransparencia(std::uint32_t color, bool fijo, bool activa) override {
        aEstado->aColor = color;
        aEstado->aFijo = fijo;
        aEstado->aActiva = activa;
    }
    bool mTransparente() const override { return aEstado->aActiva; }
    const tEstadoImagen& mEstado() const { return *aEstado; }

private:
    std::shared_ptr<tEstadoImagen> aEstado;
};

// Carries its rectangle so that the clipping event can say which region was set. Its destruction
// is reported through a flag the surface shares, since the region itself is gone by the time a
// test looks.
class cRegionFalsa : public iRegion {
public:
    cRegionFalsa(tRect rect, std::shared_ptr<bool> liberada) : aRect(rect), aLiberada(std::move(liberada)) {}
    ~cRegionFalsa() override { *aLiberada = true; }
    tRect aRect;

private:
    std::shared_ptr<bool> aLiberada;
};

enum class tQue { Relleno, Recorte, Dibujo };

// One call on the surface, in the order received. aColor is filled in by fills, and aImagen and
// aTransparente by drawings; the other kinds of event leave them at neutral values.
struct tEvento {
    tQue aQue;
    tRect aRect;
    std::string aImagen;  // file name of the picture drawn
    bool aTransparente = false;
    std::uint32_t aColor = 0;
};

// Stands in for the window: it keeps separate logs of loads, regions, events and frame ends, which
// the tests compare with what the view should have asked for. Its size can be changed between
// frames through aAncho and aAlto.
class cSuperficieFalsa : public iSuperficie {
public:
    cSuperficieFalsa(int ancho, int alto) : aAncho(ancho), aAlto(alto) {}

    int mAncho() const override { return aAncho; }
    int mAlto() const override { return aAlto; }
    std::unique_ptr<iRegion> mCrearRegionEliptica(int izq, int arr, int der, int aba) override {
        // Logged apart from aEventos: creating a region happens while the view is built and is no
        // part of a frame, so it must not shift the event counts.
        aRegiones.push_back(tRect{izq, arr, der, aba});
        return std::make_unique<cRegionFalsa>(tRect{izq, arr, der, aba}, aRegionLiberada);
    }
    void mFijarRegionDeRecorte(const iRegion& region) override {
        // The downcast holds because the regions reaching this surface are those made by
        // mCrearRegionEliptica, which are cRegionFalsa. A region of another class here would be
        // undefined behaviour.
        aEventos.push_back({tQue::Recorte, static_cast<const cRegionFalsa&>(region).aRect, "", false, 0});
    }
    void mRellenarElipse(int izq, int arr, int der, int aba, std::uint32_t color) override {
        aEventos.push_back({tQue::Relleno, {izq, arr, der, aba}, "", false, color});
    }
    std::unique_ptr<iImagen> mCargarImagen(const std::string& ruta) override {
        // Written down before the check that may throw, so a failed attempt counts as a load too.
        // The missing-picture tests rely on this when they expect one load more than the index of
        // the missing file.
        aCargas.push_back(ruta);
        // Compares the file name alone, so a test can name the picture to fail without knowing the
        // folder. With no name set, every load succeeds.
        if (!aFallarCon.empty() && std::filesystem::path(ruta).filename() == aFallarCon)
            throw EJuego("no se puede leer " + ruta);
        // Reached by successful loads only, so aImagenes may be one shorter than aCargas. The
        // surface and the picture hold the same state from here on.
        aImagenes.push_back(std::make_shared<tEstadoImagen>());
        aImagenes.back()->aRuta = ruta;
        return std::make_unique<cImagenFalsa>(aImagenes.back());
    }
    void mDibujarImagen(const iImagen& imagen, int izq, int arr, int der, int aba) override {
        const tEstadoImagen& estado = static_cast<const cImagenFalsa&>(imagen).mEstado();
        // The transparency is copied as it is at the moment of drawing; a later change of quality
        // does not alter events already logged.
        aEventos.push_back({tQue::Dibujo,
                            {izq, arr, der, aba},
                            std::filesystem::path(estado.aRuta).filename().string(),
                            imagen.mTransparente(),
                            0});
    }
    /// Remembers how many events the frame had when it was declared over.
    void mTerminarCuadro() override { aFinesDeCuadro.push_back(aEventos.size()); }

    /// The pictures drawn, in order.
    std::vector<tEvento> mDibujos() const {
        // Copies the drawings out of the log, leaving fills and clippings behind. The result is a
        // snapshot: clearing aEventos afterwards does not touch it.
        std::vector<tEvento> dibujos;
        for (const tEvento& e : aEventos)
            if (e.aQue == tQue::Dibujo) dibujos.push_back(e);
        return dibujos;
    }
    std::vector<std::string> mNombresDibujados() const {
        std::vector<std::string> nombres;
        for (const tEvento& e : mDibujos()) nombres.push_back(e.aImagen);
        return nombres;
    }

    int aAncho, aAlto;
    std::string aFallarCon;  // the file name whose loading fails
    std::vector<std::string> aCargas;
    std::vector<std::shared_ptr<tEstadoImagen>> aImagenes;
    std::vector<tRect> aRegiones;
    // One flag for all the regions of a surface, raised by the first that is destroyed. It starts
    // false, so finding it true proves both that a region was made and that it was released.
    std::shared_ptr<bool> aRegionLiberada = std::make_shared<bool>(false);
    std::vector<tEvento> aEventos;
    std::vector<std::size_t> aFinesDeCuadro;  // events drawn by then, at each end of a frame
};

// ---------------------------------------------------------------- scenes

const char* const kNombres[9] = {"navepesada", "naveliviana", "naveespia", "navesuicida",  "meteorito",
                                 "navepropia", "laser",       "misil",     "misildirigido"};

// The pictures are expected beside the executable, not in the working directory, so the tests can
// be run from anywhere.
std::string Bitmaps() { return CarpetaDelPrograma() + "/bitmaps/"; }

/// A space with the player's ship at the origin looking along x, and nothing else.
std::unique_ptr<cEspacio> EspacioVacio() {
    return std::make_unique<cEspacio>(std::make_unique<cNavePropia>(nullptr, nullptr), nullptr, 50);
}

// Adds a meteor at rest and returns a pointer that does not own it: the space does, so the pointer
// is good until the object is eliminated or the space goes.
cObjetoVolador* AgregarMeteoro(cEspacio& espacio, const cVector& posicion, long double dimension = 10) {
    auto meteoro = std::make_unique<cMeteorito>(&posicion, nullptr, dimension, 5, 20);
    // Taken before the move, which leaves the unique_ptr empty.
    cObjetoVolador* puntero = meteoro.get();
    espacio.mAgregarObjeto(std::move(meteoro));
    return puntero;
}

cObjetoVolador* AgregarLaser(cEspacio& espacio, const cVector& posicion) {
    // Flies along +x, the way the player's ship looks, so a camera riding the laser faces the same
    // way as the frontal one.
    const cVector velocidad(1, 0, 0);
    auto laser = std::make_unique<cLaser>(&posicion, &velocidad);
    cObjetoVolador* puntero = laser.get();
    espacio.mAgregarObjeto(std::move(laser));
    return puntero;
}

/// A flying object of the given kind code.
std::unique_ptr<cObjetoVolador> ObjetoDeTipo(int tipo, const cVector& posicion) {
    // Slowly toward the origin, where the player's ship stands.
    const cVector velocidad(-0.01L, 0, 0);
    // The codes follow the order of kNombres, so one number picks both the object and its picture;
    // the test of each kind checks the code against mTipo.
    switch (tipo) {
        case 0: return std::make_unique<cNavePesada>(&posicion, &velocidad);
        case 1: return std::make_unique<cNaveLiviana>(&posicion, &velocidad);
        case 2: return std::make_unique<cNaveEspia>(&posicion, &velocidad);
        case 3: return std::make_unique<cNaveSuicida>(&posicion, &velocidad);
        case 4: return std::make_unique<cMeteorito>(&posicion, &velocidad, 10, 5, 20);
        case 5: return std::make_unique<cNavePropia>(&posicion, &velocidad);
        case 6: return std::make_unique<cLaser>(&posicion, &velocidad);
        case 7: return std::make_unique<cMisil>(&posicion, &velocidad);
        // Code 8, and any other value. The guided missile takes its arguments in another way: the
        // position comes second, and the first is null here.
        default: return std::make_unique<cMisilDirigido>(nullptr, &posicion);
    }
}

// Holds a 400 by 400 surface and a space with the player's ship alone. Each test builds its own
// view as a local, so the view is destroyed before the surface and the space it refers to.
class PruebaVistaBase : public ::testing::Test {
protected:
    cSuperficieFalsa aSuperficie{400, 400};
    std::unique_ptr<cEspacio> aEspacio = EspacioVacio();
    // Dereferences without a check, so it must not be called once the ship has been eliminated,
    // when mNavePropia gives null.
    cNavePropia& mNave() { return *aEspacio->mNavePropia(); }
};

// ---------------------------------------------------------------- drawing arithmetic

struct tFilaRectangulo {
    // One case of the arithmetic: the side of the square client, the object's dimension, its
    // projection (scale and centre), the camera's half-width and the rectangle that must come out.
    const char* aCaso;
    int aLado;
    long double aDimension, aEscala, aX, aY, aSemiAncho;
    tRect aEsperado;
};

void PrintTo(const tFilaRectangulo& f, std::ostream* os) { *os << f.aCaso; }

const tFilaRectangulo kRectangulos[] = {
    {"CentroLado400", 400, 10, 0.5L, 0, 0, 7, {160, 160, 240, 240}},
    {"TamanoMedioBajaAlPar", 100, 0.625L, 1, 0, 0, 1, {49, 49, 51, 51}},           // 2.5 → 2
    {"TamanoMedioSubeAlPar", 100, 0.875L, 1, 0, 0, 1, {48, 48, 52, 52}},           // 3.5 → 4
    {"TamanoImparMitadTrunca", 100, 0.75L, 1, 0, 0, 1, {49, 49, 52, 52}},          // 3 div 2 = 1
    {"TamanoNegativoTruncaHaciaCero", 100, 0.75L, -1, 0, 0, 1, {51, 51, 48, 48}},  // −3 div 2 = −1
    {"CentroMedioPositivo", 100, 0.5L, 1, 2.5L, 3.5L, 50, {51, 53, 53, 55}},       // 52.5 → 52, 53.5 → 54
    {"CentroMedioNegativo", 100, 0.5L, 1, -2.5L, -3.5L, 50, {47, 45, 49, 47}},     // 47.5 → 48, 46.5 → 46
    {"MitadDelLadoEsReal", 101, 0.5L, 1, 50.5L, 0, 50.5L, {100, 49, 102, 51}},     // 101, 50.5 → 50
    {"DerechaYAbajoSonPositivos", 200, 2.5L, 1, 4, 2, 8, {140, 115, 160, 135}},
};

class PruebaRectangulo : public ::testing::TestWithParam<tFilaRectangulo> {};

// Feeds the projection by hand, with no camera or space, so each row tests the rounding alone.
TEST_P(PruebaRectangulo, SaleDeLaAritmeticaDelDibujo) {
    const tFilaRectangulo& f = GetParam();
    TProyeccion p;
    p.aHorizontal = f.aX;
    p.aVertical = f.aY;
    p.aEscala = f.aEscala;
    cVista::tRectangulo r{};
    // The function may refuse to give a rectangle; the row stops here then, since comparing r
    // would say nothing.
    ASSERT_TRUE(cVista::mRectanguloDe(p, f.aDimension, f.aSemiAncho, f.aLado, r));
    EXPECT_EQ((tRect{int(r.aIzquierda), int(r.aArriba), int(r.aDerecha), int(r.aAbajo)}), f.aEsperado);
}

INSTANTIATE_TEST_SUITE_P(Filas, PruebaRectangulo, ::testing::ValuesIn(kRectangulos),
                         [](const auto& info) { return std::string(info.param.aCaso); });

// Fixes the order within a frame: the disc is filled, then the clipping is set, then the pictures
// go inside it. The depth is taken from the camera's minimum radius, 2507.5 − 15 = 2492.5, and the
// range is 5000 − 15 = 4985. The size is then 10 × 0.5 × 400 / 25 = 80, centred on 200.
TEST_F(PruebaVistaBase, UnCuadroEsDiscoRecorteYDibujo) {
    // escala 1 − 2492.5 / 4985 = 0.5 exactly, straight ahead.
    AgregarMeteoro(*aEspacio, cVector(2507.5L, 0, 0), 10);
    cVista vista(aSuperficie, &mNave(), true);
    // Leaves nothing in the log but the frame about to be drawn, so the events can be checked by
    // index.
    aSuperficie.aEventos.clear();
    vista.mDibujar(*aEspacio);
    const std::vector<tEvento>& e = aSuperficie.aEventos;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].aQue, tQue::Relleno);
    EXPECT_EQ(e[0].aRect, (tRect{0, 0, 400, 400}));
    EXPECT_EQ(e[0].aColor, 0x000000u);
    EXPECT_EQ(e[1].aQue, tQue::Recorte);
    EXPECT_EQ(e[1].aRect, (tRect{0, 0, 400, 400}));
    EXPECT_EQ(e[2].aQue, tQue::Dibujo);
    EXPECT_EQ(e[2].aImagen, "meteorito.bmp");
    EXPECT_EQ(e[2].aRect, (tRect{160, 160, 240, 240}));
    // Follows from building the view with quality on; with it off the same picture is drawn
    // opaque.
    EXPECT_TRUE(e[2].aTransparente);
}

struct tFilaLado {
    int aAncho, aAlto;
};

void PrintTo(const tFilaLado& f, std::ostream* os) { *os << f.aAncho << "x" << f.aAlto; }

class PruebaLado : public ::testing::TestWithParam<tFilaLado> {};

// Tried with each dimension as the smaller one, since a view that always took the width, or the
// height, would pass one of the two sizes.
TEST_P(PruebaLado, ElLadoEsElMenorDeAnchoYAlto) {
    auto espacio = EspacioVacio();
    AgregarMeteoro(*espacio, cVector(2507.5L, 0, 0), 10);
    cSuperficieFalsa superficie(GetParam().aAncho, GetParam().aAlto);
    cVista vista(superficie, espacio->mNavePropia(), true);
    // The clipping region is made while the view is being built, before any frame.
    ASSERT_EQ(superficie.aRegiones.size(), 1u);
    EXPECT_EQ(superficie.aRegiones[0], (tRect{0, 0, 300, 300}));
    vista.mDibujar(*espacio);
    EXPECT_EQ(superficie.aEventos.front().aRect, (tRect{0, 0, 300, 300}));
    // size nearest(10 · 0.5 · 300 / 25) = 60, centred on 150.
    ASSERT_EQ(superficie.mDibujos().size(), 1u);
    EXPECT_EQ(superficie.mDibujos()[0].aRect, (tRect{120, 120, 180, 180}));
}

INSTANTIATE_TEST_SUITE_P(Tamanos, PruebaLado, ::testing::Values(tFilaLado{400, 300}, tFilaLado{300, 400}));

// The disc and the pictures follow the surface's present size, while the clipping region keeps the
// size it was built with. After the change the side is min(200, 500) = 200, so the picture
// measures 10 × 0.5 × 200 / 25 = 40 around 100, yet the clipping stays at 400.
TEST_F(PruebaVistaBase, ElLadoSeLeeEnCadaCuadroPeroElRecorteQuedaDelPrincipio) {
    AgregarMeteoro(*aEspacio, cVector(2507.5L, 0, 0), 10);
    cVista vista(aSuperficie, &mNave(), true);
    aSuperficie.aAncho = 200;
    aSuperficie.aAlto = 500;
    vista.mDibujar(*aEspacio);
    const std::vector<tEvento>& e = aSuperficie.aEventos;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].aRect, (tRect{0, 0, 200, 200}));
    EXPECT_EQ(e[1].aRect, (tRect{0, 0, 400, 400}));
    EXPECT_EQ(e[2].aRect, (tRect{80, 80, 120, 120}));
}

// The near meteor joins the space first and is still drawn last, so the order comes from distance
// and not from the list. Drawing the far ones first lets the near ones cover them.
TEST_F(PruebaVistaBase, LaMasCercanaSeDibujaUltimaYCadaUnaDondeLaPoneSuCamara) {
    const cObjetoVolador* cerca = AgregarMeteoro(*aEspacio, cVector(300, 10, -5), 10);
    const cObjetoVolador* lejos = AgregarMeteoro(*aEspacio, cVector(900, -40, 30), 10);
    cVista vista(aSuperficie, &mNave(), true);
    vista.mDibujar(*aEspacio);
    const std::vector<tEvento> dibujos = aSuperficie.mDibujos();
    ASSERT_EQ(dibujos.size(), 2u);
    const cCamara& camara = *vista.mCamara(0);
    // The drawing order expected: farthest first.
    const cObjetoVolador* orden[] = {lejos, cerca};
    for (int n = 0; n < 2; ++n) {
        cVista::tRectangulo r{};
        // The expected place is worked out from the view's own camera, with the meteors' default
        // dimension of 10 and the surface's side of 400. The test therefore checks the wiring
        // between camera and drawing; the numbers themselves are checked by the rows above.
        ASSERT_TRUE(cVista::mRectanguloDe(camara.mProyectar(*orden[n]), 10, camara.mSemiAncho(), 400, r));
        EXPECT_EQ(dibujos[std::size_t(n)].aRect,
                  (tRect{int(r.aIzquierda), int(r.aArriba), int(r.aDerecha), int(r.aAbajo)}));
    }
    // y = +10 lies along −(−j): left of the centre; z = −5 gives a negative vertical: above it.
    EXPECT_LT(dibujos[1].aRect.aIzq + dibujos[1].aRect.aDer, 400);
    // The sum of two opposite edges is twice the centre, so a sum under 400 puts the centre before
    // 200, the middle of the disc.
    EXPECT_LT(dibujos[1].aRect.aArr + dibujos[1].aRect.aAba, 400);
}

// ---------------------------------------------------------------- cameras

TEST_F(PruebaVistaBase, UnaVistaNuevaMuestraLaFrontal) {
    // Building the view makes cameras 0 to 6 at once, all carried by the ship it is given; slot 7
    // stays empty until a weapon is set.
    cVista vista(aSuperficie, &mNave(), true);
    EXPECT_EQ(vista.mCamaraActual(), 0);
    EXPECT_EQ(vista.mNombreCamara(), "Cámara Frontal");
    for (int n = 0; n < 7; ++n) {
        ASSERT_NE(vista.mCamara(n), nullptr) << n;
        EXPECT_EQ(vista.mCamara(n)->mCameraman(), &mNave()) << n;
        EXPECT_EQ(vista.mCamara(n)->mRadioMaximo(), 5000) << n;
    }
    EXPECT_EQ(vista.mCamara(7), nullptr);
    EXPECT_NE(dynamic_cast<const cCamaraMapa*>(vista.mCamara(6)), nullptr);
    EXPECT_NE(dynamic_cast<const cCamaraLatDer*>(vista.mCamara(1)), nullptr);
    EXPECT_NEAR(vista.mCamara(0)->mRadioMinimo(), 15, 1e-12L);
}

// Asking for a camera that is not there leaves the current one alone, whether the slot is empty
// (7) or out of range (−1 and 8). Setting a null weapon creates no camera.
TEST_F(PruebaVistaBase, LaCamaraSieteNoExisteHastaQueHayArma) {
    cVista vista(aSuperficie, &mNave(), true);
    vista.mFijarCamara(3);
    vista.mFijarCamara(7);
    EXPECT_EQ(vista.mCamaraActual(), 3);
    vista.mFijarCamara(-1);
    vista.mFijarCamara(8);
    EXPECT_EQ(vista.mCamaraActual(), 3);
    vista.mFijarArma(nullptr);
    EXPECT_EQ(vista.mCamara(7), nullptr);
    EXPECT_EQ(vista.mCamaraActual(), 3);
}

// The round is 0 to 6 without a weapon and 0 to 7 with one, so after camera 6 the next is 0 or 7
// according to slot 7.
TEST_F(PruebaVistaBase, SiguienteCamaraDaLaVueltaSegunHayaArma) {
    cVista vista(aSuperficie, &mNave(), true);
    for (int n = 1; n <= 6; ++n) {
        vista.mSiguienteCamara();
        EXPECT_EQ(vista.mCamaraActual(), n);
    }
    vista.mSiguienteCamara();
    EXPECT_EQ(vista.mCamaraActual(), 0);

    vista.mFijarArma(AgregarLaser(*aEspacio, cVector(20, 0, 0)));
    // Giving the view a weapon fills slot 7 but does not switch to it.
    EXPECT_EQ(vista.mCamaraActual(), 0);
    vista.mFijarCamara(6);
    vista.mSiguienteCamara();
    EXPECT_EQ(vista.mCamaraActual(), 7);
    EXPECT_EQ(vista.mNombreCamara(), "Cámara en el Arma");
    vista.mSiguienteCamara();
    EXPECT_EQ(vista.mCamaraActual(), 0);
}

// Slot 7 holds one camera. A null weapon leaves it as it is, a second weapon replaces it, and the
// current number stays at 7 throughout.
TEST_F(PruebaVistaBase, UnaSegundaArmaReemplazaLaCamaraDeLaPrimera) {
    cVista vista(aSuperficie, &mNave(), true);
    cObjetoVolador* primera = AgregarLaser(*aEspacio, cVector(20, 0, 0));
    cObjetoVolador* segunda = AgregarLaser(*aEspacio, cVector(30, 0, 0));
    vista.mFijarArma(primera);
    ASSERT_NE(vista.mCamara(7), nullptr);
    EXPECT_EQ(vista.mCamara(7)->mCameraman(), primera);
    EXPECT_NE(dynamic_cast<const cCamaraFrontal*>(vista.mCamara(7)), nullptr);
    vista.mFijarCamara(7);
    // Kept to compare addresses while the camera is still in its slot; it must not be followed
    // after the second weapon has replaced that camera.
    const cCamara* antes = vista.mCamara(7);
    vista.mFijarArma(nullptr);
    EXPECT_EQ(vista.mCamara(7), antes);
    EXPECT_EQ(vista.mCamaraActual(), 7);
    vista.mFijarArma(segunda);
    EXPECT_EQ(vista.mCamara(7)->mCameraman(), segunda);
    EXPECT_EQ(vista.mCamaraActual(), 7);
    // Replacing the camera does not destroy the weapon it rode, which belongs to the space.
    EXPECT_TRUE(ManijaVigente(primera->mManija()));
}

struct tFilaNombre {
    int aNumero;
    const char* aNombre;
};

void PrintTo(const tFilaNombre& f, std::ostream* os) { *os << f.aNumero; }

// Joins the fixture's surface and space with a parameter; WithParamInterface is used because the
// base already derives from ::testing::Test.
class PruebaNombreCamara : public PruebaVistaBase, public ::testing::WithParamInterface<tFilaNombre> {};

TEST_P(PruebaNombreCamara, CadaCamaraSeLlamaComoDebe) {
    cVista vista(aSuperficie, &mNave(), true);
    vista.mFijarArma(AgregarLaser(*aEspacio, cVector(20, 0, 0)));
    vista.mFijarCamara(GetParam().aNumero);
    // mFijarCamara ignores a number it cannot use, so without this check a wrong name could come
    // from the wrong camera.
    ASSERT_EQ(vista.mCamaraActual(), GetParam().aNumero);
    EXPECT_EQ(vista.mNombreCamara(), GetParam().aNombre);
}

INSTANTIATE_TEST_SUITE_P(
    Ocho, PruebaNombreCamara,
    ::testing::Values(tFilaNombre{0, "C\u00e1mara Frontal"}, tFilaNombre{1, "C\u00e1mara Lateral Derecha"},
                      tFilaNombre{2, "C\u00e1mara Lateral Izquierda"}, tFilaNombre{3, "C\u00e1mara Trasera"},
                      tFilaNombre{4, "C\u00e1mara Superior"}, tFilaNombre{5, "C\u00e1mara Inferior"},
                      tFilaNombre{6, "Mapa del Escenario"}, tFilaNombre{7, "C\u00e1mara en el Arma"}));

// Eliminating the weapon while its camera is current costs one frame: that frame fills the disc,
// draws nothing, does not throw, and moves on to the camera after 7, which is 0.
TEST_F(PruebaVistaBase, ArmaDestruidaDejaSoloElDiscoYVuelveALaFrontal) {
    AgregarMeteoro(*aEspacio, cVector(600, 0, 0));
    cObjetoVolador* laser = AgregarLaser(*aEspacio, cVector(20, 0, 0));
    cVista vista(aSuperficie, &mNave(), true);
    vista.mFijarArma(laser);
    vista.mFijarCamara(7);
    aSuperficie.aEventos.clear();
    vista.mDibujar(*aEspacio);
    EXPECT_EQ(aSuperficie.mDibujos().size(), 1u);  // the weapon's camera still sees the meteor

    // Destroys the laser, so the local pointer must not be used from here on.
    aEspacio->mEliminarObjeto(laser);
    aSuperficie.aEventos.clear();
    EXPECT_NO_THROW(vista.mDibujar(*aEspacio));
    ASSERT_EQ(aSuperficie.aEventos.size(), 1u);
    EXPECT_EQ(aSuperficie.aEventos[0].aQue, tQue::Relleno);
    EXPECT_EQ(aSuperficie.aEventos[0].aRect, (tRect{0, 0, 400, 400}));
    EXPECT_EQ(vista.mCamaraActual(), 0);
    // The slot keeps the lost weapon's camera; the next frame is the frontal one's.
    EXPECT_NE(vista.mCamara(7), nullptr);
    aSuperficie.aEventos.clear();
    vista.mDibujar(*aEspacio);
    EXPECT_EQ(aSuperficie.mNombresDibujados(), std::vector<std::string>{"meteorito.bmp"});
}

// Each pair is the camera current when the ship is lost and the one that must follow.
class PruebaCameramanPerdido : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PruebaCameramanPerdido, PasaALaSiguienteCamaraConSoloElDisco) {
    // Cameras 0 to 6 ride a ship that is lost; the space still sees a meteor.
    auto nave = std::make_unique<cNavePropia>(nullptr, nullptr);
    // This space keeps a player's ship of its own, so the frame takes the path of the lost carrier
    // and not that of the game over.
    auto espacio = EspacioVacio();
    AgregarMeteoro(*espacio, cVector(600, 0, 0));
    cSuperficieFalsa superficie(400, 400);
    cVista vista(superficie, nave.get(), true);
    vista.mFijarCamara(GetParam().first);
    // The carrier goes after the view was built on it and before the frame; the view has to notice
    // by itself that it is gone.
    nave.reset();
    superficie.aEventos.clear();
    EXPECT_NO_THROW(vista.mDibujar(*espacio));
    EXPECT_EQ(vista.mCamaraActual(), GetParam().second);
    ASSERT_EQ(superficie.aEventos.size(), 1u);
    EXPECT_EQ(superficie.aEventos[0].aQue, tQue::Relleno);
}

// An ordinary step, one from the middle, and the end of the round: with no weapon set, camera 6
// passes to 0.
INSTANTIATE_TEST_SUITE_P(Desde, PruebaCameramanPerdido,
                         ::testing::Values(std::pair{0, 1}, std::pair{3, 4}, std::pair{6, 0}));

// ---------------------------------------------------------------- locked pictures

TEST_F(PruebaVistaBase, SoloElObjetivoLockeadoLlevaSuImagenPropia) {
    // The farther meteor is drawn first, so its name comes first in each of the lists below,
    // whichever of the two is locked.
    cObjetoVolador* lejos = AgregarMeteoro(*aEspacio, cVector(1500, 20, 0));
    cObjetoVolador* cerca = AgregarMeteoro(*aEspacio, cVector(500, -20, 0));
    cVista vista(aSuperficie, &mNave(), true);
    mNave().mFijarLockeado(cerca);
    vista.mDibujar(*aEspacio);
    EXPECT_EQ(aSuperficie.mNombresDibujados(), (std::vector<std::string>{"meteorito.bmp", "meteorito_l.bmp"}));

    mNave().mFijarLockeado(lejos);
    aSuperficie.aEventos.clear();
    vista.mDibujar(*aEspacio);
    EXPECT_EQ(aSuperficie.mNombresDibujados(), (std::vector<std::string>{"meteorito_l.bmp", "meteorito.bmp"}));

    // The target vanishes while still locked. The frame must not trip over the lost lock, and the
    // meteor that remains goes back to its plain picture.
    aEspacio->mEliminarObjeto(lejos);
    aSuperficie.aEventos.clear();
    vista.mDibujar(*aEspacio);
    EXPECT_EQ(aSuperficie.mNombresDibujados(), std::vector<std::string>{"meteorito.bmp"});
}

// Goes over the nine kinds by code. Code 5 adds a second player's ship as an ordinary object,
// since the one carrying the cameras is not drawn by the frontal camera.
class PruebaImagenDeTipo : public PruebaVistaBase, public ::testing::WithParamInterface<int> {};

TEST_P(PruebaImagenDeTipo, CadaTipoConSuImagenYLockeadoConLaSuya) {
    const int tipo = GetParam();
    auto objeto = ObjetoDeTipo(tipo, cVector(400, 0, 0));
    // Ties the factory's code to the object's own, without which kNombres[tipo] would name the
    // wrong picture.
    ASSERT_EQ(int(objeto->mTipo()), tipo);
    cObjetoVolador* puntero = objeto.get();
    aEspacio->mAgregarObjeto(std::move(objeto));
    cVista vista(aSuperficie, &mNave(), true);
    vista.mDibujar(*aEspacio);
    EXPECT_EQ(aSuperficie.mNombresDibujados(), std::vector<std::string>{std::string(kNombres[tipo]) + ".bmp"});

    // Weapons have no locked picture: a locked weapon is not drawn at all.
    mNave().mFijarLockeado(puntero);
    aSuperficie.aEventos.clear();
    vista.mDibujar(*aEspacio);
    // Codes 0 to 5 are the kinds with a locked picture; 6 to 8 are the laser and the two missiles.
    if (tipo <= 5)
        EXPECT_EQ(aSuperficie.mNombresDibujados(), std::vector<std::string>{std::string(kNombres[tipo]) + "_l.bmp"});
    else
        EXPECT_TRUE(aSuperficie.mDibujos().empty());
}

INSTANTIATE_TEST_SUITE_P(Tipos, PruebaImagenDeTipo, ::testing::Range(0, 9));

// ---------------------------------------------------------------- game over

TEST(PruebaVistaGameOver, SinNavePropiaDibujaGameOverYSigueLaExcepcion) {
    // The cameras ride a ship of the test's own; the space has lost its player's ship.
    cNavePropia nave(nullptr, nullptr);
    auto espacio = EspacioVacio();
    // From here on the space gives null for the player's ship, which is what makes the next frame
    // a game over. The cameras still have a living carrier in the local ship, so the lost-carrier
    // path is not taken.
    espacio->mEliminarObjeto(espacio->mNavePropia());
    ASSERT_EQ(espacio->mNavePropia(), nullptr);
    AgregarMeteoro(*espacio, cVector(500, 0, 0));
    cSuperficieFalsa superficie(400, 400);
    cVista vista(superficie, &nave, true);
    superficie.aEventos.clear();
    // The exception leaves mDibujar after the picture has been drawn, as the events below show: a
    // caller gets both the final image and the news.
    EXPECT_THROW(vista.mDibujar(*espacio), ENavePropiaDestruida);

    EXPECT_EQ(superficie.aCargas.back(), Bitmaps() + "gameover.bmp");
    const std::vector<tEvento>& e = superficie.aEventos;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].aQue, tQue::Relleno);
    EXPECT_EQ(e[1].aQue, tQue::Recorte);
    EXPECT_EQ(e[1].aRect, (tRect{0, 0, 400, 400}));
    EXPECT_EQ(e[2].aQue, tQue::Dibujo);
    EXPECT_EQ(e[2].aImagen, "gameover.bmp");
    // 200 by 100 pixels, centred on the disc's middle at (200, 200).
    EXPECT_EQ(e[2].aRect, (tRect{100, 150, 300, 250}));
    // Drawn opaque although the view was built with quality on: the nine kinds' transparency is
    // not applied to this picture.
    EXPECT_FALSE(e[2].aTransparente);
    // Loaded for this frame alone.
    EXPECT_TRUE(superficie.aImagenes.back()->aLiberada);
}

// The load fails inside the frame, before the game over can be announced, and the error that comes
// out must be the loading one, with its message intact.
TEST(PruebaVistaGameOver, SiNoPuedeCargarseSaleElErrorDeCarga) {
    cNavePropia nave(nullptr, nullptr);
    auto espacio = EspacioVacio();
    espacio->mEliminarObjeto(espacio->mNavePropia());
    AgregarMeteoro(*espacio, cVector(500, 0, 0));
    cSuperficieFalsa superficie(400, 400);
    superficie.aFallarCon = "gameover.bmp";
    cVista vista(superficie, &nave, true);
    try {
        vista.mDibujar(*espacio);
        ADD_FAILURE() << "the frame went through";
    } catch (const ENavePropiaDestruida&) {
        // Handled ahead of EJuego, so the game-over exception gets a failure of its own and does
        // not reach the message check.
        ADD_FAILURE() << "the loading error was lost";
    } catch (const EJuego& e) {
        EXPECT_EQ(e.mMensaje(), "no se puede leer " + Bitmaps() + "gameover.bmp");
    }
}

TEST(PruebaVistaFinDeCuadro, CadaCuadroTerminaUnaVezDespuesDeSuUltimoDibujoPorDondeSalga) {
    // A plain frame, a frame whose camera lost its carrier, a game over and a game over whose
    // picture cannot be loaded: each tells the surface once, after everything it drew.
    cNavePropia nave(nullptr, nullptr);
    auto espacio = EspacioVacio();
    AgregarMeteoro(*espacio, cVector(500, 0, 0));
    {
        cSuperficieFalsa superficie(400, 400);
        cVista vista(superficie, espacio->mNavePropia(), true);
        superficie.aEventos.clear();
        vista.mDibujar(*espacio);
        // Disc, clipping and one meteor make three events, and the end comes after the third. The
        // log is not cleared between the two frames, so the second ends at 6.
        EXPECT_EQ(superficie.aFinesDeCuadro, std::vector<std::size_t>{3});
        vista.mDibujar(*espacio);
        EXPECT_EQ(superficie.aFinesDeCuadro, (std::vector<std::size_t>{3, 6}));
    }
    {
        auto perdida = std::make_unique<cNavePropia>(nullptr, nullptr);
        cSuperficieFalsa superficie(400, 400);
        cVista vista(superficie, perdida.get(), true);
        perdida.reset();
        superficie.aEventos.clear();
        EXPECT_NO_THROW(vista.mDibujar(*espacio));
        // A frame that loses its carrier stops after the disc, yet still declares its end.
        EXPECT_EQ(superficie.aFinesDeCuadro, std::vector<std::size_t>{1});
    }
    // Turns the frames below into game overs. It comes after the first two cases because they need
    // the ship in place.
    espacio->mEliminarObjeto(espacio->mNavePropia());
    for (const bool cargaFalla : {false, true}) {
        cSuperficieFalsa superficie(400, 400);
        if (cargaFalla) superficie.aFallarCon = "gameover.bmp";
        cVista vista(superficie, &nave, true);
        superficie.aEventos.clear();
        // Either exception will do: the type depends on whether the picture loaded, and the tests
        // above already tell them apart.
        EXPECT_ANY_THROW(vista.mDibujar(*espacio));
        // Equal to the whole length of the log, so nothing was drawn after the end was declared,
        // and the single element shows it was declared once.
        EXPECT_EQ(superficie.aFinesDeCuadro, std::vector<std::size_t>{superficie.aEventos.size()}) << cargaFalla;
        EXPECT_EQ(superficie.aEventos.back().aImagen, cargaFalla ? "" : "gameover.bmp");
    }
}

TEST(PruebaVistaGameOver, LaCarpetaDelProgramaEsLaDelEjecutable) {
    // On Linux /proc/self/exe is a link to the running program; canonical follows it, and its
    // parent is the folder expected. Comparing as paths leaves out differences of writing such as
    // repeated separators.
    EXPECT_EQ(std::filesystem::path(CarpetaDelPrograma()), std::filesystem::canonical("/proc/self/exe").parent_path());
}

// ---------------------------------------------------------------- pictures

class PruebaImagenesCargadas : public ::testing::TestWithParam<bool> {};

// The loading order is fixed: the nine plain pictures, then the locked ones of the first six
// kinds, fifteen in all. Changing the quality flips the transparency of the pictures already
// loaded and keeps their colour.
TEST_P(PruebaImagenesCargadas, EnOrdenConNegroTransparenteSegunLaCalidad) {
    const bool calidad = GetParam();
    auto espacio = EspacioVacio();
    cSuperficieFalsa superficie(400, 400);
    // Held by pointer so that the test can destroy the view halfway and look at what it released.
    auto vista = std::make_unique<cVista>(superficie, espacio->mNavePropia(), calidad);
    EXPECT_EQ(vista->mCalidad(), calidad);
    std::vector<std::string> esperadas;
    for (const char* nombre : kNombres) esperadas.push_back(Bitmaps() + nombre + ".bmp");
    for (int tipo = 0; tipo < 6; ++tipo) esperadas.push_back(Bitmaps() + kNombres[tipo] + "_l.bmp");
    EXPECT_EQ(superficie.aCargas, esperadas);
    ASSERT_EQ(superficie.aImagenes.size(), 15u);
    for (const auto& imagen : superficie.aImagenes) {
        EXPECT_EQ(imagen->aColor, 0x000000u) << imagen->aRuta;
        EXPECT_TRUE(imagen->aFijo) << imagen->aRuta;
        EXPECT_EQ(imagen->aActiva, calidad) << imagen->aRuta;
    }

    vista->mCambiarCalidad();
    EXPECT_EQ(vista->mCalidad(), !calidad);
    for (const auto& imagen : superficie.aImagenes) EXPECT_EQ(imagen->aActiva, !calidad) << imagen->aRuta;
    vista->mCambiarCalidad();
    EXPECT_EQ(vista->mCalidad(), calidad);
    for (const auto& imagen : superficie.aImagenes) {
        EXPECT_EQ(imagen->aActiva, calidad) << imagen->aRuta;
        EXPECT_EQ(imagen->aColor, 0x000000u) << imagen->aRuta;
    }

    // A frame loads nothing; the view releases every picture and the region.
    AgregarMeteoro(*espacio, cVector(500, 0, 0));
    vista->mDibujar(*espacio);
    EXPECT_EQ(superficie.aCargas.size(), 15u);
    EXPECT_EQ(superficie.mDibujos().at(0).aTransparente, calidad);
    vista.reset();
    for (const auto& imagen : superficie.aImagenes) EXPECT_TRUE(imagen->aLiberada) << imagen->aRuta;
    EXPECT_TRUE(*superficie.aRegionLiberada);
    // The view does not own its carrier: the ship is still alive after the view has gone.
    EXPECT_TRUE(ManijaVigente(espacio->mNavePropia()->mManija()));
}

INSTANTIATE_TEST_SUITE_P(Calidad, PruebaImagenesCargadas, ::testing::Bool());

class PruebaImagenQueFalta : public ::testing::TestWithParam<int> {};

// Takes away each of the fifteen pictures in turn. Index 10, for example, is kNombres[1] with the
// locked suffix, naveliviana_l.bmp: eleven loads are attempted, and the ten that succeeded must be
// released.
TEST_P(PruebaImagenQueFalta, LaConstruccionFallaConElErrorDeCarga) {
    const int indice = GetParam();  // 0..8 normal, 9..14 locked
    const std::string archivo =
        indice < 9 ? std::string(kNombres[indice]) + ".bmp" : std::string(kNombres[indice - 9]) + "_l.bmp";
    auto espacio = EspacioVacio();
    cSuperficieFalsa superficie(400, 400);
    superficie.aFallarCon = archivo;
    try {
        cVista vista(superficie, espacio->mNavePropia(), true);
        ADD_FAILURE() << "the view was built without " << archivo;
    } catch (const EJuego& e) {
        EXPECT_EQ(e.mMensaje(), "no se puede leer " + Bitmaps() + archivo);
    }
    EXPECT_EQ(superficie.aCargas.size(), std::size_t(indice) + 1);
    for (const auto& imagen : superficie.aImagenes) EXPECT_TRUE(imagen->aLiberada) << imagen->aRuta;
    // The region is made before the first picture is loaded, so it has to be released even when
    // index 0 fails.
    EXPECT_TRUE(*superficie.aRegionLiberada);
}

INSTANTIATE_TEST_SUITE_P(Quince, PruebaImagenQueFalta, ::testing::Range(0, 15));

}  // namespace
