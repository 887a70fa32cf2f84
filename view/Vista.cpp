// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Vista.h"

#include "ships/NavePropia.h"
#include "view/Camaras.h"
#include "view/VistaModerna.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Draws the space inside a black disc through one of eight cameras. Each frame, mDibujar clears
// the disc and takes one of two paths: the classic one turns the camera's projections into pixel
// rectangles filled with pictures, the modern one hands the camera and the same pictures to
// aModerna as a scene. Both report a lost camera carrier or a lost ship by exception, and mDibujar
// answers with a change of camera or the game-over picture. These names are indexed by camera
// number, so their order must match the cases of mCrearCamara, with the weapon's camera last.
constexpr const char* kNombres[cVista::kCamaras] = {
    "Cámara Frontal",  "Cámara Lateral Derecha", "Cámara Lateral Izquierda", "Cámara Trasera",
    "Cámara Superior", "Cámara Inferior",        "Mapa del Escenario",       "Cámara en el Arma",
};

// Indexed by the numeric value of an object's eTipo, so the order must follow that enum. The first
// six also give the names of the locked pictures.
constexpr const char* kImagenes[9] = {
    "navepesada", "naveliviana", "naveespia", "navesuicida",   "meteorito",
    "navepropia", "laser",       "misil",     "misildirigido",
};

/// Nearest integer, halves to the even neighbour; false when the value cannot be a pixel.
bool Redondear(long double valor, long long& entero) {
    // A zero half-width in the caller's division ends here as infinity or NaN. The 1e15 bound
    // keeps llrint within long long and leaves room for the caller's sums.
    if (!std::isfinite(valor) || std::fabs(valor) > 1e15L) return false;
    entero = std::llrint(valor);
    return true;
}

}  // namespace

std::string CarpetaDelPrograma() {
    char ruta[4096];
    const ssize_t largo = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
    // readlink adds no terminating zero, so the string is built from the returned length. On
    // failure the current folder stands in for the program's.
    if (largo <= 0) return ".";
    std::string programa(ruta, std::size_t(largo));
    const std::size_t barra = programa.find_last_of('/');
    return barra == std::string::npos ? "." : programa.substr(0, barra);
}

cVista::cVista(iSuperficie& ventana, cNavePropia* nave, bool calidad, const std::string& carpeta)
    : aVentana(ventana),
      aCalidad(calidad),
      aCarpetaBitmaps(carpeta + "/bitmaps/"),
      aModerna(std::make_unique<cVistaModerna>()) {
    // Slot 7 stays empty until mFijarArma puts a weapon in it.
    for (int n = 0; n < 7; ++n) aCamaras[std::size_t(n)] = mCrearCamara(n, nave);
    const int lado = mLado();
    aRegion = aVentana.mCrearRegionEliptica(0, 0, lado, lado);
    mCargarImagenes();
}

// Defined here because the header only forward-declares cVistaModerna, and unique_ptr needs the
// complete type to delete it.
cVista::~cVista() = default;

void cVista::mCargarImagenes() {
    auto cargar = [&](const std::string& nombre) {
        auto imagen = aVentana.mCargarImagen(aCarpetaBitmaps + nombre + ".bmp");
        imagen->mFijarTransparencia(kNegro, true, aCalidad);
        return imagen;
    };
    for (int tipo = 0; tipo < 9; ++tipo) aImagenes[std::size_t(tipo)] = cargar(kImagenes[tipo]);
    // Kinds 6 to 8 get no locked picture, so those slots stay null and code that uses them has to
    // test for it.
    for (int tipo = 0; tipo < 6; ++tipo)
        aImagenesLockeado[std::size_t(tipo)] = cargar(std::string(kImagenes[tipo]) + "_l");
}

int cVista::mLado() const { return std::min(aVentana.mAncho(), aVentana.mAlto()); }

