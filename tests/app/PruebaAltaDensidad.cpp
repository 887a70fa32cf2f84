// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a screen of twice the density (Qt scaling everything by 2): the view draws at
// the screen's density, in the places it takes on an ordinary screen, and the client area shows
// those pixels one to one.

#include "DialogosGuion.h"
#include "app/Aplicacion.h"
#include "app/FormMain.h"
#include "app/SuperficieQt.h"
#include "model/Meteorito.h"

#include <QtTest>

#include <memory>

class PruebaAltaDensidad : public QObject {
    Q_OBJECT

private slots:
    void vistaALaDensidadDeLaPantalla() {
        cDialogosGuion dialogos;
        TMainForm ventana(dialogos, QString(), CarpetaDeImagenes());
        // The classic frame, whose picture sizes the checks below work out.
        ventana.mFijarPresentacion(ePresentacion::kClasica);
        QCOMPARE(ventana.devicePixelRatioF(), 2.0);
        // One meteor of dimension 10 straight ahead, far enough that it is drawn small in the middle.
        const cVector posicion(2507.5, 0, 0);
        ventana.mObjetos().push_back(std::make_unique<cMeteorito>(&posicion, nullptr, 10, 5, 20));
        ventana.aBtnIniciarClick();
        ventana.aBtnIniciarClick();  // paused: the frame below is the one to look at
        ventana.aTimerVistaTimer();

        const QImage& imagen = ventana.mSuperficie().mImagen();
        QCOMPARE(ventana.mSuperficie().mAncho(), 401);
        QCOMPARE(imagen.size(), QSize(802, 866));
        QCOMPARE(imagen.devicePixelRatio(), 2.0);
        // The disc of side 401 in logical pixels: its centre is device pixel (401, 401). The meteor
        // (about 80 logical pixels across, centred there) shows in the middle, the disc is black
        // 60 logical pixels above it, and the window's colour is past the disc's lower right.
        QVERIFY((imagen.pixel(401, 401) & 0xFFFFFF) != 0);
        QCOMPARE(imagen.pixel(401, 401 - 2 * 60), qRgb(0, 0, 0));
        QCOMPARE(imagen.pixel(2 * 395, 2 * 395), ventana.palette().color(QPalette::Window).rgb());

        // The client area shows the frame's own pixels, not a copy blown up from half as many.
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QImage mostrada = ventana.centralWidget()->grab().toImage();
        QCOMPARE(mostrada.devicePixelRatio(), 2.0);
        QCOMPARE(mostrada.size(), imagen.size());
        for (int fila = 401 - 60; fila < 401 + 60; ++fila)
            for (int columna = 401 - 60; columna < 401 + 60; ++columna)
                QCOMPARE(mostrada.pixel(columna, fila) | 0xFF000000u, imagen.pixel(columna, fila));
    }
};

int main(int argc, char** argv) {
    // Before the application exists, as a HiDPI desktop would set it.
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    cAplicacion aplicacion(argc, argv);
    PruebaAltaDensidad prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaAltaDensidad.moc"
