// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its states and transitions, the key map and the shortcuts, the two timer
// slots with the end of a game, the instrument panel, and the file commands with their messages.

#include "VentanaDePrueba.h"
#include "app/SuperficieQt.h"
#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"
#include "view/Vista.h"

#include <sys/resource.h>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

namespace {

/// How a test brings the window into the state it checks.
enum eCamino {
    // Every path starts from the freshly made window of init(), with no space and no game;
    // mRecorrer() carries the others out from there.
    kPreparando,
    kCorriendo,
    kPausado,
    // The step timer's handler finds the end: a meteor of power 1000 at x 0 costs the player's
    // ship in the first step.
    kFinPorPaso,
    // The view timer's handler finds the end instead, because the ship leaves the space after the
    // last step has run.
    kFinPorVista,
    // A saved game is read while the window is back in preparation, so the game exists but its
    // button still reads "Iniciar".
    kJuegoLeidoPreparando,
    kJuegoRotoTrasJuego,
    kJuegoRotoSinJuego,
    // The two answers to the question of "&Nuevo Juego" differ: yes drops the game and returns to
    // preparation, no keeps it, paused.
    kNuevoJuegoSi,
    kNuevoJuegoNo,
};

/// The scenario dialog, as far as the window sees it: it only counts its showings.
class cConfigFalso : public QDialog {
public:
    int aMostrado = 0;
    // Returning at once, without the base class's modal loop, keeps a test from blocking on a
    // dialog nobody closes. The comma operator counts first and then yields the rejection.
    int exec() override { return ++aMostrado, QDialog::Rejected; }
};

// Latin-1 turns each byte into one character, so toLatin1() on the result gives back the same
// bytes, which the byte-for-byte comparisons need. A file that cannot be opened reads as an empty
// string, just like an empty file, so callers that compare two files must also check the content.
QString Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// QVERIFY here returns from this helper only: after a failed open the test is marked as failed,
// yet the caller runs on. The QFile closes as it leaves scope, so the text is on disk when the
// caller reads the file.
void Grabar(const QString& archivo, const QByteArray& texto) {
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

/// Pixels of `color` in the middle of the disc, where its notices are written.
int PixelesDe(const QImage& imagen, QRgb color) {
    // The area is 200 rows by 300 columns, 60000 pixels, and only an exact match counts: a blended
    // edge pixel of a letter adds nothing. Callers therefore compare against a low threshold or
    // against zero, not an exact number.
    int cuenta = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 50; x < 350; ++x) cuenta += imagen.pixel(x, y) == color;
    return cuenta;
}

// Lime is the colour of the hint shown before the start, and gold that of the victory notice. The
// game frames the tests draw must hold none of the colour they count, or the zero checks would
// fail.
const QRgb kLimaRgb = qRgb(0, 255, 0);
const QRgb kOroRgb = qRgb(255, 215, 0);

// Both the read error and the write error end with this text, after the system's own reason, which
// the tests leave unchecked.
const QString kPorFavor =
    QString::fromUtf8("\r\nPor favor lea la Sección de Errores del Manual del Usuario para más información");

}  // namespace

// Each test works on a window of its own and mostly calls its handlers directly, timers included,
// so the number of steps and frames is decided by the test and not by the clock. Dialogs are
// answered from lists in aDialogos, which also records what was shown; answers must be queued
// before the call that asks.
class PruebaFormMain : public QObject, protected cVentanaDePrueba<> {
    Q_OBJECT

    cConfigFalso aConfig;

    // init() calls this for every test, and a test calls it again when it needs another starting
    // scenario or another picture folder. What was added to the earlier window does not carry
    // over, so meteors must be added after this call.
    void mCrear(const QString& escenario = QString(), const std::string& imagenes = CarpetaDeImagenes()) {
        // The picture as the window drew it ten times a second: these checks count its frames.
        mCrearVentanaClasica(escenario, imagenes);
        // The setting belongs to the window, so each new one must get the counting dialog again.
        V().mFijarConfigForm(&aConfig);
    }
    // The meteor lies on the x axis at the given distance. The default power of 5 suits a mere
    // bystander; kFinPorPaso passes 1000 at x 0 to end the game at once.
    void mAgregarMeteoro(long double x, std::int32_t potencia = 5) {
        const cVector posicion(x, 0, 0);
        mAgregar(std::make_unique<cMeteorito>(&posicion, nullptr, 5, potencia, 20));
    }
    /// A game saved at the start, with one meteor far ahead.
    void mGrabarJuego(const QString& archivo) {
        // Must be called in preparation. The first click creates the space and starts the timers,
        // the second pauses them, so no step runs before the text is written. Afterwards the
        // window still holds that game, paused, with two objects: the meteor and the player's
        // ship.
        mAgregarMeteoro(3000);
        V().aBtnIniciarClick();
        V().aBtnIniciarClick();
        V().SerializarJuego(archivo);
    }
    // Only the handlers a user would reach are called, in the order a user would reach them, so
    // the states checked by estados() come from real transitions and not from fields set by hand.
    void mRecorrer(int camino) {
        switch (camino) {
            case kPreparando: break;
            case kCorriendo: V().aBtnIniciarClick(); break;
            case kPausado:
                V().aBtnIniciarClick();
                V().aBtnIniciarClick();
                break;
            case kFinPorPaso:
                mAgregarMeteoro(0, 1000);
                V().aBtnIniciarClick();
                // One direct call is one step; the test does not wait for the running timer to
                // fire.
                V().aTimerTimer();
                break;
            case kFinPorVista: mTerminarEnLaVista(); break;
            case kJuegoLeidoPreparando:
                mGrabarJuego(mRuta("j.jvz"));
                // The confirmation takes its answer from this list, so the yes has to be there
                // before the click. It brings the window back to preparation before the saved game
                // is read.
                aDialogos->aRespuestas = {true};
                V().aMenuItemNuevoJuegoClick();
                V().DesSerializarJuego(mRuta("j.jvz"));
                break;
            case kJuegoRotoTrasJuego:
                // The header with version 1.0 is accepted, so the reading gets past the version
                // check and fails on the body.
                Grabar(mRuta("roto.jvz"), "<jvz version=1.0>nada</jvz>");
                V().aBtnIniciarClick();
                V().DesSerializarJuego(mRuta("roto.jvz"));
                break;
            case kJuegoRotoSinJuego:
                // Same broken text as above, but with no game started there is nothing to keep,
                // and the window must stay in preparation.
                Grabar(mRuta("roto.jvz"), "<jvz version=1.0>nada</jvz>");
                V().DesSerializarJuego(mRuta("roto.jvz"));
                break;
            case kNuevoJuegoSi:
                V().aBtnIniciarClick();
                aDialogos->aRespuestas = {true};
                V().aMenuItemNuevoJuegoClick();
                break;
            case kNuevoJuegoNo:
                V().aBtnIniciarClick();
                aDialogos->aRespuestas = {false};
                V().aMenuItemNuevoJuegoClick();
                break;
        }
    }
    /// The drawing finds the player's ship gone: camera 7 rides a laser that sees a meteor.
    void mTerminarEnLaVista() {
        // At x 1000 the meteor is far enough to survive the single step below and still lie ahead
        // of the laser.
        mAgregarMeteoro(1000);
        V().aBtnIniciarClick();
        // The shot must come before the camera change: with nothing fired, the weapon camera is
        // refused and the view stays at camera 0, as the F7 row of atajos() shows.
        V().FormKeyDown(Qt::Key_S);
        V().aTimerTimer();
        V().CambiarVistaClick(V().aMenuItemDelArma);
        // Like any QCOMPARE in a helper, a failure leaves only this function; the ship then stays
        // and the caller's own checks fail too.
        QCOMPARE(V().mVista()->mCamaraActual(), 7);
        // Removing the ship after the step, and running no further step, leaves the drawing as the
        // first code to notice that it is gone.
        V().mEspacio()->mEliminarObjeto(V().mNavePropia());
        V().aTimerVistaTimer();
    }

private slots:
    // Qt Test runs this before every data row, not just once per function, so rows never see each
    // other's game, messages or files. The dialog is a member that lives through all of them,
    // hence the reset of its count.
    void init() {
        mPrepararPrueba();
        aConfig.aMostrado = 0;
        mCrear();
    }
    void cleanup() { mTerminarPrueba(); }

