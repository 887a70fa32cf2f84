#include "app/Aplicacion.h"

#include "app/Dialogos.h"

#include <QMessageBox>

cAplicacion::cAplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    // The title stays out of the display name: Qt would append that to every caption.
    setApplicationName(TituloAplicacion());
}

bool cAplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& error) {
        mMostrarError(error.what());
    } catch (...) {
        mMostrarError("Error desconocido");
    }
    return false;
}

void cAplicacion::mMostrarError(const char* mensaje) noexcept {
    // Showing the box must not throw out of notify either.
    try {
        const QString texto = QString::fromUtf8(mensaje);
        if (aDialogos)
            aDialogos->mMensaje(texto);
        else
            QMessageBox::critical(nullptr, TituloAplicacion(), texto);
    } catch (...) {
    }
}

void MostrarErrorPorDefecto(const char* mensaje) noexcept {
    if (auto* aplicacion = dynamic_cast<cAplicacion*>(QCoreApplication::instance())) {
        aplicacion->mMostrarError(mensaje);
        return;
    }
    try {
        QMessageBox::critical(nullptr, TituloAplicacion(), QString::fromUtf8(mensaje));
    } catch (...) {
    }
}
