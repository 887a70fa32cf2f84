// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The view: one of eight cameras drawn as pictures inside a black disc, and the
// small set of surface operations it draws with.

#include "model/Espacio.h"
#include "view/Camara.h"
#include "view/Presentacion.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class cNavePropia;
class cVistaModerna;

/// A picture loaded from a bitmap file.
class iImagen {
public:
    virtual ~iImagen() = default;
    /// Colour as 0xRRGGBB; `fijo`: the transparent colour is the one given, not taken from the picture;
    /// `activa`: pixels of that colour are not drawn.
    virtual void mFijarTransparencia(std::uint32_t color, bool fijo, bool activa) = 0;
    virtual bool mTransparente() const = 0;
};

/// A clip region of a surface.
class iRegion {
public:
    virtual ~iRegion() = default;
};

/// A point of the surface, in logical pixels that need not be whole.
struct tPuntoPlano {
    double aX = 0;
    double aY = 0;
};

/// A straight stroke from one point to another.
struct tTrazo {
    tPuntoPlano aDesde;
    tPuntoPlano aHasta;
};

/// What the view draws on: the main window's client area.
class iSuperficie {
public:
    virtual ~iSuperficie() = default;
    /// Client width and height in pixels.
    virtual int mAncho() const = 0;
    virtual int mAlto() const = 0;
    /// An elliptic region inscribed in the rectangle (left, top, right, bottom).
    virtual std::unique_ptr<iRegion> mCrearRegionEliptica(int izquierda, int arriba, int derecha, int abajo) = 0;
    /// Later drawing shows only inside `region`.
    virtual void mFijarRegionDeRecorte(const iRegion& region) = 0;
    /// Fills the ellipse inscribed in the rectangle with `color` (0xRRGGBB).
    virtual void mRellenarElipse(int izquierda, int arriba, int derecha, int abajo, std::uint32_t color) = 0;
    /// Loads a bitmap file; throws EJuego when it is missing or unreadable.
    virtual std::unique_ptr<iImagen> mCargarImagen(const std::string& ruta) = 0;
    /// Draws `imagen` stretched to fill the rectangle; transparent pixels are skipped when transparency is on.
    virtual void mDibujarImagen(const iImagen& imagen, int izquierda, int arriba, int derecha, int abajo) = 0;
    /// The frame drawn since the last call is whole (the view calls it after every frame, whatever
    /// ended it): a surface that keeps drawing state open across a frame closes it here. Must not
    /// throw. Does nothing unless a surface needs it.
    virtual void mTerminarCuadro() {}

    // The modern presentation's strokes: coordinates in logical pixels that need not be whole,
    // colours as 0xAARRGGBB, everything inside the clip in force. A surface that shows nothing
    // leaves them empty.

    /// Draws `imagen` smoothly scaled into the square of side `lado` centred on (x, y).
    virtual void mDibujarImagenCentrada(const iImagen& imagen, double x, double y, double lado) {
        (void)imagen, (void)x, (void)y, (void)lado;
    }
    /// A straight stroke from `desde` to `hasta`, `ancho` pixels wide, with round ends.
    virtual void mDibujarTrazo(tPuntoPlano desde, tPuntoPlano hasta, double ancho, std::uint32_t color) {
        (void)desde, (void)hasta, (void)ancho, (void)color;
    }
    /// Many strokes at once, all `ancho` pixels wide and of one colour, with square ends.
    virtual void mDibujarTrazos(std::span<const tTrazo> trazos, double ancho, std::uint32_t color) {
        for (const tTrazo& trazo : trazos) mDibujarTrazo(trazo.aDesde, trazo.aHasta, ancho, color);
    }
    /// The outline of a circle, `ancho` pixels wide.
    virtual void mDibujarCirculo(tPuntoPlano centro, double radio, double ancho, std::uint32_t color) {
        (void)centro, (void)radio, (void)ancho, (void)color;
    }
    /// A filled polygon through `vertices`, its edges antialiased when `suave`.
    virtual void mRellenarPoligono(std::span<const tPuntoPlano> vertices, std::uint32_t color, bool suave = true) {
        (void)vertices, (void)color, (void)suave;
    }
    /// One line of text (UTF-8), `pixeles` high, vertically centred on `donde.aY`; `donde.aX` is its
    /// left end for `alineacion` −1, its middle for 0, its right end for 1.
    virtual void mEscribir(const std::string& texto, tPuntoPlano donde, int alineacion, double pixeles,
                           std::uint32_t color) {
        (void)texto, (void)donde, (void)alineacion, (void)pixeles, (void)color;
    }
    /// A square dot of side `lado` centred on each point, all of one colour.
    virtual void mDibujarPuntos(std::span<const tPuntoPlano> puntos, double lado, std::uint32_t color) {
        (void)puntos, (void)lado, (void)color;
    }
};

