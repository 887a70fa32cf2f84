// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The instrument panel: the labels and read-only fields over the client area, in their faces and
// colours, and what they show of the player's ship before the start and in flight.

#include <QColor>
#include <QFont>
#include <cstddef>
#include <cstdint>

class cNavePropia;
class QLabel;
class QLineEdit;
class QWidget;

/// A weapon ready, and every panel field's text.
inline const QColor kLima(0, 255, 0);
/// A weapon reloading, and the low energy's blink.
inline const QColor kRojo(255, 0, 0);

/// The labels' face, and the window's.
QFont FuenteEtiqueta();

/// The panel's labels and fields. The window derives from it: its controls are the window's own,
/// named as the window's in the tests and on the screen.
class cPanel {
public:
    /// Below this energy the modern presentation's panel blinks it red.
    static constexpr std::int32_t kEnergiaBaja = 25;

    /// "Velocidad", blue.
    QLabel* aLblVelocidad = nullptr;
    /// The speed in km/h (speed × 3600).
    QLineEdit* aEditVelocidad = nullptr;
    /// "km/h", lime on black.
    QLabel* aLblKMH = nullptr;
    /// "Energía", blue.
    QLabel* aLblEnergia = nullptr;
    /// The ship's energy.
    QLineEdit* aEditEnergia = nullptr;
    /// "Misiles Dirigidos", blue, on two lines.
    QLabel* aLblMisilesDir = nullptr;
    /// Guided missiles left.
    QLineEdit* aEditMisilesDirigidos = nullptr;
    /// "Misiles", blue.
    QLabel* aLblMisiles = nullptr;
    /// Missiles left.
    QLineEdit* aEditMisiles = nullptr;
    /// "Arma", blue.
    QLabel* aLblArma = nullptr;
    /// The selected weapon, lime when ready and red while it reloads.
    QLineEdit* aEditArma = nullptr;
    /// "Enemigos", blue.
    QLabel* aLblEnemigos = nullptr;
    /// Enemy ships left in the space: the goal of the game.
    QLineEdit* aEditEnemigos = nullptr;

protected:
    /// Lays the labels and fields out on `cliente`, which owns them.
    void mCrearPanel(QWidget* cliente);
    /// The ship in flight with `enemigos` left; the weapon's colour tells whether it is ready and,
    /// with `avisarEnergiaBaja`, a low energy blinks.
    void mRefrescarPanel(const cNavePropia& nave, std::size_t enemigos, bool avisarEnergiaBaja);
    /// The ship that will fly, and what there is to destroy, before the start: every field lime.
    void mPanelInicial(const cNavePropia& nave, std::size_t enemigos);

private:
    void mMostrarNave(const cNavePropia& nave, std::size_t enemigos);
    void mAvisarEnergiaBaja(std::int32_t energia, bool avisar);

    /// Panel refreshes in a row with the energy low, for its blinking.
    std::uint64_t aRefrescosConEnergiaBaja = 0;
};
