// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Game controllers: the axes' whole orders, plugging in and out during a game, each input
// against the key it stands for, Start as the button, and a whole game of the default scenario
// won with a controller alone. The controller is SDL's virtual one, driven as a player would.

#include "VentanaDePrueba.h"
#include "app/Mando.h"
#include "app/SuperficieQt.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "view/Vista.h"

#include <SDL2/SDL.h>

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>

namespace {

/// A controller of SDL's standard layout that exists only in this process, plugged in while
/// the object lives. SDL must already be open (the window opens it).
class cMandoVirtual {
public:
    cMandoVirtual() {
        SDL_VirtualJoystickDesc descripcion{};
        descripcion.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        descripcion.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        descripcion.naxes = SDL_CONTROLLER_AXIS_MAX;
        descripcion.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        descripcion.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        descripcion.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        descripcion.name = "Mando de prueba";
        const int indice = SDL_JoystickAttachVirtualEx(&descripcion);
        if (indice >= 0) aJoystick = SDL_JoystickOpen(indice);
        // A virtual trigger spans the whole axis: at rest it stands at the bottom.
        mSoltarEjes();
    }
    ~cMandoVirtual() {
        if (!aJoystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(aJoystick);
        SDL_JoystickClose(aJoystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    cMandoVirtual(const cMandoVirtual&) = delete;
    cMandoVirtual& operator=(const cMandoVirtual&) = delete;

    bool mConectado() const { return aJoystick != nullptr; }
    /// The axis at `valor` from the next reading on; a trigger at `valor` of its own 0 to 32767.
    void mEje(SDL_GameControllerAxis eje, int valor) {
        const bool gatillo = eje == SDL_CONTROLLER_AXIS_TRIGGERLEFT || eje == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        SDL_JoystickSetVirtualAxis(aJoystick, eje, std::int16_t(gatillo ? valor * 2 - 32767 : valor));
    }
    void mSoltarEjes() {
        for (int eje = 0; eje < SDL_CONTROLLER_AXIS_MAX; ++eje) mEje(SDL_GameControllerAxis(eje), 0);
        SDL_JoystickUpdate();
    }
    /// One press and release, both seen by SDL, waiting for the next reading.
    void mPulsar(SDL_GameControllerButton boton) {
        for (const std::uint8_t estado : {1, 0}) {
            SDL_JoystickSetVirtualButton(aJoystick, boton, estado);
            SDL_JoystickUpdate();
        }
    }

private:
    SDL_Joystick* aJoystick = nullptr;
};

constexpr int kFondo = 32767;
constexpr int kFondoNegativo = -32768;
/// Half of the travel beyond the dead zone: 8191 + 24576 / 2.
constexpr int kMedio = 20479;

QByteArray Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Where each key of the key files is on a controller.
struct tEntrada {
    bool aEsEje;
    int aCual;   // axis or button
    int aValor;  // for an axis
};
const std::map<char, tEntrada> kEntradaDeTecla = {
    {'J', {true, SDL_CONTROLLER_AXIS_LEFTX, kFondoNegativo}},
    {'L', {true, SDL_CONTROLLER_AXIS_LEFTX, kFondo}},
    {'K', {true, SDL_CONTROLLER_AXIS_LEFTY, kFondoNegativo}},
    {'I', {true, SDL_CONTROLLER_AXIS_LEFTY, kFondo}},
    {'O', {true, SDL_CONTROLLER_AXIS_RIGHTX, kFondoNegativo}},
    {'U', {true, SDL_CONTROLLER_AXIS_RIGHTX, kFondo}},
    {'Q', {true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFondo}},
    {'A', {true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kFondo}},
    {'S', {false, SDL_CONTROLLER_BUTTON_A, 0}},
    {'W', {false, SDL_CONTROLLER_BUTTON_B, 0}},
    {'T', {false, SDL_CONTROLLER_BUTTON_X, 0}},
    {'C', {false, SDL_CONTROLLER_BUTTON_Y, 0}},
};

/// The place of a key among the orders of one reading: the sticks, in the order turn, nose,
/// roll; then the buttons; then the triggers.
int Turno(char tecla) {
    switch (tecla) {
        case 'J':
        case 'L': return 0;
        case 'I':
        case 'K': return 1;
        case 'U':
        case 'O': return 2;
        case 'Q': return 4;
        case 'A': return 5;
        default: return 3;
    }
}

/// Pixels of the victory's gold in the middle of the disc.
int PixelesDeOro(const QImage& imagen) {
    int cuenta = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 50; x < 350; ++x) cuenta += imagen.pixel(x, y) == qRgb(255, 215, 0);
    return cuenta;
}

}  // namespace

class PruebaMando : public QObject, protected cVentanaDePrueba<> {
    Q_OBJECT

