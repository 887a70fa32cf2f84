// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FormMain.h"

#include "app/Aplicacion.h"
#include "app/Arranque.h"
#include "app/Dialogos.h"
#include "app/Mando.h"
#include "app/Sonido.h"
#include "app/SuperficieQt.h"
#include "model/Espacio.h"
#include "model/Misiones.h"
#include "model/SerializacionUtils.h"
#include "ships/NavePropia.h"
#include "view/Efectos.h"
#include "view/Teclas.h"
#include "view/Vista.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <span>

namespace {

constexpr int kCamaraDelArma = 7;

/// What a newcomer reads in the disc before the first start.
const char* const kAyudaInicial =
    "Pulse «Iniciar» para empezar.\n\n"
    "Q / A: más / menos velocidad\n"
    "I / K: nariz arriba / abajo\n"
    "J / L: girar a la izquierda / derecha\n"
    "U / O: rolar a la derecha / izquierda\n"
    "S: disparar    W: cambiar de arma\n"
    "T: fijar el siguiente blanco\n"
    "C, F1 a F7, M: cámaras\n\n"
    "Destruya todas las naves enemigas.";

/// One row of the key help: what to press, and what it does.
struct tFilaDeAyuda {
    const char* aTecla;
    const char* aOrden;
};

const tFilaDeAyuda kTeclasDeAyuda[] = {
    {"Q", "más velocidad (hasta 612 km/h)"},
    {"A", "menos velocidad"},
    {"I / K", "nariz arriba / abajo"},
    {"J / L", "girar a la izquierda / derecha"},
    {"U / O", "rolar a la derecha / izquierda"},
    {"S", "disparar el arma elegida"},
    {"W", "cambiar de arma: láser, misil, misil dirigido"},
    {"T", "fijar el siguiente blanco (lo persigue el misil dirigido)"},
    {"C", "siguiente cámara"},
    {"F1 a F7, M", "frontal, laterales, trasera, superior, inferior, del arma, mapa"},
    {"Ctrl+H", "alta calidad de las imágenes"},
    {"Ctrl+B", "cambio automático a la cámara del arma al disparar"},
    {"Ctrl+P", "presentación clásica"},
    {"Ctrl+R", "reintentar el escenario o la misión"},
};

const tFilaDeAyuda kMandoDeAyuda[] = {
    {"Palanca izquierda", "girar a la izquierda / derecha; adelante nariz abajo, atrás nariz arriba"},
    {"Palanca derecha", "rolar a la izquierda / derecha"},
    {"Gatillo derecho / izquierdo", "más / menos velocidad"},
    {"A, B, X, Y", "disparar, cambiar de arma, fijar el siguiente blanco, siguiente cámara"},
    {"Back", "mapa"},
    {"Start", "iniciar, pausa y continuar"},
};

/// Rows of a table: a long order wraps inside its own column, never under the keys.
QString Tabla(std::span<const tFilaDeAyuda> filas) {
    QString tabla = QStringLiteral("<table cellspacing=\"2\">");
    for (const tFilaDeAyuda& fila : filas)
        tabla +=
            QStringLiteral("<tr><td style=\"white-space:nowrap; padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
                .arg(QString::fromUtf8(fila.aTecla).toHtmlEscaped(), QString::fromUtf8(fila.aOrden).toHtmlEscaped());
    return tabla + QStringLiteral("</table>");
}

/// The whole key map, as "Ay&uda" shows it.
QString TextoTeclas() {
    return QStringLiteral("<p>Mientras el juego corre:</p>") + Tabla(kTeclasDeAyuda) +
           QString::fromUtf8("<p>Con un mando de juego (se puede enchufar y desenchufar jugando):</p>") +
           Tabla(kMandoDeAyuda) +
           QString::fromUtf8(
               "<p>A fondo, palancas y gatillos dan una orden por paso, como una tecla; a medias, "
               "menos.</p><p>El arma se ve verde cuando está lista y roja mientras se recarga.</p>");
}

/// Name, version and the licences of what the game ships.
QString TextoAcercaDe() {
    return QString::fromUtf8("Vorteza - Orbania\nVersión ") + QStringLiteral(VORTEZA_VERSION) +
           QString::fromUtf8(
               "\n\nCombate espacial en tiempo real para un jugador.\n\n"
               "Las imágenes, los sonidos, el escenario y el programa son del juego, software libre "
               "bajo la licencia GPL 3 o posterior (GNU General Public License, versión 3 o cualquier "
               "versión posterior), sin ninguna garantía.\n"
               "Usa Qt 6 (LGPL 3), RE2 (BSD de 3 cláusulas) y las fuentes Liberation "
               "(SIL Open Font License 1.1) y DejaVu (licencia de Bitstream Vera), "
               "cada una con su propia licencia.");
}

/// Under the notice of a game won or lost: how to play it again.
const char* const kOfertaReintentar = "Ctrl+R: reintentar";

const QColor kLima(0, 255, 0);
const QColor kRojo(255, 0, 0);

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

/// `familia` where the system has it; otherwise free faces of close metrics (Liberation's are
/// drawn to the metrics of the classic faces), then whatever the system has.
QFont Fuente(const char* familia, int pixeles, const QStringList& sustitutas) {
    QFont fuente;
    fuente.setFamilies(QStringList{QString::fromLatin1(familia)} + sustitutas);
    fuente.setPixelSize(pixeles);
    return fuente;
}

/// The labels' face.
QFont FuenteEtiqueta() {
    return Fuente("MS Sans Serif", 11, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

/// For the labels whose size is fixed: a narrow face keeps their whole text inside them.
QFont FuenteEtiquetaFija() {
    return Fuente("MS Sans Serif", 11,
                  {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
}

/// The panel fields' face.
QFont FuentePanel() {
    return Fuente("Courier New", 13, {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
}

/// A label of the panel: blue text, as wide as its text unless its size is fixed.
QLabel* Etiqueta(QWidget* padre, const char* texto, int izquierda, int arriba, int ancho, int alto, bool fija = false) {
    auto* label = new QLabel(QString::fromUtf8(texto), padre);
    label->setGeometry(izquierda, arriba, ancho, alto);
    QPalette paleta = label->palette();
    paleta.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(paleta);
    if (fija) {
        label->setFont(FuenteEtiquetaFija());
    } else {
        label->adjustSize();
        label->move(izquierda, arriba);
    }
    return label;
}

/// A field of the panel: read-only, no border, lime "Courier New" on black, out of the Tab order.
QLineEdit* CampoPanel(QWidget* padre, const char* texto, int izquierda, int arriba, int ancho, int alto) {
    auto* campo = new QLineEdit(QString::fromUtf8(texto), padre);
    campo->setGeometry(izquierda, arriba, ancho, alto);
    campo->setReadOnly(true);
    campo->setFrame(false);
    campo->setTextMargins(0, 0, 0, 0);
    // No focus at all: a focused field would take Ctrl+C for itself instead of the menu.
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setFont(FuentePanel());
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, Qt::black);
    paleta.setColor(QPalette::Text, kLima);
    campo->setPalette(paleta);
    return campo;
}

/// The text of a panel field's colour.
void FijarColor(QLineEdit* campo, const QColor& color) {
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Text, color);
    campo->setPalette(paleta);
}

QString DeUtf8(const std::string& texto) { return QString::fromUtf8(texto.data(), qsizetype(texto.size())); }

/// The file operations' messages, each in a box of its own.
class cInformesVentana : public iInformes {
public:
    explicit cInformesVentana(iDialogos& dialogos) : aDialogos(dialogos) {}
    void mInformar(const std::string& mensaje) override { aDialogos.mMensaje(DeUtf8(mensaje)); }

private:
    iDialogos& aDialogos;
};

}  // namespace

QString RutaDeDato(const QString& nombre) {
    const QDir programa(QCoreApplication::applicationDirPath());
    const QString junto = programa.filePath(nombre);
    if (QFileInfo::exists(junto)) return junto;
    // Installed, the data is kept apart from the program: by Debian's games layout
    // (/usr/games beside /usr/share/games/vorteza), or under a plain prefix (bin beside
    // share/vorteza).
    for (const char* carpeta : {"../share/games/vorteza/", "../share/vorteza/"}) {
        const QString instalado = programa.filePath(QLatin1String(carpeta) + nombre);
        if (QFileInfo::exists(instalado)) return QDir::cleanPath(instalado);
    }
    return junto;
}

std::string CarpetaDeImagenes() { return QFileInfo(RutaDeDato(QStringLiteral("bitmaps"))).dir().path().toStdString(); }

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
    mCrearControles(aCliente);
    mCrearMenus();
    setFixedSize(kAnchoCliente, kAltoCliente + menuBar()->sizeHint().height());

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

    mNuevoEscenario();
    // The window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    // Minimising the whole application pauses too, where the platform tells it apart.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState estado) {
        if (estado == Qt::ApplicationHidden) Protegido([this] { FormHide(); });
    });
    if (!escenarioInicial.isEmpty() && QFileInfo::exists(escenarioInicial)) mLeerEscenarioInicial(escenarioInicial);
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

void TMainForm::mCrearControles(QWidget* cliente) {
    aBtnIniciar = new QPushButton(QStringLiteral("Iniciar"), cliente);
    aBtnIniciar->setGeometry(0, 0, 65, 25);
    aBtnIniciar->setAutoDefault(false);
    // Errors stop at each handler's edge, in the default error box: none may travel through Qt.
    connect(aBtnIniciar, &QPushButton::clicked, this, [this] { Protegido([this] { aBtnIniciarClick(); }); });

    aLblVelocidad = Etiqueta(cliente, "Velocidad", 344, 360, 47, 13);
    aEditVelocidad = CampoPanel(cliente, "0", 344, 376, 33, 17);
    aLblKMH = new QLabel(QStringLiteral("km/h"), cliente);
    aLblKMH->setGeometry(376, 376, 25, 17);
    aLblKMH->setAutoFillBackground(true);
    QPalette limaSobreNegro = aLblKMH->palette();
    limaSobreNegro.setColor(QPalette::Window, Qt::black);
    limaSobreNegro.setColor(QPalette::WindowText, kLima);
    aLblKMH->setPalette(limaSobreNegro);
    aLblKMH->setFont(FuenteEtiquetaFija());
    aLblEnergia = Etiqueta(cliente, "Energía", 360, 400, 38, 13);
    aEditEnergia = CampoPanel(cliente, "0", 360, 416, 41, 17);
    aLblMisilesDir = Etiqueta(cliente, "Misiles Dirigidos", 0, 383, 41, 26, true);
    aLblMisilesDir->setWordWrap(true);
    aEditMisilesDirigidos = CampoPanel(cliente, "0", 42, 391, 15, 17);
    aLblMisiles = Etiqueta(cliente, "Misiles", 0, 416, 31, 13);
    aEditMisiles = CampoPanel(cliente, "0", 33, 416, 24, 17);
    aLblArma = Etiqueta(cliente, "Arma", 67, 416, 24, 13);
    aEditArma = CampoPanel(cliente, "Laser", 96, 417, 121, 17);
    // The goal, in the free space between the weapon and the speed.
    aLblEnemigos = Etiqueta(cliente, "Enemigos", 232, 400, 45, 13);
    aEditEnemigos = CampoPanel(cliente, "0", 232, 416, 41, 17);
}

QAction* TMainForm::mCrearItem(QMenu* menu, const char* texto, const QKeySequence& atajo,
                               void (TMainForm::*manejador)()) {
    QAction* item = menu->addAction(QString::fromUtf8(texto));
    item->setShortcut(atajo);
    connect(item, &QAction::triggered, this, [this, item, manejador] {
        // The handlers invert a check mark themselves: undo Qt's own toggle first.
        if (item->isCheckable()) item->setChecked(!item->isChecked());
        // A shortcut acts like a click on the item, after a click on its menu, and not at all
        // while the menu is disabled (Qt would still trigger it).
        if (!mItemActivo(item)) return;
        Protegido([&] {
            if (item->parent() == aMenuJuego) aMenuClick();
            (this->*manejador)();
        });
    });
    return item;
}

QAction* TMainForm::mCrearItemVista(const char* texto, const QKeySequence& atajo) {
    QAction* item = aMenuVista->addAction(QString::fromUtf8(texto));
    item->setShortcut(atajo);
    // The menu marks the camera in use.
    item->setCheckable(true);
    aGrupoCamaras->addAction(item);
    connect(item, &QAction::triggered, this, [this, item] {
        if (mItemActivo(item)) Protegido([&] { CambiarVistaClick(item); });
    });
    return item;
}

void TMainForm::mCrearMenus() {
    aMenuJuego = menuBar()->addMenu(QStringLiteral("&Juego"));
    connect(aMenuJuego, &QMenu::aboutToShow, this, [this] { Protegido([this] { aMenuClick(); }); });
    aMenuItemNuevoJuego = mCrearItem(aMenuJuego, "&Nuevo Juego", QKeySequence(Qt::CTRL | Qt::Key_N),
                                     &TMainForm::aMenuItemNuevoJuegoClick);
    aMenuItemMisiones = mCrearItem(aMenuJuego, "&Misiones ...", QKeySequence(), &TMainForm::aMenuItemMisionesClick);
    aMenuItemReintentar =
        mCrearItem(aMenuJuego, "&Reintentar", QKeySequence(Qt::CTRL | Qt::Key_R), &TMainForm::aMenuItemReintentarClick);
    aMenuItemReintentar->setEnabled(false);
    aMenuItemAbrir =
        mCrearItem(aMenuJuego, "&Abrir ...", QKeySequence(Qt::CTRL | Qt::Key_A), &TMainForm::aMenuItemAbrirClick);
    aMenuItemGuardar =
        mCrearItem(aMenuJuego, "&Guardar ...", QKeySequence(Qt::CTRL | Qt::Key_G), &TMainForm::aMenuItemGuardarClick);
    aMenuItemGuardar->setEnabled(false);
    aMenuJuego->addSeparator();
    aMenuItemSonido = mCrearItem(aMenuJuego, "&Sonido", QKeySequence(), &TMainForm::aMenuItemSonidoClick);
    aMenuItemSonido->setCheckable(true);
    aMenuItemSonido->setChecked(true);
    aMenuItemSalir =
        mCrearItem(aMenuJuego, "&Salir", QKeySequence(Qt::ALT | Qt::Key_F4), &TMainForm::aMenuItemSalirClick);

    aMenuEscenario = menuBar()->addMenu(QStringLiteral("&Escenario"));
    aMenuItemAbrirEscenario = mCrearItem(aMenuEscenario, "&Abrir ...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A),
                                         &TMainForm::aMenuItemAbrirEscenarioClick);
    aMenuItemGuardarEscenario = mCrearItem(aMenuEscenario, "&Guardar ...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G),
                                           &TMainForm::aMenuItemGuardarEscenarioClick);
    aMenuEscenario->addSeparator();
    aMenuItemConfigurar = mCrearItem(aMenuEscenario, "&Configurar...", QKeySequence(Qt::CTRL | Qt::Key_C),
                                     &TMainForm::aMenuItemConfigurarClick);

    aMenuVista = menuBar()->addMenu(QStringLiteral("&Vista"));
    aGrupoCamaras = new QActionGroup(this);
    aMenuItemFrontal = mCrearItemVista("&Frontal", QKeySequence(Qt::Key_F1));
    aMenuItemDerecha = mCrearItemVista("Lateral &Derecha", QKeySequence(Qt::Key_F2));
    aMenuItemIzquierda = mCrearItemVista("&Lateral Izquierda", QKeySequence(Qt::Key_F3));
    aMenuItemTrasera = mCrearItemVista("&Trasera", QKeySequence(Qt::Key_F4));
    aMenuItemSuperior = mCrearItemVista("&Superior", QKeySequence(Qt::Key_F5));
    aMenuItemInferior = mCrearItemVista("&Inferior", QKeySequence(Qt::Key_F6));
    aMenuItemDelArma = mCrearItemVista("Del &Arma", QKeySequence(Qt::Key_F7));
    aMenuItemMapa = mCrearItemVista("&Mapa", QKeySequence(Qt::Key_M));
    aMenuVista->addSeparator();
    aMenuItemCalidad =
        mCrearItem(aMenuVista, "Alta &Calidad", QKeySequence(Qt::CTRL | Qt::Key_H), &TMainForm::aMenuItemCalidadClick);
    aMenuItemCambioAutomatico = mCrearItem(aMenuVista, "Cam&bio Automático", QKeySequence(Qt::CTRL | Qt::Key_B),
                                           &TMainForm::aMenuItemCambioAutomaticoClick);
    aMenuItemCalidad->setCheckable(true);
    aMenuItemCambioAutomatico->setCheckable(true);
    aMenuItemCalidad->setChecked(true);
    aMenuVista->addSeparator();
    aMenuItemPresentacionClasica = mCrearItem(aMenuVista, "&Presentación clásica", QKeySequence(Qt::CTRL | Qt::Key_P),
                                              &TMainForm::aMenuItemPresentacionClasicaClick);
    aMenuItemPresentacionClasica->setCheckable(true);
    aMenuVista->setEnabled(false);

    aMenuAyuda = menuBar()->addMenu(QStringLiteral("Ay&uda"));
    aMenuItemTeclas = mCrearItem(aMenuAyuda, "&Teclas...", QKeySequence(), &TMainForm::aMenuItemTeclasClick);
    aMenuItemAcercaDe =
        mCrearItem(aMenuAyuda, "&Acerca de Vorteza...", QKeySequence(), &TMainForm::aMenuItemAcercaDeClick);
}

bool TMainForm::mItemActivo(const QAction* item) const {
    const auto* menu = qobject_cast<const QMenu*>(item->parent());
    return item->isEnabled() && (!menu || menu->isEnabled());
}

bool TMainForm::mEsAtajo(const QKeySequence& combinacion) const {
    for (const QMenu* menu : {aMenuJuego, aMenuEscenario, aMenuVista})
        for (const QAction* item : menu->actions())
            if (!item->shortcut().isEmpty() && item->shortcut() == combinacion) return true;
    return false;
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
    mPanelInicial();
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

void TMainForm::mRefrescarPanel(cNavePropia& nave) {
    aEditEnergia->setText(QString::number(nave.mEnergia()));
    mAvisarEnergiaBaja(nave.mEnergia());
    aEditVelocidad->setText(QString::fromStdString(FormatearReal(nave.mVelocidad() * 3600, 15)));
    aEditMisiles->setText(QString::number(nave.mMisiles() & 0x7F));
    aEditMisilesDirigidos->setText(QString::number(nave.mMisilesDirigidos() & 0x7F));
    aEditEnemigos->setText(QString::number(aEspacio->mNavesEnemigasRestantes()));
    setWindowTitle(TituloAplicacion() + QStringLiteral(" @ ") + DeUtf8(aVista->mNombreCamara()));
    mMarcarCamara();
    switch (nave.mTipoArma()) {
        case eTipo::kLaser:
            aEditArma->setText(QString::fromUtf8("Láser"));
            FijarColor(aEditArma, nave.mPuedeDispararLaser(nullptr) ? kLima : kRojo);
            break;
        case eTipo::kMisil:
            aEditArma->setText(QStringLiteral("Misil"));
            FijarColor(aEditArma, nave.mPuedeDispararMisil(nullptr) ? kLima : kRojo);
            break;
        case eTipo::kMisilDirigido:
            aEditArma->setText(QStringLiteral("Misil Dirigido"));
            FijarColor(aEditArma, nave.mPuedeDispararMisilDirigido(nullptr) ? kLima : kRojo);
            break;
        default: break;
    }
}

void TMainForm::aTimerVistaTimer() {
    if (!aEspacio || !aVista) return;
    // The step timer stops as soon as the ship is lost, so the ship is there whenever this runs.
    if (cNavePropia* nave = mNavePropia()) mRefrescarPanel(*nave);
    // The modern presentation draws at the screen's rate, on a timer of its own.
    if (aPresentacion == ePresentacion::kClasica) mDibujarVista(1);
}

void TMainForm::mAvisarEnergiaBaja(std::int32_t energia) {
    // In the modern presentation a ship close to its end says so: the energy blinks red, on and off
    // every three refreshes of the panel.
    const bool baja = aPresentacion == ePresentacion::kModerna && energia < kEnergiaBaja;
    aRefrescosConEnergiaBaja = baja ? aRefrescosConEnergiaBaja + 1 : 0;
    const bool encendida = (aRefrescosConEnergiaBaja - 1) / 3 % 2 == 0;
    FijarColor(aEditEnergia, !baja ? kLima : encendida ? kRojo : QColor(70, 0, 0));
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
        aSuperficie->mEscribirEnElDisco(QStringLiteral("\n\n\n\n\n\n\n") + QString::fromUtf8(kOfertaReintentar),
                                        mLadoDelDisco(), QColor(255, 215, 0), 16, false);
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
    aSuperficie->mEscribirEnElDisco(QStringLiteral("\n\n\n\n\n\n\n\n") + QString::fromUtf8(kOfertaReintentar), lado,
                                    oro, 16, false);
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
    mPanelInicial();
    mLimpiarImagen();
}

QString TMainForm::mTextoDelDisco() const {
    if (!aMision) return QString::fromUtf8(kAyudaInicial);
    const tMision& mision = Misiones()[*aMision];
    return QStringLiteral("Misión %1: ").arg(*aMision + 1) + DeUtf8(std::string(mision.aNombre)) +
           QStringLiteral("\n\n") + DeUtf8(std::string(mision.aResumen)) +
           QString::fromUtf8("\n\nPulse «Iniciar» para empezar.\nAyuda > Teclas... las muestra todas.");
}

void TMainForm::mPanelInicial() {
    // Before the start the panel shows the ship that will fly and what there is to destroy.
    const cNavePropia& nave = *aEscenario.aNavePropia;
    aEditVelocidad->setText(QString::fromStdString(FormatearReal(nave.mVelocidad() * 3600, 15)));
    aEditEnergia->setText(QString::number(nave.mEnergia()));
    aEditMisiles->setText(QString::number(nave.mMisiles() & 0x7F));
    aEditMisilesDirigidos->setText(QString::number(nave.mMisilesDirigidos() & 0x7F));
    aEditEnemigos->setText(QString::number(NavesParaLaVictoria(*aEscenario.aObjetos)));
    // As the panel timer does, a weapon kind it does not know leaves the field as it was.
    switch (nave.mTipoArma()) {
        case eTipo::kLaser: aEditArma->setText(QString::fromUtf8("Láser")); break;
        case eTipo::kMisil: aEditArma->setText(QStringLiteral("Misil")); break;
        case eTipo::kMisilDirigido: aEditArma->setText(QStringLiteral("Misil Dirigido")); break;
        default: break;
    }
    FijarColor(aEditArma, kLima);
    FijarColor(aEditEnergia, kLima);
}

void TMainForm::aMenuItemTeclasClick() {
    mPausarSiCorre();
    aDialogos.mMensaje(TextoTeclas());
}

void TMainForm::aMenuItemAcercaDeClick() {
    mPausarSiCorre();
    aDialogos.mMensaje(TextoAcercaDe());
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

void TMainForm::CambiarVistaClick(QAction* sender) {
    const QAction* items[] = {aMenuItemFrontal,  aMenuItemDerecha,  aMenuItemIzquierda, aMenuItemTrasera,
                              aMenuItemSuperior, aMenuItemInferior, aMenuItemMapa,      aMenuItemDelArma};
    for (int camara = 0; camara < 8; ++camara)
        if (items[camara] == sender && aVista) aVista->mFijarCamara(camara);
    mMarcarCamara();
    if (aPresentacion == ePresentacion::kModerna) mRedibujarEnPausa();
}

void TMainForm::mMarcarCamara() {
    QAction* const items[] = {aMenuItemFrontal,  aMenuItemDerecha,  aMenuItemIzquierda, aMenuItemTrasera,
                              aMenuItemSuperior, aMenuItemInferior, aMenuItemMapa,      aMenuItemDelArma};
    const int actual = aVista ? aVista->mCamaraActual() : 0;
    for (int camara = 0; camara < 8; ++camara) items[camara]->setChecked(camara == actual);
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
    if (!aDialogos.mConfirmar(
            QString::fromUtf8("Se perderán todos los datos del juego actual ¿Está seguro que desea empezar un juego "
                              "nuevo?")))
        return;
    mVolverAPreparacion();
}

void TMainForm::aMenuItemSalirClick() { close(); }

bool TMainForm::mJuegoEnCurso() const { return aEspacio && aBtnIniciar->isEnabled() && aNavePropia.mObjeto(); }

bool TMainForm::mConfirmarPerderElJuego() {
    if (!mJuegoEnCurso()) return true;
    mPausarSiCorre();
    return aDialogos.mConfirmar(QString::fromUtf8(
        "Se perderán todos los datos del juego actual ¿Está seguro que desea empezar un juego nuevo?"));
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

void TMainForm::aMenuItemMisionesClick() {
    mPausarSiCorre();
    QStringList nombres;
    for (std::size_t n = 0; n < Misiones().size(); ++n)
        nombres << QStringLiteral("%1. ").arg(n + 1) + DeUtf8(std::string(Misiones()[n].aNombre));
    const std::optional<int> elegida = aDialogos.mElegir(QStringLiteral("Elija una misión:"), nombres);
    if (!elegida || !mConfirmarPerderElJuego()) return;
    mAbrirMision(std::size_t(*elegida));
}

void TMainForm::mAbrirMision(std::size_t mision) {
    if (aEspacio) mVolverAPreparacion();
    const QString archivo =
        RutaDeDato(DeUtf8(std::string(kCarpetaMisiones) + "/" + std::string(Misiones()[mision].aArchivo)));
    cInformesVentana informes(aDialogos);
    try {
        ::DesSerializarEscenario(archivo.toStdString(), aEscenario, informes);
    } catch (...) {
        mEnlazarEscenario();
        mMostrarEscenario();
        throw;
    }
    mEnlazarEscenario();
    aMision = mision;
    mMostrarEscenario();
}

void TMainForm::aMenuItemReintentarClick() {
    if (!aInicio || !mConfirmarPerderElJuego()) return;
    const tInicio inicio = *aInicio;
    if (aEspacio) mVolverAPreparacion();
    cInformesVentana informes(aDialogos);
    aEscenario = EscenarioVacio();
    try {
        LeerEscenario(inicio.aTexto, std::string(), aEscenario, informes);
    } catch (...) {
        mEnlazarEscenario();
        mMostrarEscenario();
        throw;
    }
    mEnlazarEscenario();
    aMision = inicio.aMision;
    mMostrarEscenario();
    aBtnIniciarClick();
}

void TMainForm::aMenuItemSonidoClick() {
    aMenuItemSonido->setChecked(!aMenuItemSonido->isChecked());
    aSonido->mFijarMudo(!aMenuItemSonido->isChecked());
}

void TMainForm::aMenuItemConfigurarClick() {
    if (aConfigForm) aConfigForm->exec();
    // The panel shows the ship and the enemies as the dialog left them.
    if (!aEspacio) mPanelInicial();
}

void TMainForm::FormHide() {
    if (aBtnIniciar->text() == QStringLiteral("Pausa")) aBtnIniciarClick();
}

void TMainForm::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        Protegido([this] { FormHide(); });
    QMainWindow::changeEvent(evento);
}

// ---------------------------------------------------------------- file commands

namespace {

const tDialogoArchivo kSaveJuego{QStringLiteral("Vorteza - Guardar Juego ..."),
                                 QStringLiteral("Juego de Vorteza (*.jvz)|*.jvz|Todos los archivos (*.*)|*.*"),
                                 QStringLiteral("jvz"), QStringLiteral("juego.jvz")};
const tDialogoArchivo kOpenJuego{QStringLiteral("Vorteza - Abrir Juego ..."),
                                 QStringLiteral("Juego de Vorteza (*.jvz)|*.jvz|Todos los archivos (*.*)|*.*"),
                                 QStringLiteral("jvz"), QString()};
const tDialogoArchivo kSaveEscenario{QStringLiteral("Vorteza - Guardar Escenario ..."),
                                     QStringLiteral("Escenario de Vorteza (*.evz)|*.evz|Todos los archivos (*.*)|*.*"),
                                     QStringLiteral("evz"), QStringLiteral("escenario.evz")};
const tDialogoArchivo kOpenEscenario{QStringLiteral("Vorteza - Abrir Escenario ..."),
                                     QStringLiteral("Escenario de Vorteza (*.evz)|*.evz|Todos los archivos (*.*)|*.*"),
                                     QStringLiteral("evz"), QString()};

}  // namespace

void TMainForm::aMenuItemAbrirClick() {
    repaint();
    mPausarSiCorre();
    if (const auto archivo = aDialogos.mArchivoAbrir(kOpenJuego)) DesSerializarJuego(*archivo);
}

void TMainForm::aMenuItemGuardarClick() {
    repaint();
    mPausarSiCorre();
    if (const auto archivo = aDialogos.mArchivoGuardar(kSaveJuego)) SerializarJuego(*archivo);
}

void TMainForm::aMenuItemAbrirEscenarioClick() {
    repaint();
    mPausarSiCorre();
    if (const auto archivo = aDialogos.mArchivoAbrir(kOpenEscenario)) DesSerializarEscenario(*archivo);
}

void TMainForm::aMenuItemGuardarEscenarioClick() {
    repaint();
    mPausarSiCorre();
    if (const auto archivo = aDialogos.mArchivoGuardar(kSaveEscenario)) SerializarEscenario(*archivo);
}

void TMainForm::SerializarJuego(const QString& archivo) {
    if (!aEspacio) return;
    cInformesVentana informes(aDialogos);
    ::SerializarJuego(archivo.toStdString(), *aEspacio, informes);
}

void TMainForm::SerializarEscenario(const QString& archivo) {
    if (aEspacio) return;
    cInformesVentana informes(aDialogos);
    ::SerializarEscenario(archivo.toStdString(), *aEscenario.aNavePropia, *aEscenario.aObjetos, informes);
}

void TMainForm::DesSerializarEscenario(const QString& archivo) {
    if (aEspacio) return;
    cInformesVentana informes(aDialogos);
    try {
        ::DesSerializarEscenario(archivo.toStdString(), aEscenario, informes);
    } catch (...) {
        // What was applied before the error stays; the window must point at it.
        mEnlazarEscenario();
        aMision.reset();
        mMostrarEscenario();
        throw;
    }
    mEnlazarEscenario();
    // A scenario of the player's own: no mission's briefing in the disc.
    aMision.reset();
    mMostrarEscenario();
}

void TMainForm::DesSerializarJuego(const QString& archivo) {
    cInformesVentana informes(aDialogos);
    // The game in progress goes only once the new one was read whole: a failed reading, even one
    // that escapes as an error, leaves the window exactly as it was.
    if (::DesSerializarJuego(archivo.toStdString(), aEspacio, informes) != eLecturaJuego::kNuevoEspacio) return;
    aEscenario = tEscenario{};
    mEnlazarJuego();
    aVista.reset();
    try {
        aVista = std::make_unique<cVista>(*aSuperficie, aEspacio->mNavePropia(), true, aCarpetaImagenes);
        aVista->mFijarPresentacion(aPresentacion);
        mEscucharEspacio();
    } catch (...) {
        // Without its pictures the game cannot be shown: back to a new scenario.
        mVolverAPreparacion();
        throw;
    }
    aBtnIniciar->setEnabled(true);
    mMenusDeJuego();
    // The panel and the disc show the game just read, not the last frame of the one before.
    aHabiaEnemigos = false;
    aTimerVistaTimer();
    if (aPresentacion == ePresentacion::kModerna) mDibujarVista(1);
}
