// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The frame drawn the slow, obvious way, as the reference the checks and the benchmark measure the
// game's surface against: a painter of its own for every drawing, the disc's clip path laid down
// again for every picture, and every picture scaled again each time it is drawn. It scales and
// blends with the very functions the game's surface uses, so the two must agree pixel for pixel.

#include "app/SuperficieQt.h"

#include <QPainter>

/// A surface of `ancho` × `alto` pixels (device pixel ratio 1) drawn picture by picture.
class cSuperficiePorImagen : public iSuperficie {
public:
    cSuperficiePorImagen(int ancho, int alto) : aLienzo(ancho, alto, QImage::Format_RGB32) { aLienzo.fill(Qt::white); }

    int mAncho() const override { return aLienzo.width(); }
    int mAlto() const override { return aLienzo.height(); }
    std::unique_ptr<iRegion> mCrearRegionEliptica(int izquierda, int arriba, int derecha, int abajo) override {
        return std::make_unique<cRegionQt>(QRectF(izquierda, arriba, derecha - izquierda, abajo - arriba));
    }
    void mFijarRegionDeRecorte(const iRegion& region) override {
        aRecorte = static_cast<const cRegionQt&>(region).mCamino();
        aHayRecorte = true;
    }
    void mRellenarElipse(int izquierda, int arriba, int derecha, int abajo, std::uint32_t color) override {
        QPainter pintor(&aLienzo);
        if (aHayRecorte) pintor.setClipPath(aRecorte);
        QPainterPath elipse;
        elipse.addEllipse(QRectF(izquierda, arriba, derecha - izquierda, abajo - arriba));
        pintor.fillPath(elipse, QColor(QRgb(color)));
    }
    std::unique_ptr<iImagen> mCargarImagen(const std::string& ruta) override {
        QImage imagen;
        if (!imagen.load(QString::fromStdString(ruta), "BMP")) throw EJuego("No se pudo cargar " + ruta);
        return std::make_unique<cImagenQt>(std::move(imagen));
    }
    void mDibujarImagen(const iImagen& imagen, int izquierda, int arriba, int derecha, int abajo) override {
        if (derecha <= izquierda || abajo <= arriba) return;
        const auto& dibujo = static_cast<const cImagenQt&>(imagen);
        const QRect destino(izquierda, arriba, derecha - izquierda, abajo - arriba);
        QPainter pintor(&aLienzo);
        if (aHayRecorte) pintor.setClipPath(aRecorte);
        if (destino.width() > cImagenQt::kLadoMaximoGuardado || destino.height() > cImagenQt::kLadoMaximoGuardado) {
            pintor.setRenderHint(QPainter::SmoothPixmapTransform);
            pintor.drawImage(destino, dibujo.mFuente());
        } else {
            pintor.drawImage(destino.topLeft(), dibujo.mEscalada(destino.size()));
        }
    }

    /// The picture drawn so far.
    const QImage& mImagen() const { return aLienzo; }
    /// Fills the whole surface with `color`.
    void mLimpiar(QColor color) { aLienzo.fill(color); }

private:
    QImage aLienzo;
    QPainterPath aRecorte;
    bool aHayRecorte = false;
};
