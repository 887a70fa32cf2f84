// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The view drawn for real on the Qt surface: disc, pictures where the arithmetic puts them,
// clipping at the disc's edge, transparency seen in the pixels, the game-over picture, and
// shots bold enough to see when drawn small.

#include "app/SuperficiePorImagen.h"
#include "app/SuperficieQt.h"
#include "model/Meteorito.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

const QRgb kNegro = qRgb(0, 0, 0);
/// What the window shows around the disc: no frame ever paints it.
const QRgb kFondo = qRgb(0x20, 0x40, 0x80);

QString Bitmap(const char* nombre) { return QString::fromStdString(CarpetaDelPrograma() + "/bitmaps/") + nombre; }

/// A space with the player's ship at the origin looking along x, and nothing else.
std::unique_ptr<cEspacio> EspacioVacio() {
    return std::make_unique<cEspacio>(std::make_unique<cNavePropia>(nullptr, nullptr), nullptr, 50);
}

cObjetoVolador* Agregar(cEspacio& espacio, std::unique_ptr<cObjetoVolador> objeto) {
    cObjetoVolador* puntero = objeto.get();
    espacio.mAgregarObjeto(std::move(objeto));
    return puntero;
}

std::unique_ptr<cObjetoVolador> Meteoro(long double x, long double y, long double z, long double dimension) {
    const cVector posicion(x, y, z);
    return std::make_unique<cMeteorito>(&posicion, nullptr, dimension, 5, 20);
}

/// The smallest rectangle holding every pixel of `imagen` inside `zona` that is neither black nor
/// the window's own colour around the disc; null when none.
QRect CajaPintada(const QImage& imagen, const QRect& zona) {
    QRect caja;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (const QRgb p = imagen.pixel(x, y); (p & 0xFFFFFF) != 0 && p != kFondo) caja |= QRect(x, y, 1, 1);
    return caja;
}

/// Where a drawn object lands: the rectangle the view computes for it with its current camera.
QRect RectanguloDe(const cVista& vista, const cObjetoVolador& objeto, int lado) {
    const cCamara& camara = *vista.mCamara(vista.mCamaraActual());
    cVista::tRectangulo r{};
    if (!cVista::mRectanguloDe(camara.mProyectar(objeto), objeto.mDimension(), camara.mSemiAncho(), lado, r)) return {};
    return QRect(QPoint(int(r.aIzquierda), int(r.aArriba)), QPoint(int(r.aDerecha) - 1, int(r.aAbajo) - 1));
}

/// Distance from the disc's centre, in pixels, of pixel (x, y)'s centre.
double DesdeElCentro(int x, int y, int lado) { return std::hypot(x + 0.5 - lado / 2.0, y + 0.5 - lado / 2.0); }

/// A pixel that reads as part of the shot against the black disc. The pictures fade their edges
/// and halos toward black, and the faintest of those (a quarter of full brightness and below) is
/// lost on a real screen at this size; only a channel above 64 counts as something seen.
bool Iluminado(QRgb p) { return qRed(p) > 64 || qGreen(p) > 64 || qBlue(p) > 64; }

/// How a shot drawn in `zona` reads along its length (the pictures point up, so rows run across
/// it): how many rows hold something lit, and the fewest lit pixels any of those rows holds.
struct tGrosor {
    int filas = 0;
    int minimo = 0;
};

tGrosor GrosorIluminado(const QImage& imagen, const QRect& zona) {
    tGrosor grosor;
    for (int fila = zona.top(); fila <= zona.bottom(); ++fila) {
        int iluminados = 0;
        for (int columna = zona.left(); columna <= zona.right(); ++columna)
            iluminados += Iluminado(imagen.pixel(columna, fila));
        if (iluminados == 0) continue;
        grosor.minimo = grosor.filas == 0 ? iluminados : std::min(grosor.minimo, iluminados);
        ++grosor.filas;
    }
    return grosor;
}