std::unique_ptr<cCamara> cVista::mCrearCamara(int n, cObjetoVolador* cameraman) {
    constexpr long double kApertura = 1, kRadioMaximo = 5000, kPlano = 0;
    switch (n) {
        case 1: return std::make_unique<cCamaraLatDer>(cameraman, kApertura, kRadioMaximo, kPlano);
        case 2: return std::make_unique<cCamaraLatIzq>(cameraman, kApertura, kRadioMaximo, kPlano);
        case 3: return std::make_unique<cCamaraTrasera>(cameraman, kApertura, kRadioMaximo, kPlano);
        case 4: return std::make_unique<cCamaraArriba>(cameraman, kApertura, kRadioMaximo, kPlano);
        case 5: return std::make_unique<cCamaraAbajo>(cameraman, kApertura, kRadioMaximo, kPlano);
        case 6: return std::make_unique<cCamaraMapa>(cameraman, kApertura, kRadioMaximo, kPlano);
        // Slot 0 and slot 7 both end here: the weapon's camera is a front camera carried by the
        // weapon.
        default: return std::make_unique<cCamaraFrontal>(cameraman, kApertura, kRadioMaximo, kPlano);
    }
}

std::string cVista::mNombreCamara() const { return kNombres[aCamaraActual]; }

void cVista::mFijarCamara(int n) {
    if (n >= 0 && n < kCamaras && aCamaras[std::size_t(n)]) aCamaraActual = n;
}

void cVista::mSiguienteCamara() {
    const int n = aCamaraActual + 1;
    // From 6 the next is 7 if a weapon's camera exists, otherwise 0; from 7 it is 0.
    aCamaraActual = (n > 7 || (n == 7 && !aCamaras[7])) ? 0 : n;
}

void cVista::mFijarArma(cObjetoVolador* arma) {
    if (!arma) return;
    // The old camera is destroyed before the new one is built, so the two never exist together.
    aCamaras[7].reset();
    aCamaras[7] = mCrearCamara(7, arma);
}

void cVista::mCambiarCalidad() {
    aCalidad = !aCalidad;
    for (auto& imagen : aImagenes)
        if (imagen) imagen->mFijarTransparencia(kNegro, true, aCalidad);
    for (auto& imagen : aImagenesLockeado)
        if (imagen) imagen->mFijarTransparencia(kNegro, true, aCalidad);
}

void cVista::mRecordarPaso(const cEspacio& espacio) { aModerna->mRecordarPaso(espacio.mObjetos()); }

iObservadorEspacio& cVista::mObservador() { return aModerna->mEfectos(); }

void cVista::mDibujar(cEspacio& espacio, double mezcla) {
    // The surface learns where the frame ends on every way out, the game-over picture included.
    struct tFinDeCuadro {
        iSuperficie& aSuperficie;
        // Runs after the catch blocks below, also while an exception leaves mDibujar; a throw from
        // mTerminarCuadro here would end the program.
        ~tFinDeCuadro() { aSuperficie.mTerminarCuadro(); }
    } fin{aVentana};
    const int lado = mLado();
    aVentana.mRellenarElipse(0, 0, lado, lado, kNegro);
    if (!aCamaras[std::size_t(aCamaraActual)]) mSiguienteCamara();
    try {
        if (aPresentacion == ePresentacion::kModerna) {
            mDibujarModerno(espacio, mezcla);
        } else {
            mDibujarCaptura(espacio);
        }
    } catch (const ECameramanDestruido&) {
        // The rest of this frame is not drawn; the next call draws through the new camera.
        mSiguienteCamara();
    } catch (const ENavePropiaDestruida&) {
        mDibujarGameOver();
        throw;
    }
}

void cVista::mDibujarCaptura(cEspacio& espacio) {
    const cLista<TProyeccion> captura = aCamaras[std::size_t(aCamaraActual)]->mCapturar(espacio.mObjetos());
    for (const TProyeccion& registro : captura) {
        cNavePropia* nave = espacio.mNavePropia();
        // Without the player's ship the game is over, whatever the window thinks.
        if (!nave) throw ENavePropiaDestruida();
        const auto tipo = std::size_t(registro.aObjeto->mTipo());
        // A kind beyond the picture table is skipped; a negative one would wrap to a huge
        // std::size_t and be caught by the same test.
        if (tipo >= aImagenes.size()) continue;
        const bool lockeado = registro.aObjeto == nave->mLockeado();
        const iImagen* imagen = lockeado ? aImagenesLockeado[tipo].get() : aImagenes[tipo].get();
        // Weapons have no locked picture: a locked weapon (only from an edited file) is not drawn.
        if (imagen) mDibujarRegistro(registro, *imagen);
    }
}

