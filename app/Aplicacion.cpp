// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Aplicacion.h"

#include "app/Dialogos.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>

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

/// What Qt first warned of while it looked for a screen: the reason it gives up.
QString gPrimerAviso;
QtMessageHandler gManejadorDeQt = nullptr;

/// While the application starts, a screen that cannot be had is told in the game's words and ends
/// the program with status 1; Qt alone would abort it. Everything else is Qt's as usual.
void AvisoAlArrancar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo != QtFatalMsg) {
        if (gPrimerAviso.isEmpty()) gPrimerAviso = texto;
        if (gManejadorDeQt)
            gManejadorDeQt(tipo, contexto, texto);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tipo, contexto, texto)));
        return;
    }
    const QString razon = gPrimerAviso.isEmpty() ? texto.section(QLatin1Char('\n'), 0, 0) : gPrimerAviso;
    std::fprintf(stderr, "No hay pantalla gr\u00e1fica: %s\n", razon.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

/// What the program does before Qt starts. A file-size limit (ulimit -f) makes a write past it
/// fail instead of killing the program with its unsaved game: the write is then an error like any
/// other, and a sound library that sizes a shared file past the limit simply goes without it.
int& AntesDeQt(int& argc) {
    std::signal(SIGXFSZ, SIG_IGN);
    gManejadorDeQt = qInstallMessageHandler(AvisoAlArrancar);
    return argc;
}

}  // namespace

cAplicacion::cAplicacion(int& argc, char** argv) : QApplication(AntesDeQt(argc), argv) {
    qInstallMessageHandler(gManejadorDeQt);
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