/// A fixed crowd in the front camera's cone: every kind, sizes from a pixel or two to larger than
/// the disc, overlapping, many across the disc's edge, one of them locked.
std::unique_ptr<cEspacio> EscenaFija() {
    auto espacio = EspacioVacio();
    cObjetoVolador* lockeado = nullptr;
    for (int k = 0; k < 400; ++k) {
        const long double x = 12 + 3000.0L * ((k * 37) % 400) / 400;
        const long double lateral = x * 0.75L * (((k * 7919) % 1000) / 500.0L - 1);
        const long double altura = x * 0.75L * (((k * 104729) % 1000) / 500.0L - 1);
        const cVector p(x, lateral, altura), v(-0.01L, 0, 0);
        std::unique_ptr<cObjetoVolador> objeto;
        switch (k % 9) {
            case 0: objeto = std::make_unique<cNavePesada>(&p, &v); break;
            case 1: objeto = std::make_unique<cNaveLiviana>(&p, &v); break;
            case 2: objeto = std::make_unique<cNaveEspia>(&p, &v); break;
            case 3: objeto = std::make_unique<cNaveSuicida>(&p, &v); break;
            case 4: objeto = std::make_unique<cMeteorito>(&p, &v, 3 + k % 17, 5, 20); break;
            case 5: objeto = std::make_unique<cNavePropia>(&p, &v); break;
            case 6: objeto = std::make_unique<cLaser>(&p, &v); break;
            case 7: objeto = std::make_unique<cMisil>(&p, &v); break;
            default: objeto = std::make_unique<cMisilDirigido>(nullptr, &p); break;
        }
        cObjetoVolador* puntero = Agregar(*espacio, std::move(objeto));
        if (k == 40) lockeado = puntero;
    }
    espacio->mNavePropia()->mFijarLockeado(lockeado);
    return espacio;
}

}  // namespace

class PruebaSuperficieQt : public QObject {
    Q_OBJECT

private slots:
    void discoYDibujoEnSuRectangulo_data() {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<QRect>("rectangulo");  // left, top, right and bottom as the view computes them
        // Straight ahead at escala 0.5: size 10 · 0.5 · side / 25.
        QTest::newRow("adelante400") << 400 << 400 << 2507.5 << 0.0 << 0.0 << QRect(QPoint(160, 160), QPoint(240, 240));
        QTest::newRow("adelante300x500") << 300 << 500 << 2507.5 << 0.0 << 0.0
                                         << QRect(QPoint(120, 120), QPoint(180, 180));
        // To the right (−j) and below (+k on the picture's vertical).
        QTest::newRow("derechaAbajo400") << 400 << 400 << 1000.0 << -100.0 << 50.0
                                         << QRect(QPoint(167, 152), QPoint(295, 280));
        QTest::newRow("izquierdaArriba500x300")
            << 500 << 300 << 800.0 << 60.0 << -40.0 << QRect(QPoint(82, 88), QPoint(183, 189));
    }

    void discoYDibujoEnSuRectangulo() {
        QFETCH(int, ancho);
        QFETCH(int, alto);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(QRect, rectangulo);
        const int lado = std::min(ancho, alto);
        // Corners as (left, top) and (right, bottom): what Qt covers is one pixel short of the latter.
        const QRect cubre(rectangulo.topLeft(), rectangulo.bottomRight() - QPoint(1, 1));

        cSuperficieQt superficie(ancho, alto);
        superficie.mLimpiar(QColor(kFondo));
        auto espacio = EspacioVacio();
        const cObjetoVolador* meteoro = Agregar(*espacio, Meteoro(x, y, z, 10));
        cVista vista(superficie, espacio->mNavePropia(), true);
        QCOMPARE(RectanguloDe(vista, *meteoro, lado), cubre);
        vista.mDibujar(*espacio);
        const QImage& imagen = superficie.mImagen();

        // The disc is black up to its edge and nothing beyond it is touched.
        for (int fila = 0; fila < alto; fila += 2)
            for (int columna = 0; columna < ancho; columna += 2) {
                const double r = DesdeElCentro(columna, fila, lado);
                const QRgb pixel = imagen.pixel(columna, fila);
                if (r > lado / 2.0 + 1.5 || columna >= lado || fila >= lado)
                    QCOMPARE(pixel, kFondo);
                else if (r < lado / 2.0 - 1.5 && !cubre.adjusted(-1, -1, 1, 1).contains(columna, fila))
                    QCOMPARE(pixel, kNegro);
            }

        // The meteor's shape fills its rectangle as it fills its bitmap.
        QImage bitmap(Bitmap("meteorito.bmp"));
        QVERIFY(!bitmap.isNull());
        const QRect forma = CajaPintada(bitmap, bitmap.rect());
        const double escala = double(cubre.width()) / bitmap.width();
        const QRect esperada(QPoint(cubre.left() + int(forma.left() * escala), cubre.top() + int(forma.top() * escala)),
                             QPoint(cubre.left() + int((forma.right() + 1) * escala) - 1,
                                    cubre.top() + int((forma.bottom() + 1) * escala) - 1));
        const QRect dibujada = CajaPintada(imagen, QRect(0, 0, lado, lado));
        QVERIFY2(std::abs(dibujada.left() - esperada.left()) <= 1 && std::abs(dibujada.top() - esperada.top()) <= 1 &&
                     std::abs(dibujada.right() - esperada.right()) <= 1 &&
                     std::abs(dibujada.bottom() - esperada.bottom()) <= 1,
                 qPrintable(QString("drawn %1,%2 %3x%4, expected %5,%6 %7x%8")
                                .arg(dibujada.x())
                                .arg(dibujada.y())
                                .arg(dibujada.width())
                                .arg(dibujada.height())
                                .arg(esperada.x())
                                .arg(esperada.y())
                                .arg(esperada.width())
                                .arg(esperada.height())));
        // Just outside its rectangle the disc stays black.
        for (int n = cubre.left() - 2; n <= cubre.right() + 2; ++n) {
            QCOMPARE(imagen.pixel(n, cubre.top() - 1), kNegro);
            QCOMPARE(imagen.pixel(n, cubre.bottom() + 1), kNegro);
        }
        for (int n = cubre.top() - 2; n <= cubre.bottom() + 2; ++n) {
            QCOMPARE(imagen.pixel(cubre.left() - 1, n), kNegro);
            QCOMPARE(imagen.pixel(cubre.right() + 1, n), kNegro);
        }
    }

