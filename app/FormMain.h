// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: the scenario being prepared, the game in progress with its two
// timers, the key map and the controllers (app/FormMain.cpp), and the file commands
// (app/ComandosDeArchivo.cpp). Its instrument panel is in app/Panel.h, its menus in
// app/Menus.h, its longer texts in app/Textos.h and where it finds its data in app/Rutas.h.

#include "app/FormConfig.h"
#include "app/Panel.h"
#include "app/Rutas.h"
#include "model/Archivos.h"
#include "model/ObjetoVolador.h"
#include "view/Presentacion.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class cEspacio;
class cMandos;
class cNavePropia;
class cObservadoresEspacio;
class cOyenteSonoro;
class cSonido;
class cSuperficieQt;
class cVista;
class iDialogos;
class QAction;
class QActionGroup;
class QCloseEvent;
class QDialog;
class QMenu;
class QPushButton;
class QTimer;
struct tFilaDeMenu;
enum class eOrden : std::uint8_t;

/// "Vorteza - Orbania": the whole user interface of the game apart from the scenario dialog.
class TMainForm : public QMainWindow, public iEscenario, public cPanel {
    Q_OBJECT

public:
    /// The space's time step and the step timer's interval, in ms.
    static constexpr int kPaso = 50;
    /// The panel timer's interval, in ms.
    static constexpr int kPasoVista = 100;
    /// The frame timer's interval in the modern presentation, in ms: about the screen's 60 a second.
    static constexpr int kPasoCuadro = 16;

    /// Creates the window (FormCreate) and reads `escenarioInicial` when that file exists;
    /// pictures come from the "bitmaps" folder inside `carpetaImagenes`. Every box goes through `dialogos`.
    explicit TMainForm(iDialogos& dialogos, const QString& escenarioInicial = RutaDeDato(QStringLiteral("comun.evz")),
                       const std::string& carpetaImagenes = CarpetaDeImagenes(), QWidget* padre = nullptr);
    /// Releases the space and the view, or the scenario (FormDestroy).
    ~TMainForm() override;

    /// The dialog "&Configurar..." shows modally (owned by the caller or by Qt's parent).
    void mFijarConfigForm(QDialog* dialogo) { aConfigForm = dialogo; }

    /// The scenario's or the space's list itself.
    tObjetos& mObjetos() override { return *aObjetos; }
    /// The player's ship; null once the space has destroyed it.
    cNavePropia* mNavePropia() override { return aNavePropia.mObjeto(); }
    /// The game in progress, or null.
    cEspacio* mEspacio() const { return aEspacio.get(); }
    /// The view, or null while no game exists.
    cVista* mVista() const { return aVista.get(); }
    /// The picture the view draws in the client area.
    const cSuperficieQt& mSuperficie() const { return *aSuperficie; }
    /// True while the step timer runs.
    bool mCorriendo() const;
    /// The game's sound (silent without an audio device).
    cSonido& mSonido() const { return *aSonido; }
    /// The game controllers plugged in.
    cMandos& mMandos() const { return *aMandos; }

