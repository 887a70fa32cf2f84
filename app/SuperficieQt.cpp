// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SuperficieQt.h"

#include <QPen>
#include <QPolygonF>
#include "model/Archivos.h"

#include <QTransform>

#include <cmath>

cImagenQt::cImagenQt(QImage imagen) : aOriginal(imagen.convertToFormat(QImage::Format_RGB32)) {}

void cImagenQt::mFijarTransparencia(std::uint32_t color, bool, bool activa) {
    aActiva = activa;
    if (!activa || (!aRecortada.isNull() && aColor == color)) return;
    if (!aRecortada.isNull()) {
        // Another colour: the copies cut with the old one are wrong now.
        aCopias.clear();
        aPixelesEnCopias = 0;
        aMitadesRecortada.clear();
    }
    aColor = color;
    // Cut the colour out once, as alpha 0 with premultiplied colour: scaling then blends the
    // picture's edge toward nothing, and drawing needs nothing but plain alpha blending.
    aRecortada = aOriginal.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb clave = QRgb(0xFF000000u | color);
    for (int fila = 0; fila < aRecortada.height(); ++fila) {
        auto* pixel = reinterpret_cast<QRgb*>(aRecortada.scanLine(fila));
        for (int columna = 0; columna < aRecortada.width(); ++columna)
            if (pixel[columna] == clave) pixel[columna] = 0;
    }
}