    void recorteEnElBordeDelDisco_data() {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::addColumn<bool>("calidad");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        // At depth 300, an offset of 300 · tan(π/2 − 1) = 192.6 lands on the edge: x / semiancho = 1.
        // 136.2 each way lands there too, on the diagonal up and to the right.
        QTest::newRow("arribaDerechaOpaca") << 400 << 400 << false << -136.2 << -136.2;
        QTest::newRow("arribaDerechaTransparente") << 400 << 400 << true << -136.2 << -136.2;
        QTest::newRow("derechaTransparente") << 500 << 400 << true << -192.6 << 0.0;
        QTest::newRow("abajoOpaca") << 400 << 500 << false << 0.0 << 192.6;
    }

    void recorteEnElBordeDelDisco() {
        QFETCH(int, ancho);
        QFETCH(int, alto);
        QFETCH(bool, calidad);
        QFETCH(double, y);
        QFETCH(double, z);
        const int lado = std::min(ancho, alto);
        cSuperficieQt superficie(ancho, alto);
        superficie.mLimpiar(QColor(kFondo));
        auto espacio = EspacioVacio();
        const cObjetoVolador* meteoro = Agregar(*espacio, Meteoro(300, y, z, 5));
        cVista vista(superficie, espacio->mNavePropia(), calidad);
        vista.mDibujar(*espacio);
        const QImage& imagen = superficie.mImagen();
        const QRect cubre = RectanguloDe(vista, *meteoro, lado);
        QVERIFY(cubre.width() > 40);

        int fuera = 0, dentroConDibujo = 0;
        for (int fila = cubre.top(); fila <= cubre.bottom(); ++fila)
            for (int columna = cubre.left(); columna <= cubre.right(); ++columna) {
                if (!imagen.rect().contains(columna, fila)) continue;
                const double r = DesdeElCentro(columna, fila, lado);
                if (r > lado / 2.0 + 1.5) {
                    ++fuera;
                    QCOMPARE(imagen.pixel(columna, fila), kFondo);
                } else if (r < lado / 2.0 - 1.5 && imagen.pixel(columna, fila) != kNegro) {
                    ++dentroConDibujo;
                }
            }
        // The rectangle straddles the edge: a good part of it lies outside, and inside the picture shows.
        QVERIFY2(fuera > cubre.width() * cubre.height() / 10, qPrintable(QString::number(fuera)));
        QVERIFY2(dentroConDibujo > cubre.width() * cubre.height() / 10, qPrintable(QString::number(dentroConDibujo)));
    }

