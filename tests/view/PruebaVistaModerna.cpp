// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modern presentation on a surface that writes down where each picture, stroke and star goes:
// the right way up in every camera, true sizes, frames between two steps, the stars turning.

#include "model/Meteorito.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "view/Camaras.h"
#include "view/Interpolacion.h"
#include "view/Vista.h"
#include "view/VistaModerna.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kTan1 = 1.5574077246549023;  // tan 1: plane distance over half-width of the view's cameras

class cImagenNula : public iImagen {
public:
    void mFijarTransparencia(std::uint32_t, bool, bool) override {}
    bool mTransparente() const override { return false; }
};

class cRegionNula : public iRegion {};

/// A square client of 400 pixels that records the modern strokes.
class cSuperficieAnotada : public iSuperficie {
public:
    struct tImagen {
        double aX, aY, aLado;
    };
    std::vector<tImagen> aImagenes;
    std::vector<tPuntoPlano> aEstrellas;
    std::vector<std::pair<tPuntoPlano, tPuntoPlano>> aTrazos;

    int mAncho() const override { return 400; }
    int mAlto() const override { return 400; }
    std::unique_ptr<iRegion> mCrearRegionEliptica(int, int, int, int) override {
        return std::make_unique<cRegionNula>();
    }
    void mFijarRegionDeRecorte(const iRegion&) override {}
    void mRellenarElipse(int, int, int, int, std::uint32_t) override {}
    std::unique_ptr<iImagen> mCargarImagen(const std::string&) override { return std::make_unique<cImagenNula>(); }
    void mDibujarImagen(const iImagen&, int, int, int, int) override {}
    void mDibujarImagenCentrada(const iImagen&, double x, double y, double lado) override {
        aImagenes.push_back({x, y, lado});
    }
    void mDibujarTrazo(tPuntoPlano desde, tPuntoPlano hasta, double, std::uint32_t) override {
        aTrazos.emplace_back(desde, hasta);
    }
    /// The overlay's strokes, laid down many at a time, are not the shots'.
    void mDibujarTrazos(std::span<const tTrazo>, double, std::uint32_t) override {}
    void mDibujarPuntos(std::span<const tPuntoPlano> puntos, double, std::uint32_t color) override {
        // The stars are opaque; the dust is not.
        if ((color >> 24) == 0xFF) aEstrellas.insert(aEstrellas.end(), puntos.begin(), puntos.end());
    }
    void mOlvidar() {
        aImagenes.clear();
        aEstrellas.clear();
        aTrazos.clear();
    }
};

/// The player's ship (dimension 15) at the origin looking along +x, in a space of its own, with
/// a modern view on a 400-pixel surface.
class VistaModerna : public ::testing::Test {
protected:
    cSuperficieAnotada aSuperficie;
    std::unique_ptr<cEspacio> aEspacio;
    std::unique_ptr<cVista> aVista;

    void SetUp() override {
        aEspacio = std::make_unique<cEspacio>(std::make_unique<cNavePropia>(nullptr, nullptr), nullptr, 50);
        aVista = std::make_unique<cVista>(aSuperficie, aEspacio->mNavePropia(), true, ".");
        aVista->mFijarPresentacion(ePresentacion::kModerna);
    }
    cNavePropia& mNave() { return *aEspacio->mNavePropia(); }
    /// A meteor of dimension 10 at `donde`, moving with `velocidad` (per ms), placed first in the list.
    cObjetoVolador& mRoca(const cVector& donde, const cVector* velocidad = nullptr) {
        auto roca = std::make_unique<cMeteorito>(&donde, velocidad, 10, 1, 1000);
        cObjetoVolador& referencia = *roca;
        aEspacio->mObjetos().insert(aEspacio->mObjetos().begin(), std::move(roca));
        return referencia;
    }
    /// The one picture a frame drew, at `mezcla`.
    cSuperficieAnotada::tImagen mDibujo(double mezcla = 1) {
        aSuperficie.mOlvidar();
        aVista->mDibujar(*aEspacio, mezcla);
        EXPECT_EQ(aSuperficie.aImagenes.size(), 1u);
        return aSuperficie.aImagenes.empty() ? cSuperficieAnotada::tImagen{-1, -1, -1} : aSuperficie.aImagenes[0];
    }
};

// ---------------------------------------------------------------- placing, the right way up

