// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's two presentations: the modern one by default, drawn by a frame timer of its own
// while the game runs and only on a change while it is paused; the classic one behind
// "Presentación clásica"; the game-over picture in the disc before the box; shots a player sees.

#include "VentanaDePrueba.h"
#include "app/SuperficieQt.h"
#include "model/Meteorito.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "view/Vista.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

/// Scripted boxes that also look at the window's picture when a message is shown.
class cDialogosQueMiran : public cDialogosGuion {
public:
    std::function<void()> aAlMostrar;
    void mMensaje(const QString& texto) override {
        if (aAlMostrar) aAlMostrar();
        cDialogosGuion::mMensaje(texto);
    }
};

/// Pixels inside the rectangle that are neither black nor the window's colour.
int Pintados(const QImage& imagen, const QRect& caja, QRgb fondo) {
    int cuenta = 0;
    for (int y = caja.top(); y <= caja.bottom(); ++y)
        for (int x = caja.left(); x <= caja.right(); ++x) {
            const QRgb pixel = imagen.pixel(x, y);
            cuenta += (pixel & 0xFFFFFF) != 0 && pixel != fondo;
        }
    return cuenta;
}

/// A laser's pixel: red, brighter than any star's grey.
bool EsDeLaser(QRgb pixel) { return qRed(pixel) > 120 && qRed(pixel) > qGreen(pixel) + 40; }

}  // namespace

class PruebaPresentacion : public QObject, protected cVentanaDePrueba<cDialogosQueMiran> {
    Q_OBJECT

    /// A window with a script of its own, which the default error box does not use.
    void mCrear() {
        aVentana.reset();
        aDialogos = std::make_unique<cDialogosQueMiran>();
        mCrearVentana();
    }
    QImage mImagen() { return V().mSuperficie().mImagen().convertToFormat(QImage::Format_RGB32); }

private slots:
    void init() { mCrear(); }
    void cleanup() { aVentana.reset(); }

