// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's sound: what each thing that happens plays, how loud by its distance, the "&Sonido"
// item, a game without an audio device, and the mixed output itself through SDL's disk driver.

#include "VentanaDePrueba.h"
#include "app/Sonido.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"
#include "view/Vista.h"

#include <SDL2/SDL.h>

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

namespace {

/// The effects' names as the sounds folder spells them, for readable expectations.
QString Nombre(eSonido sonido) { return QString::fromLatin1(ArchivoDeSonido(sonido)).chopped(4); }

/// What was played so far, as "name=count" for every effect played at least once, in the
/// order of eSonido.
QString Tocados(const cSonido& sonido) {
    QStringList partes;
    for (std::size_t i = 0; i < kCantidadSonidos; ++i)
        if (const std::size_t n = sonido.mTocados(eSonido(i)))
            partes << Nombre(eSonido(i)) + QLatin1Char('=') + QString::number(n);
    return partes.join(QLatin1Char(' '));
}

/// How a test plays a few steps before it listens.
enum eJugada {
    kLaser,
    kMisil,
    kMisilDirigido,
    kLockeo,
    kLockeoSinBlanco,
    kNaveEmbestida,
    kMeteorosLejanos,
    kVictoria,
    kMudo,
};

/// SDL reads its audio driver from the environment when the window opens the device.
void UsarDriver(const char* driver) { qputenv("SDL_AUDIODRIVER", driver); }

}  // namespace

class PruebaSonido : public QObject, protected cVentanaDePrueba<> {
    Q_OBJECT

    // The picture as the window drew it ten times a second: these checks count its frames.
    void mCrear() { mCrearVentanaClasica(); }
    void mAgregarMeteoro(long double x, std::int32_t potencia = 5, std::int32_t energia = 20) {
        const cVector posicion(x, 0, 0);
        mAgregar(std::make_unique<cMeteorito>(&posicion, nullptr, 5, potencia, energia));
    }
    void mJugar(int jugada) {
        switch (jugada) {
            case kLockeo: mAgregarMeteoro(300); break;
            case kNaveEmbestida: mAgregarMeteoro(20, 1000, 10000); break;
            case kMeteorosLejanos:
                // Two rocks of energy 5 that touch 5000 away: both burst in the first step.
                mAgregarMeteoro(5000, 5, 5);
                mAgregarMeteoro(5008, 5, 5);
                break;
            case kVictoria: {
                const cVector lejos(0, 5000, 0);
                mAgregar(std::make_unique<cNaveLiviana>(&lejos, nullptr));
                break;
            }
            default: break;
        }
        V().aBtnIniciarClick();
        const char* teclas = "";
        switch (jugada) {
            case kLaser:
            case kMudo: teclas = "S"; break;
            case kMisil: teclas = "WS"; break;
            case kMisilDirigido: teclas = "WWS"; break;
            case kLockeo:
            case kLockeoSinBlanco: teclas = "T"; break;
            default: break;
        }
        if (jugada == kMudo) V().aMenuItemSonidoClick();
        for (const char* t = teclas; *t; ++t) V().FormKeyDown(*t);
        V().aTimerTimer();
        // After a game over the timers are off: no frame is drawn.
        if (V().mCorriendo()) V().aTimerVistaTimer();
        if (jugada == kVictoria) {
            V().mEspacio()->mEliminarObjeto(V().mObjetos().front().get());
            // The fanfare plays once, not at every frame that shows the notice.
            for (int tic = 0; tic < 3; ++tic) {
                V().aTimerTimer();
                V().aTimerVistaTimer();
            }
        }
    }

private slots:
    void init() {
        UsarDriver("dummy");
        mPrepararPrueba();
    }
    void cleanup() {
        mTerminarPrueba();
        UsarDriver("dummy");
    }

