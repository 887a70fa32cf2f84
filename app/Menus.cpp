// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Menus.h"

#include "app/Aplicacion.h"
#include "app/FormMain.h"
#include "view/Vista.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

// Builds the menu bar from one static table and routes every click and shortcut on it to the
// window. Each row names its menu, item and handler through pointers to members of TMainForm;
// mCrearFila follows them to create the Qt object and store it in the window's own field. A
// triggered item first passes mItemActivo, then reaches its handler or, for a camera,
// CambiarVistaClick. aItemsDeCamara, filled from the camera rows, is what mMarcarCamara later uses
// to show the camera in use.
std::span<const tFilaDeMenu> FilasDeMenu() {
    using enum eFilaDeMenu;
    using enum eMarca;
    using M = TMainForm;
    // menu, text, shortcut, handler, check mark, the window's item (and a camera item's camera)
    static const tFilaDeMenu kFilas[] = {
        {kMenu, &M::aMenuJuego, "&Juego"},
        {kItem, &M::aMenuJuego, "&Nuevo Juego", Qt::CTRL | Qt::Key_N, &M::aMenuItemNuevoJuegoClick, kSin,
         &M::aMenuItemNuevoJuego},
        {kItem, &M::aMenuJuego, "&Misiones ...", {}, &M::aMenuItemMisionesClick, kSin, &M::aMenuItemMisiones},
        {kItem, &M::aMenuJuego, "&Reintentar", Qt::CTRL | Qt::Key_R, &M::aMenuItemReintentarClick, kSin,
         &M::aMenuItemReintentar},
        {kItem, &M::aMenuJuego, "&Abrir ...", Qt::CTRL | Qt::Key_A, &M::aMenuItemAbrirClick, kSin, &M::aMenuItemAbrir},
        {kItem, &M::aMenuJuego, "&Guardar ...", Qt::CTRL | Qt::Key_G, &M::aMenuItemGuardarClick, kSin,
         &M::aMenuItemGuardar},
        {kSeparador, &M::aMenuJuego},
        {kItem, &M::aMenuJuego, "&Sonido", {}, &M::aMenuItemSonidoClick, kMarcada, &M::aMenuItemSonido},
        {kItem, &M::aMenuJuego, "&Salir", Qt::ALT | Qt::Key_F4, &M::aMenuItemSalirClick, kSin, &M::aMenuItemSalir},

        {kMenu, &M::aMenuEscenario, "&Escenario"},
        {kItem, &M::aMenuEscenario, "&Abrir ...", Qt::CTRL | Qt::ALT | Qt::Key_A, &M::aMenuItemAbrirEscenarioClick,
         kSin, &M::aMenuItemAbrirEscenario},
        {kItem, &M::aMenuEscenario, "&Guardar ...", Qt::CTRL | Qt::ALT | Qt::Key_G, &M::aMenuItemGuardarEscenarioClick,
         kSin, &M::aMenuItemGuardarEscenario},
        {kSeparador, &M::aMenuEscenario},
        {kItem, &M::aMenuEscenario, "&Configurar...", Qt::CTRL | Qt::Key_C, &M::aMenuItemConfigurarClick, kSin,
         &M::aMenuItemConfigurar},

        {kMenu, &M::aMenuVista, "&Vista"},
        {kCamara, &M::aMenuVista, "&Frontal", Qt::Key_F1, nullptr, kDesmarcada, &M::aMenuItemFrontal, 0},
        {kCamara, &M::aMenuVista, "Lateral &Derecha", Qt::Key_F2, nullptr, kDesmarcada, &M::aMenuItemDerecha, 1},
        {kCamara, &M::aMenuVista, "&Lateral Izquierda", Qt::Key_F3, nullptr, kDesmarcada, &M::aMenuItemIzquierda, 2},
        {kCamara, &M::aMenuVista, "&Trasera", Qt::Key_F4, nullptr, kDesmarcada, &M::aMenuItemTrasera, 3},
        {kCamara, &M::aMenuVista, "&Superior", Qt::Key_F5, nullptr, kDesmarcada, &M::aMenuItemSuperior, 4},
        {kCamara, &M::aMenuVista, "&Inferior", Qt::Key_F6, nullptr, kDesmarcada, &M::aMenuItemInferior, 5},
        // The weapon's camera is the last one the view has; the map comes before it.
        {kCamara, &M::aMenuVista, "Del &Arma", Qt::Key_F7, nullptr, kDesmarcada, &M::aMenuItemDelArma, 7},
        {kCamara, &M::aMenuVista, "&Mapa", Qt::Key_M, nullptr, kDesmarcada, &M::aMenuItemMapa, 6},
        {kSeparador, &M::aMenuVista},
        {kItem, &M::aMenuVista, "Alta &Calidad", Qt::CTRL | Qt::Key_H, &M::aMenuItemCalidadClick, kMarcada,
         &M::aMenuItemCalidad},
        {kItem, &M::aMenuVista, "Cam&bio Automático", Qt::CTRL | Qt::Key_B, &M::aMenuItemCambioAutomaticoClick,
         kDesmarcada, &M::aMenuItemCambioAutomatico},
        {kSeparador, &M::aMenuVista},
        {kItem, &M::aMenuVista, "&Presentación clásica", Qt::CTRL | Qt::Key_P, &M::aMenuItemPresentacionClasicaClick,
         kDesmarcada, &M::aMenuItemPresentacionClasica},

        {kMenu, &M::aMenuAyuda, "Ay&uda"},
        {kItem, &M::aMenuAyuda, "&Teclas...", {}, &M::aMenuItemTeclasClick, kSin, &M::aMenuItemTeclas},
        {kItem, &M::aMenuAyuda, "&Acerca de Vorteza...", {}, &M::aMenuItemAcercaDeClick, kSin, &M::aMenuItemAcercaDe},
    };
    // The array is static, so the span stays valid after the return.
    return kFilas;
}

