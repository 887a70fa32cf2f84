// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's file commands: games and scenarios read and written through the file dialogs, and
// the missions and Reintentar, which read a scenario too. The files themselves are the core's
// (model/Archivos.h); the window shows what they report, each message in a box of its own.

#include "app/Dialogos.h"
#include "app/FormMain.h"
#include "app/SuperficieQt.h"
#include "app/Textos.h"
#include "model/Espacio.h"
#include "model/Misiones.h"
#include "ships/NavePropia.h"
#include "view/Vista.h"

#include <QAction>
#include <QPushButton>

namespace {

/// The file operations' messages, each in a box of its own.
class cInformesVentana : public iInformes {
public:
    explicit cInformesVentana(iDialogos& dialogos) : aDialogos(dialogos) {}
    void mInformar(const std::string& mensaje) override { aDialogos.mMensaje(DeUtf8(mensaje)); }

private:
    iDialogos& aDialogos;
};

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

void TMainForm::aMenuItemMisionesClick() {
    mPausarSiCorre();
    QStringList nombres;
    for (std::size_t n = 0; n < Misiones().size(); ++n)
        nombres << QStringLiteral("%1. ").arg(n + 1) + DeUtf8(Misiones()[n].aNombre);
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