void cVista::mDibujarModerno(cEspacio& espacio, double mezcla) {
    const cCamara& camara = *aCamaras[std::size_t(aCamaraActual)];
    if (!camara.mCameraman()) throw ECameramanDestruido();
    cNavePropia* nave = espacio.mNavePropia();
    // Without the player's ship the game is over, whatever the window thinks.
    if (!nave) throw ENavePropiaDestruida();
    tEscenaModerna escena{aVentana, *aRegion, camara, aImagenes, aImagenesLockeado};
    escena.aLockeado = nave->mLockeado();
    escena.aLado = mLado();
    // Keeps the drawn positions between the last two steps, never beyond them, when the caller's
    // fraction overshoots.
    escena.aMezcla = std::clamp(mezcla, 0.0, 1.0);
    escena.aNave = nave;
    escena.aNumeroCamara = aCamaraActual;
    escena.aPaso = double(espacio.mDeltaT());
    aModerna->mDibujar(escena, espacio.mObjetos());
}

// Projection 0 falls on the disc's centre and plus or minus `semiancho` on its edges. With side
// 500, dimension 10, scale 0.5, half-width 2, horizontal 1 and vertical 0, the size is 10 * 0.5 *
// 500 / 25 = 100 and the centre (375, 250), giving the rectangle 325, 200, 425, 300.
bool cVista::mRectanguloDe(const TProyeccion& registro, long double dimension, long double semiancho, int lado,
                           tRectangulo& rectangulo) {
    long long tamano, x, y;
    const long double mitad = lado / 2.0L;
    if (!Redondear(dimension * registro.aEscala * lado / 25, tamano)) return false;
    if (!Redondear(mitad * registro.aHorizontal / semiancho + mitad, x)) return false;
    if (!Redondear(mitad * registro.aVertical / semiancho + mitad, y)) return false;
    rectangulo.aIzquierda = x - tamano / 2;
    rectangulo.aArriba = y - tamano / 2;
    // Adding the full size, not half of it again, keeps odd sizes exact: 5 pixels around x = 10
    // run from 8 to 13.
    rectangulo.aDerecha = rectangulo.aIzquierda + tamano;
    rectangulo.aAbajo = rectangulo.aArriba + tamano;
    return true;
}

void cVista::mDibujarRegistro(const TProyeccion& registro, const iImagen& imagen) {
    tRectangulo r{};
    const long double semiancho = aCamaras[std::size_t(aCamaraActual)]->mSemiAncho();
    if (!mRectanguloDe(registro, registro.aObjeto->mDimension(), semiancho, mLado(), r)) return;
    // Far outside the window nothing shows anyway; keep the numbers within what a surface takes.
    constexpr long long kLimite = std::numeric_limits<int>::max() / 4;
    // Past this test the casts to int below lose nothing, and even right minus left still fits in
    // an int.
    if (std::max({std::llabs(r.aIzquierda), std::llabs(r.aArriba), std::llabs(r.aDerecha), std::llabs(r.aAbajo)}) >
        kLimite)
        return;
    aVentana.mFijarRegionDeRecorte(*aRegion);
    aVentana.mDibujarImagen(imagen, int(r.aIzquierda), int(r.aArriba), int(r.aDerecha), int(r.aAbajo));
}

void cVista::mDibujarGameOver() {
    aVentana.mFijarRegionDeRecorte(*aRegion);
    // Beside the program, like every other picture, wherever the game was started from.
    const auto imagen = aVentana.mCargarImagen(aCarpetaBitmaps + "gameover.bmp");
    imagen->mFijarTransparencia(kNegro, true, false);
    aVentana.mDibujarImagen(*imagen, 100, 150, 300, 250);
}
