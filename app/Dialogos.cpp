// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Dialogos.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTreeView>
#include <QVBoxLayout>

// Shows the game's modal boxes, its list of choices and its file dialogs with Qt widgets, and
// hands back the player's answer, or nothing when a choice is cancelled. Both file dialogs take
// the same path: Preparar sets the window up, with the filter in Qt's form and a proxy that
// rewrites the list's columns in Spanish; the caller picks open or save mode; Elegido runs it and
// takes the first chosen file. Each call builds its window on the stack and blocks until it
// closes, so only the parent window is kept between calls.
QString TituloAplicacion() { return QString::fromUtf8("Vorteza - Orbania"); }

QString FiltroQt(const QString& filtro) {
    const QStringList piezas = filtro.split(QLatin1Char('|'));
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < piezas.size(); i += 2) {
        QString patron = piezas[i + 1];
        // Within one filter Qt separates patterns with spaces: "*.a;*.b" becomes "*.a *.b".
        patron.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The dialog reads the patterns from the parentheses of the description.
        const QString& descripcion = piezas[i];
        filtros << (descripcion.contains(QLatin1Char('(') + patron + QLatin1Char(')'))
                        ? descripcion
                        : descripcion + QStringLiteral(" (") + patron + QLatin1Char(')'));
    }
    return filtros.join(QStringLiteral(";;"));
}

QString TipoDeArchivo(const QFileInfo& archivo) {
    // Folders are tested first, so a folder named "x.evz" is still "Carpeta". Below, the suffix is
    // lowered, so "X.JVZ" counts as a game.
    if (archivo.isDir()) return QStringLiteral("Carpeta");
    const QString extension = archivo.suffix().toLower();
    if (extension == QLatin1String("evz")) return QStringLiteral("Escenario de Vorteza");
    if (extension == QLatin1String("jvz")) return QStringLiteral("Juego de Vorteza");
    return QStringLiteral("Archivo");
}

QString FechaEnEspanol(const QDateTime& fecha) {
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(fecha, QStringLiteral("dd/MM/yyyy HH:mm"));
}

namespace {

/// The file dialog's list as a Spanish reader expects it: Qt's own model names a folder's type
/// "Folder" and writes dates and sizes in the system's language, which Qt's Spanish texts leave
/// alone.
class cListaEnEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override {
        const auto* sistema = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Names, icons, alignment and every other role stay Qt's; only the text shown in the
        // columns after the name is rewritten.
        if (papel != Qt::DisplayRole || !sistema || indice.column() == 0)
            return QIdentityProxyModel::data(indice, papel);
        // The index belongs to this proxy, and the file system model understands only its own,
        // hence the mapping.
        const QFileInfo archivo = sistema->fileInfo(mapToSource(indice));
        switch (indice.column()) {
            case 1:
                // Folders show no size. Files are counted in units of 1024 with one decimal: 1536
                // bytes read as 1,5 of the first unit.
                return archivo.isDir() ? QString()
                                       : QLocale(QLocale::Spanish, QLocale::Spain)
                                             .formattedDataSize(archivo.size(), 1, QLocale::DataSizeTraditionalFormat);
            case 2: return TipoDeArchivo(archivo);
            case 3: return FechaEnEspanol(archivo.lastModified());
            default: return QIdentityProxyModel::data(indice, papel);
        }
    }
};

/// A file dialog set up as `dialogo` says, in the given mode: wide enough that no column of its
/// list is cut, each column as wide as what it shows.
void Preparar(QFileDialog& ventana, const tDialogoArchivo& dialogo) {
    // Must stay: a native dialog would use neither the proxy nor the tree view looked up below.
    ventana.setOption(QFileDialog::DontUseNativeDialog);
    ventana.setWindowTitle(dialogo.aTitulo);
    ventana.setProxyModel(new cListaEnEspanol(&ventana));
    ventana.setNameFilter(FiltroQt(dialogo.aFiltro));
    ventana.setDefaultSuffix(dialogo.aExtension);
    if (!dialogo.aNombre.isEmpty()) ventana.selectFile(dialogo.aNombre);
    ventana.setSizeGripEnabled(true);
    ventana.resize(820, 480);
    // "treeView" is the object name inside Qt's own dialog; if it is not found, the columns simply
    // keep their default widths.
    if (auto* lista = ventana.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        lista->header()->setStretchLastSection(false);
    }
}

/// The chosen file, or nothing when the dialog was cancelled.
std::optional<QString> Elegido(QFileDialog& ventana) {
    // The emptiness test protects constFirst, which needs at least one element.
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
    // Closing the box without an answer is not Yes either, so the caller goes ahead only on an
    // explicit Yes.
    return caja.exec() == QMessageBox::Yes;
}

std::optional<QString> cDialogosQt::mArchivoAbrir(const tDialogoArchivo& dialogo) {
    QFileDialog ventana(aPadre);
    Preparar(ventana, dialogo);
    ventana.setAcceptMode(QFileDialog::AcceptOpen);
    ventana.setFileMode(QFileDialog::ExistingFile);
    return Elegido(ventana);
}

std::optional<int> cDialogosQt::mElegir(const QString& pregunta, const QStringList& opciones) {
    QDialog ventana(aPadre);
    ventana.setWindowTitle(TituloAplicacion());
    auto* disposicion = new QVBoxLayout(&ventana);
    disposicion->addWidget(new QLabel(pregunta, &ventana));
    auto* lista = new QListWidget(&ventana);
    lista->addItems(opciones);
    // Enter at once takes the first option. With no options there is no row to select, currentRow
    // stays at -1 and the result is nothing, even on Aceptar.
    lista->setCurrentRow(0);
    disposicion->addWidget(lista);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ventana);
    // Set by hand, so the buttons are in Spanish even when Qt's translation could not be loaded.
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    disposicion->addWidget(botones);
    QObject::connect(botones, &QDialogButtonBox::accepted, &ventana, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &ventana, &QDialog::reject);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &ventana, &QDialog::accept);
    if (ventana.exec() != QDialog::Accepted || lista->currentRow() < 0) return std::nullopt;
    // The items are added in order and never sorted, so the row is the index in `opciones`.
    return lista->currentRow();
}

std::optional<QString> cDialogosQt::mArchivoGuardar(const tDialogoArchivo& dialogo) {
    QFileDialog ventana(aPadre);
    Preparar(ventana, dialogo);
    ventana.setAcceptMode(QFileDialog::AcceptSave);
    ventana.setFileMode(QFileDialog::AnyFile);
    // The same window is run again after a refusal, so the player keeps the folder already
    // reached. The loop ends on a cancel, a new name or a writable file; overwriting was already
    // confirmed inside the dialog.
    for (;;) {
        std::optional<QString> archivo = Elegido(ventana);
        // A cancelled dialog has no path; the empty one used here is never examined, because the
        // test below looks at `archivo` first.
        const QFileInfo info(archivo.value_or(QString()));
        // A read-only file is refused here, so the save never meets it.
        if (!archivo || !info.exists() || info.isWritable()) return archivo;
        const QString aviso = QString::fromUtf8("\nEl archivo es de sólo lectura.\nUse otro nombre.");
        QMessageBox::warning(&ventana, dialogo.aTitulo, info.fileName() + aviso);
    }
}
