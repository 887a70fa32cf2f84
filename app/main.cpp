// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's program: the application with its title, the main window and, hidden,
// the scenario dialog; then the event loop until the main window closes.

#include "app/Aplicacion.h"
#include "app/Dialogos.h"
#include "app/FormConfig.h"
#include "app/FormMain.h"
#include "view/Presentacion.h"

#include <cstdio>

namespace {

const char* const kUso =
    "Uso: vorteza [--presentacion clasica|moderna]\n"
    "  --presentacion P   moderna (si no se da) o clasica, la de Vista > Presentaci\u00f3n cl\u00e1sica\n";

/// The presentation the command line asks for; false (after telling why) for anything it does not know.
bool LeerArgumentos(const QStringList& argumentos, ePresentacion& presentacion) {
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos[i];
        if (argumento == QLatin1String("--presentacion") && i + 1 < argumentos.size() &&
            LeerPresentacion(argumentos[i + 1].toStdString(), presentacion)) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "vorteza: argumento incorrecto: %s\n%s", argumento.toLocal8Bit().constData(), kUso);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    cAplicacion aplicacion(argc, argv);
    ePresentacion presentacion = ePresentacion::kModerna;
    // Qt has taken its own options out of the arguments by now.
    if (!LeerArgumentos(QCoreApplication::arguments(), presentacion)) return 2;
    cDialogosQt dialogos;
    aplicacion.mFijarDialogos(&dialogos);
    TMainForm ventana(dialogos);
    ventana.mFijarPresentacion(presentacion);
    dialogos.mFijarPadre(&ventana);
    // Owned by the main window as its Qt parent; it stays hidden until "&Configurar...".
    auto* configuracion = new TConfigForm(ventana, dialogos, &ventana);
    ventana.mFijarConfigForm(configuracion);
    ventana.show();
    return aplicacion.exec();
}