    void nadaQuedaEnElBordeDelCuadroAnterior() {
        // A picture across the disc's edge, then a frame without it: the second frame is the empty
        // disc, as on a fresh surface; not a pixel of the picture stays on the rim.
        for (const double proporcion : {1.0, 2.0}) {
            cSuperficieQt usada(400, 400, proporcion), nueva(400, 400, proporcion);
            usada.mLimpiar(QColor(kFondo));
            nueva.mLimpiar(QColor(kFondo));
            auto conMeteoro = EspacioVacio();
            Agregar(*conMeteoro, Meteoro(300, -136.2, -136.2, 5));
            auto vacio = EspacioVacio();
            cVista vistaUsada(usada, conMeteoro->mNavePropia(), true);
            vistaUsada.mDibujar(*conMeteoro);
            cVista vistaUsadaDespues(usada, vacio->mNavePropia(), true);
            vistaUsadaDespues.mDibujar(*vacio);
            cVista vistaNueva(nueva, vacio->mNavePropia(), true);
            vistaNueva.mDibujar(*vacio);
            QCOMPARE(usada.mImagen(), nueva.mImagen());
        }
    }

    void transparenciaDeLaMasCercana_data() {
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<int>("cambios");  // times the quality is toggled before the frame
        QTest::newRow("altaCalidad") << true << 0;
        QTest::newRow("bajaCalidad") << false << 0;
        QTest::newRow("bajadaEnJuego") << true << 1;
        QTest::newRow("subidaEnJuego") << false << 1;
        QTest::newRow("bajadaYSubida") << true << 2;
    }

    void transparenciaDeLaMasCercana() {
        QFETCH(bool, inicial);
        QFETCH(int, cambios);
        const bool calidad = inicial != (cambios % 2 == 1);
        const int lado = 400;
        const cVector lejos(1500, 0, 0);
        // Three frames from the same ship: the far heavy ship alone, the near meteor alone, both.
        auto cuadro = [&](bool conLejana, bool conCercana, QRect* rectanguloCercano) {
            cSuperficieQt superficie(lado, lado);
            auto espacio = EspacioVacio();
            if (conLejana) Agregar(*espacio, std::make_unique<cNavePesada>(&lejos, nullptr));
            const cObjetoVolador* meteoro = conCercana ? Agregar(*espacio, Meteoro(500, 0, 0, 10)) : nullptr;
            cVista vista(superficie, espacio->mNavePropia(), inicial);
            for (int n = 0; n < cambios; ++n) vista.mCambiarCalidad();
            vista.mDibujar(*espacio);
            if (rectanguloCercano && meteoro) *rectanguloCercano = RectanguloDe(vista, *meteoro, lado);
            return superficie.mImagen();
        };
        QRect cubre;
        const QImage soloLejana = cuadro(true, false, nullptr);
        const QImage soloCercana = cuadro(false, true, &cubre);
        const QImage ambas = cuadro(true, true, nullptr);
        QVERIFY(!cubre.isEmpty());
        // How much of each pixel the nearer picture covers, from its copy scaled to its rectangle:
        // with transparency on, the smoothed rim of its shape covers a pixel only in part, and
        // there the two pictures blend; only the pixels it covers wholly or not at all are judged.
        QImage meteorito(Bitmap("meteorito.bmp"));
        QVERIFY(!meteorito.isNull());
        cImagenQt cercanaSola(meteorito);
        cercanaSola.mFijarTransparencia(cVista::kNegro, true, calidad);
        const QImage cobertura = cercanaSola.mEscalada(cubre.size());

        int negrasSobreLaLejana = 0, cubiertas = 0, enParte = 0;
        for (int fila = cubre.top(); fila <= cubre.bottom(); ++fila)
            for (int columna = cubre.left(); columna <= cubre.right(); ++columna) {
                const QRgb lejana = soloLejana.pixel(columna, fila), cercana = soloCercana.pixel(columna, fila);
                const QRgb pixel = ambas.pixel(columna, fila);
                const int alfa = qAlpha(cobertura.pixel(columna - cubre.left(), fila - cubre.top()));
                if (alfa == 255 && cercana != kNegro) {
                    // The nearer one is drawn last and covers the farther one.
                    QCOMPARE(pixel, cercana);
                    if (lejana != kNegro && lejana != cercana) ++cubiertas;
                } else if ((alfa == 0 || alfa == 255) && lejana != kNegro) {
                    // Black in the nearer picture (left out, or opaque black), over the farther one's colour.
                    ++negrasSobreLaLejana;
                    QCOMPARE(pixel, calidad ? lejana : kNegro);
                } else if (alfa != 0 && alfa != 255) {
                    ++enParte;
                }
            }
        QVERIFY2(negrasSobreLaLejana > 100, qPrintable(QString::number(negrasSobreLaLejana)));
        QVERIFY2(cubiertas > 100, qPrintable(QString::number(cubiertas)));
        // Without transparency nothing of the picture is left out, not even at its rim.
        if (!calidad) QCOMPARE(enParte, 0);
        // Beyond the nearer picture only the farther one shows.
        QCOMPARE(ambas.pixel(cubre.left() - 3, lado / 2), soloLejana.pixel(cubre.left() - 3, lado / 2));
    }