std::vector<QImage> cImagenQt::Mitades(const QImage& imagen) {
    std::vector<QImage> mitades{imagen};
    // Each from the one before: smooth scaling by one half averages every two by two pixels.
    while (mitades.back().width() > 1 || mitades.back().height() > 1) {
        const QImage& ultima = mitades.back();
        const QSize mitad(std::max(1, ultima.width() / 2), std::max(1, ultima.height() / 2));
        mitades.push_back(ultima.scaled(mitad, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return mitades;
}

const QImage& cImagenQt::mMitadesHasta(double lado) const {
    std::vector<QImage>& mitades = aActiva ? aMitadesRecortada : aMitadesOriginal;
    if (mitades.empty()) mitades = Mitades(mFuente());
    for (std::size_t n = mitades.size(); n-- > 1;)
        if (mitades[n].width() >= lado && mitades[n].height() >= lado) return mitades[n];
    return mitades.front();
}

QImage cImagenQt::mEscalada(QSize tamano) const {
    return mFuente().scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const QImage* cImagenQt::mEscaladaGuardada(QSize tamano) const {
    if (tamano.width() > kLadoMaximoGuardado || tamano.height() > kLadoMaximoGuardado) return nullptr;
    const std::uint64_t clave = Clave(tamano, aActiva);
    ++aUsos;
    if (const auto it = aCopias.find(clave); it != aCopias.end()) {
        it->second.aUltimoUso = aUsos;
        return &it->second.aImagen;
    }
    const std::int64_t pixeles = std::int64_t(tamano.width()) * tamano.height();
    // Make room by dropping the sizes drawn least recently. A scan of the kept copies, but only when
    // a new size does not fit, which a steady game reaches rarely.
    while (!aCopias.empty() && aPixelesEnCopias + pixeles > kPixelesGuardados) {
        auto viejo = aCopias.begin();
        for (auto it = aCopias.begin(); it != aCopias.end(); ++it)
            if (it->second.aUltimoUso < viejo->second.aUltimoUso) viejo = it;
        aPixelesEnCopias -= std::int64_t(viejo->second.aImagen.width()) * viejo->second.aImagen.height();
        aCopias.erase(viejo);
    }
    tCopia& copia = aCopias[clave];
    copia.aImagen = mEscalada(tamano);
    copia.aUltimoUso = aUsos;
    aPixelesEnCopias += pixeles;
    return &copia.aImagen;
}

cSuperficieQt::cSuperficieQt(int ancho, int alto, double proporcion)
    : aAncho(ancho),
      aAlto(alto),
      aProporcion(proporcion > 0 ? proporcion : 1),
      aLienzo(int(std::lround(ancho * aProporcion)), int(std::lround(alto * aProporcion)), QImage::Format_RGB32) {
    aLienzo.setDevicePixelRatio(aProporcion);
    aLienzo.fill(Qt::white);
}

void cSuperficieQt::mFijarProporcion(double proporcion) {
    if (proporcion <= 0 || proporcion == aProporcion) return;
    mTerminarCuadro();
    aProporcion = proporcion;
    const QSize tamano(int(std::lround(aAncho * aProporcion)), int(std::lround(aAlto * aProporcion)));
    aLienzo =
        aLienzo.scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    aLienzo.setDevicePixelRatio(aProporcion);
}

cSuperficieQt::~cSuperficieQt() { mTerminarCuadro(); }

QPainter& cSuperficieQt::mPintor(bool recortar) {
    if (!aPintor) {
        aPintor.emplace(&aLienzo);
        // Qt scales a painter on an image of ratio above 1 to logical pixels; undo it so that the
        // frame is drawn straight in device pixels, each picture blitted at its own density.
        if (aProporcion != 1) aPintor->setWorldTransform(QTransform::fromScale(1 / aProporcion, 1 / aProporcion));
        aRecorteAplicado = false;
    }
    if (!aRecorte) return *aPintor;
    if (!aRecorteAplicado) {
        // Laid down once per frame: rasterising the ellipse's outline is the costly part of a clip.
        const QPainterPath& camino = aRecorte->mCamino();
        aPintor->setClipPath(aProporcion == 1 ? camino : QTransform::fromScale(aProporcion, aProporcion).map(camino));
        aRecorteAplicado = true;
        aRecorteEncendido = true;
    }
    if (recortar != aRecorteEncendido) {
        aPintor->setClipping(recortar);
        aRecorteEncendido = recortar;
    }
    return *aPintor;
}

void cSuperficieQt::mTerminarCuadro() {
    aPintor.reset();
    aRecorteAplicado = false;
    aRecorteEncendido = true;
}

const QImage& cSuperficieQt::mImagen() const {
    // Closing the painter changes no pixel; it only lets the picture be read or copied whole.
    aPintor.reset();
    return aLienzo;
}

void cSuperficieQt::mLimpiar(QColor color) {
    mTerminarCuadro();
    aLienzo.fill(color);
}

void cSuperficieQt::mEscribirEnElDisco(const QString& texto, int lado, QColor color, int pixeles, bool negrita) {
    mTerminarCuadro();
    // A painter of its own, in logical pixels: Qt lays the text out at the image's density.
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

cRegionQt::cRegionQt(const QRectF& caja) : aCaja(caja) { aCamino.addEllipse(caja); }

bool cRegionQt::mContieneHolgado(const QRect& rectangulo, double proporcion) const {
    // The ellipse is convex: the rectangle is inside when the centres of its corner pixels are.
    // A pixel and a half of margin keeps clear of the few hundredths of a pixel by which the
    // flattened outline Qt clips with strays from the true ellipse.
    constexpr double kMargen = 1.5;
    const double a = aCaja.width() * proporcion / 2 - kMargen, b = aCaja.height() * proporcion / 2 - kMargen;
    if (a <= 0 || b <= 0) return false;
    const double cx = aCaja.center().x() * proporcion, cy = aCaja.center().y() * proporcion;
    const auto dentro = [&](double x, double y) {
        const double u = (x - cx) / a, v = (y - cy) / b;
        return u * u + v * v <= 1;
    };
    const double izquierda = rectangulo.left() + 0.5, derecha = rectangulo.right() + 0.5;
    const double arriba = rectangulo.top() + 0.5, abajo = rectangulo.bottom() + 0.5;
    return dentro(izquierda, arriba) && dentro(derecha, arriba) && dentro(izquierda, abajo) && dentro(derecha, abajo);
}

std::unique_ptr<iRegion> cSuperficieQt::mCrearRegionEliptica(int izquierda, int arriba, int derecha, int abajo) {
    return std::make_unique<cRegionQt>(QRectF(izquierda, arriba, derecha - izquierda, abajo - arriba));
}

void cSuperficieQt::mFijarRegionDeRecorte(const iRegion& region) {
    const auto& nueva = static_cast<const cRegionQt&>(region);
    // The view sets the same disc before every picture: only a different one is laid down again.
    if (aRecorte && nueva.mCamino() == aRecorte->mCamino()) return;
    aRecorte = nueva;
    aRecorteAplicado = false;
}

void cSuperficieQt::mRellenarElipse(int izquierda, int arriba, int derecha, int abajo, std::uint32_t color) {
    QPainter& pintor = mPintor(true);
    // Filled as a path, the very outline an elliptic clip is made of: the disc then covers every
    // pixel that clip lets a picture reach, so no rim pixel of one frame's pictures outlives it.
    QPainterPath elipse;
    elipse.addEllipse(QRectF(izquierda, arriba, derecha - izquierda, abajo - arriba));
    pintor.fillPath(aProporcion == 1 ? elipse : QTransform::fromScale(aProporcion, aProporcion).map(elipse),
                    QColor(QRgb(color)));
}

std::unique_ptr<iImagen> cSuperficieQt::mCargarImagen(const std::string& ruta) {
    // Only a common file: Qt would wait for ever on a FIFO put among the pictures.
    std::string datos;
    QImage imagen;
    if (!LeerDatos(ruta, datos) ||
        !imagen.loadFromData(reinterpret_cast<const uchar*>(datos.data()), qsizetype(datos.size()), "BMP"))
        throw EJuego("No se pudo cargar la imagen \"" + ruta + "\"");
    return std::make_unique<cImagenQt>(std::move(imagen));
}

QRect cSuperficieQt::mEnDispositivo(int izquierda, int arriba, int derecha, int abajo) const {
    const auto enDispositivo = [&](int logico) { return int(std::lround(logico * aProporcion)); };
    const int x = enDispositivo(izquierda), y = enDispositivo(arriba);
    return QRect(x, y, enDispositivo(derecha) - x, enDispositivo(abajo) - y);
}

void cSuperficieQt::mDibujarImagen(const iImagen& imagen, int izquierda, int arriba, int derecha, int abajo) {
    if (derecha <= izquierda || abajo <= arriba) return;
    const QRect destino = mEnDispositivo(izquierda, arriba, derecha, abajo);
    if (destino.isEmpty()) return;
    const auto& dibujo = static_cast<const cImagenQt&>(imagen);
    // A picture well inside the disc is drawn unclipped: the same pixels, blended much faster.
    QPainter& pintor = mPintor(!aRecorte || !aRecorte->mContieneHolgado(destino, aProporcion));
    if (const QImage* escalada = dibujo.mEscaladaGuardada(destino.size())) {
        pintor.drawImage(destino.topLeft(), *escalada);
    } else {
        // Too large to keep: scaled as it is drawn, only the part that shows.
        pintor.setRenderHint(QPainter::SmoothPixmapTransform);
        pintor.drawImage(destino, dibujo.mFuente());
        pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
}

void cSuperficieQt::mDibujarImagenCentrada(const iImagen& imagen, double x, double y, double lado) {
    if (!(lado > 0)) return;
    const double p = aProporcion, mitad = lado / 2;
    const QRectF destino((x - mitad) * p, (y - mitad) * p, lado * p, lado * p);
    const QRect cubierto = destino.toAlignedRect();
    const auto& dibujo = static_cast<const cImagenQt&>(imagen);
    QPainter& pintor = mPintor(!aRecorte || !aRecorte->mContieneHolgado(cubierto, p));
    const QImage& fuente = dibujo.mMitadesHasta(lado * p);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(destino, fuente);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void cSuperficieQt::mDibujarTrazo(tPuntoPlano desde, tPuntoPlano hasta, double ancho, std::uint32_t color) {
    const double p = aProporcion;
    const QPointF a(desde.aX * p, desde.aY * p), b(hasta.aX * p, hasta.aY * p);
    const double margen = ancho * p / 2 + 1;
    const QRect cubierto = QRectF(a, b).normalized().adjusted(-margen, -margen, margen, margen).toAlignedRect();
    QPainter& pintor = mPintor(!aRecorte || !aRecorte->mContieneHolgado(cubierto, p));
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor::fromRgba(QRgb(color)), ancho * p, Qt::SolidLine, Qt::RoundCap));
    pintor.drawLine(a, b);
    pintor.setRenderHint(QPainter::Antialiasing, false);
}

void cSuperficieQt::mDibujarTrazos(std::span<const tTrazo> trazos, double ancho, std::uint32_t color) {
    if (trazos.empty()) return;
    const double p = aProporcion;
    std::vector<QLineF> lineas;
    lineas.reserve(trazos.size());
    for (const tTrazo& trazo : trazos)
        lineas.emplace_back(trazo.aDesde.aX * p, trazo.aDesde.aY * p, trazo.aHasta.aX * p, trazo.aHasta.aY * p);
    QPainter& pintor = mPintor(true);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Square ends: short strokes laid down by the hundred, where a round end costs more than the stroke.
    pintor.setPen(QPen(QColor::fromRgba(QRgb(color)), ancho * p, Qt::SolidLine, Qt::SquareCap));
    pintor.drawLines(lineas.data(), int(lineas.size()));
    pintor.setRenderHint(QPainter::Antialiasing, false);
}

void cSuperficieQt::mDibujarPuntos(std::span<const tPuntoPlano> puntos, double lado, std::uint32_t color) {
    if (puntos.empty()) return;
    const double p = aProporcion, mitad = lado * p / 2;
    QPainter& pintor = mPintor(true);
    // A dot of a whole pixel or two is a filled square at the pixel the point falls in, all of
    // them laid down in one call.
    const int lados = std::max(1, int(std::lround(lado * p)));
    std::vector<QRect> cuadrados;
    cuadrados.reserve(puntos.size());
    for (const tPuntoPlano& punto : puntos)
        cuadrados.emplace_back(int(std::floor(punto.aX * p - mitad + 0.5)), int(std::floor(punto.aY * p - mitad + 0.5)),
                               lados, lados);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor::fromRgba(QRgb(color)));
    pintor.drawRects(cuadrados.data(), int(cuadrados.size()));
    pintor.setBrush(Qt::NoBrush);
}

void cSuperficieQt::mDibujarCirculo(tPuntoPlano centro, double radio, double ancho, std::uint32_t color) {
    const double p = aProporcion;
    QPainter& pintor = mPintor(true);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor::fromRgba(QRgb(color)), ancho * p));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawEllipse(QPointF(centro.aX * p, centro.aY * p), radio * p, radio * p);
    pintor.setRenderHint(QPainter::Antialiasing, false);
}

void cSuperficieQt::mRellenarPoligono(std::span<const tPuntoPlano> vertices, std::uint32_t color, bool suave) {
    if (vertices.size() < 3) return;
    const double p = aProporcion;
    QPolygonF poligono;
    for (const tPuntoPlano& vertice : vertices) poligono << QPointF(vertice.aX * p, vertice.aY * p);
    QPainter& pintor = mPintor(true);
    // Smooth edges are costly on a large polygon: a glow or a background does without.
    pintor.setRenderHint(QPainter::Antialiasing, suave);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor::fromRgba(QRgb(color)));
    pintor.drawPolygon(poligono);
    pintor.setBrush(Qt::NoBrush);
    pintor.setRenderHint(QPainter::Antialiasing, false);
}

void cSuperficieQt::mEscribir(const std::string& texto, tPuntoPlano donde, int alineacion, double pixeles,
                              std::uint32_t color) {
    const double p = aProporcion;
    QPainter& pintor = mPintor(true);
    if (!aFuente) {
        aFuente.emplace();
        aFuente->setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    }
    const int tamano = std::max(1, int(std::lround(pixeles * p)));
    if (aFuente->pixelSize() != tamano) aFuente->setPixelSize(tamano);
    pintor.setFont(*aFuente);
    pintor.setPen(QColor::fromRgba(QRgb(color)));
    const QString linea = QString::fromUtf8(texto.data(), qsizetype(texto.size()));
    // A box wide enough for any line the view writes, placed by the alignment asked for.
    const double ancho = 2000 * p, alto = pixeles * 2 * p;
    const double izquierda = alineacion < 0    ? donde.aX * p
                             : alineacion == 0 ? donde.aX * p - ancho / 2
                                               : donde.aX * p - ancho;
    const Qt::Alignment horizontal = alineacion < 0    ? Qt::AlignLeft
                                     : alineacion == 0 ? Qt::AlignHCenter
                                                       : Qt::AlignRight;
    pintor.drawText(QRectF(izquierda, donde.aY * p - alto / 2, ancho, alto), int(horizontal | Qt::AlignVCenter), linea);
}
