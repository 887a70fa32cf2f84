// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the window's tests share: the window under test, the scripted boxes it asks, a scratch
// folder for the files a test writes, and the ways a test reaches the window as a player would.

#include "DialogosGuion.h"
#include "app/Aplicacion.h"
#include "app/FormMain.h"
#include "ships/NavePropia.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

/// The window under test and what it needs, for a Qt Test class to derive from after QObject.
/// `tDialogos` answers the window's boxes: cDialogosGuion, or a script derived from it.
template <typename tDialogos = cDialogosGuion>
class cVentanaDePrueba {
protected:
    /// The boxes' script, which the window asks.
    std::unique_ptr<tDialogos> aDialogos;
    /// The window, once made.
    std::unique_ptr<TMainForm> aVentana;
    /// A scratch folder, fresh for each test that prepares one.
    std::unique_ptr<QTemporaryDir> aCarpeta;

    /// Before a test: a fresh script, which the default error box answers to as well, and a
    /// fresh folder.
    void mPrepararPrueba() {
        aDialogos = std::make_unique<tDialogos>();
        static_cast<cAplicacion*>(qApp)->mFijarDialogos(aDialogos.get());
        aCarpeta = std::make_unique<QTemporaryDir>();
    }
    /// After a test: the window goes, then the script leaves the default error box.
    void mTerminarPrueba() {
        aVentana.reset();
        static_cast<cAplicacion*>(qApp)->mFijarDialogos(nullptr);
    }

    /// A new window in place of the last, on `escenario` (none: the empty scenario), with the
    /// pictures of the "bitmaps" folder inside `imagenes`.
    void mCrearVentana(const QString& escenario = QString(), const std::string& imagenes = CarpetaDeImagenes()) {
        aVentana.reset();
        aVentana = std::make_unique<TMainForm>(*aDialogos, escenario, imagenes);
    }
    /// The same in the classic presentation, whose picture the panel timer draws ten times a
    /// second: for the checks that count its frames or look at them.
    void mCrearVentanaClasica(const QString& escenario = QString(), const std::string& imagenes = CarpetaDeImagenes()) {
        mCrearVentana(escenario, imagenes);
        aVentana->mFijarPresentacion(ePresentacion::kClasica);
    }

    /// The window.
    TMainForm& V() { return *aVentana; }
    /// Its player's ship.
    cNavePropia& mNave() { return *V().mNavePropia(); }
    /// `nombre` in the scratch folder.
    QString mRuta(const char* nombre) const { return aCarpeta->filePath(QString::fromLatin1(nombre)); }
    /// `objeto` at the end of the scenario's list, or the space's.
    void mAgregar(std::unique_ptr<cObjetoVolador> objeto) { V().mObjetos().push_back(std::move(objeto)); }

    /// A key through the window's event path, as the focused control receives it.
    void mPulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
        QWidget* destino = V().focusWidget() ? V().focusWidget() : aVentana.get();
        QTest::keyClick(destino, tecla, modificadores);
    }
    /// Shown and active, so that shortcuts act.
    bool mActivar() {
        V().show();
        QApplication::setActiveWindow(aVentana.get());
        return QTest::qWaitForWindowActive(aVentana.get());
    }
};

/// The program of the window's test class `Clase`: the game's application object, then its tests.
#define VORTEZA_PRUEBA_DE_VENTANA(Clase)          \
    int main(int argc, char** argv) {             \
        cAplicacion aplicacion(argc, argv);       \
        Clase prueba;                             \
        return QTest::qExec(&prueba, argc, argv); \
    }
