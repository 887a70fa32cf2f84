// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's program: the application with its title, the main window and, hidden,
// the scenario dialog; then the event loop until the main window closes.

#include "app/Aplicacion.h"
#include "app/Dialogos.h"
#include "app/FormConfig.h"
#include "app/FormMain.h"

int main(int argc, char** argv) {
    cAplicacion aplicacion(argc, argv);
    cDialogosQt dialogos;
    aplicacion.mFijarDialogos(&dialogos);
    TMainForm ventana(dialogos);
    dialogos.mFijarPadre(&ventana);
    // Owned by the main window as its Qt parent; it stays hidden until "&Configurar...".
    auto* configuracion = new TConfigForm(ventana, dialogos, &ventana);
    ventana.mFijarConfigForm(configuracion);
    ventana.show();
    return aplicacion.exec();
}
