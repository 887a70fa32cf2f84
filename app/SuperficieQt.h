#pragma once
// The view's drawing surface on Qt: an image the main window shows, painted with
// QPainter, clipped by an elliptic path, with bitmaps whose black can be transparent.

#include "view/Vista.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QPainterPath>

/// A bitmap with an optional transparent colour.
class cImagenQt : public iImagen {
public:
    explicit cImagenQt(QImage imagen);
    void mFijarTransparencia(std::uint32_t color, bool fijo, bool activa) override;
    bool mTransparente() const override { return aActiva; }
    /// What gets drawn: the bitmap, with the transparent colour cut out while transparency is on.
    const QImage& mParaDibujar() const { return aActiva ? aRecortada : aOriginal; }

private:
    QImage aOriginal;
    QImage aRecortada;
    std::uint32_t aColor = 0;
    bool aActiva = false;
};

/// An elliptic clip region.
class cRegionQt : public iRegion {
public:
    explicit cRegionQt(QPainterPath camino) : aCamino(std::move(camino)) {}
    const QPainterPath& mCamino() const { return aCamino; }

private:
    QPainterPath aCamino;
};

/// The surface: an RGB image of the client area's size.
class cSuperficieQt : public iSuperficie {
public:
    cSuperficieQt(int ancho, int alto);

    int mAncho() const override { return aLienzo.width(); }
    int mAlto() const override { return aLienzo.height(); }
    std::unique_ptr<iRegion> mCrearRegionEliptica(int izquierda, int arriba, int derecha, int abajo) override;
    void mFijarRegionDeRecorte(const iRegion& region) override;
    void mRellenarElipse(int izquierda, int arriba, int derecha, int abajo, std::uint32_t color) override;
    std::unique_ptr<iImagen> mCargarImagen(const std::string& ruta) override;
    void mDibujarImagen(const iImagen& imagen, int izquierda, int arriba, int derecha, int abajo) override;

    /// The picture drawn so far.
    const QImage& mImagen() const { return aLienzo; }
    /// Fills the whole surface with `color` (the window's background between frames).
    void mLimpiar(QColor color);
    /// Writes `texto` (lines split at "\n") centred in the square of `lado` pixels at the top left,
    /// where the view's disc lies, in `color`, `pixeles` high, over what is drawn; no clipping.
    void mEscribirEnElDisco(const QString& texto, int lado, QColor color, int pixeles, bool negrita);

private:
    QImage aLienzo;
    QPainterPath aRecorte;
    bool aHayRecorte = false;
};