    /// Starts the game on its first press; then pauses and continues it.
    void aBtnIniciarClick();
    /// One step of the space; the loss of the player's ship or an error ends the game.
    void aTimerTimer();
    /// Refreshes the panel and the caption, then lets the view draw.
    void aTimerVistaTimer();
    /// While the game does not run, a controller's Start still presses the start button.
    void aTimerMandoTimer();
    /// The modern presentation's frame, placed between the last two steps by the time since the last.
    void aTimerCuadroTimer();
    /// How the space is shown; the item "Presentación clásica" is checked for the classic one.
    void mFijarPresentacion(ePresentacion presentacion);
    /// The presentation in use.
    ePresentacion mPresentacion() const { return aPresentacion; }
    /// Draws the view's frame `mezcla` of the way from the step before the last to the last (1: the
    /// last step itself), then the victory notice, and shows it; the loss of the player's ship or
    /// an error ends the game as the panel timer's drawing does.
    void mDibujarVista(double mezcla);
    /// Frames drawn so far: the panel timer's in the classic presentation, the frame timer's in the
    /// modern one, and those drawn on a change while paused.
    std::uint64_t mCuadrosDibujados() const { return aCuadrosDibujados; }
    /// A key press of the key map (Qt key code); ignored unless the game runs.
    void FormKeyDown(int key);
    /// The application was minimised: a running game pauses.
    void FormHide();
    /// Opening "&Juego" pauses a running game.
    void aMenuClick();
    /// Discards the game or the scenario after a Yes.
    void aMenuItemNuevoJuegoClick();
    /// Lists the missions; the one chosen replaces the scenario (after the question, while a game
    /// is in progress), its briefing in the disc.
    void aMenuItemMisionesClick();
    /// Plays again the scenario or mission last started, as it was at its start (after the question,
    /// while a game is in progress).
    void aMenuItemReintentarClick();
    /// The mission whose scenario is being prepared, by its place in Misiones(); none for another.
    std::optional<std::size_t> mMision() const { return aMision; }
    /// Reads a game file chosen in the open dialog.
    void aMenuItemAbrirClick();
    /// Writes the game to a file chosen in the save dialog.
    void aMenuItemGuardarClick();
    /// Closes the window, which ends the program.
    void aMenuItemSalirClick();
    /// Mutes or unmutes the sound and toggles the item's check mark.
    void aMenuItemSonidoClick();
    /// Reads a scenario file chosen in the open dialog.
    void aMenuItemAbrirEscenarioClick();
    /// Writes the scenario to a file chosen in the save dialog.
    void aMenuItemGuardarEscenarioClick();
    /// Shows the scenario dialog modally.
    void aMenuItemConfigurarClick();
    /// Toggles the pictures' transparency and the item's check mark.
    void aMenuItemCalidadClick();
    /// Toggles the item's check mark.
    void aMenuItemCambioAutomaticoClick();
    /// Switches between the modern and the classic presentation and toggles the item's check mark.
    void aMenuItemPresentacionClasicaClick();
    /// The whole key map in a box; a running game pauses first.
    void aMenuItemTeclasClick();
    /// Name, version and licences in a box; a running game pauses first.
    void aMenuItemAcercaDeClick();
    /// Selects the camera of the clicked item of "&Vista", when the view has it.
    void CambiarVistaClick(QAction* sender);

    /// Writes the game in progress to `archivo`.
    void SerializarJuego(const QString& archivo);
    /// Reads a game from `archivo`; on success it replaces the game or the scenario, paused.
    void DesSerializarJuego(const QString& archivo);
    /// Writes the scenario to `archivo`.
    void SerializarEscenario(const QString& archivo);
    /// Reads a scenario from `archivo`, applying what it can.
    void DesSerializarEscenario(const QString& archivo);

    /// "Iniciar", then "Pausa" and "Continuar".
    QPushButton* aBtnIniciar;
    /// The step timer: one step of the space every 50 ms.
    QTimer* aTimer;
    /// The panel timer: panel and picture every 100 ms.
    QTimer* aTimerVista;
    /// Reads the controllers every 50 ms while the step timer does not.
    QTimer* aTimerMando;
    /// The modern presentation's frames, every 16 ms while the game runs.
    QTimer* aTimerCuadro;

