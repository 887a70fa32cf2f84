// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The scenario dialog: the player's ship's position and velocity, and the list of
// flying objects the space will receive, edited in place before a game starts.

#include "model/ObjetoVolador.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class cNavePropia;
class iDialogos;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

/// The scenario being prepared, as the main window holds it.
class iEscenario {
public:
    /// Nothing to release here.
    virtual ~iEscenario() = default;
    /// The scenario's list itself, not a copy.
    virtual tObjetos& mObjetos() = 0;
    /// The player's ship.
    virtual cNavePropia* mNavePropia() = 0;
};

/// "Configuración del Juego": nothing in the scenario changes before "&Aceptar".
class TConfigForm : public QDialog {
    Q_OBJECT

public:
    /// Number of kinds of new object in the radio group.
    static constexpr int kTipos = 8;

    /// Works on `escenario`; refused numbers are reported through `dialogos`.
    TConfigForm(iEscenario& escenario, iDialogos& dialogos, QWidget* padre = nullptr);
    /// Releases the objects added in the dialog and not accepted.
    ~TConfigForm() override;

    /// Fills the list box and the ship's boxes from the scenario.
    void FormShow();
    /// Refuses a text that is not a number: message, box set to "0", focus back.
    void mValidar(QLineEdit* sender);
    /// Adds an object of the selected kind, built from the six new-object boxes.
    void aBtnAgregarClick();
    /// Takes the selected entry out, its values back into the new-object boxes.
    void aBtnQuitarClick();
    /// Applies the ship's boxes and the list box to the scenario, then closes.
    void aBtnAceptarClick();
    /// Releases what was added in the dialog, then closes; the scenario stays as it was.
    void aBtnCancelarClick();

    /// A new object of kind index `indice` from the new-object boxes; null outside 0 to 7.
    std::unique_ptr<cObjetoVolador> mCrearObjetoDeTipo(int indice) const;
    /// The display name of a listed object, by its class name.
    static QString mNombreObjeto(const cObjetoVolador& objeto);
    /// The kind index of an object by its class name; -1 for other classes.
    static int mIndiceTipo(const cObjetoVolador& objeto);
    /// The radio item's text of kind index `indice`.
    static QString mTextoTipo(int indice);
    /// An entry's text: name, then the position and the velocity vector in the dialog's number format.
    static QString mTextoEntrada(const QString& nombre, const cObjetoVolador& objeto);
    /// A real in the dialog's number format: 5 significant digits, decimal comma.
    static QString mFormatear(long double valor);
    /// True when `texto` is a number the dialog takes.
    static bool mEsNumero(const QString& texto);

    /// The object an entry refers to (tests and the walks below).
    cObjetoVolador* mObjetoDeEntrada(int fila) const { return aEntradas[std::size_t(fila)].aObjeto; }
    /// The selected kind index, -1 when none.
    int mTipoSeleccionado() const;
    /// Selects kind index `indice`; -1 leaves none selected.
    void mSeleccionarTipo(int indice);

    /// "&Nave Del Jugador".
    QGroupBox* aGrpBoxNavePropia;
    /// "Posición" of the ship.
    QLabel* aLblPosicionNP;
    /// "Velocidad" of the ship.
    QLabel* aLblVelocidadNP;
    /// The ship's position x.
    QLineEdit* aEditNPPosX;
    /// The ship's position y.
    QLineEdit* aEditNPPosY;
    /// The ship's position z.
    QLineEdit* aEditNPPosZ;
    /// The ship's velocity x.
    QLineEdit* aEditNPVelX;
    /// The ship's velocity y.
    QLineEdit* aEditNPVelY;
    /// The ship's velocity z.
    QLineEdit* aEditNPVelZ;
    /// "Nuevo &Objeto Volador".
    QGroupBox* aGrpBoxNuevoOV;
    /// "&Tipo": the eight kinds in two columns.
    QGroupBox* aRdGrpTipoOV;
    /// The kinds' radio buttons, each with its kind index as id.
    QButtonGroup* aGrupoTipos;
    /// The radio buttons by kind index.
    std::array<QRadioButton*, kTipos> aRadiosTipo;
    /// "X" above the new object's boxes, maroon bold.
    QLabel* aLblX;
    /// "Y", maroon bold.
    QLabel* aLblY;
    /// "Z", maroon bold.
    QLabel* aLblZ;
    /// "Posición" of the new object.
    QLabel* aLblPosicionOV;
    /// "Velocidad" of the new object.
    QLabel* aLblVelocidadOV;
    /// The new object's position x.
    QLineEdit* aEditOVPosX;
    /// The new object's position y.
    QLineEdit* aEditOVPosY;
    /// The new object's position z.
    QLineEdit* aEditOVPosZ;
    /// The new object's velocity x.
    QLineEdit* aEditOVVelX;
    /// The new object's velocity y.
    QLineEdit* aEditOVVelY;
    /// The new object's velocity z.
    QLineEdit* aEditOVVelZ;
    /// "A&gregar >>".
    QPushButton* aBtnAgregar;
    /// "Objetos &Voladores Actuales".
    QGroupBox* aGrpBoxListaOV;
    /// One entry per object: name, position, velocity.
    QListWidget* aListBoxObjetos;
    /// "<< &Quitar".
    QPushButton* aBtnQuitar;
    /// "&Aceptar".
    QPushButton* aBtnAceptar;
    /// "&Cancelar".
    QPushButton* aBtnCancelar;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    /// Escape and the window manager's close go the way of "&Cancelar".
    void reject() override;

private:
    /// An entry of the list box: the object it names, and the object itself while the dialog owns it.
    struct tEntrada {
        cObjetoVolador* aObjeto = nullptr;
        std::unique_ptr<cObjetoVolador> aPropio;
    };

    void mCrearControles();
    QLineEdit* mCrearEdit(QWidget* padre, int izquierda, int arriba);
    QLabel* mCrearLabel(QWidget* padre, const QString& texto, int izquierda, int arriba, int ancho, int alto);
    void mAgregarEntrada(const QString& texto, cObjetoVolador* objeto, std::unique_ptr<cObjetoVolador> propio);
    void mQuitarEntrada(int fila);
    bool mEnLista(const cObjetoVolador* objeto) const;
    bool mReferido(const cObjetoVolador* objeto) const;
    static long double mLeer(const QLineEdit* edit);
    void mVaciarEntradas();

    iEscenario& aEscenario;
    iDialogos& aDialogos;
    std::vector<tEntrada> aEntradas;
    bool aValidando = false;
};