void TMainForm::mCrearMenus() {
    // Row order matters: it is the order on screen, and an item or separator row reads the menu
    // pointer that its menu's row has stored, so that row must come first.
    for (const tFilaDeMenu& fila : FilasDeMenu()) mCrearFila(fila);
    connect(aMenuJuego, &QMenu::aboutToShow, this, [this] { Protegido([this] { aMenuClick(); }); });
    // The menu marks the camera in use: one camera item checked at a time.
    aGrupoCamaras = new QActionGroup(this);
    // The camera rows must have filled all eight slots by now: a slot no row names would still be
    // null here.
    for (QAction* item : aItemsDeCamara) aGrupoCamaras->addAction(item);
    // Until a first start there is nothing to play again.
    aMenuItemReintentar->setEnabled(false);
    mMenusDePreparacion();
}

// Menu and separator rows return from inside the switch because they have no item: their aItem
// must not be followed below.
void TMainForm::mCrearFila(const tFilaDeMenu& fila) {
    switch (fila.aFila) {
        case eFilaDeMenu::kMenu: this->*fila.aMenu = menuBar()->addMenu(QString::fromUtf8(fila.aTexto)); return;
        // The parentheses are needed: -> binds tighter than ->*.
        case eFilaDeMenu::kSeparador: (this->*fila.aMenu)->addSeparator(); return;
        case eFilaDeMenu::kItem: this->*fila.aItem = mCrearItem(fila); break;
        case eFilaDeMenu::kCamara:
            this->*fila.aItem = mCrearItemVista(fila);
            // The slot is the camera's number, not the row's position: "Del Arma" comes before
            // "Mapa" in the table but goes to slot 7, and "Mapa" to slot 6. The index is not
            // checked, so a row's camera must stay within 0 to 7.
            aItemsDeCamara[std::size_t(fila.aCamara)] = this->*fila.aItem;
            break;
    }
    QAction* item = this->*fila.aItem;
    item->setCheckable(fila.aMarca != eMarca::kSin);
    // Setting the mark from code does not emit triggered, so no handler runs while the menus are
    // built.
    item->setChecked(fila.aMarca == eMarca::kMarcada);
}

// A click on the checked "Sonido" goes so: Qt unchecks it, the first line of the connected
// function checks it again, and the handler then inverts it once. As the undoing precedes the test
// of mItemActivo, a refused shortcut leaves the mark as it was.
QAction* TMainForm::mCrearItem(const tFilaDeMenu& fila) {
    QAction* item = (this->*fila.aMenu)->addAction(QString::fromUtf8(fila.aTexto));
    item->setShortcut(fila.aAtajo);
    connect(item, &QAction::triggered, this, [this, item, manejador = fila.aManejador] {
        // The handlers invert a check mark themselves: undo Qt's own toggle first.
        if (item->isCheckable()) item->setChecked(!item->isChecked());
        // A shortcut acts like a click on the item, after a click on its menu, and not at all
        // while the menu is disabled (Qt would still trigger it).
        if (!mItemActivo(item)) return;
        Protegido([&] {
            // A shortcut opens no menu, so aboutToShow is not emitted and aMenuClick has to be
            // called here. After a mouse click it runs a second time, which it must tolerate.
            if (item->parent() == aMenuJuego) aMenuClick();
            (this->*manejador)();
        });
    });
    return item;
}

// Camera rows carry a null handler, so they must not go through mCrearItem: the item itself is
// passed on to tell which camera was chosen.
QAction* TMainForm::mCrearItemVista(const tFilaDeMenu& fila) {
    QAction* item = (this->*fila.aMenu)->addAction(QString::fromUtf8(fila.aTexto));
    item->setShortcut(fila.aAtajo);
    connect(item, &QAction::triggered, this, [this, item] {
        if (mItemActivo(item)) Protegido([&] { CambiarVistaClick(item); });
    });
    return item;
}

// Disabling a QMenu leaves its actions' own enabled state alone, so both are asked. An item whose
// parent is no menu is judged by itself.
bool TMainForm::mItemActivo(const QAction* item) const {
    const auto* menu = qobject_cast<const QMenu*>(item->parent());
    return item->isEnabled() && (!menu || menu->isEnabled());
}

// Compares whole combinations, and counts items that are disabled at the moment too. Items without
// a shortcut and separators are skipped, so an empty combination matches nothing. The help menu is
// left out because its rows have no shortcuts; one added there would have to be looked up here as
// well.
bool TMainForm::mEsAtajo(const QKeySequence& combinacion) const {
    for (const QMenu* menu : {aMenuJuego, aMenuEscenario, aMenuVista})
        for (const QAction* item : menu->actions())
            if (!item->shortcut().isEmpty() && item->shortcut() == combinacion) return true;
    return false;
}

// Without a view, camera 0 is marked. Going from camera 0 to 6 unchecks slot 0 and checks slot 6;
// setChecked emits no triggered, so marking never selects a camera in turn.
void TMainForm::mMarcarCamara() {
    const int actual = aVista ? aVista->mCamaraActual() : 0;
    for (std::size_t camara = 0; camara < aItemsDeCamara.size(); ++camara)
        aItemsDeCamara[camara]->setChecked(int(camara) == actual);
}