    /// A window on a ship flying at 0,1 along i, a rock 300 ahead to lock and shoot at.
    void mCrear(const QString& escenario = QString()) {
        // The picture as the window drew it ten times a second: these checks count its frames.
        mCrearVentanaClasica(escenario);
        if (!escenario.isEmpty()) return;
        mNave().mFijarVelocidad(0.1L);
        const cVector roca(300, 0, 0);
        mAgregar(std::make_unique<cMeteorito>(&roca, nullptr, 5, 5, 20));
    }

private slots:
    void init() { mPrepararPrueba(); }
    void cleanup() { mTerminarPrueba(); }

    void ejeEnOrdenesEnteras_data() {
        QTest::addColumn<QList<int>>("valores");  // one per step
        QTest::addColumn<QString>("ordenes");     // "+", "-" or "0" per step
        QTest::newRow("a fondo") << QList<int>{kFondo, kFondo, kFondo, kFondo} << "++++";
        QTest::newRow("a fondo, del otro lado") << QList<int>{kFondoNegativo, kFondoNegativo, kFondoNegativo} << "---";
        QTest::newRow("a medias, uno de cada dos") << QList<int>{kMedio, kMedio, kMedio, kMedio} << "0+0+";
        // 8191 + 24576 / 4: one in four.
        QTest::newRow("a un cuarto") << QList<int>{14335, 14335, 14335, 14335, 14335} << "000+0";
        QTest::newRow("en la zona muerta") << QList<int>{8191, -8191, 8191} << "000";
        QTest::newRow("soltado, nada pendiente") << QList<int>{kMedio, 0, kMedio, kMedio} << "000+";
        QTest::newRow("al otro lado, de nuevo") << QList<int>{kMedio, -kMedio, -kMedio} << "00-";
    }
    void ejeEnOrdenesEnteras() {
        QFETCH(QList<int>, valores);
        cEje eje;
        QString ordenes;
        for (const int valor : valores) {
            const int lado = eje.mPaso(valor);
            ordenes += lado > 0 ? QLatin1Char('+') : lado < 0 ? QLatin1Char('-') : QLatin1Char('0');
        }
        QTEST(ordenes, "ordenes");
    }

    void laAyudaNombraElMando() {
        mCrear();
        V().aMenuItemTeclasClick();
        QCOMPARE(aDialogos->aMensajes.size(), 1);
        for (const char* parte : {"Palanca izquierda</b></td><td>", "Palanca derecha</b></td><td>",
                                  "Gatillo derecho / izquierdo</b></td><td>", "A, B, X, Y</b></td><td>",
                                  "Back</b></td><td>mapa", "Start</b></td><td>"})
            QVERIFY2(aDialogos->aMensajes[0].contains(QString::fromUtf8(parte)), parte);
    }

    void enchufarYDesenchufarJugando() {
        mCrear();
        QVERIFY(V().mMandos().mActivo());
        V().aBtnIniciarClick();
        V().aTimerTimer();
        QCOMPARE(V().mMandos().mConectados(), std::size_t(0));
        {
            cMandoVirtual mando;
            QVERIFY(mando.mConectado());
            V().aTimerTimer();
            QCOMPARE(V().mMandos().mConectados(), std::size_t(1));
        }
        V().aTimerTimer();
        QCOMPARE(V().mMandos().mConectados(), std::size_t(0));
        // Plugged in again, it plays again.
        cMandoVirtual otro;
        V().aTimerTimer();
        QCOMPARE(V().mMandos().mConectados(), std::size_t(1));
        otro.mPulsar(SDL_CONTROLLER_BUTTON_B);
        V().aTimerTimer();
        QCOMPARE(int(mNave().mArmaSeleccionada()), 7);
        QVERIFY(V().mCorriendo());
        QVERIFY(aDialogos->aMensajes.isEmpty());
    }

