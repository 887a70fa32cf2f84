// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FormConfig.h"

#include "app/Aplicacion.h"
#include "app/Dialogos.h"
#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

/// The classes of the kinds of new object, by kind index.
constexpr const char* kClases[TConfigForm::kTipos] = {
    "cNavePesada", "cNaveLiviana", "cNaveSuicida", "cNaveEspia", "cMeteorito", "cLaser", "cMisil", "cMisilDirigido",
};

/// The radio items' texts, by kind index; objects added in the dialog are named so.
constexpr const char* kTextosTipo[TConfigForm::kTipos] = {
    "Nave Pesada", "Nave Liviana", "Nave Suicida", "Nave Espía", "Meteorito", "Láser", "Misil", "Misil Dirigido",
};

/// The names of listed objects, by kind index: written without accents.
constexpr const char* kNombresListados[TConfigForm::kTipos] = {
    "Nave Pesada", "Nave Liviana", "Nave Suicida", "Nave Espia", "Meteorito", "Laser", "Misil", "Misil Dirigido",
};

/// The font of the dialog's controls.
QFont FuenteDialogo() {
    // Where the classic face is missing, a free one drawn to close metrics.
    QFont fuente;
    fuente.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // In pixels, not points, because the controls are placed at fixed pixel positions and the text
    // must keep its proportion to them.
    fuente.setPixelSize(11);
    return fuente;
}

}  // namespace

