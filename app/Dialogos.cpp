// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Dialogos.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

QString TituloAplicacion() { return QString::fromUtf8("Vorteza - Orbania"); }

QString FiltroQt(const QString& filtro) {
    const QStringList piezas = filtro.split(QLatin1Char('|'));
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < piezas.size(); i += 2) {
        QString patron = piezas[i + 1];
        patron.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The dialog reads the patterns from the parentheses of the description.
        const QString& descripcion = piezas[i];
        filtros << (descripcion.contains(QLatin1Char('(') + patron + QLatin1Char(')'))
                        ? descripcion
                        : descripcion + QStringLiteral(" (") + patron + QLatin1Char(')'));
    }
    return filtros.join(QStringLiteral(";;"));
}

namespace {

/// A file dialog set up as `dialogo` says, in the given mode.
void Preparar(QFileDialog& ventana, const tDialogoArchivo& dialogo) {
    ventana.setWindowTitle(dialogo.aTitulo);
    ventana.setNameFilter(FiltroQt(dialogo.aFiltro));
    ventana.setDefaultSuffix(dialogo.aExtension);
    if (!dialogo.aNombre.isEmpty()) ventana.selectFile(dialogo.aNombre);
    ventana.setSizeGripEnabled(true);
}

/// The chosen file, or nothing when the dialog was cancelled.
std::optional<QString> Elegido(QFileDialog& ventana) {
    if (ventana.exec() != QDialog::Accepted || ventana.selectedFiles().isEmpty()) return std::nullopt;
    return ventana.selectedFiles().constFirst();
}

}  // namespace

void cDialogosQt::mMensaje(const QString& texto) {
    QMessageBox caja(QMessageBox::NoIcon, TituloAplicacion(), texto, QMessageBox::Ok, aPadre);
    caja.exec();
}

bool cDialogosQt::mConfirmar(const QString& texto) {
    QMessageBox caja(QMessageBox::Question, TituloAplicacion(), texto, QMessageBox::Yes | QMessageBox::No, aPadre);
    return caja.exec() == QMessageBox::Yes;
}

std::optional<QString> cDialogosQt::mArchivoAbrir(const tDialogoArchivo& dialogo) {
    QFileDialog ventana(aPadre);
    Preparar(ventana, dialogo);
    ventana.setAcceptMode(QFileDialog::AcceptOpen);
    ventana.setFileMode(QFileDialog::ExistingFile);
    return Elegido(ventana);
}

std::optional<QString> cDialogosQt::mArchivoGuardar(const tDialogoArchivo& dialogo) {
    QFileDialog ventana(aPadre);
    Preparar(ventana, dialogo);
    ventana.setAcceptMode(QFileDialog::AcceptSave);
    ventana.setFileMode(QFileDialog::AnyFile);
    for (;;) {
        std::optional<QString> archivo = Elegido(ventana);
        const QFileInfo info(archivo.value_or(QString()));
        // A read-only file is refused here, so the save never meets it.
        if (!archivo || !info.exists() || info.isWritable()) return archivo;
        const QString aviso = QString::fromUtf8("\nEl archivo es de sólo lectura.\nUse otro nombre.");
        QMessageBox::warning(&ventana, dialogo.aTitulo, info.fileName() + aviso);
    }
}