    void disparoVisibleA16_data() {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("laser") << "laser.bmp";
        QTest::newRow("misil") << "misil.bmp";
        QTest::newRow("misilDirigido") << "misildirigido.bmp";
    }

    void disparoVisibleA16() {
        QFETCH(QString, archivo);
        // A shot is small and usually far, so it is often drawn no larger than 16 px; at that size
        // it must still read as a bolt or a body, never as a hairline.
        constexpr int kLado = 400, kTamano = 16, kIzquierda = 192, kArriba = 192;
        const QRect zona(kIzquierda, kArriba, kTamano, kTamano);
        for (const bool calidad : {true, false}) {
            // The view's own steps: the black disc, the picture with black as its transparent
            // colour, the disc as clip region, the picture stretched into its square.
            cSuperficieQt superficie(kLado, kLado);
            superficie.mLimpiar(QColor(kFondo));
            const auto region = superficie.mCrearRegionEliptica(0, 0, kLado, kLado);
            superficie.mRellenarElipse(0, 0, kLado, kLado, cVista::kNegro);
            const auto imagen = superficie.mCargarImagen(Bitmap(qPrintable(archivo)).toStdString());
            imagen->mFijarTransparencia(cVista::kNegro, true, calidad);
            superficie.mFijarRegionDeRecorte(*region);
            superficie.mDibujarImagen(*imagen, zona.left(), zona.top(), zona.right() + 1, zona.bottom() + 1);

            const tGrosor grosor = GrosorIluminado(superficie.mImagen(), zona);
            const QString detalle = QString("%1, transparency %2: %3 lit rows, thinnest %4 px")
                                        .arg(archivo)
                                        .arg(calidad ? "on" : "off")
                                        .arg(grosor.filas)
                                        .arg(grosor.minimo);
            // It fills its square along its length, and no lit row of it is thinner than 3 px.
            QVERIFY2(grosor.filas >= 12, qPrintable(detalle));
            QVERIFY2(grosor.minimo >= 3, qPrintable(detalle));
        }
    }

    void cuadroIgualAlDibujadoImagenPorImagen() {
        // The frame with one painter, the clip laid down once and the pictures from their kept
        // copies, against the frame drawn the obvious way: a painter, a clip and a scaling for
        // every picture. Several frames, so that the second ones come from the copies, with the
        // quality changed between them, on a client taller than wide, the game over at the end.
        constexpr int kAncho = 401, kAlto = 433;
        auto espacio = EscenaFija();
        cSuperficieQt rapida(kAncho, kAlto);
        cSuperficiePorImagen referencia(kAncho, kAlto);
        rapida.mLimpiar(QColor(kFondo));
        referencia.mLimpiar(QColor(kFondo));
        cVista vistaRapida(rapida, espacio->mNavePropia(), true);
        cVista vistaReferencia(referencia, espacio->mNavePropia(), true);
        int distintos = 0, dibujados = 0;
        auto comparar = [&](const char* cuadro) {
            const QImage& a = rapida.mImagen();
            const QImage& b = referencia.mImagen();
            QCOMPARE(a.size(), b.size());
            int aqui = 0, pintados = 0;
            for (int fila = 0; fila < a.height(); ++fila)
                for (int columna = 0; columna < a.width(); ++columna) {
                    aqui += a.pixel(columna, fila) != b.pixel(columna, fila);
                    pintados += (a.pixel(columna, fila) & 0xFFFFFF) != 0 && a.pixel(columna, fila) != kFondo;
                }
            QVERIFY2(aqui == 0, qPrintable(QString("%1: %2 pixels differ").arg(cuadro).arg(aqui)));
            distintos += aqui;
            dibujados += pintados;
        };
        for (const char* cuadro : {"primero", "de las copias", "baja calidad", "alta otra vez"}) {
            if (std::string(cuadro) == "baja calidad" || std::string(cuadro) == "alta otra vez") {
                vistaRapida.mCambiarCalidad();
                vistaReferencia.mCambiarCalidad();
            }
            vistaRapida.mDibujar(*espacio);
            vistaReferencia.mDibujar(*espacio);
            comparar(cuadro);
        }
        QCOMPARE(distintos, 0);
        // The scene is busy: most of the disc shows something.
        QVERIFY2(dibujados > 4 * 40000, qPrintable(QString::number(dibujados)));

        espacio->mEliminarObjeto(espacio->mNavePropia());
        cNavePropia nave(nullptr, nullptr);
        cVista finRapida(rapida, &nave, true);
        cVista finReferencia(referencia, &nave, true);
        QVERIFY_THROWS_EXCEPTION(ENavePropiaDestruida, finRapida.mDibujar(*espacio));
        QVERIFY_THROWS_EXCEPTION(ENavePropiaDestruida, finReferencia.mDibujar(*espacio));
        comparar("game over");
    }