    // ------------------------------------------------------------ look

    void ventanaYControles() {
        QCOMPARE(V().windowTitle(), QStringLiteral("Vorteza - Orbania"));
        // The bounds are where the energy field ends: x 360 plus width 41 gives 401, and y 416
        // plus height 17 gives 433.
        QVERIFY(V().centralWidget()->width() >= 401 && V().centralWidget()->height() >= 433);
        // Equal minimum and maximum sizes are what makes the window impossible to resize.
        QCOMPARE(V().minimumSize(), V().maximumSize());
        QVERIFY(!(V().windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(V().windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(V().aBtnIniciar->geometry(), QRect(0, 0, 65, 25));
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Iniciar"));
        QCOMPARE(V().aEditArma->geometry(), QRect(96, 417, 121, 17));
        // Before the start the panel shows the ship that will fly: the default one.
        QCOMPARE(V().aEditArma->text(), QString::fromUtf8("Láser"));
        QCOMPARE(V().aEditEnergia->geometry(), QRect(360, 416, 41, 17));
        QCOMPARE(V().aLblMisilesDir->geometry(), QRect(0, 383, 41, 26));
        QCOMPARE(V().aLblEnergia->text(), QString::fromUtf8("Energía"));
        QCOMPARE(V().aLblKMH->text(), QStringLiteral("km/h"));
        for (QLineEdit* campo :
             {V().aEditVelocidad, V().aEditEnergia, V().aEditMisiles, V().aEditMisilesDirigidos, V().aEditArma}) {
            QVERIFY(campo->isReadOnly() && !campo->hasFrame());
            // A field that took the focus would receive the key presses meant for the ship.
            QCOMPARE(campo->focusPolicy(), Qt::NoFocus);
            QCOMPARE(campo->palette().color(QPalette::Base), QColor(Qt::black));
            QCOMPARE(campo->palette().color(QPalette::Text), QColor(0, 255, 0));
            QCOMPARE(campo->font().family(), QStringLiteral("Courier New"));
            QCOMPARE(campo->font().pixelSize(), 13);
        }
        QCOMPARE(V().aLblVelocidad->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // A step every 50 ms and a frame every 100 ms make two steps per frame, the rhythm that
        // the comparison with the simulator reproduces by hand.
        QCOMPARE(V().aTimer->interval(), 50);
        QCOMPARE(V().aTimerVista->interval(), 100);
    }

    void losTextosCabenEnSusControles() {
        // With the faces the machine really has: a label shows its whole text, a word-wrapped one
        // on the lines it has room for, and each panel field holds the longest text it shows.
        for (const QLabel* label : V().findChildren<QLabel*>()) {
            const QFontMetrics medidas(label->font());
            // The measuring box is as wide as the label but 1000 high, so a wrapped text can grow
            // past the label's real height and be caught. Without wrapping, the text stays on its
            // line and an excess shows up in the width.
            const QRect cabe = medidas.boundingRect(QRect(0, 0, label->width(), 1000),
                                                    label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
            QVERIFY2(cabe.width() <= label->width() && cabe.height() <= label->height(),
                     qPrintable(label->text() + QStringLiteral(" en ") + QString::number(label->width()) +
                                QLatin1Char('x') + QString::number(label->height())));
        }
        // The texts are the widest each field is expected to show: 612 is the top speed in km/h,
        // 100, 10 and 5 are the full stocks of a new ship, and "Misil Dirigido" is the longest
        // weapon name.
        const struct {
            QLineEdit* aCampo;
            const char* aTexto;
        } campos[] = {{V().aEditVelocidad, "612"},      {V().aEditEnergia, "100"},         {V().aEditMisiles, "10"},
                      {V().aEditMisilesDirigidos, "5"}, {V().aEditArma, "Misil Dirigido"}, {V().aEditEnemigos, "999"}};
        for (const auto& campo : campos)
            QVERIFY2(QFontMetrics(campo.aCampo->font()).horizontalAdvance(QString::fromUtf8(campo.aTexto)) <=
                         campo.aCampo->width(),
                     campo.aTexto);
        // Nothing of the panel moved: the labels keep their places, the fixed ones their sizes too.
        QCOMPARE(V().aLblKMH->geometry(), QRect(376, 376, 25, 17));
        QCOMPARE(V().aLblVelocidad->pos(), QPoint(344, 360));
        QCOMPARE(V().aLblArma->pos(), QPoint(67, 416));
        QCOMPARE(V().aEditEnemigos->geometry(), QRect(232, 416, 41, 17));
    }

    void menus() {
        // A menu's title stands alone and each of its entries reads "text|shortcut", with nothing
        // after the bar when it has no shortcut. The order counts, so moving an entry breaks the
        // comparison as much as renaming it.
        const QStringList esperado = {"&Juego",
                                      "&Nuevo Juego|Ctrl+N",
                                      "&Misiones ...|",
                                      "&Reintentar|Ctrl+R",
                                      "&Abrir ...|Ctrl+A",
                                      "&Guardar ...|Ctrl+G",
                                      "&Sonido|",
                                      "&Salir|Alt+F4",
                                      "&Escenario",
                                      "&Abrir ...|Ctrl+Alt+A",
                                      "&Guardar ...|Ctrl+Alt+G",
                                      "&Configurar...|Ctrl+C",
                                      "&Vista",
                                      "&Frontal|F1",
                                      "Lateral &Derecha|F2",
                                      "&Lateral Izquierda|F3",
                                      "&Trasera|F4",
                                      "&Superior|F5",
                                      "&Inferior|F6",
                                      "Del &Arma|F7",
                                      "&Mapa|M",
                                      "Alta &Calidad|Ctrl+H",
                                      QString::fromUtf8("Cam&bio Automático|Ctrl+B"),
                                      QString::fromUtf8("&Presentación clásica|Ctrl+P"),
                                      "Ay&uda",
                                      "&Teclas...|",
                                      "&Acerca de Vorteza...|"};
        QStringList hallado;
        for (QAction* menu : V().menuBar()->actions()) {
            hallado << menu->text();
            // Separators are skipped, so they may be added or moved freely. The portable form of
            // the shortcut keeps the result independent of the platform's key names and language.
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    hallado << item->text() + QLatin1Char('|') + item->shortcut().toString(QKeySequence::PortableText);
        }
        QCOMPARE(hallado, esperado);
        // These starting values matter elsewhere: atajosDeMenusDeshabilitados() expects the first
        // effective Ctrl+H to switch the quality off, and disparoConCambioAutomatico() expects one
        // click to switch the change on.
        QVERIFY(V().aMenuItemCalidad->isChecked());
        QVERIFY(!V().aMenuItemCambioAutomatico->isChecked());
        QVERIFY(V().aMenuItemSonido->isCheckable() && V().aMenuItemSonido->isChecked());
    }

    // ------------------------------------------------------------ states

    void estados_data() {
        QTest::addColumn<int>("camino");
        QTest::addColumn<bool>("espacio");
        QTest::addColumn<bool>("corre");
        QTest::addColumn<bool>("boton");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("configurar");
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<bool>("escenario");
        QTest::addColumn<bool>("vista");
        // Menus, in the order "&Configurar...", "&Guardar ..." of "&Juego", "&Escenario", "&Vista": + on, - off.
        const auto fila = [](const char* nombre, eCamino camino, bool espacio, bool corre, bool boton,
                             const char* texto, const char* menus) {
            // Each sign becomes one bool column. For example, "-+-+" gives configure off, save on,
            // scenario menu off and view menu on, the menus of a game in progress.
            QTest::newRow(nombre) << int(camino) << espacio << corre << boton << QString::fromLatin1(texto)
                                  << (menus[0] == '+') << (menus[1] == '+') << (menus[2] == '+') << (menus[3] == '+');
        };
        // Preparation is the one state where the scenario can be edited; from the start on, "+-+-"
        // flips to "-+-+".
        fila("preparando", kPreparando, false, false, true, "Iniciar", "+-+-");
        fila("corriendo", kCorriendo, true, true, true, "Pausa", "-+-+");
        fila("pausado", kPausado, true, false, true, "Continuar", "-+-+");
        // After the end the button keeps the text of a paused game but is disabled, so the text
        // alone does not tell the two states apart.
        fila("fin por el paso", kFinPorPaso, true, false, false, "Continuar", "----");
        fila("fin por la vista", kFinPorVista, true, false, false, "Continuar", "-+-+");
        // The game exists, so the menus are those of a game in progress, yet the button was never
        // pressed and still says "Iniciar".
        fila("juego leido preparando", kJuegoLeidoPreparando, true, false, true, "Iniciar", "-+-+");
        // A broken file leaves the game in progress as it was, running here, since no menu paused it.
        fila("juego roto tras un juego", kJuegoRotoTrasJuego, true, true, true, "Pausa", "-+-+");
        fila("juego roto sin juego", kJuegoRotoSinJuego, false, false, true, "Iniciar", "+-+-");
        fila("nuevo juego: si", kNuevoJuegoSi, false, false, true, "Iniciar", "+-+-");
        // The question is put with the game already paused, and a no does not resume it.
        fila("nuevo juego: no", kNuevoJuegoNo, true, false, true, "Continuar", "-+-+");
    }
    void estados() {
        QFETCH(int, camino);
        mRecorrer(camino);
        // The space and its view are created and dropped together, and the two timers start and
        // stop together, so one column serves each pair.
        QTEST(V().mEspacio() != nullptr, "espacio");
        QTEST(V().mVista() != nullptr, "espacio");
        QTEST(V().aTimer->isActive(), "corre");
        QTEST(V().aTimerVista->isActive(), "corre");
        QTEST(V().aBtnIniciar->isEnabled(), "boton");
        QTEST(V().aBtnIniciar->text(), "texto");
        QTEST(V().aMenuItemConfigurar->isEnabled(), "configurar");
        QTEST(V().aMenuItemGuardar->isEnabled(), "guardar");
        QTEST(V().aMenuEscenario->isEnabled(), "escenario");
        QTEST(V().aMenuVista->isEnabled(), "vista");
    }

    void sinImagenesNoEmpieza() {
        // The error leaves the button's handler for the default error box; nothing has changed.
        mCrear(QString(), aCarpeta->path().toStdString());
        mAgregarMeteoro(100);
        // A real click sends the error through Qt's event delivery, where the error box is raised;
        // calling the handler directly would let the error out into the test itself.
        QTest::mouseClick(V().aBtnIniciar, Qt::LeftButton);
        QCOMPARE(aDialogos->aMensajes.size(), 1);
        QVERIFY(aDialogos->aMensajes[0].startsWith(QStringLiteral("No se pudo cargar la imagen")));
        QVERIFY(!V().mEspacio() && !V().mCorriendo());
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Iniciar"));
        // The meteor is still in the scenario, so the failed start did not hand the objects over
        // to a space that no longer exists.
        QCOMPARE(V().mObjetos().size(), std::size_t(1));
    }

    void continuarTrasUnJuegoLeido() {
        mRecorrer(kJuegoLeidoPreparando);
        // The same button serves for starting and continuing; here it has to set the loaded game
        // running even though its caption is "Iniciar".
        V().aBtnIniciarClick();
        QVERIFY(V().mCorriendo());
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Pausa"));
    }

    void pausas_data() {
        QTest::addColumn<int>("accion");
        // The number is the position in the list, and the switch in pausas() relies on it: a name
        // inserted in the middle shifts the actions of all the names after it.
        int accion = 0;
        for (const char* nombre :
             {"boton", "minimizar", "menu Juego", "abrir juego", "guardar juego", "nuevo juego: no"})
            QTest::newRow(nombre) << accion++;
    }
    void pausas() {
        QFETCH(int, accion);
        V().aBtnIniciarClick();
        QVERIFY(V().mCorriendo());
        switch (accion) {
            case 0: V().aBtnIniciarClick(); break;
            case 1: V().setWindowState(Qt::WindowMinimized); break;
            // Emitting the signal has the effect of opening the menu without showing a popup that
            // would wait for input.
            case 2: emit V().aMenuJuego->aboutToShow(); break;
            // No file name is queued, so the dialog counts as cancelled; the pause has to come
            // from the command itself and must survive the cancelling.
            case 3: V().aMenuItemAbrirClick(); break;
            case 4: V().aMenuItemGuardarClick(); break;
            // With no answer queued the question counts as declined, so the space is still there
            // for the last check.
            default: V().aMenuItemNuevoJuegoClick(); break;
        }
        QVERIFY(!V().aTimer->isActive() && !V().aTimerVista->isActive());
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Continuar"));
        QVERIFY(V().mEspacio());
    }

    // Restoring the window must leave the resuming to the player, and minimizing it a second time
    // must not toggle the pause. A handler that simply pressed the button would set the game
    // running at that second change.
    void minimizarNoReanuda() {
        V().aBtnIniciarClick();
        V().setWindowState(Qt::WindowMinimized);
        V().setWindowState(Qt::WindowNoState);
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Continuar"));
        V().setWindowState(Qt::WindowMinimized);
        QVERIFY(!V().mCorriendo());
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Continuar"));
    }

    void nuevoJuegoPreguntaYLibera() {
        mAgregarMeteoro(500);
        V().aBtnIniciarClick();
        // These references become null when their object is destroyed, which lets the test look
        // for freed objects without touching dead pointers. The meteor is at the front because it
        // was in the scenario before the start.
        const cReferencia<cObjetoVolador> meteoro = V().mObjetos().front().get();
        const cReferencia<cNavePropia> nave = V().mNavePropia();
        aDialogos->aRespuestas = {true};
        V().aMenuItemNuevoJuegoClick();
        QCOMPARE(aDialogos->aPreguntas,
                 QStringList{QString::fromUtf8("Se perderán todos los datos del juego actual ¿Está seguro que desea "
                                               "empezar un juego nuevo?")});
        // Clearing the lists alone would not pass: both objects of the old game must really have
        // been destroyed.
        QVERIFY(!meteoro.mObjeto() && !nave.mObjeto());
        QVERIFY(V().mObjetos().empty());
        // Preparation needs a ship too, since the panel and the scenario file are made from it, so
        // a new one takes the old one's place.
        QVERIFY(V().mNavePropia());
    }

    // ------------------------------------------------------------ the end of a game

    void gameOverEnElPaso() {
        mRecorrer(kFinPorPaso);
        QCOMPARE(aDialogos->aMensajes, QStringList{"GAME OVER!!!"});
        QVERIFY(!V().mNavePropia());
        // Only "&Nuevo Juego", "&Abrir ..." and "&Salir" are left.
        QVERIFY(V().aMenuItemNuevoJuego->isEnabled() && V().aMenuItemAbrir->isEnabled() &&
                V().aMenuItemSalir->isEnabled());
        // A key press and a late frame can still arrive after the end. Neither may touch the
        // vanished ship or show the message a second time.
        V().FormKeyDown(Qt::Key_Q);
        V().aTimerVistaTimer();
        QCOMPARE(aDialogos->aMensajes.size(), 1);
    }

    void finEnLaVista_data() {
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("game over") << true << "GAME OVER!!!";
        // Losing the picture changes the message from "GAME OVER!!!" to the load error, but the
        // game must end in both cases.
        QTest::newRow("sin la imagen del final") << false << "ERROR: No se pudo cargar la imagen";
    }
    void finEnLaVista() {
        QFETCH(bool, conImagen);
        QFETCH(QString, mensaje);
        // A copy of the pictures, with or without the game-over one.
        const std::filesystem::path origen = std::filesystem::path(CarpetaDeImagenes()) / "bitmaps";
        // Working on a copy lets the test delete a picture without harming the folder the other
        // tests use. The window must be made again afterwards, since init() pointed the first one
        // at the real folder.
        const std::filesystem::path copia = std::filesystem::path(aCarpeta->path().toStdString()) / "bitmaps";
        std::filesystem::copy(origen, copia);
        if (!conImagen) std::filesystem::remove(copia / "gameover.bmp");
        mCrear(QString(), aCarpeta->path().toStdString());
        mRecorrer(kFinPorVista);
        QCOMPARE(aDialogos->aMensajes.size(), 1);
        QVERIFY2(aDialogos->aMensajes[0].startsWith(mensaje), qPrintable(aDialogos->aMensajes[0]));
        // This holds in the row without the picture too: an error while drawing the end must not
        // leave a game that can be continued.
        QVERIFY(!V().aBtnIniciar->isEnabled());
        // The game-over picture is in the middle of the disc.
        if (conImagen) {
            const QImage& imagen = V().mSuperficie().mImagen();
            // Any pixel that is not pure black counts, over 100 rows by 200 columns in the centre,
            // so the check does not depend on what the picture shows.
            int pintados = 0;
            for (int y = 150; y < 250; ++y)
                for (int x = 100; x < 300; ++x) pintados += imagen.pixel(x, y) != qRgb(0, 0, 0);
            QVERIFY(pintados > 0);
        }
    }

    // ------------------------------------------------------------ keys

    void teclasIgnoradas_data() {
        QTest::addColumn<int>("camino");
        QTest::newRow("preparando") << int(kPreparando);
        QTest::newRow("pausado") << int(kPausado);
    }
    void teclasIgnoradas() {
        QFETCH(int, camino);
        mRecorrer(camino);
        // There is one key per effect checked below: speed, weapon, shot, nose and camera. While
        // preparing, the ship exists and could wrongly react; while paused, the view could too.
        for (Qt::Key tecla : {Qt::Key_Q, Qt::Key_W, Qt::Key_S, Qt::Key_I, Qt::Key_C}) mPulsar(tecla);
        QCOMPARE(double(mNave().mVelocidad()), 0.0);
        // Kind 6 is the laser, the weapon a new ship starts with; one effective W would have made
        // it 7.
        QCOMPARE(int(mNave().mArmaSeleccionada()), 6);
        QVERIFY(!mNave().mArmaDisparada());
        QCOMPARE(double(mNave().mI().mZ()), 0.0);
        // Only the paused row has a view; while preparing there is none to ask.
        if (V().mVista()) QCOMPARE(V().mVista()->mCamaraActual(), 0);
    }

    void mapaDeTeclas_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<double>("velocidad");
        QTest::addColumn<int>("iy");  // sign of the nose's y after the key
        QTest::addColumn<int>("iz");
        QTest::addColumn<int>("jz");  // sign of the left versor's z
        QTest::addColumn<int>("arma");
        QTest::addColumn<int>("camara");
        QTest::addColumn<bool>("disparo");
        // One press adds 0.005 to the speed. The panel multiplies by 3600, so that is 18 km/h per
        // press.
        QTest::newRow("Q") << int(Qt::Key_Q) << 0 << 0.005 << 0 << 0 << 0 << 6 << 0 << false;
        QTest::newRow("Shift+Q") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << 0.005 << 0 << 0 << 0 << 6 << 0 << false;
        // Braking at rest leaves the speed at zero; it does not go negative.
        QTest::newRow("A") << int(Qt::Key_A) << 0 << 0.0 << 0 << 0 << 0 << 6 << 0 << false;
        QTest::newRow("I") << int(Qt::Key_I) << 0 << 0.0 << 0 << 1 << 0 << 6 << 0 << false;
        QTest::newRow("K") << int(Qt::Key_K) << 0 << 0.0 << 0 << -1 << 0 << 6 << 0 << false;
        QTest::newRow("J") << int(Qt::Key_J) << 0 << 0.0 << 1 << 0 << 0 << 6 << 0 << false;
        QTest::newRow("L") << int(Qt::Key_L) << 0 << 0.0 << -1 << 0 << 0 << 6 << 0 << false;
        QTest::newRow("U") << int(Qt::Key_U) << 0 << 0.0 << 0 << 0 << 1 << 6 << 0 << false;
        QTest::newRow("O") << int(Qt::Key_O) << 0 << 0.0 << 0 << 0 << -1 << 6 << 0 << false;
        // From the laser, 6, one press goes to the missile, 7.
        QTest::newRow("W") << int(Qt::Key_W) << 0 << 0.0 << 0 << 0 << 0 << 7 << 0 << false;
        QTest::newRow("C") << int(Qt::Key_C) << 0 << 0.0 << 0 << 0 << 0 << 6 << 1 << false;
        QTest::newRow("Shift+C") << int(Qt::Key_C) << int(Qt::ShiftModifier) << 0.0 << 0 << 0 << 0 << 6 << 1 << false;
        QTest::newRow("S") << int(Qt::Key_S) << 0 << 0.0 << 0 << 0 << 0 << 6 << 0 << true;
        QTest::newRow("X no hace nada") << int(Qt::Key_X) << 0 << 0.0 << 0 << 0 << 0 << 6 << 0 << false;
    }
    void mapaDeTeclas() {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(double, velocidad);
        QFETCH(int, iy);
        QFETCH(int, iz);
        QFETCH(int, jz);
        V().aBtnIniciarClick();
        mPulsar(Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        // Turning works with rounded sines and cosines, so a component that should be zero may
        // keep a tiny remainder. Anything within 1e-9 of zero counts as zero, and only a real turn
        // gives 1 or -1.
        const auto signo = [](long double x) { return x > 1e-9L ? 1 : x < -1e-9L ? -1 : 0; };
        QCOMPARE(double(mNave().mVelocidad()), velocidad);
        QCOMPARE(signo(mNave().mI().mY()), iy);
        QCOMPARE(signo(mNave().mI().mZ()), iz);
        QCOMPARE(signo(mNave().mJ().mZ()), jz);
        QTEST(int(mNave().mArmaSeleccionada()), "arma");
        QTEST(V().mVista()->mCamaraActual(), "camara");
        QTEST(mNave().mArmaDisparada() != nullptr, "disparo");
    }

    void lasMismasTeclasDanElMismoJuegoQueElSimulador_data() {
        QTest::addColumn<bool>("moderna");
        QTest::newRow("presentacion clasica") << false;
        QTest::newRow("presentacion moderna") << true;
    }

    void lasMismasTeclasDanElMismoJuegoQueElSimulador() {
        // The window and the simulator press keys through one key map: the same keys before the
        // same steps give the same game, byte for byte, however the window shows it (the modern
        // presentation draws several frames between two steps). 34 presses of Q reach the top speed
        // (34 × 0,005 = 0,17, 612 km/h); then turns, weapons, a lock and shots among the default
        // scenario's ships.
        struct tPulsacion {
            // The step before which the key is pressed, counted from 0.
            int aPaso;
            char aLetra;
        };
        std::vector<tPulsacion> pulsaciones;
        // One Q goes before each of the steps 0 to 33. The list has to stay in step order, because
        // the loop below only looks at the next entry: one with an earlier step than its neighbour
        // would never match and would hold back all that follow.
        for (int paso = 0; paso < 34; ++paso) pulsaciones.push_back({paso, 'Q'});
        for (const char letra : std::string("QTWSIJUC")) pulsaciones.push_back({36, letra});
        for (const char letra : std::string("SKLOWSAT")) pulsaciones.push_back({60, letra});
        // The last presses come before step 60, so the shots and the lock get 20 steps to take
        // effect before the games are compared.
        constexpr int kPasos = 80;
        const QString escenario = RutaDeDato(QStringLiteral("comun.evz"));
        QString teclas = QStringLiteral("# paso tecla\n");
        // One line per press, "step key", for example "36 T"; this is the same list that the
        // window receives through mPulsar().
        for (const tPulsacion& p : pulsaciones) teclas += QStringLiteral("%1 %2\n").arg(p.aPaso).arg(p.aLetra);
        Grabar(mRuta("teclas"), teclas.toLatin1());

        QFETCH(bool, moderna);
        mCrear(escenario);
        V().mFijarPresentacion(moderna ? ePresentacion::kModerna : ePresentacion::kClasica);
        V().aBtnIniciarClick();
        auto siguiente = pulsaciones.begin();
        for (int paso = 0; paso < kPasos; ++paso) {
            // Several presses may share a step, eight of them at 36 and at 60, so all that are due
            // are sent before the step runs, in list order.
            for (; siguiente != pulsaciones.end() && siguiente->aPaso == paso; ++siguiente)
                mPulsar(Qt::Key(siguiente->aLetra));
            V().aTimerTimer();
            if (moderna)
                for (const double mezcla : {0.0, 0.3, 0.7}) V().mDibujarVista(mezcla);
            // One frame every second step follows the intervals of 50 and 100 ms.
            if (paso % 2 == 1) V().aTimerVistaTimer();
            // By now the frame of step 33 has been drawn, after the 34th press, so the panel shows
            // 0.17 × 3600 = 612.
            if (paso == 34) QCOMPARE(V().aEditVelocidad->text(), QStringLiteral("612"));
        }
        QVERIFY(aDialogos->aMensajes.isEmpty());
        // Pausing stops the timers, so the game that is saved has had exactly the 80 steps made by
        // hand.
        V().aBtnIniciarClick();
        V().SerializarJuego(mRuta("ventana.jvz"));

        QProcess simulador;
        simulador.start(QStringLiteral(VORTEZA_SIM),
                        {QStringLiteral("--pasos"), QString::number(kPasos), QStringLiteral("--teclas"),
                         mRuta("teclas"), QStringLiteral("--salida"), mRuta("simulador.jvz"), escenario});
        // This is also false when the program could not be started, so a wrong path fails here and
        // not in the comparison.
        QVERIFY(simulador.waitForFinished(60000));
        QCOMPARE(simulador.exitCode(), 0);
        const QByteArray ventana = Leer(mRuta("ventana.jvz")).toLatin1();
        // Leer() gives an empty text for a file that was not written, and two empty texts would be
        // equal; the header proves there is a game to compare.
        QVERIFY(ventana.startsWith("<jvz version=1.0>"));
        QCOMPARE(Leer(mRuta("simulador.jvz")).toLatin1(), ventana);
    }

    void teclaTFijaUnBlanco() {
        mAgregarMeteoro(300);
        V().aBtnIniciarClick();
        QVERIFY(!mNave().mLockeado());
        mPulsar(Qt::Key_T);
        QCOMPARE(mNave().mLockeado(), V().mObjetos().front().get());
    }

    void disparoConCambioAutomatico() {
        V().aBtnIniciarClick();
        V().aMenuItemCambioAutomaticoClick();
        QVERIFY(V().aMenuItemCambioAutomatico->isChecked());
        V().FormKeyDown(Qt::Key_S);
        QCOMPARE(V().mVista()->mCamaraActual(), 7);
        // The title follows the camera only when a frame is drawn, so this call has to come before
        // the check.
        V().aTimerVistaTimer();
        QCOMPARE(V().windowTitle(), QString::fromUtf8("Vorteza - Orbania @ Cámara en el Arma"));
    }

    void atajos_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("camara");
        // Without Ctrl the key moves to the next camera. With it, the press belongs to
        // "&Configurar...", which is disabled during a game, so neither the camera nor the dialog
        // may react.
        QTest::newRow("Ctrl+C no hace nada") << int(Qt::Key_C) << int(Qt::ControlModifier) << 0;
        QTest::newRow("M es el mapa") << int(Qt::Key_M) << 0 << 6;
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << 1;
        // The weapon camera needs something fired to ride on; without it the view stays at the
        // front camera.
        QTest::newRow("F7 sin disparo previo") << int(Qt::Key_F7) << 0 << 0;
    }
    void atajos() {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        // Qt delivers shortcuts only to the active window, so without this the presses would do
        // nothing and the row for Ctrl+C would pass for the wrong reason.
        QVERIFY(mActivar());
        V().aBtnIniciarClick();
        mPulsar(Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTEST(V().mVista()->mCamaraActual(), "camara");
        QVERIFY(V().mCorriendo());
        QCOMPARE(aConfig.aMostrado, 0);
    }

    void atajosDeMenusDeshabilitados() {
        // While preparing, "&Vista" is disabled: F2 and Ctrl+H do nothing; Ctrl+C shows the dialog.
        QVERIFY(mActivar());
        mPulsar(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(V().aMenuItemCalidad->isChecked());
        mPulsar(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(aConfig.aMostrado, 1);
        V().aBtnIniciarClick();
        // The same keys as before the start now work, because starting enabled the menu that owns
        // them; the change must reach the view as well as the check mark.
        mPulsar(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!V().aMenuItemCalidad->isChecked());
        QVERIFY(!V().mVista()->mCalidad());
        // The shortcut of "&Juego" pauses first, as opening the menu does.
        aDialogos->aRespuestas = {false};
        mPulsar(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(aDialogos->aPreguntas.size(), 1);
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Continuar"));
    }

    // ------------------------------------------------------------ the panel

    void panel_data() {
        QTest::addColumn<QByteArray>("teclas");
        QTest::addColumn<QString>("arma");
        QTest::addColumn<bool>("lista");
        QTest::addColumn<QString>("velocidad");
        QTest::addColumn<QString>("misiles");
        QTest::newRow("laser") << QByteArray() << QString::fromUtf8("Láser") << true << "0"
                               << "10";
        QTest::newRow("laser cargando") << QByteArray("S") << QString::fromUtf8("Láser") << false << "0"
                                        << "10";
        QTest::newRow("misil") << QByteArray("W") << "Misil" << true << "0"
                               << "10";
        // W selects the missile and S fires it: the stock drops from 10 to 9 and the weapon has to
        // reload. Firing the laser above uses up no missile.
        QTest::newRow("misil cargando") << QByteArray("WS") << "Misil" << false << "0"
                                        << "9";
        QTest::newRow("misil dirigido") << QByteArray("WW") << "Misil Dirigido" << true << "0"
                                        << "10";
        // 3 × 0.005 × 3600 = 54 km/h.
        QTest::newRow("tres veces Q") << QByteArray("QQQ") << QString::fromUtf8("Láser") << true << "54"
                                      << "10";
    }
    void panel() {
        QFETCH(QByteArray, teclas);
        QFETCH(bool, lista);
        V().aBtnIniciarClick();
        // Qt's codes for the letter keys equal the capital letters' character codes, so a char can
        // be passed as a key.
        for (char tecla : teclas) V().FormKeyDown(tecla);
        // The keys change the ship only; the fields are filled in when a frame is drawn.
        V().aTimerVistaTimer();
        QTEST(V().aEditArma->text(), "arma");
        // Green means ready to fire and red still loading. No step runs between the shot and the
        // frame, so the loading cannot have finished.
        QCOMPARE(V().aEditArma->palette().color(QPalette::Text), lista ? QColor(0, 255, 0) : QColor(255, 0, 0));
        QTEST(V().aEditVelocidad->text(), "velocidad");
        QTEST(V().aEditMisiles->text(), "misiles");
        QCOMPARE(V().aEditMisilesDirigidos->text(), QStringLiteral("5"));
        QCOMPARE(V().aEditEnergia->text(), QStringLiteral("100"));
        QCOMPARE(V().windowTitle(), QString::fromUtf8("Vorteza - Orbania @ Cámara Frontal"));
        // The view drew its disc into the client area.
        QCOMPARE(V().mSuperficie().mImagen().pixel(200, 30), qRgb(0, 0, 0));
    }

    void primerContactoYEstadoNuevo() {
        // Before the first start the disc holds the hint; the game's frames replace it.
        QVERIFY(PixelesDe(V().mSuperficie().mImagen(), kLimaRgb) > 200);
        mAgregarMeteoro(3000);
        V().aBtnIniciarClick();
        V().aTimerTimer();
        V().aTimerVistaTimer();
        QCOMPARE(PixelesDe(V().mSuperficie().mImagen(), kLimaRgb), 0);
        QCOMPARE(V().aEditEnergia->text(), QStringLiteral("100"));
        // A new game shows the preparation at once: the new ship's panel and the hint again.
        aDialogos->aRespuestas = {true};
        V().aMenuItemNuevoJuegoClick();
        QCOMPARE(V().aEditEnergia->text(), QStringLiteral("100"));
        QCOMPARE(V().aEditEnemigos->text(), QStringLiteral("0"));
        QCOMPARE(V().aEditArma->text(), QString::fromUtf8("Láser"));
        QVERIFY(PixelesDe(V().mSuperficie().mImagen(), kLimaRgb) > 200);
        // A game read shows itself at once, before it is continued.
        mGrabarJuego(mRuta("g.jvz"));
        aDialogos->aRespuestas = {true};
        V().aMenuItemNuevoJuegoClick();
        V().DesSerializarJuego(mRuta("g.jvz"));
        QCOMPARE(V().aEditEnergia->text(), QStringLiteral("100"));
        QCOMPARE(V().aEditMisiles->text(), QStringLiteral("10"));
        // No button was pressed after the reading, so the hint must already have given way to the
        // loaded game's frame.
        QCOMPARE(PixelesDe(V().mSuperficie().mImagen(), kLimaRgb), 0);
        QCOMPARE(V().mSuperficie().mImagen().pixel(200, 30), qRgb(0, 0, 0));
    }

    void victoria_data() {
        QTest::addColumn<bool>("conEnemigo");
        QTest::newRow("el ultimo enemigo cae") << true;
        QTest::newRow("un campo de meteoros no se gana") << false;
    }
    void victoria() {
        QFETCH(bool, conEnemigo);
        // At 5000 to the side, the enemy takes no part in the few steps of this test, and its
        // disappearance is the only event.
        const cVector lejos(0, 5000, 0);
        if (conEnemigo) mAgregar(std::make_unique<cNaveLiviana>(&lejos, nullptr));
        mAgregarMeteoro(3000);
        V().aBtnIniciarClick();
        V().aTimerTimer();
        V().aTimerVistaTimer();
        // Only enemy ships are counted; the meteor is in both rows and adds nothing.
        QCOMPARE(V().aEditEnemigos->text(), conEnemigo ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(PixelesDe(V().mSuperficie().mImagen(), kOroRgb), 0);
        // The enemy was added before the meteor, so it is the first object.
        if (conEnemigo) V().mEspacio()->mEliminarObjeto(V().mObjetos().front().get());
        for (int tic = 0; tic < 2; ++tic) {
            // The notice stays while the game goes on.
            V().aTimerTimer();
            V().aTimerVistaTimer();
            QCOMPARE(V().aEditEnemigos->text(), QStringLiteral("0"));
            // The comparison is between two truth values: more than 100 gold pixels with an enemy
            // beaten, and not more than that in a field that never had one.
            QCOMPARE(PixelesDe(V().mSuperficie().mImagen(), kOroRgb) > 100, conEnemigo);
            QVERIFY(V().mCorriendo());
        }
    }

    void ayuda() {
        V().aBtnIniciarClick();
        V().aMenuItemTeclasClick();
        // Opening the help pauses the game, and closing it does not resume it.
        QVERIFY(!V().mCorriendo());
        V().aMenuItemAcercaDeClick();
        QCOMPARE(aDialogos->aMensajes.size(), 2);
        for (const char* tecla : {"Q", "A", "I / K", "J / L", "U / O", "S", "W", "T", "C", "F1 a F7, M"})
            QVERIFY2(aDialogos->aMensajes[0].contains(QStringLiteral("<b>%1</b></td>").arg(QString::fromUtf8(tecla))),
                     tecla);
        QVERIFY(aDialogos->aMensajes[1].startsWith(QString::fromUtf8("Vorteza - Orbania\nVersión " VORTEZA_VERSION)));
        QVERIFY(aDialogos->aMensajes[1].contains(QStringLiteral("LGPL")));
        // The game's own licence, named as its package and its files name it.
        QVERIFY(aDialogos->aMensajes[1].contains(QStringLiteral("GPL 3 o posterior")));
    }

    void panelConUnaNaveEditada() {
        // Stocks beyond 7 bits are shown masked; an unknown weapon kind leaves the field alone.
        mAgregarMeteoro(900);
        V().SerializarEscenario(mRuta("e.evz"));
        QString texto = Leer(mRuta("e.evz"));
        // 200 keeps its lowest seven bits on the panel: 200 - 128 = 72. The replacements edit the
        // saved text because no key can bring the ship to such values.
        texto.replace(QStringLiteral("<misiles>10</misiles>"), QStringLiteral("<misiles>200</misiles>"));
        texto.replace(QStringLiteral("<armaselec>6</armaselec>"), QStringLiteral("<armaselec>3</armaselec>"));
        Grabar(mRuta("e.evz"), texto.toLatin1());
        V().DesSerializarEscenario(mRuta("e.evz"));
        // The reading accepts both values without a message, so the panel has to cope with them.
        QVERIFY2(aDialogos->aMensajes.isEmpty(), qPrintable(aDialogos->aMensajes.join('|')));
        V().aBtnIniciarClick();
        V().aTimerVistaTimer();
        QCOMPARE(V().aEditMisiles->text(), QStringLiteral("72"));
        // The field was filled with "Láser" during the preparation of the first ship and keeps it,
        // since kind 3 has no name to show.
        QCOMPARE(V().aEditArma->text(), QString::fromUtf8("Láser"));
        QCOMPARE(V().aEditArma->palette().color(QPalette::Text), QColor(0, 255, 0));
    }

    // ------------------------------------------------------------ files

    void dialogosDeArchivo_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("guardar");
        // Descriptions and patterns alternate, separated by bars.
        const QString juegos = QStringLiteral("Juego de Vorteza (*.jvz)|*.jvz|Todos los archivos (*.*)|*.*");
        const QString escenarios = QStringLiteral("Escenario de Vorteza (*.evz)|*.evz|Todos los archivos (*.*)|*.*");
        QTest::newRow("abrir juego") << 0 << "Vorteza - Abrir Juego ..." << juegos << "jvz"
                                     << "" << false;
        QTest::newRow("guardar juego") << 1 << "Vorteza - Guardar Juego ..." << juegos << "jvz"
                                       << "juego.jvz" << true;
        QTest::newRow("abrir escenario") << 2 << "Vorteza - Abrir Escenario ..." << escenarios << "evz"
                                         << "" << false;
        QTest::newRow("guardar escenario") << 3 << "Vorteza - Guardar Escenario ..." << escenarios << "evz"
                                           << "escenario.evz" << true;
    }
    void dialogosDeArchivo() {
        QFETCH(int, comando);
        switch (comando) {
            case 0: V().aMenuItemAbrirClick(); break;
            case 1: V().aMenuItemGuardarClick(); break;
            case 2: V().aMenuItemAbrirEscenarioClick(); break;
            default: V().aMenuItemGuardarEscenarioClick(); break;
        }
        QCOMPARE(aDialogos->aDialogosArchivo.size(), 1);
        const tDialogoArchivo& dialogo = aDialogos->aDialogosArchivo[0];
        QTEST(dialogo.aTitulo, "titulo");
        QTEST(dialogo.aFiltro, "filtro");
        QTEST(dialogo.aExtension, "extension");
        QTEST(dialogo.aNombre, "nombre");
        QTEST(aDialogos->aGuardados[0], "guardar");
        // Cancelled: nothing else happened.
        QVERIFY(aDialogos->aMensajes.isEmpty());
        QVERIFY(!V().mEspacio());
    }

    void lecturasFallidas_data() {
        QTest::addColumn<bool>("juego");
        // An empty content is a case of its own, a file of zero bytes, so absence needs a marker.
        QTest::addColumn<QByteArray>("contenido");  // "-": no file at all
        QTest::addColumn<QStringList>("mensajes");  // "LEER": the read error; "...*": a prefix
        const QString sinEscenario = QString::fromUtf8("No se encontró un escenario almacenado en el archivo \"%1\".");
        const QString sinJuego = QString::fromUtf8("No se encontró un juego almacenado en el archivo \"%1\".");
        // An absent file gives two messages: first the read error, then, since no text was
        // obtained, the notice that it holds no scenario. An empty file is read without error and
        // gives only the second.
        QTest::newRow("escenario ausente") << false << QByteArray("-") << QStringList{"LEER", sinEscenario};
        QTest::newRow("escenario vacio") << false << QByteArray() << QStringList{sinEscenario};
        // The version is compared as text: "1.00" is refused although it equals 1.0 as a number.
        QTest::newRow("escenario de otra version")
            << false << QByteArray("<evz version=1.00><navepropia>x</navepropia></evz>")
            << QStringList{QString::fromUtf8("El escenario almacenado es de una versión incorrecta (1.00).")};
        QTest::newRow("escenario roto") << false << QByteArray("<evz version=1.0><navepropia>x</navepropia></evz>")
                                        << QStringList{"Error al recuperar la nave propia: *"};
        QTest::newRow("juego ausente") << true << QByteArray("-") << QStringList{"LEER", sinJuego};
        QTest::newRow("juego vacio") << true << QByteArray() << QStringList{sinJuego};
        QTest::newRow("juego de otra version")
            << true << QByteArray("<jvz version=2.0>x</jvz>")
            << QStringList{QString::fromUtf8("El juego almacenado es de una versión incorrecta (2.0).")};
        QTest::newRow("juego roto") << true << QByteArray("<jvz version=1.0>x</jvz>")
                                    << QStringList{"Error al recuperar el juego: *"};
    }
    void lecturasFallidas() {
        QFETCH(bool, juego);
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, mensajes);
        const QString archivo = mRuta(juego ? "f.jvz" : "f.evz");
        if (contenido != "-") Grabar(archivo, contenido);
        mAgregarMeteoro(700);
        // The address is kept to show that the very same object survives, not an equal one built
        // anew.
        const cObjetoVolador* meteoro = V().mObjetos().front().get();
        aDialogos->aArchivos = {archivo};
        if (juego)
            V().aMenuItemAbrirClick();
        else
            V().aMenuItemAbrirEscenarioClick();
        // This check must come first, because the loop below uses the index of the expected list
        // on the messages found.
        QCOMPARE(aDialogos->aMensajes.size(), mensajes.size());
        for (qsizetype i = 0; i < mensajes.size(); ++i) {
            const QString& hallado = aDialogos->aMensajes[i];
            if (mensajes[i] == QStringLiteral("LEER"))
                QVERIFY(hallado.startsWith(QStringLiteral("Hubo un error al leer el archivo \"") + archivo +
                                           QStringLiteral("\": \r\n")) &&
                        hallado.endsWith(kPorFavor));
            else if (mensajes[i].endsWith(QLatin1Char('*')))
                QVERIFY2(hallado.startsWith(mensajes[i].chopped(1)), qPrintable(hallado));
            else
                QCOMPARE(hallado, QString(mensajes[i]).replace(QStringLiteral("%1"), archivo));
        }
        // Nothing was applied: the scenario and its object are still there.
        QVERIFY(!V().mEspacio());
        QCOMPARE(V().mObjetos().size(), std::size_t(1));
        QCOMPARE(V().mObjetos().front().get(), meteoro);
    }

    void escenarioIdaYVuelta() {
        mAgregarMeteoro(100);
        mAgregarMeteoro(-250);
        // Three different coordinates would reveal axes swapped on the way to the file and back.
        mNave().mFijarPosicion(cVector(1, 2, 3));
        aDialogos->aArchivos = {mRuta("ida.evz")};
        V().aMenuItemGuardarEscenarioClick();
        aDialogos->aRespuestas = {true};
        // The new game empties the scenario, so the objects found later can only come from the
        // file.
        V().aMenuItemNuevoJuegoClick();
        QVERIFY(V().mObjetos().empty());
        aDialogos->aArchivos = {mRuta("ida.evz")};
        V().aMenuItemAbrirEscenarioClick();
        QVERIFY(aDialogos->aMensajes.isEmpty());
        QCOMPARE(V().mObjetos().size(), std::size_t(2));
        // The second object is still the second one: the file keeps the order of the list.
        QCOMPARE(double(V().mObjetos()[1]->mPosicion().mX()), -250.0);
        QCOMPARE(double(mNave().mPosicion().mZ()), 3.0);
    }

    void escenarioInicial_data() {
        QTest::addColumn<QByteArray>("contenido");  // "-": no file
        QTest::addColumn<int>("objetos");
        QTest::addColumn<int>("mensajes");
        // Starting without a scenario file is normal and gives no message, unlike opening an
        // absent one through the menu.
        QTest::newRow("ausente") << QByteArray("-") << 0 << 0;
        QTest::newRow("sin objetos") << QByteArray("<evz version=1.0><navepropia>x</navepropia></evz>") << 0 << 1;
        QTest::newRow("con objetos") << QByteArray("bueno") << 2 << 0;
    }
    void escenarioInicial() {
        QFETCH(QByteArray, contenido);
        const QString archivo = mRuta("comun.evz");
        // "bueno" is a marker, not file content: the window made by init() writes a real scenario,
        // which the window made next reads at its start.
        if (contenido == "bueno") {
            mAgregarMeteoro(10);
            mAgregarMeteoro(20);
            V().SerializarEscenario(archivo);
        } else if (contenido != "-") {
            Grabar(archivo, contenido);
        }
        mCrear(archivo);
        QTEST(int(V().mObjetos().size()), "objetos");
        QTEST(int(aDialogos->aMensajes.size()), "mensajes");
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Iniciar"));
    }

    void escenarioDelJuego() {
        // The default scenario shipped beside the program: read without a message, and a first
        // fight that does not end in its first seconds.
        mCrear(RutaDeDato(QStringLiteral("comun.evz")));
        QVERIFY(aDialogos->aMensajes.isEmpty());
        QVERIFY(V().mObjetos().size() >= 8);
        V().aBtnIniciarClick();
        // 100 steps of 50 ms are 5 seconds of play, during which the player does nothing.
        for (int paso = 0; paso < 100; ++paso) V().aTimerTimer();
        V().aTimerVistaTimer();
        QVERIFY(aDialogos->aMensajes.isEmpty());
        QVERIFY(V().mNavePropia());
    }

    void juegoLeidoReemplazaAlJuego() {
        mGrabarJuego(mRuta("g.jvz"));
        const cReferencia<cNavePropia> anterior = V().mNavePropia();
        aDialogos->aArchivos = {mRuta("g.jvz")};
        V().aMenuItemAbrirClick();
        QVERIFY(aDialogos->aMensajes.isEmpty());
        // The reading destroys the game it replaces, its ship included.
        QVERIFY(!anterior.mObjeto());
        QVERIFY(V().mNavePropia() && V().mNavePropia() == V().mEspacio()->mNavePropia());
        // The addresses are compared: during a game the window hands out the space's own list, not
        // a copy that could fall behind.
        QCOMPARE(&V().mObjetos(), &V().mEspacio()->mObjetos());
        // These are the meteor and the player's ship, which is one of the space's objects.
        QCOMPARE(V().mObjetos().size(), std::size_t(2));
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Continuar"));
        QVERIFY(!V().mCorriendo());
    }

    void juegoRotoConservaElJuegoEnCurso() {
        V().aBtnIniciarClick();
        V().aTimerTimer();
        const cEspacio* enCurso = V().mEspacio();
        // The saved form serves as a picture of the whole state, so any change made by the failed
        // reading would show in the comparison below.
        const std::string texto = TextoJuego(*enCurso);
        // The fields before the object list are well formed, so the reading gets as far as the one
        // announced object before it fails. The new game must therefore be complete before it
        // replaces the old one.
        Grabar(mRuta("roto.jvz"),
               "<jvz version=1.0><id>00E0F0</id><deltat>50</deltat><objetos total=1>x</objetos></jvz>");
        aDialogos->aArchivos = {mRuta("roto.jvz")};
        V().aMenuItemAbrirClick();
        QCOMPARE(aDialogos->aMensajes.size(), 1);
        QVERIFY(aDialogos->aMensajes[0].startsWith(QStringLiteral("Error al recuperar el juego: ")));
        QCOMPARE(V().mEspacio(), enCurso);
        QCOMPARE(TextoJuego(*V().mEspacio()), texto);
        QVERIFY(V().mVista() && V().mNavePropia() == enCurso->mNavePropia());
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Continuar"));
        QVERIFY(V().aMenuItemGuardar->isEnabled() && !V().mCorriendo());
    }

    void guardarFallidoConservaElArchivo() {
        mGrabarJuego(mRuta("g.jvz"));
        const QString antes = Leer(mRuta("g.jvz"));
        QVERIFY(antes.startsWith(QStringLiteral("<jvz version=1.0>")));
        // The game was left paused, so this click resumes it, and the step makes it differ from
        // the saved one; otherwise an overwritten file could look untouched.
        V().aBtnIniciarClick();
        V().aTimerTimer();
        // Writing more than a few bytes fails, even for root. The signal of the limit, which
        // would end the program, is the application's to ignore.
        rlimit anterior{};
        getrlimit(RLIMIT_FSIZE, &anterior);
        rlimit corto = anterior;
        // Only the soft limit is lowered, because an ordinary process could not raise the hard one
        // again. A saved game is longer than 64 bytes, so the writing breaks off partway.
        corto.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &corto);
        aDialogos->aArchivos = {mRuta("g.jvz")};
        V().aMenuItemGuardarClick();
        // The limit applies to the whole process, so it is restored before any check: a failing
        // QCOMPARE returns at once and would leave every later test unable to write its files.
        setrlimit(RLIMIT_FSIZE, &anterior);
        QCOMPARE(aDialogos->aMensajes.size(), 1);
        QVERIFY(aDialogos->aMensajes[0].startsWith(QStringLiteral("Hubo un error al grabar el archivo \"") +
                                                   mRuta("g.jvz") + QStringLiteral("\": \r\n")));
        QVERIFY(aDialogos->aMensajes[0].endsWith(kPorFavor));
        QCOMPARE(Leer(mRuta("g.jvz")), antes);
        // A failed save must also clean up after itself: no partly written file may remain beside
        // the old one.
        QCOMPARE(QDir(aCarpeta->path()).entryList(QDir::Files), QStringList{"g.jvz"});
        // The game goes on as it was, paused.
        QVERIFY(V().mEspacio() && V().aMenuItemGuardar->isEnabled());
    }
};

VORTEZA_PRUEBA_DE_VENTANA(PruebaFormMain)

#include "PruebaFormMain.moc"