    void modernaPorDefectoYClasicaConCtrlP() {
        // Shown and active, so that shortcuts act.
        QVERIFY(mActivar());
        QCOMPARE(V().mPresentacion(), ePresentacion::kModerna);
        QVERIFY(V().aMenuItemPresentacionClasica->isCheckable());
        QVERIFY(!V().aMenuItemPresentacionClasica->isChecked());
        V().aBtnIniciarClick();
        // The frame timer draws at the screen's rate; the step keeps its 50 ms and the panel its 100.
        QVERIFY(V().aTimerCuadro->isActive());
        QCOMPARE(V().aTimerCuadro->interval(), 16);
        QCOMPARE(V().aTimer->interval(), 50);
        QCOMPARE(V().aTimerVista->interval(), 100);
        QTest::keyClick(&V(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(V().mPresentacion(), ePresentacion::kClasica);
        QVERIFY(V().aMenuItemPresentacionClasica->isChecked());
        QCOMPARE(V().mVista()->mPresentacion(), ePresentacion::kClasica);
        QVERIFY(!V().aTimerCuadro->isActive());
        QVERIFY(V().aTimerVista->isActive());
        QTest::keyClick(&V(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(V().mPresentacion(), ePresentacion::kModerna);
        QVERIFY(V().aTimerCuadro->isActive());
    }

    void enPausaSoloSeDibujaLoQueCambia() {
        V().aBtnIniciarClick();
        V().aBtnIniciarClick();
        QVERIFY(!V().aTimerCuadro->isActive());
        const std::uint64_t cuadros = V().mCuadrosDibujados();
        QTest::qWait(120);
        QCOMPARE(V().mCuadrosDibujados(), cuadros);
        // A camera picked while paused is drawn once.
        V().aMenuItemTrasera->trigger();
        QCOMPARE(V().mVista()->mCamaraActual(), 3);
        QCOMPARE(V().mCuadrosDibujados(), cuadros + 1);
    }

    void elGameOverSeVeAntesDelAviso_data() {
        QTest::addColumn<bool>("clasica");
        QTest::newRow("moderna") << false;
        QTest::newRow("clasica") << true;
    }
    void elGameOverSeVeAntesDelAviso() {
        QFETCH(bool, clasica);
        V().mFijarPresentacion(clasica ? ePresentacion::kClasica : ePresentacion::kModerna);
        // A rock of power 1000 on the ship: the first step loses it.
        const cVector encima(0, 0, 0);
        mAgregar(std::make_unique<cMeteorito>(&encima, nullptr, 5, 1000, 20));
        V().aBtnIniciarClick();
        int pintados = -1;
        aDialogos->aAlMostrar = [&] {
            // The picture's rectangle (100, 150, 300, 250): two lines of letters fill much of it.
            pintados = Pintados(mImagen(), QRect(100, 150, 200, 100), V().palette().color(QPalette::Window).rgb());
        };
        V().aTimerTimer();
        QCOMPARE(aDialogos->aMensajes, QStringList{QStringLiteral("GAME OVER!!!")});
        QVERIFY2(pintados > 2000, qPrintable(QString::number(pintados)));
    }

    void unLaserAlFinDeSuAlcanceSeVe_data() {
        QTest::addColumn<double>("vueloY");
        QTest::newRow("alejandose") << 0.0;
        QTest::newRow("de costado") << -1.0;
    }
    void unLaserAlFinDeSuAlcanceSeVe() {
        QFETCH(double, vueloY);
        // 1200 ahead, the end of a laser's 3000 ms at 0.4: flying away along the line of sight, or
        // across it.
        const cVector donde(1200, 0, 0), vuelo(vueloY == 0 ? 1 : 0, vueloY, 0);
        mAgregar(std::make_unique<cLaser>(&donde, &vuelo));
        V().aBtnIniciarClick();
        V().aBtnIniciarClick();
        V().mDibujarVista(1);
        const QImage imagen = mImagen();
        int rojos = 0, fila = -1, masAlta = 0;
        for (int y = 185; y < 216; ++y) {
            int enLaFila = 0;
            for (int x = 185; x < 216; ++x) enLaFila += EsDeLaser(imagen.pixel(x, y));
            rojos += enLaFila;
            if (enLaFila > masAlta) masAlta = enLaFila, fila = y;
        }
        QVERIFY2(rojos >= 6, qPrintable(QString::number(rojos)));
        // At least two pixels across the streak, wherever it runs.
        int ancho = 0;
        for (int x = 185; x < 216; ++x) {
            int enLaColumna = 0;
            for (int y = 185; y < 216; ++y) enLaColumna += EsDeLaser(imagen.pixel(x, y));
            ancho = std::max(ancho, enLaColumna);
        }
        QVERIFY2(std::min(ancho, masAlta) >= 2,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(ancho).arg(masAlta).arg(fila)));
    }

    void laEnergiaBajaParpadea_data() {
        QTest::addColumn<int>("energia");
        QTest::addColumn<bool>("clasica");
        QTest::addColumn<QString>("colores");
        // R red, N dark, L lime: on and off every three refreshes of the panel, 300 ms each way.
        QTest::newRow("24 en la moderna") << 24 << false << QStringLiteral("RRRNNNR");
        QTest::newRow("25 en la moderna") << 25 << false << QStringLiteral("LLLLLLL");
        QTest::newRow("24 en la clasica") << 24 << true << QStringLiteral("LLLLLLL");
    }
    void laEnergiaBajaParpadea() {
        QFETCH(int, energia);
        QFETCH(bool, clasica);
        QFETCH(QString, colores);
        V().mFijarPresentacion(clasica ? ePresentacion::kClasica : ePresentacion::kModerna);
        V().mNavePropia()->mFijarEnergia(energia);
        V().aBtnIniciarClick();
        QString vistos;
        for (int refresco = 0; refresco < colores.size(); ++refresco) {
            V().aTimerVistaTimer();
            const QColor color = V().aEditEnergia->palette().color(QPalette::Text);
            vistos += color == QColor(0, 255, 0) ? 'L' : color == QColor(255, 0, 0) ? 'R' : 'N';
        }
        QCOMPARE(vistos, colores);
    }

    void laLineaDeOrdenesEligeLaPresentacion() {
        // The game's program itself: a presentation it does not know is refused with its usage.
        QProcess juego;
        juego.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vorteza"),
                    {QStringLiteral("--presentacion"), QStringLiteral("nueva")});
        QVERIFY(juego.waitForFinished(30000));
        QCOMPARE(juego.exitCode(), 2);
        QVERIFY(juego.readAllStandardError().contains("Uso: vorteza [--presentacion clasica|moderna]"));
    }
};

VORTEZA_PRUEBA_DE_VENTANA(PruebaPresentacion)

#include "PruebaPresentacion.moc"