    void volumenPorDistancia_data() {
        QTest::addColumn<double>("distancia");
        QTest::addColumn<int>("volumen");
        // Full within 200; then 128 × 200 / distance, rounded down.
        QTest::newRow("sobre la nave") << 0.0 << 128;
        QTest::newRow("al borde de lo pleno") << 200.0 << 128;
        QTest::newRow("al doble") << 400.0 << 64;
        QTest::newRow("a 1600") << 1600.0 << 16;
        QTest::newRow("a 3000") << 3000.0 << 8;  // 8,53
        QTest::newRow("a 25600, lo minimo") << 25600.0 << 1;
        QTest::newRow("mas alla, nada") << 25601.0 << 0;
        QTest::newRow("infinita") << std::numeric_limits<double>::infinity() << 0;
        QTest::newRow("no es un numero") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void volumenPorDistancia() {
        QFETCH(double, distancia);
        QTEST(VolumenPorDistancia(distancia), "volumen");
    }

    void cadaSucesoSuSonido_data() {
        QTest::addColumn<int>("jugada");
        QTest::addColumn<QString>("sonidos");
        QTest::newRow("laser") << int(kLaser) << "laser=1";
        QTest::newRow("misil") << int(kMisil) << "misil=1 cambioarma=1";
        QTest::newRow("misil dirigido") << int(kMisilDirigido) << "misildirigido=1 cambioarma=2";
        QTest::newRow("lockeo") << int(kLockeo) << "lockeo=1";
        QTest::newRow("lockeo sin blanco") << int(kLockeoSinBlanco) << "";
        // The rock hits the ship, the ship bursts, the game is over.
        QTest::newRow("nave embestida") << int(kNaveEmbestida) << "impacto=1 explosion=1 gameover=1";
        // 5000 away: heard at volume 5 of 128; a hit between them is no hit on the player's ship.
        QTest::newRow("meteoros lejanos") << int(kMeteorosLejanos) << "explosion=2";
        QTest::newRow("victoria") << int(kVictoria) << "explosion=1 victoria=1";
        QTest::newRow("mudo") << int(kMudo) << "";
    }
    void cadaSucesoSuSonido() {
        QFETCH(int, jugada);
        mCrear();
        QVERIFY(V().mSonido().mActivo());
        mJugar(jugada);
        QTEST(Tocados(V().mSonido()), "sonidos");
        if (jugada != kNaveEmbestida)
            QVERIFY2(aDialogos->aMensajes.isEmpty(), qPrintable(aDialogos->aMensajes.join('|')));
    }

    void elItemSonidoSilenciaYDevuelveElSonido() {
        mCrear();
        QVERIFY(V().aMenuItemSonido->isChecked() && !V().mSonido().mMudo());
        V().aMenuItemSonido->trigger();
        QVERIFY(!V().aMenuItemSonido->isChecked() && V().mSonido().mMudo());
        V().aMenuItemSonido->trigger();
        QVERIFY(V().aMenuItemSonido->isChecked() && !V().mSonido().mMudo());
    }

    void sinLosSonidosNoSuenaNada() {
        // A device, but a folder without the effects: a game with some of its sounds would be
        // stranger than a silent one.
        cSonido sonido(aCarpeta->path().toStdString());
        QVERIFY(!sonido.mActivo());
        sonido.mTocar(eSonido::kLaser);
        QCOMPARE(Tocados(sonido), QString());
    }

    void elDispositivoSeAbreTrasElPrimerCuadro() {
        // Looking for a device may take a tenth of a second: the window is drawn first.
        mCrear();
        QCOMPARE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        V().show();
        QTRY_VERIFY(SDL_WasInit(SDL_INIT_AUDIO) != 0);
        QVERIFY(V().mSonido().mActivo());
    }

    void unaTuberiaEntreLosSonidosNoDetieneAlJuego() {
        // A device, and the sounds folder with a FIFO that nobody writes where one effect should
        // be: the mixer would wait for it for ever as the window starts.
        const QDir sonidos(QString::fromStdString(CarpetaDelPrograma() + "/sonidos"));
        for (std::size_t i = 0; i < kCantidadSonidos; ++i) {
            const QString nombre = QString::fromLatin1(ArchivoDeSonido(eSonido(i)));
            if (eSonido(i) == eSonido::kExplosion)
                QCOMPARE(::mkfifo(aCarpeta->filePath(nombre).toLocal8Bit().constData(), 0600), 0);
            else
                QVERIFY(QFile::copy(sonidos.filePath(nombre), aCarpeta->filePath(nombre)));
        }
        ::alarm(30);  // a hang ends the test as a failure
        cSonido sonido(aCarpeta->path().toStdString());
        ::alarm(0);
        QVERIFY(!sonido.mActivo());
        sonido.mTocar(eSonido::kLaser);
        QCOMPARE(Tocados(sonido), QString());
    }

    void sinDispositivoElJuegoSigueEnSilencio() {
        UsarDriver("ninguno");
        mCrear();
        QVERIFY(!V().mSonido().mActivo());
        mAgregarMeteoro(20, 1000, 10000);
        V().aBtnIniciarClick();
        V().FormKeyDown('S');
        V().aTimerTimer();
        // The game ends as it would with sound, and nothing but its own message is shown.
        QCOMPARE(aDialogos->aMensajes, QStringList{"GAME OVER!!!"});
        QCOMPARE(Tocados(V().mSonido()), QString());
    }

    void laSalidaMezclada_data() {
        QTest::addColumn<bool>("mudo");
        QTest::newRow("un disparo suena") << false;
        QTest::newRow("mudo, silencio") << true;
    }
    void laSalidaMezclada() {
        // SDL's disk driver writes what the device would play to a file, in real time.
        QFETCH(bool, mudo);
        const QString archivo = aCarpeta->filePath(QStringLiteral("salida.raw"));
        qputenv("SDL_DISKAUDIOFILE", archivo.toLocal8Bit());
        UsarDriver("disk");
        mCrear();
        QVERIFY(V().mSonido().mActivo());
        V().aBtnIniciarClick();
        if (mudo) V().aMenuItemSonidoClick();
        V().FormKeyDown('S');
        V().aTimerTimer();
        QCOMPARE(V().mSonido().mTocados(eSonido::kLaser), std::size_t(mudo ? 0 : 1));
        // The laser lasts 0,18 s: let it be mixed whole, then close the device.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        aVentana.reset();
        QFile salida(archivo);
        QVERIFY(salida.open(QIODevice::ReadOnly));
        const QByteArray bytes = salida.readAll();
        // 16-bit samples at 44,1 kHz: 0,4 s is some 35000 sample pairs; ask for a tenth of a second.
        QVERIFY2(bytes.size() >= 4 * 4410, qPrintable(QString::number(bytes.size())));
        int pico = 0;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            const auto muestra = std::int16_t(std::uint16_t(std::uint8_t(bytes[i])) |
                                              std::uint16_t(std::uint16_t(std::uint8_t(bytes[i + 1])) << 8));
            pico = std::max(pico, std::abs(int(muestra)));
        }
        // The laser is written at 85 % of full scale and heard at full volume beside the ship.
        if (mudo)
            QCOMPARE(pico, 0);
        else
            QVERIFY2(pico > 10000, qPrintable(QString::number(pico)));
        qunsetenv("SDL_DISKAUDIOFILE");
    }

    void elSimuladorNoAbreElAudio() {
        // With the disk driver asked for, a program that opened the audio device would leave
        // the file behind, as the window does; the simulator leaves none.
        const QString archivo = aCarpeta->filePath(QStringLiteral("simulador.raw"));
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        entorno.insert(QStringLiteral("SDL_DISKAUDIOFILE"), archivo);
        QProcess simulador;
        simulador.setProcessEnvironment(entorno);
        simulador.start(QStringLiteral(VORTEZA_SIM),
                        {QStringLiteral("--pasos"), QStringLiteral("20"), RutaDeDato(QStringLiteral("comun.evz"))});
        QVERIFY(simulador.waitForFinished(60000));
        QCOMPARE(simulador.exitCode(), 0);
        QVERIFY(!QFile::exists(archivo));
    }
};

VORTEZA_PRUEBA_DE_VENTANA(PruebaSonido)

#include "PruebaSonido.moc"