    void sinMandoNadaSeConsultaHastaQueAparezcaUnDispositivo() {
        // No controller: after its grace readings the controllers' timer stops, and the window
        // no longer wakes twenty times a second to ask SDL for nothing.
        mCrear();
        V().aTimerMando->setInterval(1);
        QTRY_VERIFY_WITH_TIMEOUT(!V().aTimerMando->isActive(), 10000);
        QVERIFY(!V().mMandos().mHayQueLeer());
        // A controller being open keeps the readings going without any device appearing.
        cMandoVirtual mando;
        V().aTimerMandoTimer();
        QVERIFY(V().mMandos().mHayQueLeer());
    }

    void unDispositivoNuevoAvisaYDaLecturas() {
        // A device made in the watched folder, as the system makes one for a controller plugged in.
        cMandos mandos(aCarpeta->path().toStdString());
        for (int k = 0; k < cMandos::kLecturasDeGracia; ++k) mandos.mLeer(false);
        QVERIFY(!mandos.mHayQueLeer());
        int avisos = 0;
        mandos.mAlEnchufar([&] { ++avisos; });
        QCoreApplication::processEvents();
        QCOMPARE(avisos, 0);
        QFile dispositivo(mRuta("event7"));
        QVERIFY(dispositivo.open(QIODevice::WriteOnly));
        QTRY_VERIFY_WITH_TIMEOUT(avisos > 0, 10000);
        QVERIFY(mandos.mHayQueLeer());
        for (int k = 0; k < cMandos::kLecturasDeGracia; ++k) mandos.mLeer(false);
        QVERIFY(!mandos.mHayQueLeer());
    }

    void comoSusTeclas_data() {
        QTest::addColumn<int>("entrada");  // an axis, or 100 + a button
        QTest::addColumn<int>("valor");    // the axis's deflection
        QTest::addColumn<char>("tecla");   // the key it stands for; 'M': the item "&Mapa"
        QTest::addColumn<int>("cada");     // the key pressed every so many steps; 0: once, first
        const auto eje = [](const char* nombre, SDL_GameControllerAxis e, int valor, char tecla, int cada) {
            QTest::newRow(nombre) << int(e) << valor << tecla << cada;
        };
        const auto boton = [](const char* nombre, SDL_GameControllerButton b, char tecla) {
            QTest::newRow(nombre) << 100 + int(b) << 0 << tecla << 0;
        };
        eje("palanca izquierda a la izquierda: J", SDL_CONTROLLER_AXIS_LEFTX, kFondoNegativo, 'J', 1);
        eje("palanca izquierda a la derecha: L", SDL_CONTROLLER_AXIS_LEFTX, kFondo, 'L', 1);
        eje("palanca izquierda adelante: K", SDL_CONTROLLER_AXIS_LEFTY, kFondoNegativo, 'K', 1);
        eje("palanca izquierda atras: I", SDL_CONTROLLER_AXIS_LEFTY, kFondo, 'I', 1);
        eje("palanca derecha a la derecha: U", SDL_CONTROLLER_AXIS_RIGHTX, kFondo, 'U', 1);
        eje("palanca derecha a la izquierda: O", SDL_CONTROLLER_AXIS_RIGHTX, kFondoNegativo, 'O', 1);
        eje("a medias: J cada dos pasos", SDL_CONTROLLER_AXIS_LEFTX, -kMedio, 'J', 2);
        eje("palanca derecha vertical: nada", SDL_CONTROLLER_AXIS_RIGHTY, kFondo, '-', 0);
        eje("gatillo derecho: Q", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFondo, 'Q', 1);
        eje("gatillo izquierdo: A", SDL_CONTROLLER_AXIS_TRIGGERLEFT, kFondo, 'A', 1);
        boton("A: S", SDL_CONTROLLER_BUTTON_A, 'S');
        boton("B: W", SDL_CONTROLLER_BUTTON_B, 'W');
        boton("X: T", SDL_CONTROLLER_BUTTON_X, 'T');
        boton("Y: C", SDL_CONTROLLER_BUTTON_Y, 'C');
        boton("Back: el mapa", SDL_CONTROLLER_BUTTON_BACK, 'M');
        boton("la cruz: nada", SDL_CONTROLLER_BUTTON_DPAD_UP, '-');
    }
    void comoSusTeclas() {
        // 20 steps with the input, saved; then the same 20 steps with its key, saved: the same
        // game, byte for byte, and the same camera.
        QFETCH(int, entrada);
        QFETCH(int, valor);
        QFETCH(char, tecla);
        QFETCH(int, cada);
        constexpr int kPasos = 20;
        int camaraDelMando = 0;
        {
            mCrear();
            cMandoVirtual mando;
            V().aTimerMandoTimer();
            V().aBtnIniciarClick();
            if (entrada < 100) mando.mEje(SDL_GameControllerAxis(entrada), valor);
            for (int paso = 0; paso < kPasos; ++paso) {
                if (entrada >= 100 && paso == 0) mando.mPulsar(SDL_GameControllerButton(entrada - 100));
                V().aTimerTimer();
            }
            V().aBtnIniciarClick();
            V().SerializarJuego(mRuta("mando.jvz"));
            camaraDelMando = V().mVista()->mCamaraActual();
        }
        mCrear();
        V().aBtnIniciarClick();
        for (int paso = 0; paso < kPasos; ++paso) {
            const bool pulsa = cada == 0 ? paso == 0 : (paso + 1) % cada == 0;
            if (pulsa && tecla == 'M')
                V().CambiarVistaClick(V().aMenuItemMapa);
            else if (pulsa)
                V().FormKeyDown(tecla);
            V().aTimerTimer();
        }
        V().aBtnIniciarClick();
        V().SerializarJuego(mRuta("teclas.jvz"));
        QVERIFY(aDialogos->aMensajes.isEmpty());
        const QByteArray conTeclas = Leer(mRuta("teclas.jvz"));
        QVERIFY(conTeclas.startsWith("<jvz version=1.0>"));
        QCOMPARE(Leer(mRuta("mando.jvz")), conTeclas);
        QCOMPARE(camaraDelMando, V().mVista()->mCamaraActual());
    }

