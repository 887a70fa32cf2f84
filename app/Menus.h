// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's menu bar as one table: every menu and item in the order shown, with its text,
// shortcut, handler and check mark, and the window's member that holds it. The window lays the
// table out (app/Menus.cpp); the key help names the same shortcuts (view/Teclas.cpp).

#include <QKeySequence>
#include <cstdint>
#include <span>

class QAction;
class QMenu;
class TMainForm;

/// What a row of the menu table makes.
enum class eFilaDeMenu : std::uint8_t {
    kMenu,       ///< a menu of the bar
    kItem,       ///< an item whose click runs its handler
    kCamara,     ///< an item of "&Vista" that selects a camera, marked while that camera is in use
    kSeparador,  ///< a line between items
};

/// Whether an item carries a check mark, and how it starts.
enum class eMarca : std::uint8_t {
    kSin,         ///< none
    kDesmarcada,  ///< one, off at start
    kMarcada,     ///< one, on at start
};

/// One row of the menu table.
struct tFilaDeMenu {
    eFilaDeMenu aFila;                          ///< what the row makes
    QMenu* TMainForm::*aMenu;                   ///< the menu it makes, or the menu it goes in
    const char* aTexto = nullptr;               ///< its text, UTF-8; none for a separator
    QKeySequence aAtajo = {};                   ///< its shortcut; empty for none
    void (TMainForm::*aManejador)() = nullptr;  ///< what a click on an item does
    eMarca aMarca = eMarca::kSin;               ///< its check mark
    QAction* TMainForm::*aItem = nullptr;       ///< the window's member that holds the item
    int aCamara = -1;                           ///< the camera a camera item selects
};

/// The whole menu bar, menu after menu, each followed by its items in the order shown.
std::span<const tFilaDeMenu> FilasDeMenu();
