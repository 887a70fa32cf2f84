// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FormMain.h"

#include "app/Aplicacion.h"
#include "app/Arranque.h"
#include "app/Dialogos.h"
#include "app/Mando.h"
#include "app/Sonido.h"
#include "app/SuperficieQt.h"
#include "app/Textos.h"
#include "model/Espacio.h"
#include "ships/NavePropia.h"
#include "view/Efectos.h"
#include "view/Teclas.h"
#include "view/Vista.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace {

/// The client area: shows the picture the view draws; the controls lie on top of it.
class cAreaCliente : public QWidget {
public:
    cAreaCliente(cSuperficieQt& superficie, QWidget* padre) : QWidget(padre), aSuperficie(superficie) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // On a screen of another density (the window moved, or the screen changed) the surface
        // follows it, and the next frame is drawn at the new density.
        aSuperficie.mFijarProporcion(devicePixelRatioF());
        QPainter pintor(this);
        // The image carries its density: Qt lays its pixels over the logical client area one to one.
        pintor.drawImage(QPointF(0, 0), aSuperficie.mImagen());
    }

private:
    cSuperficieQt& aSuperficie;
};

}  // namespace

// ---------------------------------------------------------------- creation

TMainForm::TMainForm(iDialogos& dialogos, const QString& escenarioInicial, const std::string& carpetaImagenes,
                     QWidget* padre)
    : QMainWindow(padre, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      aDialogos(dialogos),
      aCarpetaImagenes(carpetaImagenes),
      // At the screen's density: the client area, made next, lies on this window and shares its ratio.
      aSuperficie(std::make_unique<cSuperficieQt>(kAnchoCliente, kAltoCliente, devicePixelRatioF())) {
    setWindowTitle(TituloAplicacion());
    setFont(FuenteEtiqueta());
    aCliente = new cAreaCliente(*aSuperficie, this);
    aCliente->setFixedSize(kAnchoCliente, kAltoCliente);
    setCentralWidget(aCliente);
    mLimpiarImagen();
    mCrearBoton();
    mCrearPanel(aCliente);
    mCrearMenus();
    setFixedSize(kAnchoCliente, kAltoCliente + menuBar()->sizeHint().height());
    mCrearTimers();
    mCrearSonidoYMandos();
    mNuevoEscenario();
    // The window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    // Minimising the whole application pauses too, where the platform tells it apart.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState estado) {
        if (estado == Qt::ApplicationHidden) Protegido([this] { FormHide(); });
    });
    if (!escenarioInicial.isEmpty() && QFileInfo::exists(escenarioInicial)) mLeerEscenarioInicial(escenarioInicial);
}

void TMainForm::mCrearTimers() {
    aTimer = new QTimer(this);
    aTimer->setInterval(kPaso);
    // One tick is one step of simulated time: keep the cadence as even as the platform can.
    aTimer->setTimerType(Qt::PreciseTimer);
    connect(aTimer, &QTimer::timeout, this, [this] { Protegido([this] { aTimerTimer(); }); });
    aTimerVista = new QTimer(this);
    aTimerVista->setInterval(kPasoVista);
    connect(aTimerVista, &QTimer::timeout, this, [this] { Protegido([this] { aTimerVistaTimer(); }); });
    aTimerCuadro = new QTimer(this);
    aTimerCuadro->setInterval(kPasoCuadro);
    // Frames of even length: a late one shows as a stutter.
    aTimerCuadro->setTimerType(Qt::PreciseTimer);
    connect(aTimerCuadro, &QTimer::timeout, this, [this] { Protegido([this] { aTimerCuadroTimer(); }); });
    aDesdeElPaso.start();
}

void TMainForm::mCrearSonidoYMandos() {
    // No audio device or no controller is no problem: the game is then silent, or keys only.
    // Looking for the device takes longer than the first frame: it waits until that is shown.
    aSonido = std::make_unique<cSonido>(RutaDeDato(QStringLiteral("sonidos")).toStdString());
    TrasElPrimerCuadro(*aCliente, [this] { aSonido->mAbrir(); });
    aMandos = std::make_unique<cMandos>();
    aTimerMando = new QTimer(this);
    aTimerMando->setInterval(kPaso);
    connect(aTimerMando, &QTimer::timeout, this, [this] {
        Protegido([this] { aTimerMandoTimer(); });
        // With no controller left nothing is polled: a new device wakes the timer again.
        if (!aMandos->mHayQueLeer()) aTimerMando->stop();
    });
    aMandos->mAlEnchufar([this] {
        if (!aTimerMando->isActive()) aTimerMando->start();
    });
    if (aMandos->mActivo()) aTimerMando->start();
}

