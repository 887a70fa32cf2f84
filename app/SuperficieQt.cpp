#include "app/SuperficieQt.h"

#include <QPainter>

cImagenQt::cImagenQt(QImage imagen) : aOriginal(imagen.convertToFormat(QImage::Format_RGB32)) {}

void cImagenQt::mFijarTransparencia(std::uint32_t color, bool, bool activa) {
    aActiva = activa;
    if (!activa || (!aRecortada.isNull() && aColor == color)) return;
    aColor = color;
    // Cut the colour out once; drawing then needs nothing but plain alpha blending.
    aRecortada = aOriginal.convertToFormat(QImage::Format_ARGB32);
    const QRgb clave = QRgb(0xFF000000u | color);
    for (int fila = 0; fila < aRecortada.height(); ++fila) {
        auto* pixel = reinterpret_cast<QRgb*>(aRecortada.scanLine(fila));
        for (int columna = 0; columna < aRecortada.width(); ++columna)
            if (pixel[columna] == clave) pixel[columna] = 0;
    }
}

cSuperficieQt::cSuperficieQt(int ancho, int alto) : aLienzo(ancho, alto, QImage::Format_RGB32) {
    aLienzo.fill(Qt::white);
}

void cSuperficieQt::mLimpiar(QColor color) { aLienzo.fill(color); }

void cSuperficieQt::mEscribirEnElDisco(const QString& texto, int lado, QColor color, int pixeles, bool negrita) {
    QPainter pintor(&aLienzo);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    QFont fuente;
    fuente.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    fuente.setPixelSize(pixeles);
    fuente.setBold(negrita);
    pintor.setFont(fuente);
    pintor.setPen(color);
    pintor.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, texto);
}

std::unique_ptr<iRegion> cSuperficieQt::mCrearRegionEliptica(int izquierda, int arriba, int derecha, int abajo) {
    QPainterPath camino;
    camino.addEllipse(QRectF(izquierda, arriba, derecha - izquierda, abajo - arriba));
    return std::make_unique<cRegionQt>(camino);
}

void cSuperficieQt::mFijarRegionDeRecorte(const iRegion& region) {
    aRecorte = static_cast<const cRegionQt&>(region).mCamino();
    aHayRecorte = true;
}

void cSuperficieQt::mRellenarElipse(int izquierda, int arriba, int derecha, int abajo, std::uint32_t color) {
    QPainter pintor(&aLienzo);
    if (aHayRecorte) pintor.setClipPath(aRecorte);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(QRgb(color)));
    pintor.drawEllipse(QRectF(izquierda, arriba, derecha - izquierda, abajo - arriba));
}

std::unique_ptr<iImagen> cSuperficieQt::mCargarImagen(const std::string& ruta) {
    QImage imagen;
    if (!imagen.load(QString::fromStdString(ruta), "BMP"))
        throw EJuego("No se pudo cargar la imagen \"" + ruta + "\"");
    return std::make_unique<cImagenQt>(std::move(imagen));
}

void cSuperficieQt::mDibujarImagen(const iImagen& imagen, int izquierda, int arriba, int derecha, int abajo) {
    if (derecha <= izquierda || abajo <= arriba) return;
    QPainter pintor(&aLienzo);
    if (aHayRecorte) pintor.setClipPath(aRecorte);
    pintor.drawImage(QRect(izquierda, arriba, derecha - izquierda, abajo - arriba),
                     static_cast<const cImagenQt&>(imagen).mParaDibujar());
}