/// Each camera places an object where its own projection does, with the vertical drawn upward, and
/// the camera that looks up turned round whole, so that none shows a mirror image.
TEST_F(VistaModerna, CadaCamaraColocaComoSuProyeccionConLoDeArribaArriba) {
    // A ship turned off the axes, so that every versor counts; one rock in each camera's view.
    mNave().mRotarAlrededorDeK(0.4L).mRotarAlrededorDeJ(-0.3L).mRotarAlrededorDeI(0.7L);
    struct tCaso {
        int aCamara;
        long double aI, aJ, aK;  // where the rock is, in the ship's own frame
        double aEspejo;          // the horizontal coordinate's sign on the screen
    };
    const tCaso casos[] = {
        {0, 800, 120, -90, 1}, {1, 60, -900, 150, 1},  {2, 70, 700, -110, 1},  {3, -900, 80, 130, 1},
        {4, 90, -60, 800, -1}, {5, -80, 100, -850, 1}, {6, 400, -300, 500, 1},
    };
    for (const tCaso& caso : casos) {
        aEspacio->mObjetos().erase(aEspacio->mObjetos().begin(), aEspacio->mObjetos().end() - 1);
        const cVector donde = mNave()
                                  .mI()
                                  .mEscalar(caso.aI)
                                  .mSumar(mNave().mJ().mEscalar(caso.aJ))
                                  .mSumar(mNave().mK().mEscalar(caso.aK));
        const cObjetoVolador& roca = mRoca(donde);
        aVista->mFijarCamara(caso.aCamara);
        const cCamara& camara = *aVista->mCamara(caso.aCamara);
        const TProyeccion proyeccion = camara.mProyectar(roca);
        const double escala = 200 / double(camara.mSemiAncho());
        aSuperficie.mOlvidar();
        aVista->mDibujar(*aEspacio);
        const auto ultimo = aSuperficie.aImagenes.back();
        SCOPED_TRACE(caso.aCamara);
        EXPECT_NEAR(ultimo.aX, 200 + caso.aEspejo * double(proyeccion.aHorizontal) * escala, 1e-6);
        EXPECT_NEAR(ultimo.aY, 200 - double(proyeccion.aVertical) * escala, 1e-6);
    }
}

TEST_F(VistaModerna, ElMapaMuestraASuPortadorEnElCentro) {
    // 3000 below the map's eye, a sphere of radius 15: 30 × 1000 / 3000 = 10 plane units, and the
    // map's half-width of 642.0926 is 200 pixels: 3.1148 pixels.
    aVista->mFijarCamara(6);
    const auto nave = mDibujo();
    EXPECT_NEAR(nave.aX, 200, 1e-9);
    EXPECT_NEAR(nave.aY, 200, 1e-9);
    EXPECT_NEAR(nave.aLado, 10 * 200 / 642.0926159343308, 1e-9);
}

TEST_F(VistaModerna, LoQueEstaArribaSeVeArribaYLaNarizArribaBajaElMundo) {
    // Ahead and a little above the ship: above the disc's centre.
    const cVector arriba(1000, 0, 100);
    mRoca(arriba);
    const auto antes = mDibujo();
    EXPECT_NEAR(antes.aX, 200, 1e-9);
    // 100 / 1000 of the plane distance, tan 1 × 200 pixels to the half-width: 31.148 above.
    EXPECT_NEAR(antes.aY, 200 - 0.1 * kTan1 * 200, 1e-9);
    // I raises the nose by 0.05: the rock, 0.0997 above the old axis, is now 0.0497 above the new one.
    mNave().mGirarArriba(0.05L);
    const auto despues = mDibujo();
    EXPECT_NEAR(despues.aY, 200 - std::tan(std::atan(0.1) - 0.05) * kTan1 * 200, 1e-9);
    EXPECT_GT(despues.aY, antes.aY);
    // J turns left: the world goes right.
    mNave().mGirarIzquierda(0.05L);
    EXPECT_GT(mDibujo().aX, 200);
}

// ---------------------------------------------------------------- true sizes

TEST_F(VistaModerna, ElLadoEsElTamanoVerdaderoProyectadoYNuncaMenosQueTresPixeles) {
    // A rock of dimension 10 touches whatever comes within 10 of its centre: a sphere of diameter 20.
    // On the axis at depth m its picture is 20 × (15 sin 1) / m plane units, and the half-width
    // 15 cos 1 is 200 pixels: 20 × tan 1 × 200 / m = 6229.63 / m.
    struct tCaso {
        long double aProfundidad;
        double aLado;
    };
    const tCaso casos[] = {{500, 12.459261797239}, {1000, 6.229630898620}, {2000, 3.114815449310}, {4000, 3}};
    cObjetoVolador& roca = mRoca(cVector(500, 0, 0));
    for (const tCaso& caso : casos) {
        roca.mFijarPosicion(cVector(caso.aProfundidad, 0, 0));
        EXPECT_NEAR(mDibujo().aLado, caso.aLado, 1e-9) << double(caso.aProfundidad);
    }
}

