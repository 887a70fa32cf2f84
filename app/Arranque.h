// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the window leaves until it is on the screen: probing for an audio device takes longer than
// drawing the first frame, and a player sees the window sooner for it.

#include <functional>

class QWidget;

/// Runs `accion` once, from the event loop, right after `widget` has been painted for the first
/// time, so that what it does never holds up that first frame.
void TrasElPrimerCuadro(QWidget& widget, std::function<void()> accion);