    void altaDensidadDondeLaNormal() {
        // On a screen of ratio 2 the same frame lands in the same logical places, with four times
        // the pixels: halved again, it is the frame of ratio 1 but for the rims, which are finer.
        constexpr int kAncho = 401, kAlto = 433, kLado = 401;
        auto espacio = EspacioVacio();
        // Straight ahead, as in the frame of side 400 above, and one across the disc's right edge.
        Agregar(*espacio, Meteoro(2507.5, 0, 0, 10));
        Agregar(*espacio, Meteoro(300, -192.6, 0, 5));
        auto cuadro = [&](double proporcion) {
            cSuperficieQt superficie(kAncho, kAlto, proporcion);
            superficie.mLimpiar(QColor(kFondo));
            cVista vista(superficie, espacio->mNavePropia(), true);
            vista.mDibujar(*espacio);
            return superficie.mImagen();
        };
        const QImage normal = cuadro(1);
        const QImage densa = cuadro(2);
        QCOMPARE(densa.size(), QSize(2 * kAncho, 2 * kAlto));
        QCOMPARE(densa.devicePixelRatio(), 2.0);
        QCOMPARE(normal.devicePixelRatio(), 1.0);
        QImage reducida = densa.scaled(normal.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        reducida.setDevicePixelRatio(1);

        // The disc's edge where ratio 1 puts it: beyond it the window's colour, inside it black.
        for (int fila = 0; fila < kAlto; ++fila)
            for (int columna = 0; columna < kAncho; ++columna) {
                const double r = DesdeElCentro(columna, fila, kLado);
                if (r > kLado / 2.0 + 1.5 || fila >= kLado) QCOMPARE(reducida.pixel(columna, fila), kFondo);
            }
        // The pictures where ratio 1 puts them, to a pixel, seen off the disc's rim (halved, its
        // stepped edge is grey).
        const auto cajaDentro = [&](const QImage& imagen) {
            QRect caja;
            for (int fila = 0; fila < kLado; ++fila)
                for (int columna = 0; columna < kLado; ++columna)
                    if (DesdeElCentro(columna, fila, kLado) < kLado / 2.0 - 2)
                        caja |= CajaPintada(imagen, QRect(columna, fila, 1, 1));
            return caja;
        };
        const QRect cajaNormal = cajaDentro(normal);
        const QRect cajaReducida = cajaDentro(reducida);
        QVERIFY(!cajaNormal.isEmpty());
        QVERIFY2(std::abs(cajaNormal.left() - cajaReducida.left()) <= 1 &&
                     std::abs(cajaNormal.top() - cajaReducida.top()) <= 1 &&
                     std::abs(cajaNormal.right() - cajaReducida.right()) <= 1 &&
                     std::abs(cajaNormal.bottom() - cajaReducida.bottom()) <= 1,
                 qPrintable(QString("ratio 1 %1,%2 %3x%4; ratio 2 halved %5,%6 %7x%8")
                                .arg(cajaNormal.x())
                                .arg(cajaNormal.y())
                                .arg(cajaNormal.width())
                                .arg(cajaNormal.height())
                                .arg(cajaReducida.x())
                                .arg(cajaReducida.y())
                                .arg(cajaReducida.width())
                                .arg(cajaReducida.height())));
        // And pixel by pixel close: only rims, finer at ratio 2, may differ much.
        int lejos = 0;
        for (int fila = 0; fila < kAlto; ++fila)
            for (int columna = 0; columna < kAncho; ++columna) {
                const QRgb a = normal.pixel(columna, fila), b = reducida.pixel(columna, fila);
                lejos += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b))}) > 48;
            }
        QVERIFY2(lejos < kAncho * kAlto / 100, qPrintable(QString::number(lejos)));
    }

    void altaDensidadAlCambiarDePantalla() {
        // Moved to a screen of ratio 2, the surface keeps what it shows and draws at the new density.
        cSuperficieQt superficie(401, 433);
        superficie.mLimpiar(QColor(kFondo));
        superficie.mFijarProporcion(2);
        QCOMPARE(superficie.mImagen().size(), QSize(802, 866));
        QCOMPARE(superficie.mImagen().devicePixelRatio(), 2.0);
        QCOMPARE(superficie.mImagen().pixel(400, 400), kFondo);
        QCOMPARE(superficie.mAncho(), 401);
        auto espacio = EspacioVacio();
        cVista vista(superficie, espacio->mNavePropia(), true);
        vista.mDibujar(*espacio);
        // The disc's centre black, the window's colour past its edge at the bottom right.
        QCOMPARE(superficie.mImagen().pixel(401, 401), kNegro);
        QCOMPARE(superficie.mImagen().pixel(801, 801), kFondo);
    }

    void copiasAcotadas() {
        // However many sizes a picture is drawn at, its kept copies stay within their bound, and
        // the sizes drawn lately stay kept.
        cSuperficieQt superficie(400, 400);
        const auto imagen = superficie.mCargarImagen(Bitmap("meteorito.bmp").toStdString());
        imagen->mFijarTransparencia(cVista::kNegro, true, true);
        const auto& copias = static_cast<const cImagenQt&>(*imagen);
        for (int lado = 1; lado <= 400; ++lado) superficie.mDibujarImagen(*imagen, 0, 0, lado, lado);
        QVERIFY(copias.mPixelesEnCopias() <= cImagenQt::kPixelesGuardados);
        QVERIFY(copias.mPixelesEnCopias() > cImagenQt::kPixelesGuardados / 2);
        const std::size_t guardadas = copias.mCopias();
        superficie.mDibujarImagen(*imagen, 0, 0, 400, 400);
        QCOMPARE(copias.mCopias(), guardadas);  // the last size drawn was kept: nothing new
        // Larger than any kept copy: drawn, never kept.
        superficie.mDibujarImagen(*imagen, -1000, -1000, 1100, 1100);
        QCOMPARE(copias.mCopias(), guardadas);
        QVERIFY(copias.mPixelesEnCopias() <= cImagenQt::kPixelesGuardados);
    }

    void mitadesParaCualquierLado() {
        // A picture of 256 pixels keeps itself and its halvings down to one pixel: nine in all.
        // Drawn at any side it is scaled from the smallest halving still at least that wide, so a
        // picture in motion needs no copy of its own size and never loses more than half its
        // pixels at once; what is drawn is what scaling the whole picture straight down gives,
        // but for the smoothing of a pixel or two.
        cSuperficieQt superficie(400, 400);
        const auto imagen = superficie.mCargarImagen(Bitmap("navepesada.bmp").toStdString());
        imagen->mFijarTransparencia(cVista::kNegro, true, true);
        const auto& dibujo = static_cast<const cImagenQt&>(*imagen);
        QCOMPARE(dibujo.mMitadesHasta(37).width(), 64);
        QCOMPARE(dibujo.mMitadesHasta(64).width(), 64);
        QCOMPARE(dibujo.mMitadesHasta(2.5).width(), 4);
        QCOMPARE(dibujo.mMitadesHasta(1).width(), 1);
        QCOMPARE(dibujo.mMitadesHasta(300).width(), 256);
        QCOMPARE(dibujo.mMitades(), std::size_t(9));
        superficie.mLimpiar(Qt::black);
        superficie.mDibujarImagenCentrada(*imagen, 200.5, 200.5, 75);
        const QImage dibujada =
            superficie.mImagen().copy(QRect(163, 163, 75, 75)).convertToFormat(QImage::Format_RGB32);
        QImage directa(75, 75, QImage::Format_RGB32);
        directa.fill(Qt::black);
        QPainter(&directa).drawImage(0, 0, dibujo.mEscalada(QSize(75, 75)));
        double diferencia = 0;
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 75; ++x) {
                const QRgb a = dibujada.pixel(x, y), b = directa.pixel(x, y);
                diferencia +=
                    std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        // Mean difference per channel under 6 of 255.
        QVERIFY2(diferencia / (75 * 75 * 3) < 6, qPrintable(QString::number(diferencia / (75 * 75 * 3))));
    }

    void soloSeCarganArchivosComunes_data() {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("tuberia con nombre") << "fifo";
        QTest::newRow("carpeta") << "carpeta";
        QTest::newRow("dispositivo sin fin") << "/dev/zero";
    }
    void soloSeCarganArchivosComunes() {
        // Put among the pictures, none of these may hold the game: a FIFO nobody writes would
        // wait for ever, /dev/zero would never end.
        QFETCH(QString, tipo);
        QTemporaryDir carpeta;
        std::string ruta = tipo.startsWith(QLatin1Char('/'))
                               ? tipo.toStdString()
                               : carpeta.filePath(QStringLiteral("meteorito.bmp")).toStdString();
        if (tipo == QStringLiteral("fifo")) QCOMPARE(::mkfifo(ruta.c_str(), 0600), 0);
        if (tipo == QStringLiteral("carpeta")) QVERIFY(QDir().mkdir(QString::fromStdString(ruta)));
        cSuperficieQt superficie(400, 400);
        ::alarm(30);  // a hang ends the test as a failure
        try {
            superficie.mCargarImagen(ruta);
            QFAIL("loaded");
        } catch (const EJuego& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("No se pudo cargar la imagen \"%1\"").arg(QString::fromStdString(ruta)));
        }
        ::alarm(0);
    }

    void gameOverEnSuRectangulo_data() {
        QTest::addColumn<bool>("calidad");
        QTest::newRow("altaCalidad") << true;
        QTest::newRow("bajaCalidad") << false;
    }

    void gameOverEnSuRectangulo() {
        QFETCH(bool, calidad);
        const int lado = 400;
        const QRect rectangulo(QPoint(100, 150), QPoint(299, 249));  // (100, 150, 300, 250)
        QImage bitmap(Bitmap("gameover.bmp"));
        QVERIFY(!bitmap.isNull());
        const QImage esperada = bitmap.convertToFormat(QImage::Format_RGB32)
                                    .scaled(rectangulo.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        auto coinciden = [&](const QImage& imagen) {
            int iguales = 0;
            for (int fila = 0; fila < rectangulo.height(); ++fila)
                for (int columna = 0; columna < rectangulo.width(); ++columna)
                    iguales += ((imagen.pixel(rectangulo.left() + columna, rectangulo.top() + fila) & 0xFFFFFF) == 0) ==
                               ((esperada.pixel(columna, fila) & 0xFFFFFF) == 0);
            return double(iguales) / (rectangulo.width() * rectangulo.height());
        };

        // The space has lost its player's ship while the cameras still ride one.
        cNavePropia nave(nullptr, nullptr);
        auto espacio = EspacioVacio();
        espacio->mEliminarObjeto(espacio->mNavePropia());
        Agregar(*espacio, Meteoro(500, 0, 0, 10));
        cSuperficieQt superficie(lado, lado);
        superficie.mLimpiar(QColor(kFondo));
        cVista vista(superficie, &nave, calidad);
        QVERIFY_THROWS_EXCEPTION(ENavePropiaDestruida, vista.mDibujar(*espacio));
        const QImage& imagen = superficie.mImagen();
        QVERIFY2(coinciden(imagen) > 0.97, qPrintable(QString::number(coinciden(imagen))));
        QVERIFY(!CajaPintada(imagen, rectangulo).isEmpty());
        // Nothing but the disc and the picture: no meteor anywhere.
        QVERIFY(rectangulo.contains(CajaPintada(imagen, QRect(0, 0, lado, lado))));
        QCOMPARE(imagen.pixel(2, 2), kFondo);

        // Its black is opaque whatever the quality: it covers a bright ship drawn first.
        const cVector delante(700, 0, 0);
        cSuperficieQt otra(lado, lado);
        auto conNave = EspacioVacio();
        Agregar(*conNave, std::make_unique<cNavePesada>(&delante, nullptr));
        cVista vistaOtra(otra, conNave->mNavePropia(), calidad);
        vistaOtra.mDibujar(*conNave);
        QVERIFY(coinciden(otra.mImagen()) < 0.9);  // the ship shows where the picture will be black
        vistaOtra.mDibujarGameOver();
        QVERIFY2(coinciden(otra.mImagen()) > 0.97, qPrintable(QString::number(coinciden(otra.mImagen()))));
    }
};

QTEST_MAIN(PruebaSuperficieQt)
#include "PruebaSuperficieQt.moc"
