// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object and its default error box. Qt does not allow an exception to
// leave an event handler, so an error that no handler of the game catches is shown to
// the player and the program goes on: the game's slots stop it at their own edge
// (Protegido), and notify is the last resort for anything else.

#include <QApplication>
#include <exception>

class iDialogos;

/// The game's application: title "Vorteza - Orbania" and the last-resort error box.
class cAplicacion : public QApplication {
public:
    /// Sets the application's title; errors are shown through `dialogos` once it is given. A
    /// write past a file-size limit fails rather than kills the program, and without a screen the
    /// program ends with status 1 and "No hay pantalla gráfica: " and Qt's reason.
    cAplicacion(int& argc, char** argv);
    /// The boxes the default error box uses (null: a plain message box).
    void mFijarDialogos(iDialogos* dialogos) { aDialogos = dialogos; }
    /// Delivers the event; a game error or any standard exception is shown and swallowed.
    bool notify(QObject* receptor, QEvent* evento) override;
    /// The default error box with `mensaje` (UTF-8); never throws.
    void mMostrarError(const char* mensaje) noexcept;

private:
    iDialogos* aDialogos = nullptr;
};

/// The default error box of the running application with `mensaje` (UTF-8); never throws.
void MostrarErrorPorDefecto(const char* mensaje) noexcept;

/// Runs `accion`; an error it lets through goes to the default error box, not into Qt.
template <typename F>
void Protegido(F&& accion) noexcept {
    try {
        accion();
    } catch (const std::exception& error) {
        MostrarErrorPorDefecto(error.what());
    } catch (...) {
        MostrarErrorPorDefecto("Error desconocido");
    }
}
