#include "app/Aplicacion.h"

#include "app/Dialogos.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

namespace {

/// Qt's own texts (Sí/No, the file dialogs, the edit boxes' menus) in Spanish, whatever the
/// system's language: every other text of the game is Spanish too. Without the file they stay English.
void TraducirQt(QCoreApplication& aplicacion) {
    auto* traductor = new QTranslator(&aplicacion);
    if (traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traductor);
}

/// The game keeps no settings, but Qt's file dialog keeps its history in the user's settings. The
/// user's settings are sent to a folder that cannot exist, so that history is never written.
void SinAjustes() {
    const QString ninguna = QStringLiteral("/dev/null/vorteza-no-guarda-ajustes");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ninguna);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ninguna);
}

}  // namespace

cAplicacion::cAplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    // The title stays out of the display name: Qt would append that to every caption.
    setApplicationName(TituloAplicacion());
    TraducirQt(*this);
    SinAjustes();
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
    } catch (...) {}
}

void MostrarErrorPorDefecto(const char* mensaje) noexcept {
    if (auto* aplicacion = dynamic_cast<cAplicacion*>(QCoreApplication::instance())) {
        aplicacion->mMostrarError(mensaje);
        return;
    }
    try {
        QMessageBox::critical(nullptr, TituloAplicacion(), QString::fromUtf8(mensaje));
    } catch (...) {}
}