/// The folder that holds the running program.
std::string CarpetaDelPrograma();

/// Draws the space as seen by the current camera; owns the cameras and the pictures.
class cVista {
public:
    static constexpr int kCamaras = 8;
    static constexpr std::uint32_t kNegro = 0x000000;

    /// Cameras 0 to 6 on `nave`; pictures from the "bitmaps" folder inside `carpeta`
    /// (the program's folder by default). Throws the loading error of a missing picture.
    cVista(iSuperficie& ventana, cNavePropia* nave, bool calidad, const std::string& carpeta = CarpetaDelPrograma());
    ~cVista();
    cVista(const cVista&) = delete;
    cVista& operator=(const cVista&) = delete;

    /// One frame: the black disc, then each visible object, farthest first.
    /// A lost camera carrier only moves to the next camera; ENavePropiaDestruida draws the
    /// game-over picture and goes on to the caller. The modern presentation draws everything
    /// `mezcla` of the way (0 to 1) from where it stood before the last step to where it stands
    /// now (see mRecordarPaso); the classic one draws the space as it stands.
    void mDibujar(cEspacio& espacio, double mezcla = 1);
    /// How the space is shown; the classic presentation until told otherwise.
    void mFijarPresentacion(ePresentacion presentacion) { aPresentacion = presentacion; }
    ePresentacion mPresentacion() const { return aPresentacion; }
    /// Remembers where every object of `espacio` stands, just before its next step.
    void mRecordarPaso(const cEspacio& espacio);
    /// The modern presentation's own state: the step remembered, the stars.
    const cVistaModerna& mModerna() const { return *aModerna; }
    /// What listens to the space for the modern presentation's explosions, sparks and hits.
    iObservadorEspacio& mObservador();
    /// The current camera's name, as the title shows it.
    std::string mNombreCamara() const;
    /// Selects camera n when it exists.
    void mFijarCamara(int n);
    /// The next camera, 0 after the last one that exists.
    void mSiguienteCamara();
    /// Puts camera 7 on `arma` (a new one each time); null changes nothing.
    void mFijarArma(cObjetoVolador* arma);
    /// Toggles the transparency of every picture.
    void mCambiarCalidad();
    /// A new camera of slot n's kind on `cameraman`.
    static std::unique_ptr<cCamara> mCrearCamara(int n, cObjetoVolador* cameraman);
    /// The game-over picture in the middle of the disc.
    void mDibujarGameOver();

    int mCamaraActual() const { return aCamaraActual; }
    bool mCalidad() const { return aCalidad; }
    const cCamara* mCamara(int n) const { return n >= 0 && n < kCamaras ? aCamaras[std::size_t(n)].get() : nullptr; }

    /// The rectangle (left, top, right, bottom) a projected object is drawn in, for a surface of `lado` pixels.
    struct tRectangulo {
        long long aIzquierda, aArriba, aDerecha, aAbajo;
    };
    static bool mRectanguloDe(const TProyeccion& proyeccion, long double dimension, long double semiancho, int lado,
                              tRectangulo& rectangulo);

private:
    int mLado() const;
    void mDibujarCaptura(cEspacio& espacio);
    void mDibujarModerno(cEspacio& espacio, double mezcla);
    void mDibujarRegistro(const TProyeccion& registro, const iImagen& imagen);
    void mCargarImagenes();

    iSuperficie& aVentana;
    std::unique_ptr<iRegion> aRegion;
    int aCamaraActual = 0;
    std::array<std::unique_ptr<cCamara>, kCamaras> aCamaras;
    std::array<std::unique_ptr<iImagen>, 9> aImagenes;
    std::array<std::unique_ptr<iImagen>, 9> aImagenesLockeado;
    bool aCalidad = true;
    std::string aCarpetaBitmaps;
    ePresentacion aPresentacion = ePresentacion::kClasica;
    std::unique_ptr<cVistaModerna> aModerna;
};
