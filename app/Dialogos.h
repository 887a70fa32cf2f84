// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every modal box and file dialog of the game goes through one small interface, so the
// game's windows never open a box themselves: the program shows real ones, the tests
// answer scripted ones without a person.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

/// The application's title: window captions and the title of every message box.
QString TituloAplicacion();

/// What a file dialog shows and proposes.
struct tDialogoArchivo {
    /// The dialog's title.
    QString aTitulo;
    /// Pairs of description and pattern, all separated by "|"; the first pair is preselected.
    QString aFiltro;
    /// Appended to a typed name that has none.
    QString aExtension;
    /// The file name proposed at opening (empty: none).
    QString aNombre;
};

/// The modal boxes and file dialogs the game's windows need.
class iDialogos {
public:
    /// Nothing to release here.
    virtual ~iDialogos() = default;
    /// A message box with one OK button.
    virtual void mMensaje(const QString& texto) = 0;
    /// A confirmation box with Yes and No; true only for Yes.
    virtual bool mConfirmar(const QString& texto) = 0;
    /// An open dialog for an existing file; nothing when cancelled.
    virtual std::optional<QString> mArchivoAbrir(const tDialogoArchivo& dialogo) = 0;
    /// A save dialog that asks before overwriting; nothing when cancelled.
    virtual std::optional<QString> mArchivoGuardar(const tDialogoArchivo& dialogo) = 0;
    /// A list to choose one of `opciones` from, under `pregunta`; the index chosen, or nothing when
    /// cancelled.
    virtual std::optional<int> mElegir(const QString& pregunta, const QStringList& opciones) = 0;
};

/// The real boxes and dialogs, on top of `padre` (may be null).
class cDialogosQt : public iDialogos {
public:
    /// Boxes are centred on `padre`, which may change later with mFijarPadre.
    explicit cDialogosQt(QWidget* padre = nullptr) : aPadre(padre) {}
    /// The window the boxes are shown over.
    void mFijarPadre(QWidget* padre) { aPadre = padre; }

    /// A message box titled with the application's title and one OK button.
    void mMensaje(const QString& texto) override;
    /// A Yes/No question titled with the application's title.
    bool mConfirmar(const QString& texto) override;
    /// A file dialog that only takes existing files.
    std::optional<QString> mArchivoAbrir(const tDialogoArchivo& dialogo) override;
    /// A file dialog that asks before overwriting and refuses read-only files.
    std::optional<QString> mArchivoGuardar(const tDialogoArchivo& dialogo) override;
    /// A list box of the options, the first one selected, with Aceptar and Cancelar.
    std::optional<int> mElegir(const QString& pregunta, const QStringList& opciones) override;

private:
    QWidget* aPadre;
};

class QDateTime;
class QFileInfo;
/// What the file dialogs' list says a file is: "Carpeta", "Escenario de Vorteza", "Juego de
/// Vorteza" or "Archivo".
QString TipoDeArchivo(const QFileInfo& archivo);
/// A file's date as the file dialogs' list writes it: "04/01/2027 00:42".
QString FechaEnEspanol(const QDateTime& fecha);

/// The "|"-separated filter turned into the file dialog's own form ("a (*.x);;b (*.*)").
QString FiltroQt(const QString& filtro);