    void startEsElBoton() {
        mCrear();
        cMandoVirtual mando;
        V().aTimerMandoTimer();
        QCOMPARE(V().mMandos().mConectados(), std::size_t(1));
        // Before the first start, and paused, only Start acts: A pressed then is forgotten.
        mando.mPulsar(SDL_CONTROLLER_BUTTON_A);
        mando.mEje(SDL_CONTROLLER_AXIS_LEFTX, kFondo);
        V().aTimerMandoTimer();
        QVERIFY(!V().mEspacio());
        mando.mPulsar(SDL_CONTROLLER_BUTTON_START);
        V().aTimerMandoTimer();
        QVERIFY(V().mCorriendo());
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Pausa"));
        // While the game runs the step timer reads the controller; a Start pauses before the step.
        mando.mSoltarEjes();
        V().aTimerTimer();
        const cVector antes = mNave().mPosicion();
        mando.mPulsar(SDL_CONTROLLER_BUTTON_START);
        V().aTimerTimer();
        QVERIFY(!V().mCorriendo());
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Continuar"));
        QCOMPARE(double(mNave().mPosicion().mX()), double(antes.mX()));
        mando.mPulsar(SDL_CONTROLLER_BUTTON_A);
        V().aTimerMandoTimer();
        mando.mPulsar(SDL_CONTROLLER_BUTTON_START);
        V().aTimerMandoTimer();
        QVERIFY(V().mCorriendo());
        V().aTimerTimer();
        QVERIFY(!mNave().mArmaDisparada());
        QCOMPARE(V().mObjetos().size(), std::size_t(2));
        // The game is over: the button is disabled, and so is Start.
        V().mEspacio()->mEliminarObjeto(V().mNavePropia());
        V().aTimerTimer();
        QCOMPARE(aDialogos->aMensajes, QStringList{"GAME OVER!!!"});
        mando.mPulsar(SDL_CONTROLLER_BUTTON_START);
        V().aTimerMandoTimer();
        QVERIFY(!V().mCorriendo());
        QCOMPARE(aDialogos->aMensajes.size(), 1);
    }

