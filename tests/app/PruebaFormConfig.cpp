// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scenario dialog: number checks on leaving a box, entries and their names, and the
// walks of adding, removing, accepting and cancelling over the scenario's list.

#include "DialogosGuion.h"
#include "app/Aplicacion.h"
#include "app/FormConfig.h"
#include "model/Archivos.h"
#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

/// The scenario as the main window would hold it.
class cEscenarioPrueba : public iEscenario {
public:
    // Owns the list and the ship that the form edits, so a test sees the form's changes through
    // the two overrides. The tests use mNavePropia() without a null check: the empty scenario has
    // to come with a ship.
    tEscenario aEscenario = EscenarioVacio();
    tObjetos& mObjetos() override { return *aEscenario.aObjetos; }
    cNavePropia* mNavePropia() override { return aEscenario.aNavePropia.get(); }
};

/// The box loses the focus to another control of the dialog.
void Salir(QLineEdit* edit) {
    // The event is sent straight to the box, so its handler has finished when Salir returns. The
    // reason matters: the same event with ActiveWindowFocusReason must not trigger the check, as
    // otraVentanaNoValida shows.
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &salida);
}

/// The message a refused text gets.
QString MensajeInvalido(const QString& texto) {
    return QStringLiteral("El valor \"") + texto +
           QString::fromUtf8(
               "\" no es válido. Por favor ingrese un valor real expresado con \",\" para separar los "
               "decimales o expresado en forma científica (con exponente). Ejemplos:\r\n  10,5\r\n  "
               "-4,1\r\n  10e5\r\n  -23e-5\r\n  98e-5\r\n");
}

/// An object whose every event fails, as a handler that lets an error through would.
class cFallaEnEventos : public QObject {
protected:
    // sendEvent delivers through the application's notify, so the exception leaves this object and
    // reaches cAplicacion with no handler of the form in between.
    bool event(QEvent*) override { throw EJuego("Falla de prueba"); }
};

