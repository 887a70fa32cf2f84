// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A mission played through the window: the spy hunt, found among the game's data where the window
// finds comun.evz, started as the window starts a scenario and played with the keys of its winning
// game in tests/partidas/, pressed as a player presses them. The window must end on the victory
// where the simulator ends, byte for byte.

#include "VentanaDePrueba.h"
#include "app/SuperficieQt.h"
#include "model/Espacio.h"
#include "model/Misiones.h"
#include "ships/NavePropia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

namespace {

/// Pixels of the victory notice's gold in the middle of the disc, where its notices are written.
int PixelesDeOro(const QImage& imagen) {
    int cuenta = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 50; x < 350; ++x) cuenta += imagen.pixel(x, y) == qRgb(255, 215, 0);
    return cuenta;
}

/// The keys of each step of a keys file, in the file's order.
std::map<int, QByteArray> TeclasPorPaso(const QString& archivo) {
    QFile teclas(archivo);
    std::map<int, QByteArray> porPaso;
    if (!teclas.open(QIODevice::ReadOnly | QIODevice::Text)) return porPaso;
    while (!teclas.atEnd()) {
        const QByteArray linea = teclas.readLine().trimmed();
        if (linea.isEmpty() || linea.startsWith('#')) continue;
        const QList<QByteArray> partes = linea.split(' ');
        if (partes.size() == 2) porPaso[partes[0].toInt()] += partes[1];
    }
    return porPaso;
}

QString Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

}  // namespace

class PruebaMisiones : public QObject, protected cVentanaDePrueba<> {
    Q_OBJECT

private slots:
    void init() { mPrepararPrueba(); }
    void cleanup() { mTerminarPrueba(); }

    void laCazaDeLaEspiaSeGanaEnLaVentana() {
        const tMision& mision = Misiones()[2];
        QCOMPARE(QString::fromUtf8(mision.aNombre.data(), qsizetype(mision.aNombre.size())),
                 QString::fromUtf8("La caza de la espía"));
        const QString archivo = QString::fromLatin1(mision.aArchivo.data(), qsizetype(mision.aArchivo.size()));
        const QString escenario = RutaDeDato(
            QString::fromLatin1(kCarpetaMisiones.data(), qsizetype(kCarpetaMisiones.size())) + '/' + archivo);
        QVERIFY2(QFileInfo::exists(escenario), qPrintable(escenario));
        const QString teclas = QFileInfo(QStringLiteral(VORTEZA_VICTORIA))
                                   .dir()
                                   .filePath(QFileInfo(archivo).completeBaseName() + QStringLiteral(".teclas"));
        const std::map<int, QByteArray> teclasDelPaso = TeclasPorPaso(teclas);
        QVERIFY(!teclasDelPaso.empty());

        // The notice as the panel timer draws it, ten times a second.
        mCrearVentanaClasica(escenario);
        QVERIFY(aDialogos->aMensajes.isEmpty());
        V().aBtnIniciarClick();
        int pasos = 0;
        for (; pasos < 72000 && V().mEspacio()->mNavesEnemigasRestantes() > 0; ++pasos) {
            const auto delPaso = teclasDelPaso.find(pasos);
            if (delPaso != teclasDelPaso.end())
                for (const char letra : delPaso->second) mPulsar(Qt::Key(letra));
            V().aTimerTimer();
            if (pasos % 2 == 1) V().aTimerVistaTimer();
            QVERIFY2(V().mCorriendo(), qPrintable(QStringLiteral("paso %1").arg(pasos)));
        }
        // The spy broke up on the rocks: nothing escaped, and the notice is the plain one.
        QCOMPARE(V().mEspacio()->mNavesEnemigasRestantes(), std::size_t(0));
        QCOMPARE(V().mEspacio()->mNavesEspiaRestantes(), std::size_t(0));
        QVERIFY(V().mNavePropia());
        V().aTimerVistaTimer();
        QVERIFY(PixelesDeOro(V().mSuperficie().mImagen()) > 100);
        V().aBtnIniciarClick();
        QVERIFY(aDialogos->aMensajes.isEmpty());
        V().SerializarJuego(mRuta("ventana.jvz"));

        QProcess simulador;
        simulador.start(QStringLiteral(VORTEZA_SIM), {QStringLiteral("--teclas"), teclas, QStringLiteral("--salida"),
                                                      mRuta("simulador.jvz"), escenario});
        QVERIFY(simulador.waitForFinished(60000));
        QCOMPARE(simulador.exitCode(), 0);
        const QString salida = QString::fromUtf8(simulador.readAllStandardOutput());
        QVERIFY2(salida.startsWith(QString::fromUtf8("¡Victoria!\npasos=%1 ").arg(pasos)), qPrintable(salida));
        QCOMPARE(Leer(mRuta("simulador.jvz")), Leer(mRuta("ventana.jvz")));
    }
};

VORTEZA_PRUEBA_DE_VENTANA(PruebaMisiones)

#include "PruebaMisiones.moc"
