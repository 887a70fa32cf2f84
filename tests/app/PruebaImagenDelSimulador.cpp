// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The simulator's picture is the window's: a saved game opened in the window and drawn by its view
// timer gives, pixel for pixel, the frame that vorteza-sim --imagen writes of the same file.

#include "DialogosGuion.h"
#include "app/Aplicacion.h"
#include "app/FormMain.h"
#include "app/SuperficieQt.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"
#include "view/Vista.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

class PruebaImagenDelSimulador : public QObject {
    Q_OBJECT

    QTemporaryDir aCarpeta;

    QString mRuta(const char* nombre) const { return aCarpeta.filePath(QString::fromLatin1(nombre)); }

    /// Runs the simulator on `juego` for no step and returns the picture it wrote (null if none).
    QImage mImagenDelSimulador(const QString& juego, int camara, const QString& presentacion) {
        const QString imagen = mRuta("simulador.png");
        QFile::remove(imagen);
        QProcess simulador;
        simulador.start(QStringLiteral(VORTEZA_SIM), {"--pasos", "0", "--imagen", imagen, "--camara",
                                                      QString::number(camara), "--presentacion", presentacion, juego});
        if (!simulador.waitForFinished(60000) || simulador.exitCode() != 0) {
            qWarning("%s", simulador.readAllStandardError().constData());
            return {};
        }
        return QImage(imagen).convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase() { QVERIFY(aCarpeta.isValid()); }

    void mismoCuadroQueLaVentana_data() {
        QTest::addColumn<int>("camara");
        QTest::addColumn<QString>("presentacion");
        for (const char* presentacion : {"clasica", "moderna"}) {
            QTest::addRow("frontal %s", presentacion) << 0 << QString::fromLatin1(presentacion);
            QTest::addRow("trasera %s", presentacion) << 3 << QString::fromLatin1(presentacion);
            QTest::addRow("mapa %s", presentacion) << 6 << QString::fromLatin1(presentacion);
        }
    }

    void mismoCuadroQueLaVentana() {
        QFETCH(int, camara);
        QFETCH(QString, presentacion);
        ePresentacion enLaVentana = ePresentacion::kModerna;
        QVERIFY(LeerPresentacion(presentacion.toStdString(), enLaVentana));
        cDialogosGuion dialogos;
        const QString juego = mRuta("juego.jvz");
        {
            // A game saved at its start: ships and rocks ahead and behind, near and far, one of
            // them across the disc's edge.
            TMainForm ventana(dialogos, QString(), CarpetaDeImagenes());
            const cVector adelante(700, 40, -30), lejos(2500, -300, 200), borde(300, -190, 0), atras(-600, 50, 20);
            ventana.mObjetos().push_back(std::make_unique<cNavePesada>(&adelante, nullptr));
            ventana.mObjetos().push_back(std::make_unique<cNaveLiviana>(&lejos, nullptr));
            ventana.mObjetos().push_back(std::make_unique<cMeteorito>(&borde, nullptr, 8, 5, 20));
            ventana.mObjetos().push_back(std::make_unique<cNaveEspia>(&atras, nullptr));
            ventana.aBtnIniciarClick();
            ventana.aBtnIniciarClick();
            ventana.SerializarJuego(juego);
        }
        TMainForm ventana(dialogos, QString(), CarpetaDeImagenes());
        ventana.mFijarPresentacion(enLaVentana);
        ventana.DesSerializarJuego(juego);
        QVERIFY(ventana.mVista());
        ventana.mVista()->mFijarCamara(camara);
        // The classic frame comes with the panel, ten times a second; the modern one drawn exactly
        // at the step, as the window draws it while paused.
        if (enLaVentana == ePresentacion::kClasica) {
            ventana.aTimerVistaTimer();
        } else {
            ventana.mDibujarVista(1);
        }
        const QImage deLaVentana = ventana.mSuperficie().mImagen().convertToFormat(QImage::Format_RGB32);
        const QImage delSimulador = mImagenDelSimulador(juego, camara, presentacion);
        QVERIFY(!delSimulador.isNull());
        QCOMPARE(delSimulador.size(), deLaVentana.size());
        int distintos = 0, pintados = 0;
        for (int fila = 0; fila < deLaVentana.height(); ++fila)
            for (int columna = 0; columna < deLaVentana.width(); ++columna) {
                distintos += deLaVentana.pixel(columna, fila) != delSimulador.pixel(columna, fila);
                const bool enElDisco = std::hypot(columna + 0.5 - 200.5, fila + 0.5 - 200.5) < 199;
                // Coloured: the pictures, not the grey stars and dust of the modern sky.
                const QColor color(deLaVentana.pixel(columna, fila));
                pintados += enElDisco && color.hsvSaturation() > 80 && color.value() > 40;
            }
        QCOMPARE(distintos, 0);
        // Not an empty disc: the game's pictures are in it, at their true, smaller sizes in the modern one.
        QVERIFY2(pintados > (enLaVentana == ePresentacion::kClasica ? 500 : 5), qPrintable(QString::number(pintados)));
        QVERIFY(dialogos.aMensajes.isEmpty());
    }
};

int main(int argc, char** argv) {
    cAplicacion aplicacion(argc, argv);
    PruebaImagenDelSimulador prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaImagenDelSimulador.moc"