// ---------------------------------------------------------------- between two steps

TEST_F(VistaModerna, UnCuadroAMitadDeCaminoPoneAMitadDeCaminoLoQueSeMueve) {
    // A rock 1000 ahead moving right at 0.4 (20 a step along −j): after the step it is 20 right of
    // the axis. Drawn at 0, 0.5 and 1 of the way: 0, 10 and 20 right, 10 × tan 1 × 200 / 1000 =
    // 3.1148 pixels each tenth.
    const cVector velocidad(0, -0.4L, 0);
    mRoca(cVector(1000, 0, 0), &velocidad);
    aVista->mRecordarPaso(*aEspacio);
    aEspacio->mActualizar();
    EXPECT_NEAR(mDibujo(0).aX, 200, 1e-9);
    EXPECT_NEAR(mDibujo(0.5).aX, 200 + 10 * kTan1 * 200 / 1000, 1e-9);
    EXPECT_NEAR(mDibujo(1).aX, 200 + 20 * kTan1 * 200 / 1000, 1e-9);
}

TEST_F(VistaModerna, LaCamaraViajaYGiraAMitadDeCaminoConSuPortador) {
    // The ship flies at 0.1 (5 a step) toward a rock 1000 ahead: halfway it is 997.5 from it, and
    // the rock's side is 6229.63 / 997.5.
    mNave().mFijarVelocidad(0.1L);
    mRoca(cVector(1000, 0, 0));
    aVista->mRecordarPaso(*aEspacio);
    aEspacio->mActualizar();
    EXPECT_NEAR(mDibujo(0.5).aLado, 20 * kTan1 * 200 / 997.5, 1e-9);
    // A turn of 0.1 to the left since the step remembered: halfway, the rock is 0.05 right of the
    // axis, tan 0.05 × tan 1 × 200 = 15.587 pixels.
    aVista->mRecordarPaso(*aEspacio);
    mNave().mGirarIzquierda(0.1L);
    EXPECT_NEAR(mDibujo(0.5).aX, 200 + std::tan(0.05) * kTan1 * 200, 1e-6);
    EXPECT_NEAR(mDibujo(1).aX, 200 + std::tan(0.1) * kTan1 * 200, 1e-6);
}

TEST_F(VistaModerna, LoNacidoEnElUltimoPasoApareceDondeNacio) {
    aVista->mRecordarPaso(*aEspacio);
    aEspacio->mActualizar();
    // A rock that joined after the step remembered is drawn where it stands, at any point between.
    mRoca(cVector(1000, 100, 0));
    EXPECT_NEAR(mDibujo(0).aX, 200 - 0.1 * kTan1 * 200, 1e-9);
}

TEST(Interpolacion, UnMarcoPasaPorElCuaternionYVuelve) {
    cNavePropia nave(nullptr, nullptr);
    nave.mRotarAlrededorDeK(2.5L).mRotarAlrededorDeJ(-1.2L).mRotarAlrededorDeI(2.9L);
    const tPose pose = PoseActual(nave);
    tPose vuelta = pose;
    FijarVersores(vuelta, CuaternionDe(pose));
    for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(vuelta.aI[std::size_t(n)], pose.aI[std::size_t(n)], 1e-12);
        EXPECT_NEAR(vuelta.aJ[std::size_t(n)], pose.aJ[std::size_t(n)], 1e-12);
        EXPECT_NEAR(vuelta.aK[std::size_t(n)], pose.aK[std::size_t(n)], 1e-12);
    }
    // At the step itself the pose is the object's own, bit for bit.
    EXPECT_EQ(Mezclar(tPose{}, pose, 1), pose);
}

// ---------------------------------------------------------------- stars

