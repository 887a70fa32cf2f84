// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ships/NaveEnemiga.h"

#include "model/SerializacionUtils.h"

// Both turn toward a point given as the difference of two positions, taken component by component
// as a copy of the first minus the second would be: no vector is made for it in every step.

void cNaveEnemiga::mManiobrar(const cObjetoVolador& objetivo, long double rapidez) {
    if (rapidez < 0 || rapidez > mVelMaxima()) rapidez = mVelMaxima();
    const cVector &p = objetivo.mPosicionActual(), &q = mPosicionActual();
    mApuntarDesde(p, q);
    mFijarVelocidad(rapidez);
}

void cNaveEnemiga::mDirigirA(const cVector& posicion) {
    const long double rapidez = mModuloVelocidad();
    const cVector& q = mPosicionActual();
    mApuntarDesde(posicion, q);
    mFijarVelocidad(rapidez);
}

void cNaveEnemiga::mEscribirEn(std::string& salida) const {
    cNave::mEscribirEn(salida);
    cEscritor(salida).mReal("camporadar", aCampoRadar);
}

void cNaveEnemiga::mDesSerializar(const cTextoSerial& texto) {
    cNave::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    aCampoRadar = lector.mReal("camporadar", "el campo de radar", "No se encontro el campo de radar");
}