void TMainForm::mLeerEscenarioInicial(const QString& archivo) {
    // The constructor runs outside any event handler: an error the reading lets through is
    // shown here, as the default error box would.
    try {
        DesSerializarEscenario(archivo);
    } catch (const std::exception& error) {
        aDialogos.mMensaje(QString::fromUtf8(error.what()));
    }
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    aTimer->stop();
    aTimerVista->stop();
    aTimerMando->stop();
    aTimerCuadro->stop();
    aVista.reset();
    aEspacio.reset();
}

void TMainForm::mCrearBoton() {
    aBtnIniciar = new QPushButton(QStringLiteral("Iniciar"), aCliente);
    aBtnIniciar->setGeometry(0, 0, 65, 25);
    aBtnIniciar->setAutoDefault(false);
    // Errors stop at each handler's edge, in the default error box: none may travel through Qt.
    connect(aBtnIniciar, &QPushButton::clicked, this, [this] { Protegido([this] { aBtnIniciarClick(); }); });
}

// ---------------------------------------------------------------- states

bool TMainForm::mCorriendo() const { return aTimer->isActive(); }

void TMainForm::mEncenderTimers(bool encendidos) {
    if (encendidos) {
        // Going on from a pause: every object starts where it stands, with no step behind it.
        if (aVista && aEspacio) aVista->mRecordarPaso(*aEspacio);
        aDesdeElPaso.restart();
        aTimer->start();
        aTimerVista->start();
        if (aPresentacion == ePresentacion::kModerna) aTimerCuadro->start();
    } else {
        aTimer->stop();
        aTimerVista->stop();
        aTimerCuadro->stop();
    }
}

void TMainForm::mPausarSiCorre() {
    if (mCorriendo()) aBtnIniciarClick();
}

void TMainForm::mMenusDeJuego() {
    aMenuItemConfigurar->setEnabled(false);
    aMenuItemGuardar->setEnabled(true);
    aMenuEscenario->setEnabled(false);
    aMenuVista->setEnabled(true);
}

void TMainForm::mMenusDePreparacion() {
    aMenuItemConfigurar->setEnabled(true);
    aMenuItemGuardar->setEnabled(false);
    aMenuEscenario->setEnabled(true);
    aMenuVista->setEnabled(false);
}

void TMainForm::mNuevoEscenario() {
    aEscenario = EscenarioVacio();
    mEnlazarEscenario();
    mPanelDelEscenario();
}

void TMainForm::mEnlazarEscenario() {
    aObjetos = aEscenario.aObjetos.get();
    aNavePropia = aEscenario.aNavePropia.get();
}

void TMainForm::mEnlazarJuego() {
    aObjetos = &aEspacio->mObjetos();
    aNavePropia = aEspacio->mNavePropia();
}

void TMainForm::mVolverAPreparacion() {
    mEncenderTimers(false);
    aVista.reset();
    aEspacio.reset();
    aObservadores.reset();
    aOyente.reset();
    mNuevoEscenario();
    aBtnIniciar->setText(QStringLiteral("Iniciar"));
    aBtnIniciar->setEnabled(true);
    mMenusDePreparacion();
    aHabiaEnemigos = false;
    aMision.reset();
    // No camera is in use until the next game starts.
    setWindowTitle(TituloAplicacion());
    mMostrarEscenario();
}

void TMainForm::aBtnIniciarClick() {
    if (!aEspacio) {
        // The view first: when a picture is missing nothing has changed yet.
        auto vista = std::make_unique<cVista>(*aSuperficie, aEscenario.aNavePropia.get(), true, aCarpetaImagenes);
        // What Reintentar plays again: the scenario as it is now, before its first step.
        aInicio = tInicio{TextoEscenario(*aEscenario.aNavePropia, *aEscenario.aObjetos), aMision};
        aMenuItemReintentar->setEnabled(true);
        aEspacio = std::make_unique<cEspacio>(std::move(aEscenario.aNavePropia), std::move(aEscenario.aObjetos), kPaso);
        aVista = std::move(vista);
        aVista->mFijarPresentacion(aPresentacion);
        mEnlazarJuego();
        mEscucharEspacio();
        mMenusDeJuego();
    }
    const bool encender = !mCorriendo();
    mEncenderTimers(encender);
    aBtnIniciar->setText(encender ? QStringLiteral("Pausa") : QStringLiteral("Continuar"));
}

// ---------------------------------------------------------------- the two loops