TEST_F(VistaModerna, LasEstrellasSonSiempreLasMismasYGiranConLaNave) {
    const cCampoEstelar otro;
    std::size_t estrellas = 0;
    for (int nivel = 0; nivel < cCampoEstelar::kNiveles; ++nivel) {
        EXPECT_EQ(otro.mNivel(nivel), aVista->mModerna().mEstrellas().mNivel(nivel));
        estrellas += otro.mNivel(nivel).size();
    }
    EXPECT_EQ(estrellas, 2000u);

    aSuperficie.mOlvidar();
    aVista->mDibujar(*aEspacio);
    const std::vector<tPuntoPlano> antes = aSuperficie.aEstrellas;
    // Turned left by 0.05: a star seen in the direction (1, −u, w) of the ship's (i, j, k), at
    // u = (x − 200) / (200 tan 1) and w = (200 − y) / (200 tan 1), is now at forward
    // cos 0.05 − u sin 0.05 and left −sin 0.05 − u cos 0.05, and so on the screen at
    // u' = (sin 0.05 + u cos 0.05) / (cos 0.05 − u sin 0.05), w' = w / (cos 0.05 − u sin 0.05).
    constexpr double kGiro = 0.05;
    mNave().mGirarIzquierda(kGiro);
    aSuperficie.mOlvidar();
    aVista->mDibujar(*aEspacio);
    const std::vector<tPuntoPlano>& despues = aSuperficie.aEstrellas;
    int comparadas = 0;
    for (const tPuntoPlano& estrella : antes) {
        const double u = (estrella.aX - 200) / (200 * kTan1), w = (200 - estrella.aY) / (200 * kTan1);
        const double adelante = std::cos(kGiro) - u * std::sin(kGiro);
        const double x = 200 + (std::sin(kGiro) + u * std::cos(kGiro)) / adelante * 200 * kTan1;
        const double y = 200 - w / adelante * 200 * kTan1;
        if (std::hypot(x - 200, y - 200) > 150) continue;
        ++comparadas;
        double cerca = 1e9;
        for (const tPuntoPlano& otra : despues) cerca = std::min(cerca, std::hypot(otra.aX - x, otra.aY - y));
        EXPECT_LT(cerca, 1e-6) << estrella.aX << "," << estrella.aY;
    }
    EXPECT_GT(comparadas, 50);
}

// ---------------------------------------------------------------- shots

TEST_F(VistaModerna, UnLaserEsUnTrazoDeAlMenosSeisPixeles) {
    // At the end of its 1200 of range, flying straight away from the camera: its step of 20 seen
    // end on, drawn six pixels long all the same.
    const cVector donde(1200, 0, 0), vuelo(1, 0, 0);
    aEspacio->mObjetos().insert(aEspacio->mObjetos().begin(), std::make_unique<cLaser>(&donde, &vuelo));
    aSuperficie.mOlvidar();
    aVista->mDibujar(*aEspacio);
    ASSERT_FALSE(aSuperficie.aTrazos.empty());
    for (const auto& [desde, hasta] : aSuperficie.aTrazos) {
        EXPECT_NEAR(std::hypot(hasta.aX - desde.aX, hasta.aY - desde.aY), 6, 1e-9);
        EXPECT_NEAR(hasta.aX, 200, 1e-9);
        EXPECT_NEAR(hasta.aY, 200, 1e-9);
    }
    EXPECT_TRUE(aSuperficie.aImagenes.empty());
}

TEST_F(VistaModerna, UnMisilDejaUnaEstelaDetrasDeSuImagen) {
    // A missile 1000 ahead flying to the right at 0.3: four steps of its travel, 60, trail behind
    // it to its left, in three pieces, 60 × tan 1 × 200 / 1000 = 18.69 pixels in all; its picture
    // is drawn over them.
    const cVector donde(1000, 0, 0), derecha(0, -1, 0);
    aEspacio->mObjetos().insert(aEspacio->mObjetos().begin(), std::make_unique<cMisil>(&donde, &derecha));
    aSuperficie.mOlvidar();
    aVista->mDibujar(*aEspacio);
    ASSERT_EQ(aSuperficie.aTrazos.size(), 3u);
    EXPECT_NEAR(aSuperficie.aTrazos.front().second.aX, 200, 1e-9);
    EXPECT_NEAR(aSuperficie.aTrazos.back().first.aX, 200 - 60 * kTan1 * 200 / 1000, 1e-9);
    for (const auto& [desde, hasta] : aSuperficie.aTrazos) {
        EXPECT_LT(desde.aX, hasta.aX);
        EXPECT_NEAR(desde.aY, 200, 1e-9);
    }
    ASSERT_EQ(aSuperficie.aImagenes.size(), 1u);
    EXPECT_NEAR(aSuperficie.aImagenes[0].aX, 200, 1e-9);
}

}  // namespace