    /// "&Juego"; opening it pauses the game.
    QMenu* aMenuJuego;
    /// "&Nuevo Juego", Ctrl+N.
    QAction* aMenuItemNuevoJuego;
    /// "&Misiones ...": the six missions.
    QAction* aMenuItemMisiones;
    /// "&Reintentar", Ctrl+R, once a game has been started.
    QAction* aMenuItemReintentar;
    /// "&Abrir ..." of games, Ctrl+A.
    QAction* aMenuItemAbrir;
    /// "&Guardar ..." of games, Ctrl+G.
    QAction* aMenuItemGuardar;
    /// "&Sonido", checked while the sound plays.
    QAction* aMenuItemSonido;
    /// "&Salir", Alt+F4.
    QAction* aMenuItemSalir;
    /// "&Escenario", only while no game exists.
    QMenu* aMenuEscenario;
    /// "&Abrir ..." of scenarios, Ctrl+Alt+A.
    QAction* aMenuItemAbrirEscenario;
    /// "&Guardar ..." of scenarios, Ctrl+Alt+G.
    QAction* aMenuItemGuardarEscenario;
    /// "&Configurar...", Ctrl+C.
    QAction* aMenuItemConfigurar;
    /// "&Vista", only while a game exists.
    QMenu* aMenuVista;
    /// "&Frontal", F1: camera 0.
    QAction* aMenuItemFrontal;
    /// "Lateral &Derecha", F2: camera 1.
    QAction* aMenuItemDerecha;
    /// "&Lateral Izquierda", F3: camera 2.
    QAction* aMenuItemIzquierda;
    /// "&Trasera", F4: camera 3.
    QAction* aMenuItemTrasera;
    /// "&Superior", F5: camera 4.
    QAction* aMenuItemSuperior;
    /// "&Inferior", F6: camera 5.
    QAction* aMenuItemInferior;
    /// "Del &Arma", F7: camera 7, once a shot exists.
    QAction* aMenuItemDelArma;
    /// "&Mapa", M: camera 6.
    QAction* aMenuItemMapa;
    /// "Alta &Calidad", Ctrl+H, checked at start.
    QAction* aMenuItemCalidad;
    /// "Cam&bio Automático", Ctrl+B: every shot switches to its camera.
    QAction* aMenuItemCambioAutomatico;
    /// "&Presentación clásica", Ctrl+P: the picture as it was drawn ten times a second.
    QAction* aMenuItemPresentacionClasica;
    /// "Ay&uda", always at hand.
    QMenu* aMenuAyuda;
    /// "&Teclas...": the key map.
    QAction* aMenuItemTeclas;
    /// "&Acerca de Vorteza...": name, version, licences.
    QAction* aMenuItemAcercaDe;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    /// Closing while a game is in progress asks first.
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void mCrearBoton();
    void mCrearTimers();
    void mCrearSonidoYMandos();
    void mCrearMenus();
    void mCrearFila(const tFilaDeMenu& fila);
    QAction* mCrearItem(const tFilaDeMenu& fila);
    QAction* mCrearItemVista(const tFilaDeMenu& fila);
    bool mItemActivo(const QAction* item) const;
    bool mEsAtajo(const QKeySequence& combinacion) const;
    void mPausarSiCorre();
    void mEncenderTimers(bool encendidos);
    void mMenusDeJuego();
    void mMenusDePreparacion();
    void mNuevoEscenario();
    void mLeerEscenarioInicial(const QString& archivo);
    void mEnlazarEscenario();
    void mEnlazarJuego();
    void mVolverAPreparacion();
    void mTerminarPorPaso(const QString& mensaje);
    void mTerminarPorVista(const QString& mensaje);
    void mRefrescar(const cNavePropia& nave);
    void mMostrarImagen();
    void mMostrarGameOver();
    void mOfrecerReintentar();
    void mMarcarCamara();
    QString mTextoDelDisco() const;
    void mMostrarEscenario();
    bool mJuegoEnCurso() const;
    bool mConfirmarPerderElJuego();
    void mAbrirMision(std::size_t mision);
    void mRedibujarEnPausa();
    void mAplicarPresentacion();
    void mLimpiarImagen();
    void mAvisarVictoria();
    int mLadoDelDisco() const;
    void mPanelDelEscenario();
    void mOrdenar(eOrden orden);
    void mAtenderMandos();
    void mEscucharEspacio();

    iDialogos& aDialogos;
    std::string aCarpetaImagenes;
    QDialog* aConfigForm = nullptr;
    QWidget* aCliente = nullptr;
    std::unique_ptr<cSuperficieQt> aSuperficie;
    /// The game in progress; it owns the list, every object in it and the player's ship.
    std::unique_ptr<cEspacio> aEspacio;
    /// Declared after the space so it goes first: its cameras look at the space's objects.
    std::unique_ptr<cVista> aVista;
    /// The scenario while no game exists: the list and the ship the window owns.
    tEscenario aEscenario;
    /// The list in use: the scenario's, or the space's once a game exists.
    tObjetos* aObjetos = nullptr;
    /// The player's ship in use; reads as none once the space has destroyed it.
    cReferencia<cNavePropia> aNavePropia;
    /// The game in progress has had enemy ships: once none is left, it is won.
    bool aHabiaEnemigos = false;
    /// The victory of the game in progress has been heard.
    bool aVictoriaSonada = false;
    std::unique_ptr<cSonido> aSonido;
    std::unique_ptr<cMandos> aMandos;
    /// Plays what the space of the game in progress reports.
    std::unique_ptr<cOyenteSonoro> aOyente;
    /// The sound and the view's effects, told together.
    std::unique_ptr<cObservadoresEspacio> aObservadores;
    ePresentacion aPresentacion = ePresentacion::kModerna;
    /// The mission being prepared or played, if the scenario is one.
    std::optional<std::size_t> aMision;
    /// What the last start started: the scenario's text before its first step, and its mission.
    struct tInicio {
        std::string aTexto;
        std::optional<std::size_t> aMision;
    };
    std::optional<tInicio> aInicio;
    /// The camera items, one checked.
    QActionGroup* aGrupoCamaras = nullptr;
    /// The camera items by the camera each selects.
    std::array<QAction*, 8> aItemsDeCamara{};
    /// Time since the last step, for placing the modern frames between two steps.
    QElapsedTimer aDesdeElPaso;
    std::uint64_t aCuadrosDibujados = 0;
};