void TMainForm::mTerminarPorPaso(const QString& mensaje) {
    aBtnIniciarClick();
    aBtnIniciar->setEnabled(false);
    aMenuItemGuardar->setEnabled(false);
    aMenuVista->setEnabled(false);
    aDialogos.mMensaje(mensaje);
}

void TMainForm::mTerminarPorVista(const QString& mensaje) {
    // A frame drawn while paused (a camera picked, say) must not start the game.
    mPausarSiCorre();
    aBtnIniciar->setEnabled(false);
    aDialogos.mMensaje(mensaje);
}

void TMainForm::mEscucharEspacio() {
    // The sound and the view's effects hear the same reports, the sound first.
    aOyente = std::make_unique<cOyenteSonoro>(*aSonido, *aEspacio);
    aObservadores = std::make_unique<cObservadoresEspacio>(
        std::vector<iObservadorEspacio*>{aOyente.get(), aVista ? &aVista->mObservador() : nullptr});
    aEspacio->mFijarObservador(aObservadores.get());
}

void TMainForm::aTimerTimer() {
    if (!aEspacio) return;
    // What the controllers were given since the last step comes before this one, as keys do;
    // a Start among it pauses the game, and a paused game takes no step.
    const bool corria = mCorriendo();
    mAtenderMandos();
    if (corria && !mCorriendo()) return;
    try {
        if (aVista) aVista->mRecordarPaso(*aEspacio);
        aEspacio->mActualizar();
        aDesdeElPaso.restart();
    } catch (const ENavePropiaDestruida&) {
        aSonido->mTocar(eSonido::kGameOver);
        mMostrarGameOver();
        mTerminarPorPaso(QStringLiteral("GAME OVER!!!"));
    } catch (const std::exception& error) {
        mTerminarPorPaso(QStringLiteral("ERROR: ") + QString::fromUtf8(error.what()));
    }
}

void TMainForm::mRefrescar(const cNavePropia& nave) {
    // In the modern presentation a ship close to its end says so in the panel.
    mRefrescarPanel(nave, aEspacio->mNavesEnemigasRestantes(), aPresentacion == ePresentacion::kModerna);
    setWindowTitle(TituloAplicacion() + QStringLiteral(" @ ") + DeUtf8(aVista->mNombreCamara()));
    mMarcarCamara();
}

void TMainForm::aTimerVistaTimer() {
    if (!aEspacio || !aVista) return;
    // The step timer stops as soon as the ship is lost, so the ship is there whenever this runs.
    if (const cNavePropia* nave = mNavePropia()) mRefrescar(*nave);
    // The modern presentation draws at the screen's rate, on a timer of its own.
    if (aPresentacion == ePresentacion::kClasica) mDibujarVista(1);
}

void TMainForm::aTimerCuadroTimer() {
    if (!aEspacio || !aVista || !mCorriendo()) return;
    mDibujarVista(double(aDesdeElPaso.nsecsElapsed()) / (kPaso * 1e6));
}

void TMainForm::mMostrarGameOver() {
    // The ship was lost in a step: the disc shows it before the box does, over the last frame.
    if (!aVista) return;
    aVista->mDibujarGameOver();
    mOfrecerReintentar();
    aSuperficie->mTerminarCuadro();
    aCliente->repaint();
}

void TMainForm::mOfrecerReintentar() {
    // Under the game-over picture, in the disc.
    if (aInicio)
        aSuperficie->mEscribirEnElDisco(QStringLiteral("\n\n\n\n\n\n\n") + TextoOfertaReintentar(), mLadoDelDisco(),
                                        QColor(255, 215, 0), 16, false);
}

void TMainForm::mRedibujarEnPausa() {
    // Paused, nothing moves: only a change the player made is drawn, at the last step.
    if (aEspacio && aVista && !mCorriendo() && aBtnIniciar->isEnabled() && mNavePropia()) mDibujarVista(1);
}

void TMainForm::mDibujarVista(double mezcla) {
    if (!aEspacio || !aVista) return;
    ++aCuadrosDibujados;
    try {
        aVista->mDibujar(*aEspacio, mezcla);
        mAvisarVictoria();
        mMostrarImagen();
    } catch (const ENavePropiaDestruida&) {
        mOfrecerReintentar();
        mMostrarImagen();
        aSonido->mTocar(eSonido::kGameOver);
        mTerminarPorVista(QStringLiteral("GAME OVER!!!"));
    } catch (const std::exception& error) {
        mMostrarImagen();
        mTerminarPorVista(QStringLiteral("ERROR: ") + QString::fromUtf8(error.what()));
    }
}