// Keeps references to `escenario` and `dialogos`, so both must outlive the dialog. The window
// hints ask for a title bar without a close button; the ways out are Aceptar, Cancelar and Escape.
TConfigForm::TConfigForm(iEscenario& escenario, iDialogos& dialogos, QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      aEscenario(escenario),
      aDialogos(dialogos) {
    setWindowTitle(QString::fromUtf8("Configuración del Juego"));
    setModal(true);
    // Before mCrearControles: the labels measure themselves as they are created, and must do it
    // with this font.
    setFont(FuenteDialogo());
    setFixedSize(617, 353);
    move(287, 215);
    mCrearControles();
}

TConfigForm::~TConfigForm() = default;

// ---------------------------------------------------------------- controls

QLineEdit* TConfigForm::mCrearEdit(QWidget* padre, int izquierda, int arriba) {
    // Starts with "0", which is a valid number, so a box the player never touches can still be
    // converted. The filter sends the box's focus events to eventFilter, which checks the text.
    auto* edit = new QLineEdit(QStringLiteral("0"), padre);
    edit->setGeometry(izquierda, arriba, 65, 21);
    // Leaving the box is what checks it.
    edit->installEventFilter(this);
    return edit;
}

// Only the position given here lasts; the final adjustSize replaces `ancho` and `alto` with what
// the text needs.
QLabel* TConfigForm::mCrearLabel(QWidget* padre, const QString& texto, int izquierda, int arriba, int ancho, int alto) {
    auto* label = new QLabel(texto, padre);
    label->setGeometry(izquierda, arriba, ancho, alto);
    // As wide as its text, whatever face the system gives it.
    label->adjustSize();
    return label;
}

// Positions are relative to each control's parent, and the parents own the controls. Qt's default
// tab order follows creation, so moving a block here also changes the order in which Tab visits
// the boxes.
void TConfigForm::mCrearControles() {
    aGrpBoxNavePropia = new QGroupBox(QString::fromUtf8("&Nave Del Jugador"), this);
    aGrpBoxNavePropia->setGeometry(8, 8, 281, 81);
    aLblPosicionNP = mCrearLabel(aGrpBoxNavePropia, QString::fromUtf8("Posición"), 16, 24, 40, 13);
    aLblVelocidadNP = mCrearLabel(aGrpBoxNavePropia, QStringLiteral("Velocidad"), 16, 48, 47, 13);
    aEditNPPosX = mCrearEdit(aGrpBoxNavePropia, 72, 24);
    aEditNPPosY = mCrearEdit(aGrpBoxNavePropia, 136, 24);
    aEditNPPosZ = mCrearEdit(aGrpBoxNavePropia, 200, 24);
    aEditNPVelX = mCrearEdit(aGrpBoxNavePropia, 72, 48);
    aEditNPVelY = mCrearEdit(aGrpBoxNavePropia, 136, 48);
    aEditNPVelZ = mCrearEdit(aGrpBoxNavePropia, 200, 48);

    aGrpBoxNuevoOV = new QGroupBox(QStringLiteral("Nuevo &Objeto Volador"), this);
    aGrpBoxNuevoOV->setGeometry(8, 96, 281, 249);
    aRdGrpTipoOV = new QGroupBox(QStringLiteral("&Tipo"), aGrpBoxNuevoOV);
    aRdGrpTipoOV->setGeometry(8, 24, 265, 121);
    // The id of each button is its kind index, the same one that orders the tables of classes and
    // texts and the cases of mCrearObjetoDeTipo. A new or moved kind must change in all of them
    // together.
    aGrupoTipos = new QButtonGroup(this);
    for (int i = 0; i < kTipos; ++i) {
        // Two columns, filled top to bottom: the first four kinds on the left.
        auto* radio = new QRadioButton(mTextoTipo(i), aRdGrpTipoOV);
        // Kind 5, for instance, falls in column 1, row 1: x = 8 + 128 = 136 and y = 18 + 25 = 43.
        radio->setGeometry(8 + (i / 4) * 128, 18 + (i % 4) * 25, 124, 21);
        aGrupoTipos->addButton(radio, i);
        aRadiosTipo[std::size_t(i)] = radio;
    }
    // One kind is checked from the start, so Agregar has something to create before the player
    // picks.
    aRadiosTipo[0]->setChecked(true);

    QPalette granate;
    granate.setColor(QPalette::WindowText, QColor(128, 0, 0));
    QFont negrita = FuenteDialogo();
    negrita.setBold(true);
    aLblX = mCrearLabel(aGrpBoxNuevoOV, QStringLiteral("X"), 104, 152, 9, 13);
    aLblY = mCrearLabel(aGrpBoxNuevoOV, QStringLiteral("Y"), 168, 152, 9, 13);
    aLblZ = mCrearLabel(aGrpBoxNuevoOV, QStringLiteral("Z"), 224, 152, 9, 13);
    for (QLabel* eje : {aLblX, aLblY, aLblZ}) {
        eje->setPalette(granate);
        eje->setFont(negrita);
        // Measured again, since mCrearLabel sized the label before it turned bold.
        eje->adjustSize();
    }
    aLblPosicionOV = mCrearLabel(aGrpBoxNuevoOV, QString::fromUtf8("Posición"), 16, 168, 40, 13);
    aLblVelocidadOV = mCrearLabel(aGrpBoxNuevoOV, QStringLiteral("Velocidad"), 16, 192, 47, 13);
    aEditOVPosX = mCrearEdit(aGrpBoxNuevoOV, 72, 168);
    aEditOVPosY = mCrearEdit(aGrpBoxNuevoOV, 136, 168);
    aEditOVPosZ = mCrearEdit(aGrpBoxNuevoOV, 200, 168);
    aEditOVVelX = mCrearEdit(aGrpBoxNuevoOV, 72, 192);
    aEditOVVelY = mCrearEdit(aGrpBoxNuevoOV, 136, 192);
    aEditOVVelZ = mCrearEdit(aGrpBoxNuevoOV, 200, 192);
    aBtnAgregar = new QPushButton(QStringLiteral("A&gregar >>"), aGrpBoxNuevoOV);
    aBtnAgregar->setGeometry(16, 216, 249, 25);

    aGrpBoxListaOV = new QGroupBox(QStringLiteral("Objetos &Voladores Actuales"), this);
    aGrpBoxListaOV->setGeometry(296, 40, 313, 305);
    aListBoxObjetos = new QListWidget(aGrpBoxListaOV);
    aListBoxObjetos->setGeometry(8, 24, 297, 241);
    aListBoxObjetos->setUniformItemSizes(true);
    aBtnQuitar = new QPushButton(QStringLiteral("<< &Quitar"), aGrpBoxListaOV);
    aBtnQuitar->setGeometry(8, 272, 297, 25);

    aBtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aBtnAceptar->setGeometry(296, 8, 233, 25);
    aBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    aBtnCancelar->setGeometry(536, 8, 75, 25);
    // Buttons in a QDialog are automatic defaults unless told otherwise, and Enter in a number box
    // would then click one of them.
    for (QPushButton* boton : {aBtnAgregar, aBtnQuitar, aBtnAceptar, aBtnCancelar}) boton->setAutoDefault(false);

    // A number that cannot be converted stops at the handler's edge, in the default error box.
    const auto enlazar = [this](QPushButton* boton, void (TConfigForm::*manejador)()) {
        // The handler pointer is captured by value because the connection outlives this function.
        // With `this` as context, Qt drops the connection when the dialog is destroyed.
        connect(boton, &QPushButton::clicked, this, [this, manejador] { Protegido([&] { (this->*manejador)(); }); });
    };
    enlazar(aBtnAgregar, &TConfigForm::aBtnAgregarClick);
    enlazar(aBtnQuitar, &TConfigForm::aBtnQuitarClick);
    enlazar(aBtnAceptar, &TConfigForm::aBtnAceptarClick);
    enlazar(aBtnCancelar, &TConfigForm::aBtnCancelarClick);
}

// ---------------------------------------------------------------- names and numbers

QString TConfigForm::mTextoTipo(int indice) {
    return indice >= 0 && indice < kTipos ? QString::fromUtf8(kTextosTipo[indice]) : QString();
}

// Compares the class name, by content, with kClases, whose entries must therefore match what
// mNombreClase returns letter by letter. An unlisted class gives -1, which mNombreObjeto names
// "Desconocido" and mSeleccionarTipo shows as no kind checked.
int TConfigForm::mIndiceTipo(const cObjetoVolador& objeto) {
    const std::string_view clase = objeto.mNombreClase();
    for (int i = 0; i < kTipos; ++i)
        if (clase == kClases[i]) return i;
    return -1;
}

QString TConfigForm::mNombreObjeto(const cObjetoVolador& objeto) {
    // A spy ship read from the scenario has index 3 and is listed as "Nave Espia"; one added in
    // the dialog takes mTextoTipo's "Nave Espía" instead.
    const int indice = mIndiceTipo(objeto);
    return QString::fromUtf8(indice < 0 ? "Desconocido" : kNombresListados[indice]);
}

// Used for both the list and the boxes, so a removed entry reads the same in both. The player's
// ship is converted back from this text on Aceptar, so it must remain a form that ConvertirReal
// accepts.
QString TConfigForm::mFormatear(long double valor) { return QString::fromStdString(FormatearReal(valor, 5)); }

QString TConfigForm::mTextoEntrada(const QString& nombre, const cObjetoVolador& objeto) {
    // The entry reads "name; (x;y;z); (x;y;z)", position first and velocity second. It is written
    // once, when the entry is added, and nothing parses it back.
    const cVector posicion = objeto.mPosicion();
    const cVector velocidad = objeto.mVectorVelocidad();
    return nombre + QStringLiteral("; (") + mFormatear(posicion.mX()) + QLatin1Char(';') + mFormatear(posicion.mY()) +
           QLatin1Char(';') + mFormatear(posicion.mZ()) + QStringLiteral("); (") + mFormatear(velocidad.mX()) +
           QLatin1Char(';') + mFormatear(velocidad.mY()) + QLatin1Char(';') + mFormatear(velocidad.mZ()) +
           QLatin1Char(')');
}

bool TConfigForm::mEsNumero(const QString& texto) { return EsNumeroValido(texto.toStdString()); }

// A refused text leaves as an exception and ends the handler that asked, so callers read their
// boxes before they change anything.
long double TConfigForm::mLeer(const QLineEdit* edit) {
    // A button's access key clicks it while the focus is still in a box that was never checked on
    // leaving; the conversion refuses what is not a number just as the check would.
    return ConvertirReal(edit->text().toStdString());
}

// ---------------------------------------------------------------- kinds

int TConfigForm::mTipoSeleccionado() const { return aGrupoTipos->checkedId(); }

// An index outside the kinds, such as the -1 of an unknown class, leaves no button checked.
// mTipoSeleccionado then gives -1 and Agregar does nothing until the player picks a kind.
void TConfigForm::mSeleccionarTipo(int indice) {
    if (indice >= 0 && indice < kTipos) {
        aRadiosTipo[std::size_t(indice)]->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    aGrupoTipos->setExclusive(false);
    for (QRadioButton* radio : aRadiosTipo) radio->setChecked(false);
    // Back to exclusive, or later clicks could leave several kinds checked at once.
    aGrupoTipos->setExclusive(true);
}

std::unique_ptr<cObjetoVolador> TConfigForm::mCrearObjetoDeTipo(int indice) const {
    // Null comes only from an index out of range; text that is not a number throws instead.
    if (indice < 0 || indice >= kTipos) return nullptr;
    const cVector posicion(mLeer(aEditOVPosX), mLeer(aEditOVPosY), mLeer(aEditOVPosZ));
    // The guided missile takes its heading from its target, not from the boxes.
    if (indice == 7) return std::make_unique<cMisilDirigido>(aEscenario.mNavePropia(), &posicion);
    // Read only after the guided missile has returned, so a bad velocity does not stop that kind
    // from being added.
    const cVector velocidad(mLeer(aEditOVVelX), mLeer(aEditOVVelY), mLeer(aEditOVVelZ));
    switch (indice) {
        case 0: return std::make_unique<cNavePesada>(&posicion, &velocidad);
        case 1: return std::make_unique<cNaveLiviana>(&posicion, &velocidad);
        case 2: return std::make_unique<cNaveSuicida>(&posicion, &velocidad);
        case 3: return std::make_unique<cNaveEspia>(&posicion, &velocidad);
        // The last three arguments are fixed: no box of the dialog sets them.
        case 4: return std::make_unique<cMeteorito>(&posicion, &velocidad, 5, 5, 20);
        case 5: return std::make_unique<cLaser>(&posicion, &velocidad);
        // Only kind 6 gets here: 7 has returned above and the range was checked on entry.
        default: return std::make_unique<cMisil>(&posicion, &velocidad);
    }
}

// ---------------------------------------------------------------- entries

void TConfigForm::mAgregarEntrada(const QString& texto, cObjetoVolador* objeto,
                                  std::unique_ptr<cObjetoVolador> propio) {
    // Row n of the list box and aEntradas[n] are the same entry. Whatever adds or removes one must
    // do the same to the other, since the handlers use the row as index.
    aListBoxObjetos->addItem(texto);
    // An object of the scenario comes with a null `propio`, as the scenario owns it. One made in
    // the dialog is owned by its entry until Aceptar moves it to the scenario.
    aEntradas.push_back(tEntrada{objeto, std::move(propio)});
}

// Compares addresses, not values: two objects with equal numbers are still different. Cancelar
// uses it to tell the scenario's objects from the dialog's own.
bool TConfigForm::mEnLista(const cObjetoVolador* objeto) const {
    const tObjetos& lista = aEscenario.mObjetos();
    return std::any_of(lista.begin(), lista.end(), [&](const auto& o) { return o.get() == objeto; });
}

// The opposite question to mEnLista: whether an entry still points at the object. Aceptar deletes
// the scenario's objects for which this is false.
bool TConfigForm::mReferido(const cObjetoVolador* objeto) const {
    return std::any_of(aEntradas.begin(), aEntradas.end(), [&](const tEntrada& e) { return e.aObjeto == objeto; });
}

void TConfigForm::mVaciarEntradas() {
    aListBoxObjetos->clear();
    // Also destroys any object an entry still owns; the scenario's objects are not touched.
    aEntradas.clear();
}

// Takes the entry out and puts its numbers and kind back in the controls, so the player can
// correct them and add it again. `fila` must be a valid row, which both callers make sure of.
void TConfigForm::mQuitarEntrada(int fila) {
    // Moved out before the erase: the local entry keeps the dialog's own object alive, and
    // `objeto` valid, until the function ends.
    tEntrada entrada = std::move(aEntradas[std::size_t(fila)]);
    const cObjetoVolador& objeto = *entrada.aObjeto;
    const cVector posicion = objeto.mPosicion();
    const cVector velocidad = objeto.mVectorVelocidad();
    aEditOVPosX->setText(mFormatear(posicion.mX()));
    aEditOVPosY->setText(mFormatear(posicion.mY()));
    aEditOVPosZ->setText(mFormatear(posicion.mZ()));
    aEditOVVelX->setText(mFormatear(velocidad.mX()));
    aEditOVVelY->setText(mFormatear(velocidad.mY()));
    aEditOVVelZ->setText(mFormatear(velocidad.mZ()));
    aEntradas.erase(aEntradas.begin() + fila);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    std::unique_ptr<QListWidgetItem>(aListBoxObjetos->takeItem(fila)).reset();
    // As a plain list box does: after a deletion nothing is selected.
    aListBoxObjetos->setCurrentRow(-1);
    aListBoxObjetos->clearSelection();
    mSeleccionarTipo(mIndiceTipo(objeto));
    // An object of the scenario's list stays there until "&Aceptar"; the dialog's own goes now,
    // with `entrada` (its aPropio), at the end of this function.
}

// ---------------------------------------------------------------- handlers

void TConfigForm::showEvent(QShowEvent* evento) {
    // Spontaneous show events come from the window system, as when a window is restored. Loading
    // again then would throw away the changes not yet accepted.
    if (!evento->spontaneous()) FormShow();
    QDialog::showEvent(evento);
}

// Rebuilds the list from the scenario at each showing. The entries hold plain pointers into the
// scenario's list, so nothing else may remove objects from it while the dialog is open.
void TConfigForm::FormShow() {
    mVaciarEntradas();
    for (const auto& objeto : aEscenario.mObjetos())
        mAgregarEntrada(mTextoEntrada(mNombreObjeto(*objeto), *objeto), objeto.get(), nullptr);
    const cNavePropia* nave = aEscenario.mNavePropia();
    // Without a player's ship its boxes keep the text they had, and Aceptar skips it too.
    if (!nave) return;
    const cVector posicion = nave->mPosicion();
    const cVector velocidad = nave->mVectorVelocidad();
    aEditNPPosX->setText(mFormatear(posicion.mX()));
    aEditNPPosY->setText(mFormatear(posicion.mY()));
    aEditNPPosZ->setText(mFormatear(posicion.mZ()));
    aEditNPVelX->setText(mFormatear(velocidad.mX()));
    aEditNPVelY->setText(mFormatear(velocidad.mY()));
    aEditNPVelZ->setText(mFormatear(velocidad.mZ()));
}

bool TConfigForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Only a move to another control of the dialog leaves the box; another window taking
        // the focus (the message box among them) does not.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            if (auto* edit = qobject_cast<QLineEdit*>(objeto)) Protegido([&] { mValidar(edit); });
    }
    // The event is only watched, not consumed here, so the box still handles its own loss of
    // focus.
    return QDialog::eventFilter(objeto, evento);
}

