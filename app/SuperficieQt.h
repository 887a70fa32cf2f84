// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The view's drawing surface on Qt: an image the main window shows, painted with
// QPainter, clipped by an elliptic path, with bitmaps whose black can be transparent.
//
// A frame is drawn with one painter, opened by its first drawing and closed when the view says
// the frame is over, so the disc's clip path is laid down once per frame rather than once per
// picture; each picture keeps its copies already scaled to the sizes it is drawn at.

#include "view/Vista.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

/// A bitmap with an optional transparent colour, and its copies scaled to the sizes it is drawn at.
class cImagenQt : public iImagen {
public:
    /// A side, in device pixels, above which a scaled copy is never kept: the picture is then
    /// scaled as it is drawn (only an object almost touching the camera is drawn that large).
    static constexpr int kLadoMaximoGuardado = 1024;
    /// Device pixels that the kept copies of one picture may hold in all (4 bytes each): past it the
    /// sizes drawn least recently are dropped until the new one fits.
    static constexpr std::int64_t kPixelesGuardados = 1 << 20;

    /// Takes the bitmap as loaded; transparency starts off.
    explicit cImagenQt(QImage imagen);
    /// Colour as 0xRRGGBB; only `activa` and the colour matter here (the colour is always the one given).
    void mFijarTransparencia(std::uint32_t color, bool fijo, bool activa) override;
    /// Whether pixels of the transparent colour are left out.
    bool mTransparente() const override { return aActiva; }

    /// What is scaled: the bitmap whole while transparency is off; while it is on, the bitmap with
    /// its transparent colour turned into alpha 0, premultiplied, so that smooth scaling blends an
    /// edge into nothing instead of into black (no dark fringe).
    const QImage& mFuente() const { return aActiva ? aRecortada : aOriginal; }
    /// `mFuente()` smoothly scaled to `tamano` device pixels, computed afresh.
    QImage mEscalada(QSize tamano) const;
    /// The same copy, kept for the next draw at that size and transparency; null when `tamano` is
    /// wider or higher than `kLadoMaximoGuardado` (then draw `mFuente()` scaled as it is drawn).
    const QImage* mEscaladaGuardada(QSize tamano) const;
    /// Device pixels held by the kept copies now (never above `kPixelesGuardados`).
    std::int64_t mPixelesEnCopias() const { return aPixelesEnCopias; }
    /// How many scaled copies are kept now.
    std::size_t mCopias() const { return aCopias.size(); }
    /// The smallest of `mFuente()`'s halvings (the picture itself, half its side, a quarter, down
    /// to one pixel) at least `lado` device pixels wide, or the picture itself when none is: what
    /// a picture drawn at any size is smoothly scaled from, so that no size needs a copy of its own
    /// and none is scaled down by more than half.
    const QImage& mMitadesHasta(double lado) const;
    /// How many halvings the picture holds now, itself included.
    std::size_t mMitades() const { return (aActiva ? aMitadesRecortada : aMitadesOriginal).size(); }

private:
    struct tCopia {
        QImage aImagen;
        std::uint64_t aUltimoUso = 0;
    };
    static std::uint64_t Clave(QSize tamano, bool activa) {
        return (std::uint64_t(std::uint32_t(tamano.width())) << 33) |
               (std::uint64_t(std::uint32_t(tamano.height())) << 1) | std::uint64_t(activa);
    }

    static std::vector<QImage> Mitades(const QImage& imagen);

    QImage aOriginal;
    QImage aRecortada;
    // Made at need, for each transparency: the picture and its halvings.
    mutable std::vector<QImage> aMitadesOriginal;
    mutable std::vector<QImage> aMitadesRecortada;
    std::uint32_t aColor = 0;
    bool aActiva = false;
    // The copies are a cache: drawing a picture, which leaves it as it was, fills them.
    mutable std::unordered_map<std::uint64_t, tCopia> aCopias;
    mutable std::int64_t aPixelesEnCopias = 0;
    mutable std::uint64_t aUsos = 0;
};

/// An elliptic clip region.
class cRegionQt : public iRegion {
public:
    /// The ellipse inscribed in `caja`, in the surface's own (logical) pixels.
    explicit cRegionQt(const QRectF& caja);
    /// Its outline.
    const QPainterPath& mCamino() const { return aCamino; }
    /// Whether every pixel of `rectangulo` (device pixels, `proporcion` of them to a logical one)
    /// lies well inside the ellipse, more than a pixel in from its edge, so that clipping by it
    /// could change none of them.
    bool mContieneHolgado(const QRect& rectangulo, double proporcion) const;

private:
    QRectF aCaja;
    QPainterPath aCamino;
};

/// The surface: an RGB image of the client area, at the screen's density.
class cSuperficieQt : public iSuperficie {
public:
    /// A client area of `ancho` × `alto` logical pixels, each `proporcion` device pixels wide and
    /// high (Qt's device pixel ratio of the screen, 1 on an ordinary one): every coordinate the view
    /// gives is logical, and the image holds the pixels at full density.
    cSuperficieQt(int ancho, int alto, double proporcion = 1);
    ~cSuperficieQt() override;
    cSuperficieQt(const cSuperficieQt&) = delete;
    cSuperficieQt& operator=(const cSuperficieQt&) = delete;