void TMainForm::mAvisarVictoria() {
    // A game that starts with no enemy at all (a meteor field to practise on) has nothing to win.
    const std::size_t enemigos = aEspacio->mNavesEnemigasRestantes();
    aHabiaEnemigos = aHabiaEnemigos || enemigos > 0;
    const bool ganado = aHabiaEnemigos && enemigos == 0;
    if (ganado && !aVictoriaSonada) aSonido->mTocar(eSonido::kVictoria);
    aVictoriaSonada = ganado;
    if (!ganado) return;
    // A spy still flying has got away: the notice says so on a line of its own, under the cheer.
    const QString aviso = QString::fromUtf8(aEspacio->mAvisoDeVictoria());
    const qsizetype corte = aviso.indexOf(QLatin1Char(' '));
    const QString viva = corte < 0 ? aviso : aviso.left(corte), resto = corte < 0 ? QString() : aviso.mid(corte + 1);
    const int lado = mLadoDelDisco();
    const QColor oro(255, 215, 0);
    aSuperficie->mEscribirEnElDisco(viva, lado, oro, 40, true);
    // Each under the cheer, kept clear of it by empty lines above, as the text is centred whole.
    aSuperficie->mEscribirEnElDisco(QStringLiteral("\n\n\n\n") + resto, lado, oro, 16, false);
    aSuperficie->mEscribirEnElDisco(QStringLiteral("\n\n\n\n\n\n\n\n") + TextoOfertaReintentar(), lado, oro, 16, false);
}

int TMainForm::mLadoDelDisco() const { return std::min(aSuperficie->mAncho(), aSuperficie->mAlto()); }

void TMainForm::mMostrarImagen() { aCliente->update(); }

void TMainForm::mLimpiarImagen() {
    aSuperficie->mLimpiar(palette().color(QPalette::Window));
    if (!aEspacio) {
        // Before the first start the disc tells a newcomer what to do, or what the mission is.
        const int lado = mLadoDelDisco();
        aSuperficie->mRellenarElipse(0, 0, lado, lado, cVista::kNegro);
        aSuperficie->mEscribirEnElDisco(mTextoDelDisco(), lado, kLima, 13, false);
    }
    aCliente->update();
}

void TMainForm::mMostrarEscenario() {
    mPanelDelEscenario();
    mLimpiarImagen();
}

QString TMainForm::mTextoDelDisco() const { return aMision ? TextoMision(*aMision) : TextoAyudaInicial(); }

void TMainForm::mPanelDelEscenario() {
    // Before the start the panel shows the ship that will fly and what there is to destroy.
    mPanelInicial(*aEscenario.aNavePropia, NavesParaLaVictoria(*aEscenario.aObjetos));
}

// ---------------------------------------------------------------- keys

bool TMainForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(objeto);
    // A key travels from the focused control up to the window; it is seen once, at its first stop.
    if (!widget || widget->window() != this || widget != (focusWidget() ? focusWidget() : this)) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QKeyCombination combinacion(tecla->modifiers() & ~Qt::KeypadModifier, Qt::Key(tecla->key()));
    // A menu's shortcut never reaches the key map, even while its item is disabled.
    if (mEsAtajo(QKeySequence(combinacion))) return false;
    const bool delJuego =
        mCorriendo() && tecla->modifiers() == Qt::NoModifier && OrdenDeTecla(tecla->key()) != eOrden::kNinguna;
    Protegido([&] { FormKeyDown(tecla->key()); });
    // While the game runs its keys are the game's alone: after a menu was closed the menu bar still
    // listens, and would take J for "&Juego" and pause the game.
    return delJuego;
}

void TMainForm::FormKeyDown(int key) {
    if (!mCorriendo() || !mNavePropia() || !aVista) return;
    mOrdenar(OrdenDeTecla(key));
}

void TMainForm::mOrdenar(eOrden orden) {
    cNavePropia& nave = *mNavePropia();
    const std::uint8_t arma = nave.mArmaSeleccionada();
    Ordenar(orden, *aEspacio, aVista.get());
    // Checked or not, a press of S asks for the weapon camera even when nothing was launched.
    if (orden == eOrden::kDisparar && aMenuItemCambioAutomatico->isChecked()) CambiarVistaClick(aMenuItemDelArma);
    if (orden == eOrden::kLockear && nave.mLockeado()) aSonido->mTocar(eSonido::kLockeo);
    if (orden == eOrden::kCambiarArma && nave.mArmaSeleccionada() != arma) aSonido->mTocar(eSonido::kCambioDeArma);
}

// ---------------------------------------------------------------- controllers

void TMainForm::aTimerMandoTimer() {
    // While the game runs the step timer reads the controllers itself, just before each step.
    if (!mCorriendo()) mAtenderMandos();
}

