// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ships/NavesEnemigas.h"

#include "model/SerializacionUtils.h"

namespace {
// Sets the fixed figures of the enemy kinds and defines how the pursuers and the spy react to a
// target and go to and from text. The constructors pass their figures up to cNaveEnemiga, the
// pursuers through cNavePerseguidora; mReaccionar later steers through mManiobrar, which the spy
// replaces in order to flee. Writing and reading both run the base class first and then the
// class's own element, whose name must match on both sides. The strings registered here equal what
// mNombreClase returns.
const tRegistroVolador<cNavePesada> kRegistroPesada("cNavePesada");
const tRegistroVolador<cNaveLiviana> kRegistroLiviana("cNaveLiviana");
const tRegistroVolador<cNaveEspia> kRegistroEspia("cNaveEspia");
const tRegistroVolador<cNaveSuicida> kRegistroSuicida("cNaveSuicida");
}  // namespace

//                                              dim pot  en mis mdir velmax  radar laser  misil   misdir
cNavePesada::cNavePesada(const cVector* p, const cVector* v)
    : cNavePerseguidora(500, p, v, 25, 2, 100, 5, 2, 0.17L, 5000, 1000, 60000, 180000) {}
// 250 is the close range that cNavePerseguidora keeps; the columns above start at the fourth
// argument, 15.
cNaveLiviana::cNaveLiviana(const cVector* p, const cVector* v)
    : cNavePerseguidora(250, p, v, 15, 1, 60, 0, 0, 0.18L, 3000, 500, 60000, 180000) {}
cNaveEspia::cNaveEspia(const cVector* p, const cVector* v)
    : cNaveEnemiga(p, v, 10, 1, 30, 0, 0, 0.2L, 2000, 1000, 60000, 180000) {}
cNaveSuicida::cNaveSuicida(const cVector* p, const cVector* v)
    : cNaveEnemiga(p, v, 10, 4, 30, 0, 0, 0.2L, 2500, 1000, 60000, 180000) {}

void cNavePerseguidora::mReaccionar(const cObjetoVolador& objetivo) {
    long double rapidez = mVelMaxima();
    // Both tests are strict: a heavy ship 400 away from a target moving at 0.1 slows to 0.1, but
    // at exactly 500 it keeps 0.17.
    if (mDistancia(objetivo) < aCampoMinimo && objetivo.mVelocidad() < mVelMaxima()) rapidez = objetivo.mVelocidad();
    mManiobrar(objetivo, rapidez);
}

void cNavePerseguidora::mEscribirEn(std::string& salida) const {
    cNaveEnemiga::mEscribirEn(salida);
    cEscritor(salida).mReal("campominimo", aCampoMinimo);
}

void cNavePerseguidora::mDesSerializar(const cTextoSerial& texto) {
    cNaveEnemiga::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    aCampoMinimo = lector.mReal("campominimo", "el campo minimo", "No se encontro el campo minimo");
}

void cNaveEspia::mManiobrar(const cObjetoVolador& objetivo, long double) {
    mFijarVelocidad(mVelMaxima());
    // Away from the target: this position minus the target's, component by component.
    const cVector &p = mPosicionActual(), &q = objetivo.mPosicionActual();
    mApuntarDesde(p, q);
}

void cNaveEspia::mReaccionar(const cObjetoVolador& objetivo) {
    mManiobrar(objetivo, -1);
    // A new vector replaces the old one, so a reference taken earlier from mPosicionEnemigaActual
    // is no longer valid after this.
    aPosicionEnemiga = std::make_unique<cVector>(objetivo.mPosicionActual());
}

void cNaveEspia::mEscribirEn(std::string& salida) const {
    cNaveEnemiga::mEscribirEn(salida);
    // A spy that has seen no enemy yet writes "nil" where the position would be.
    cEscritor(salida).mElemento("posicionenemiga", [&](std::string& s) {
        if (aPosicionEnemiga)
            aPosicionEnemiga->mEscribirEn(s);
        else
            s += "nil";
    });
}

void cNaveEspia::mDesSerializar(const cTextoSerial& texto) {
    cNaveEnemiga::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    lector.mAnidado("posicionenemiga", "la posicion enemiga", "No se encontro la posicion enemiga",
                    [&](const cTextoSerial& t) {
                        // The ship may already hold a position when it is read again: nil drops
                        // it, and other text goes into the same vector.
                        if (t.mVista() == "nil")
                            aPosicionEnemiga.reset();
                        else if (aPosicionEnemiga)
                            aPosicionEnemiga->mDesSerializar(t);
                        else
                            aPosicionEnemiga = std::make_unique<cVector>(t);
                    });
}