// Replaces a text that is not a number with "0" and brings the focus back to its box, after
// telling the player which forms are valid.
void TConfigForm::mValidar(QLineEdit* sender) {
    // The guard stops a second message. If "abc" is left with Tab, setFocus below takes the focus
    // from the next box, whose own FocusOut calls this method again while the first call is still
    // running.
    if (aValidando || mEsNumero(sender->text())) return;
    aValidando = true;
    const QString q = QStringLiteral("\"");
    const QString crlf = QStringLiteral("\r\n");
    aDialogos.mMensaje(QStringLiteral("El valor ") + q + sender->text() + q + QString::fromUtf8(" no es válido. ") +
                       QStringLiteral("Por favor ingrese un valor real expresado con ") + q + QLatin1Char(',') + q +
                       QStringLiteral(" para separar los decimales ") +
                       QString::fromUtf8("o expresado en forma científica (con exponente). Ejemplos:") + crlf +
                       QStringLiteral("  10,5") + crlf + QStringLiteral("  -4,1") + crlf + QStringLiteral("  10e5") +
                       crlf + QStringLiteral("  -23e-5") + crlf + QStringLiteral("  98e-5") + crlf);
    sender->setText(QStringLiteral("0"));
    sender->setFocus(Qt::OtherFocusReason);
    aValidando = false;
}