    void ganaElEscenarioSinTeclado() {
        // tests/partidas/victoria.teclas, which wins the default scenario in the simulator,
        // played on the controller alone: each key as its axis pushed all the way for that step
        // or its button pressed; Start starts and, at the victory, pauses. The window must end
        // where the simulator ends, byte for byte.
        QFile archivo(QStringLiteral(VORTEZA_VICTORIA));
        QVERIFY(archivo.open(QIODevice::ReadOnly | QIODevice::Text));
        std::map<int, QByteArray> teclasDelPaso;
        while (!archivo.atEnd()) {
            const QByteArray linea = archivo.readLine().trimmed();
            if (linea.isEmpty() || linea.startsWith('#')) continue;
            const QList<QByteArray> partes = linea.split(' ');
            QCOMPARE(partes.size(), 2);
            teclasDelPaso[partes[0].toInt()] += partes[1];
        }
        // A controller gives at most one order per axis in a step, in its own order: the file
        // must ask nothing else of a step.
        for (const auto& [paso, teclas] : teclasDelPaso) {
            QByteArray enTurno = teclas;
            std::stable_sort(enTurno.begin(), enTurno.end(), [](char a, char b) { return Turno(a) < Turno(b); });
            QVERIFY2(enTurno == teclas, qPrintable(QStringLiteral("paso %1: %2").arg(paso).arg(teclas)));
            for (const char tecla : teclas)
                QVERIFY2(kEntradaDeTecla.count(tecla), qPrintable(QStringLiteral("paso %1").arg(paso)));
            for (const int turno : {0, 1, 2, 4, 5})
                QVERIFY2(std::count_if(teclas.begin(), teclas.end(), [&](char t) { return Turno(t) == turno; }) <= 1,
                         qPrintable(QStringLiteral("paso %1: %2").arg(paso).arg(teclas)));
        }

        mCrear(RutaDeDato(QStringLiteral("comun.evz")));
        cMandoVirtual mando;
        V().aTimerMandoTimer();
        mando.mPulsar(SDL_CONTROLLER_BUTTON_START);
        V().aTimerMandoTimer();
        QVERIFY(V().mCorriendo());
        int pasos = 0;
        for (; pasos < 72000 && V().mEspacio()->mNavesEnemigasRestantes() > 0; ++pasos) {
            for (int eje = 0; eje < SDL_CONTROLLER_AXIS_MAX; ++eje) mando.mEje(SDL_GameControllerAxis(eje), 0);
            const auto teclas = teclasDelPaso.find(pasos);
            if (teclas != teclasDelPaso.end()) {
                for (const char tecla : teclas->second) {
                    const tEntrada& entrada = kEntradaDeTecla.at(tecla);
                    if (entrada.aEsEje)
                        mando.mEje(SDL_GameControllerAxis(entrada.aCual), entrada.aValor);
                    else
                        mando.mPulsar(SDL_GameControllerButton(entrada.aCual));
                }
            }
            V().aTimerTimer();
            if (pasos % 2 == 1) V().aTimerVistaTimer();
            QVERIFY2(V().mCorriendo(), qPrintable(QStringLiteral("paso %1").arg(pasos)));
        }
        QCOMPARE(V().mEspacio()->mNavesEnemigasRestantes(), std::size_t(0));
        QVERIFY(V().mNavePropia());
        V().aTimerVistaTimer();
        QVERIFY(PixelesDeOro(V().mSuperficie().mImagen()) > 100);
        mando.mSoltarEjes();
        mando.mPulsar(SDL_CONTROLLER_BUTTON_START);
        V().aTimerTimer();
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Continuar"));
        QVERIFY(aDialogos->aMensajes.isEmpty());
        V().SerializarJuego(mRuta("mando.jvz"));

        QProcess simulador;
        simulador.start(QStringLiteral(VORTEZA_SIM),
                        {QStringLiteral("--teclas"), QStringLiteral(VORTEZA_VICTORIA), QStringLiteral("--salida"),
                         mRuta("simulador.jvz"), RutaDeDato(QStringLiteral("comun.evz"))});
        QVERIFY(simulador.waitForFinished(120000));
        QCOMPARE(simulador.exitCode(), 0);
        const QString salida = QString::fromUtf8(simulador.readAllStandardOutput());
        QVERIFY2(salida.contains(QString::fromUtf8("¡Victoria!")), qPrintable(salida));
        QVERIFY2(salida.contains(QStringLiteral("pasos=%1 ").arg(pasos)), qPrintable(salida));
        QCOMPARE(Leer(mRuta("mando.jvz")), Leer(mRuta("simulador.jvz")));
    }
};

VORTEZA_PRUEBA_DE_VENTANA(PruebaMando)

#include "PruebaMando.moc"
