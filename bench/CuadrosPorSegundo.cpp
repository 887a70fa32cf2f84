// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Frames the real window shows a second while the default scenario plays, and the steps it takes
// meanwhile, on whatever screen it is given (Xvfb in `make bench`); then the processor time it
// uses while paused. Prints the figures and fails when they miss their marks.
//
//   vorteza-cuadros [segundos]      (10 by default, for each of the two measures)

#include "app/Aplicacion.h"
#include "app/Dialogos.h"
#include "app/FormMain.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

/// Counts the paintings of one widget.
class cContadorDePintadas : public QObject {
public:
    long aPintadas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) ++aPintadas;
        return QObject::eventFilter(objeto, evento);
    }
};

/// Processor time of this process so far, user and system, in seconds.
double Procesador() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

/// Runs an event loop for `segundos` (the application's own would close the window as it quits).
void Esperar(double segundos) {
    QEventLoop lazo;
    QTimer::singleShot(int(segundos * 1000), &lazo, &QEventLoop::quit);
    lazo.exec();
}

}  // namespace

int main(int argc, char** argv) {
    cAplicacion aplicacion(argc, argv);
    const double segundos = argc > 1 ? std::atof(argv[1]) : 10;
    cDialogosQt dialogos;
    TMainForm ventana(dialogos);
    ventana.show();
    Esperar(0.5);
    cContadorDePintadas contador;
    ventana.centralWidget()->installEventFilter(&contador);
    long pasos = 0;
    QObject::connect(ventana.aTimer, &QTimer::timeout, [&] { ++pasos; });
    ventana.aBtnIniciarClick();
    Esperar(segundos);
    const double cuadros = double(contador.aPintadas) / segundos, porSegundo = double(pasos) / segundos;
    ventana.aBtnIniciarClick();
    Esperar(0.5);
    const double antes = Procesador();
    Esperar(segundos);
    const double enPausa = (Procesador() - antes) / segundos * 100;
    std::printf("cuadros por segundo jugando: %.1f\npasos por segundo: %.1f\nprocesador en pausa: %.2f %%\n", cuadros,
                porSegundo, enPausa);
    const bool bien = cuadros >= 55 && porSegundo >= 19.5 && porSegundo <= 20.5 && enPausa < 1;
    if (!bien) std::printf("NO cumple: al menos 55 cuadros y 20 pasos por segundo, menos del 1 %% en pausa\n");
    return bien ? 0 : 1;
}