// The new object goes only into the dialog's entries; the scenario receives it on Aceptar.
void TConfigForm::aBtnAgregarClick() {
    const int indice = mTipoSeleccionado();
    if (indice < 0) return;
    // A refused number throws here, before the list has changed.
    std::unique_ptr<cObjetoVolador> objeto = mCrearObjetoDeTipo(indice);
    // Taken before the move, because the order in which the call below prepares its arguments is
    // not fixed. The object itself stays where it is; only its owner changes.
    cObjetoVolador* nuevo = objeto.get();
    mAgregarEntrada(mTextoEntrada(mTextoTipo(indice), *nuevo), nuevo, std::move(objeto));
}

void TConfigForm::aBtnQuitarClick() {
    const int fila = aListBoxObjetos->currentRow();
    // A row can be current without being selected, so both are checked before anything is removed.
    if (aEntradas.empty() || fila < 0 || !aListBoxObjetos->item(fila)->isSelected()) return;
    mQuitarEntrada(fila);
}

// Writes the dialog's state to the scenario: the ship's numbers first, then the removals, then the
// additions.
void TConfigForm::aBtnAceptarClick() {
    // Every conversion comes first: a failing one changes nothing and the dialog stays open.
    const cVector posicion(mLeer(aEditNPPosX), mLeer(aEditNPPosY), mLeer(aEditNPPosZ));
    const cVector velocidad(mLeer(aEditNPVelX), mLeer(aEditNPVelY), mLeer(aEditNPVelZ));
    if (cNavePropia* nave = aEscenario.mNavePropia()) {
        nave->mFijarPosicion(posicion);
        nave->mFijarVectorVelocidad(velocidad);
    }
    tObjetos& lista = aEscenario.mObjetos();
    // The objects whose entries were removed are destroyed here. With A, B and C in the scenario,
    // B removed and D added, the list becomes A, C and after the loop below A, C, D.
    std::erase_if(lista, [&](const std::unique_ptr<cObjetoVolador>& o) { return !mReferido(o.get()); });
    for (tEntrada& entrada : aEntradas)
        if (entrada.aPropio) lista.push_back(std::move(entrada.aPropio));
    // Only after the loop, which has emptied each aPropio: clearing sooner would destroy the new
    // objects. It also leaves no pointers into the scenario's list while the dialog is hidden.
    mVaciarEntradas();
    QDialog::accept();
}

// Destroys the objects added in this session and leaves the scenario as it was; objects removed
// from the list are still in the scenario and appear again at the next showing.
void TConfigForm::aBtnCancelarClick() {
    // The row advances only past a kept entry, since a removal brings the next one to the same
    // row. With A of the scenario and the new N and M, A is kept at 0, then N and M are both
    // removed at row 1.
    for (int fila = 0; fila < int(aEntradas.size());) {
        if (mEnLista(aEntradas[std::size_t(fila)].aObjeto))
            ++fila;
        else
            mQuitarEntrada(fila);
    }
    // Names the base class on purpose: this class's reject calls this handler and would recurse
    // without end.
    QDialog::reject();
}

// Escape reaches a QDialog through reject, so it gets the same clean-up as the Cancelar button.
void TConfigForm::reject() { aBtnCancelarClick(); }