/// The core's own message for a number that matches the pattern but fits no real.
QString MensajeDeConversion(const char* texto) {
    // The expected text is taken from the core itself, so the test follows its wording. If the
    // conversion succeeded, the empty string returned would not match the message the test waits
    // for.
    try {
        ConvertirReal(texto);
    } catch (const EConversion& error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Texts go in the order of mBoxesOV and mBoxesNP: position X, Y, Z, then velocity X, Y, Z. setText
// sends no focus event, so filling the boxes does not run the check made on leaving one.
void Escribir(const std::array<QLineEdit*, 6>& boxes, const std::array<const char*, 6>& textos) {
    for (std::size_t i = 0; i < 6; ++i) boxes[i]->setText(QString::fromUtf8(textos[i]));
}

// The list owns the meteor. The pointer returned is to the object itself, so it stays good while
// the list grows and lets a test check later that the very same object is still there.
cMeteorito* Meteoro(tObjetos& lista, long double x) {
    const cVector posicion(x, 0, 0);
    lista.push_back(std::make_unique<cMeteorito>(&posicion, nullptr, 5, 5, 20));
    return static_cast<cMeteorito*>(lista.back().get());
}

}  // namespace

// Drives the scenario dialog against a scenario held in memory and scripted boxes, with a fresh
// set of the three for each test and each data row. Most tests fill the scenario, show the form,
// which lists it, and then call the button handlers directly. The tests about errors send real
// clicks or keys instead, because the application's error box only comes into play when the
// exception leaves an event handler.
class PruebaFormConfig : public QObject {
    Q_OBJECT

    std::unique_ptr<cDialogosGuion> aDialogos;
    std::unique_ptr<cEscenarioPrueba> aEscenario;
    // Declared last so that it is destroyed first: it works on the scenario and the dialogs above
    // it.
    std::unique_ptr<TConfigForm> aForm;

    std::array<QLineEdit*, 6> mBoxesOV() const {
        return {aForm->aEditOVPosX, aForm->aEditOVPosY, aForm->aEditOVPosZ,
                aForm->aEditOVVelX, aForm->aEditOVVelY, aForm->aEditOVVelZ};
    }
    std::array<QLineEdit*, 6> mBoxesNP() const {
        return {aForm->aEditNPPosX, aForm->aEditNPPosY, aForm->aEditNPPosZ,
                aForm->aEditNPVelX, aForm->aEditNPVelY, aForm->aEditNPVelZ};
    }
    // Callers read the first entry with value(0), which gives an empty string for an empty list,
    // so a missing entry fails the comparison instead of stopping the program.
    QStringList mEntradas() const {
        QStringList textos;
        for (int i = 0; i < aForm->aListBoxObjetos->count(); ++i) textos << aForm->aListBoxObjetos->item(i)->text();
        return textos;
    }
    // The kind is chosen before the click because the handler builds the object from the selected
    // radio button. The handler is called directly, so an exception would reach the test and not
    // the error box.
    void mAgregar(int tipo, const std::array<const char*, 6>& textos) {
        aForm->mSeleccionarTipo(tipo);
        Escribir(mBoxesOV(), textos);
        aForm->aBtnAgregarClick();
    }

private slots:
    void init() {
        aDialogos = std::make_unique<cDialogosGuion>();
        aEscenario = std::make_unique<cEscenarioPrueba>();
        // The form is built but not shown yet: a test can still put objects in the scenario, and
        // they are listed on show().
        aForm = std::make_unique<TConfigForm>(*aEscenario, *aDialogos);
        // The application has its own pointer to the dialogs, apart from the form's. Without this
        // line the errors that leave an event handler would not be recorded in aMensajes.
        static_cast<cAplicacion*>(qApp)->mFijarDialogos(aDialogos.get());
    }
    void cleanup() {
        // The form goes before the next init replaces the scenario and the dialogs it refers to,
        // and the application lets go of the dialogs for the same reason.
        aForm.reset();
        static_cast<cAplicacion*>(qApp)->mFijarDialogos(nullptr);
    }

    void ventanaYTipos() {
        QCOMPARE(aForm->windowTitle(), QString::fromUtf8("Configuración del Juego"));
        QCOMPARE(aForm->size(), QSize(617, 353));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(aForm->minimumSize(), aForm->maximumSize());
        QVERIFY(!(aForm->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        const QStringList tipos = {"Nave Pesada",  "Nave Liviana",
                                   "Nave Suicida", QString::fromUtf8("Nave Espía"),
                                   "Meteorito",    QString::fromUtf8("Láser"),
                                   "Misil",        "Misil Dirigido"};
        // These positions are the indexes used by mAgregar and mTipoSeleccionado. They are not the
        // kind codes: the suicide ship is 2 and the spy 3 here, the other way round from their
        // codes.
        for (int i = 0; i < TConfigForm::kTipos; ++i) QCOMPARE(aForm->aRadiosTipo[std::size_t(i)]->text(), tipos[i]);
        // Two columns filled top to bottom.
        QVERIFY(aForm->aRadiosTipo[1]->y() > aForm->aRadiosTipo[0]->y());
        // With eight kinds in two columns of four, index 4 is the top of the second column, level
        // with index 0.
        QVERIFY(aForm->aRadiosTipo[4]->x() > aForm->aRadiosTipo[3]->x());
        QCOMPARE(aForm->aRadiosTipo[4]->y(), aForm->aRadiosTipo[0]->y());
        QCOMPARE(aForm->mTipoSeleccionado(), 0);
        QCOMPARE(aForm->aBtnAgregar->geometry(), QRect(16, 216, 249, 25));
        QCOMPARE(aForm->aListBoxObjetos->geometry(), QRect(8, 24, 297, 241));
        QCOMPARE(aForm->aBtnAceptar->text(), QStringLiteral("&Aceptar"));
    }

    void losTextosCaben() {
        // With the faces the machine really has, every label shows its whole text.
        for (const QLabel* label : aForm->findChildren<QLabel*>()) {
            // Each label is measured as a single line in its own font, so a wider substitute font
            // on another machine makes this fail.
            const QFontMetrics medidas(label->font());
            QVERIFY2(medidas.horizontalAdvance(label->text()) <= label->width() && medidas.height() <= label->height(),
                     qPrintable(label->text()));
        }
        QCOMPARE(aForm->aLblVelocidadNP->pos(), QPoint(16, 48));
    }

    void validacion_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        // The decimal sign is a comma with digits on both sides, and an exponent needs digits
        // before and after the e. A leading sign and leading zeros are accepted.
        for (const char* bueno : {"0", "-4,1", "+3", "007", "10e5", "-23e-5", "1E+05"})
            QTest::newRow(bueno) << QString::fromLatin1(bueno) << true;
        for (const char* malo : {"", "1.5", "1,", ",5", "1e", "e5", "1 e5", "1,5,2"})
            QTest::newRow(*malo ? malo : "vacio") << QString::fromLatin1(malo) << false;
    }
    void validacion() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        aForm->show();
        aForm->aEditOVPosY->setText(texto);
        Salir(aForm->aEditOVPosY);
        if (valido) {
            QVERIFY(aDialogos->aMensajes.isEmpty());
            QCOMPARE(aForm->aEditOVPosY->text(), texto);
        } else {
            QCOMPARE(aDialogos->aMensajes, QStringList{MensajeInvalido(texto)});
            QCOMPARE(aForm->aEditOVPosY->text(), QStringLiteral("0"));
            // focusWidget() gives the child that last received setFocus, even if the window is not
            // active, so this shows that the refused box asked for the focus back.
            QCOMPARE(aForm->focusWidget(), aForm->aEditOVPosY);
        }
    }

    void otraVentanaNoValida() {
        // Another window taking the focus (a message box, another program) does not leave the box.
        aForm->aEditNPPosX->setText(QStringLiteral("x"));
        // Only the reason differs from Salir. Had the check run, the text x would have drawn a
        // message and been replaced by 0.
        QFocusEvent salida(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(aForm->aEditNPPosX, &salida);
        QVERIFY(aDialogos->aMensajes.isEmpty());
        QCOMPARE(aForm->aEditNPPosX->text(), QStringLiteral("x"));
    }

    void nombres_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("agregado");
        QTest::addColumn<QString>("listado");
        const char* agregados[] = {"Nave Pesada", "Nave Liviana", "Nave Suicida", "Nave Espía",
                                   "Meteorito",   "Láser",        "Misil",        "Misil Dirigido"};
        // An entry just added carries the name on its radio button; once accepted and listed again
        // it is named from the object, without accents. Only the spy and the laser differ between
        // the two tables.
        const char* listados[] = {"Nave Pesada", "Nave Liviana", "Nave Suicida", "Nave Espia",
                                  "Meteorito",   "Laser",        "Misil",        "Misil Dirigido"};
        for (int i = 0; i < TConfigForm::kTipos; ++i)
            QTest::newRow(listados[i]) << i << QString::fromUtf8(agregados[i]) << QString::fromUtf8(listados[i]);
    }
    void nombres() {
        QFETCH(int, tipo);
        QFETCH(QString, agregado);
        QFETCH(QString, listado);
        aForm->show();
        mAgregar(tipo, {"10", "0", "0", "0", "0", "0"});
        // The comparison stops before the velocity because some kinds do not keep the typed one: a
        // guided missile sets its own.
        QVERIFY(mEntradas().value(0).startsWith(agregado + QStringLiteral("; (10;0;0); (")));
        // Adding touches only the dialog's list; the scenario receives the object on accepting.
        QVERIFY(aEscenario->mObjetos().empty());
        aForm->aBtnAceptarClick();
        QCOMPARE(aEscenario->mObjetos().size(), std::size_t(1));
        // The index worked out from the object must be the one that created it, which closes the
        // round trip from radio button to class and back.
        QCOMPARE(TConfigForm::mIndiceTipo(*aEscenario->mObjetos()[0]), tipo);
        aForm->FormShow();
        QVERIFY(mEntradas().value(0).startsWith(listado + QStringLiteral("; (10;0;0); (")));
    }

    void textoDeEntradaYBoxesDeLaNave() {
        // Numbers are shown with five significant digits: 1234.56 gives 1234,6 and 123456, with
        // six whole digits, gives 1,2346E5. In the ship's boxes 99999.5 first rounds up to 100000
        // and so appears as 1E5, and 0.00001 as 1E-5.
        const cVector posicion(1234.56L, -0.000123456L, 123456);
        const cVector velocidad(0.5L, 0, 0);
        aEscenario->mObjetos().push_back(std::make_unique<cMeteorito>(&posicion, &velocidad, 5, 5, 20));
        // A player's ship inside the object list is none of the eight kinds, hence Desconocido. It
        // is a different object from the scenario's own ship set up below.
        aEscenario->mObjetos().push_back(std::make_unique<cNavePropia>(nullptr, nullptr));
        const cVector posNave(-7, 0.00001L, 99999.5L);
        aEscenario->mNavePropia()->mFijarPosicion(posNave);
        // Set after construction because the constructor would raise a velocity of 0.1 to the top
        // speed, 0.17, and the box would not show 0,1.
        aEscenario->mNavePropia()->mFijarVectorVelocidad(cVector(0.1L, 0, 0));
        aForm->show();
        QCOMPARE(mEntradas(), (QStringList{QStringLiteral("Meteorito; (1234,6;-0,00012346;1,2346E5); (0,5;0;0)"),
                                           QStringLiteral("Desconocido; (0;0;0); (0;0;0)")}));
        QStringList boxes;
        for (QLineEdit* box : mBoxesNP()) boxes << box->text();
        QCOMPARE(boxes, (QStringList{"-7", "1E-5", "1E5", "0,1", "0", "0"}));
    }

    void listaVaciaMuestraLaNave() {
        aEscenario->mNavePropia()->mFijarPosicion(cVector(3, 4, 5));
        aForm->show();
        QCOMPARE(aForm->aListBoxObjetos->count(), 0);
        QCOMPARE(aForm->aEditNPPosZ->text(), QStringLiteral("5"));
    }

    void misilDirigidoApuntaALaNave() {
        aForm->show();
        mAgregar(7, {"100", "0", "0", "9", "9", "9"});
        // Its velocity comes from its class, heading for the ship; the boxes' 9 are not read.
        QVERIFY(mEntradas().value(0).startsWith(QStringLiteral("Misil Dirigido; (100;0;0); (-0,25;")));
        aForm->aBtnAceptarClick();
        auto* misil = dynamic_cast<cMisilDirigido*>(aEscenario->mObjetos().at(0).get());
        QVERIFY(misil);
        // The missile must aim at the scenario's own ship, not at a copy, so the addresses are
        // compared. The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(misil->mObjetivo(), static_cast<cObjetoVolador*>(aEscenario->mNavePropia()));
    }

    void quitarSinSeleccionNoHaceNada() {
        Meteoro(aEscenario->mObjetos(), 1);
        aForm->show();
        aForm->aListBoxObjetos->setCurrentRow(-1);
        aForm->aBtnQuitarClick();
        QCOMPARE(aForm->aListBoxObjetos->count(), 1);
    }

    void quitarYCancelarConservaElObjeto() {
        cMeteorito* meteoro = Meteoro(aEscenario->mObjetos(), 42);
        // Starts from another kind, so that the 4 checked below can only come from the removed
        // meteor.
        aForm->mSeleccionarTipo(0);
        aForm->show();
        aForm->aListBoxObjetos->setCurrentRow(0);
        aForm->aBtnQuitarClick();
        QCOMPARE(aForm->aListBoxObjetos->count(), 0);
        QCOMPARE(aForm->aEditOVPosX->text(), QStringLiteral("42"));
        QCOMPARE(aForm->mTipoSeleccionado(), 4);
        aForm->aBtnCancelarClick();
        QCOMPARE(aEscenario->mObjetos().size(), std::size_t(1));
        // Cancelling gives back the same object, not a new one built from the values in the boxes.
        QCOMPARE(aEscenario->mObjetos()[0].get(), static_cast<cObjetoVolador*>(meteoro));
        aForm->FormShow();
        QCOMPARE(aForm->aListBoxObjetos->count(), 1);
    }

    void quitarYAceptarLoLibera() {
        // Follows the meteor without owning it: mObjeto() turns null once the meteor is destroyed,
        // something a plain pointer could not tell.
        const cReferencia<cObjetoVolador> meteoro = Meteoro(aEscenario->mObjetos(), 1);
        aForm->show();
        aForm->aListBoxObjetos->setCurrentRow(0);
        aForm->aBtnQuitarClick();
        // Removing only sets the object aside, since cancelling may still need it; accepting is
        // what destroys it.
        QVERIFY(meteoro.mObjeto());
        aForm->aBtnAceptarClick();
        QVERIFY(aEscenario->mObjetos().empty());
        QVERIFY(!meteoro.mObjeto());
        QVERIFY(!aForm->isVisible());
    }

    void desconocidoNoSeleccionaTipo() {
        aEscenario->mObjetos().push_back(std::make_unique<cNavePropia>(nullptr, nullptr));
        aForm->show();
        aForm->aListBoxObjetos->setCurrentRow(0);
        aForm->aBtnQuitarClick();
        // An index of -1 means that no radio button is on. Adding then does nothing until a kind
        // is chosen, as the two clicks below show.
        QCOMPARE(aForm->mTipoSeleccionado(), -1);
        aForm->aBtnAgregarClick();
        QCOMPARE(aForm->aListBoxObjetos->count(), 0);
        aForm->mSeleccionarTipo(1);
        aForm->aBtnAgregarClick();
        QCOMPARE(aForm->aListBoxObjetos->count(), 1);
    }

    void aceptarRecorreLasListas() {
        tObjetos& lista = aEscenario->mObjetos();
        cObjetoVolador* primero = Meteoro(lista, 1);
        Meteoro(lista, 2);
        cObjetoVolador* tercero = Meteoro(lista, 3);
        aForm->show();
        // Row 1 is the meteor at x = 2. With it gone and two ships added, the result is the
        // meteors at 1 and 3, the same objects in their old order, followed by the heavy ship and
        // the spy.
        aForm->aListBoxObjetos->setCurrentRow(1);
        aForm->aBtnQuitarClick();
        mAgregar(0, {"4", "0", "0", "0", "0", "0"});
        mAgregar(3, {"5", "0", "0", "0", "0", "0"});
        Escribir(mBoxesNP(), {"1", "2", "3", "1", "0", "0"});
        aForm->aBtnAceptarClick();
        QCOMPARE(lista.size(), std::size_t(4));
        QCOMPARE(lista[0].get(), primero);
        QCOMPARE(lista[1].get(), tercero);
        QCOMPARE(lista[2]->mNombreClase(), "cNavePesada");
        QCOMPARE(lista[3]->mNombreClase(), "cNaveEspia");
        const cNavePropia& nave = *aEscenario->mNavePropia();
        QCOMPARE(double(nave.mPosicion().mZ()), 3.0);
        // The ship's top speed caps what the boxes ask for.
        QCOMPARE(double(nave.mVelocidad()), double(nave.mVelMaxima()));
    }

    void cancelarLiberaLoAgregado() {
        aForm->show();
        mAgregar(1, {"1", "0", "0", "0", "0", "0"});
        mAgregar(6, {"2", "3", "0", "0", "1", "0"});
        // Entry 1 is the missile, added second. The reference is taken now because the entry is
        // gone after cancelling.
        const cReferencia<cObjetoVolador> agregado = aForm->mObjetoDeEntrada(1);
        // Clears the kind and the boxes, so that the values found after cancelling must come from
        // the objects it removed.
        aForm->mSeleccionarTipo(0);
        Escribir(mBoxesOV(), {"0", "0", "0", "0", "0", "0"});
        aForm->aBtnCancelarClick();
        QVERIFY(aEscenario->mObjetos().empty());
        QVERIFY(!agregado.mObjeto());
        // The last one removed, the missile, left its values and its kind.
        QCOMPARE(aForm->aEditOVPosY->text(), QStringLiteral("3"));
        // The box shows the missile's own speed, 0,3, and not the 1 that was typed: the values are
        // read back from the object.
        QCOMPARE(aForm->aEditOVVelY->text(), QStringLiteral("0,3"));
        QCOMPARE(aForm->mTipoSeleccionado(), 6);
        QVERIFY(!aForm->isVisible());
    }

    void numeroSinConversionVaAlCuadroDeError() {
        // Matches the pattern but fits no real: the application's error box shows it, nothing changes.
        aForm->show();
        aForm->aEditOVPosX->setText(QStringLiteral("1e99999"));
        // A real click, so that the exception crosses Qt's event delivery and ends in the error
        // box; calling the handler directly would throw it into the test.
        QTest::mouseClick(aForm->aBtnAgregar, Qt::LeftButton);
        QCOMPARE(aForm->aListBoxObjetos->count(), 0);
        QCOMPARE(aDialogos->aMensajes, QStringList{MensajeDeConversion("1e99999")});
        // The bad number is in the last box and a good 5 goes in the first. The position must
        // still be the old one afterwards, so all six have to convert before the ship changes.
        aForm->aEditNPVelZ->setText(QStringLiteral("-1e99999"));
        const cVector antes = aEscenario->mNavePropia()->mPosicion();
        aForm->aEditNPPosX->setText(QStringLiteral("5"));
        QTest::mouseClick(aForm->aBtnAceptar, Qt::LeftButton);
        // One message for each of the two clicks.
        QCOMPARE(aDialogos->aMensajes.size(), 2);
        QVERIFY(aForm->isVisible());
        QCOMPARE(double(aEscenario->mNavePropia()->mPosicion().mX()), double(antes.mX()));
    }

    void teclaDeAccesoSinSalirDelBox_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceptar");
        // What the C library alone would take (a hexadecimal, infinity, a leading space, a point),
        // and what it would not.
        for (const char* malo : {"0x10", "inf", "-INF", "nan", " 7", "7 ", "1.5", "1,", ",5", "", "-", "1e"}) {
            // Each text gives two rows, one for each button, so the name carries the caption; the
            // empty text needs a word of its own to be recognisable.
            const QByteArray nombre = *malo ? QByteArray(malo) : QByteArray("vacio");
            QTest::newRow(nombre + " A&gregar") << QString::fromLatin1(malo) << false;
            QTest::newRow(nombre + " &Aceptar") << QString::fromLatin1(malo) << true;
        }
    }
    void teclaDeAccesoSinSalirDelBox() {
        // A button's access key clicks it with the focus still in the box, so the box is never
        // checked on leaving: the conversion refuses the text, and nothing changes.
        QFETCH(QString, texto);
        QFETCH(bool, aceptar);
        aForm->show();
        aForm->activateWindow();
        // Access keys work only in the active window, so the key must wait until the form is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(aForm.get()));
        // A valid value that accepting would copy to the ship. Its Y must still be 0 at the end,
        // which shows that the ship was left alone.
        aForm->aEditNPPosY->setText(QStringLiteral("5"));
        QLineEdit* box = aceptar ? aForm->aEditNPPosX : aForm->aEditOVPosX;
        box->setText(texto);
        box->setFocus();
        QTest::keyClick(aForm.get(), aceptar ? Qt::Key_A : Qt::Key_G, Qt::AltModifier);
        // An access key presses the button visibly and the click follows a moment later, so the
        // comparison is retried until the message arrives.
        QTRY_COMPARE(aDialogos->aMensajes,
                     QStringList{QStringLiteral("\"") + texto + QString::fromUtf8("\" no es un valor real válido")});
        QVERIFY(aForm->isVisible());
        QCOMPARE(aForm->aListBoxObjetos->count(), 0);
        QVERIFY(aEscenario->mObjetos().empty());
        QCOMPARE(double(aEscenario->mNavePropia()->mPosicion().mY()), 0.0);
        // Unlike the check on leaving, a refused conversion neither moves the focus nor resets the
        // text to 0, so the player can correct what was typed.
        QCOMPARE(aForm->focusWidget(), box);
        QCOMPARE(box->text(), texto);
    }

    void errorSinManejadorVaAlCuadroDeError() {
        // The last resort: an error that leaves an event handler is shown and the program goes on.
        cFallaEnEventos objeto;
        QEvent evento(QEvent::User);
        // That sendEvent returns at all shows that the exception was caught on the way; the
        // message is recorded because init gave the application these dialogs.
        QCoreApplication::sendEvent(&objeto, &evento);
        QCOMPARE(aDialogos->aMensajes, QStringList{"Falla de prueba"});
    }
};

int main(int argc, char** argv) {
    // Created before any form, as Qt requires for widgets, and of this very class because init and
    // cleanup cast qApp to it.
    cAplicacion aplicacion(argc, argv);
    PruebaFormConfig prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaFormConfig.moc"