    /// Device pixels to a logical pixel.
    double mProporcion() const { return aProporcion; }
    /// Moves the surface to another density (the window went to a screen of another device pixel
    /// ratio): what was drawn is kept, smoothly rescaled, until the next frame draws it sharp again.
    void mFijarProporcion(double proporcion);

    /// Client width in logical pixels.
    int mAncho() const override { return aAncho; }
    /// Client height in logical pixels.
    int mAlto() const override { return aAlto; }
    /// An elliptic region inscribed in the rectangle, in logical pixels.
    std::unique_ptr<iRegion> mCrearRegionEliptica(int izquierda, int arriba, int derecha, int abajo) override;
    /// Later drawing shows only inside `region`; setting again the clip already in force costs nothing.
    void mFijarRegionDeRecorte(const iRegion& region) override;
    /// Fills the ellipse inscribed in the rectangle, without outline, inside the clip in force.
    void mRellenarElipse(int izquierda, int arriba, int derecha, int abajo, std::uint32_t color) override;
    /// Loads a BMP file as a `cImagenQt`; throws EJuego when it is missing or unreadable.
    std::unique_ptr<iImagen> mCargarImagen(const std::string& ruta) override;
    /// Draws a `cImagenQt` smoothly scaled to fill the rectangle (logical pixels), inside the clip.
    void mDibujarImagen(const iImagen& imagen, int izquierda, int arriba, int derecha, int abajo) override;
    /// Closes the frame's painter; the next drawing opens another.
    void mTerminarCuadro() override;
    /// Draws a `cImagenQt` from the nearest of its halvings, smoothly scaled into the square.
    void mDibujarImagenCentrada(const iImagen& imagen, double x, double y, double lado) override;
    /// An antialiased stroke with round ends.
    void mDibujarTrazo(tPuntoPlano desde, tPuntoPlano hasta, double ancho, std::uint32_t color) override;
    /// Antialiased strokes with round ends, laid down in one go.
    void mDibujarTrazos(std::span<const tTrazo> trazos, double ancho, std::uint32_t color) override;
    /// An antialiased circle's outline.
    void mDibujarCirculo(tPuntoPlano centro, double radio, double ancho, std::uint32_t color) override;
    /// A filled polygon.
    void mRellenarPoligono(std::span<const tPuntoPlano> vertices, std::uint32_t color, bool suave = true) override;
    /// Text in the panel's sans-serif face.
    void mEscribir(const std::string& texto, tPuntoPlano donde, int alineacion, double pixeles,
                   std::uint32_t color) override;
    /// Square dots, not antialiased: a star is a whole pixel.
    void mDibujarPuntos(std::span<const tPuntoPlano> puntos, double lado, std::uint32_t color) override;

    /// The picture drawn so far, at device density (its device pixel ratio says which); an open
    /// frame is closed first, so the picture is whole.
    const QImage& mImagen() const;
    /// Fills the whole surface with `color` (the window's background between frames).
    void mLimpiar(QColor color);
    /// Writes `texto` (lines split at "\n") centred in the square of `lado` pixels at the top left,
    /// where the view's disc lies, in `color`, `pixeles` high, over what is drawn; no clipping.
    void mEscribirEnElDisco(const QString& texto, int lado, QColor color, int pixeles, bool negrita);

    /// The device pixels a logical rectangle covers: each corner rounded to the nearest device pixel.
    QRect mEnDispositivo(int izquierda, int arriba, int derecha, int abajo) const;

private:
    /// The frame's painter, opened at need, with the clip in force laid down and switched on or
    /// off as `recortar` says.
    QPainter& mPintor(bool recortar);

    int aAncho;
    int aAlto;
    double aProporcion;
    // The painter paints on the image: declared after it, so it is closed before the image goes.
    QImage aLienzo;
    // The clip region in force, a copy: the view's own may go before the surface does.
    std::optional<cRegionQt> aRecorte;
    // The frame's painter works in device pixels; the clip it holds is `aRecorte` when
    // `aRecorteAplicado` says so.
    mutable std::optional<QPainter> aPintor;
    bool aRecorteAplicado = false;
    // Whether the clip in force is switched on: it is switched off for a picture well inside it,
    // which Qt then blends straight, as it cannot with a clip of any shape but a rectangle.
    bool aRecorteEncendido = true;
    // The text's face, made once: making a font costs more than writing a short line.
    std::optional<QFont> aFuente;
};

/// Width of the window's client area, where the view draws, in logical pixels: a frame the
/// simulator writes as a picture has the window's size.
inline constexpr int kAnchoCliente = 401;
/// Height of the client area below the menu bar.
inline constexpr int kAltoCliente = 433;