void TMainForm::mAtenderMandos() {
    for (const tPedido& pedido : aMandos->mLeer(mCorriendo())) {
        switch (pedido.aPedido) {
            case ePedido::kIniciar:
                // The button itself: it works paused too, and not at all while disabled.
                if (aBtnIniciar->isEnabled()) aBtnIniciarClick();
                break;
            case ePedido::kMapa:
                if (mCorriendo() && mItemActivo(aMenuItemMapa)) CambiarVistaClick(aMenuItemMapa);
                break;
            case ePedido::kOrden:
                // Like keys, orders reach the game only while it runs (a Start before them may pause it).
                if (mCorriendo() && mNavePropia() && aVista) mOrdenar(pedido.aOrden);
                break;
        }
    }
}

// ---------------------------------------------------------------- menus

void TMainForm::aMenuClick() { mPausarSiCorre(); }

void TMainForm::aMenuItemTeclasClick() {
    mPausarSiCorre();
    aDialogos.mMensaje(TextoTeclas());
}

void TMainForm::aMenuItemAcercaDeClick() {
    mPausarSiCorre();
    aDialogos.mMensaje(TextoAcercaDe());
}

void TMainForm::CambiarVistaClick(QAction* sender) {
    for (std::size_t camara = 0; camara < aItemsDeCamara.size(); ++camara)
        if (aItemsDeCamara[camara] == sender && aVista) aVista->mFijarCamara(int(camara));
    mMarcarCamara();
    if (aPresentacion == ePresentacion::kModerna) mRedibujarEnPausa();
}

void TMainForm::aMenuItemCalidadClick() {
    if (aVista) aVista->mCambiarCalidad();
    aMenuItemCalidad->setChecked(!aMenuItemCalidad->isChecked());
    if (aPresentacion == ePresentacion::kModerna) mRedibujarEnPausa();
}

void TMainForm::aMenuItemCambioAutomaticoClick() {
    aMenuItemCambioAutomatico->setChecked(!aMenuItemCambioAutomatico->isChecked());
}

void TMainForm::aMenuItemPresentacionClasicaClick() {
    mFijarPresentacion(aPresentacion == ePresentacion::kClasica ? ePresentacion::kModerna : ePresentacion::kClasica);
}

void TMainForm::mFijarPresentacion(ePresentacion presentacion) {
    aPresentacion = presentacion;
    aMenuItemPresentacionClasica->setChecked(presentacion == ePresentacion::kClasica);
    mAplicarPresentacion();
}

void TMainForm::mAplicarPresentacion() {
    if (aVista) aVista->mFijarPresentacion(aPresentacion);
    if (mCorriendo() && aPresentacion == ePresentacion::kModerna) {
        aTimerCuadro->start();
    } else {
        aTimerCuadro->stop();
    }
    mRedibujarEnPausa();
}

void TMainForm::aMenuItemNuevoJuegoClick() {
    repaint();
    mPausarSiCorre();
    if (!aDialogos.mConfirmar(TextoPerderElJuego())) return;
    mVolverAPreparacion();
}

void TMainForm::aMenuItemSalirClick() { close(); }

bool TMainForm::mJuegoEnCurso() const { return aEspacio && aBtnIniciar->isEnabled() && aNavePropia.mObjeto(); }

bool TMainForm::mConfirmarPerderElJuego() {
    if (!mJuegoEnCurso()) return true;
    mPausarSiCorre();
    return aDialogos.mConfirmar(TextoPerderElJuego());
}

void TMainForm::closeEvent(QCloseEvent* evento) {
    // Leaving a game in progress asks first, as a new game does; declined, nothing changes.
    bool cerrar = true;
    Protegido([&] { cerrar = mConfirmarPerderElJuego(); });
    if (cerrar) {
        evento->accept();
    } else {
        evento->ignore();
    }
}

void TMainForm::aMenuItemSonidoClick() {
    aMenuItemSonido->setChecked(!aMenuItemSonido->isChecked());
    aSonido->mFijarMudo(!aMenuItemSonido->isChecked());
}

void TMainForm::aMenuItemConfigurarClick() {
    if (aConfigForm) aConfigForm->exec();
    // The panel shows the ship and the enemies as the dialog left them.
    if (!aEspacio) mPanelDelEscenario();
}

void TMainForm::FormHide() {
    if (aBtnIniciar->text() == QStringLiteral("Pausa")) aBtnIniciarClick();
}

void TMainForm::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        Protegido([this] { FormHide(); });
    QMainWindow::changeEvent(evento);
}
