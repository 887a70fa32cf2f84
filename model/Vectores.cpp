// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Vectores.h"

#include "model/Escritor.h"
#include "model/Lector.h"

#include <cmath>

long double cVector::mDistancia(const cVector& v) const {
    // v − this, component by component, as a copy of v would be; only the copy's id is saved.
    const long double x = v.aX - aX, y = v.aY - aY, z = v.aZ - aZ;
    return std::sqrt(x * x + y * y + z * z);
}

void cVector::mEscribirEn(std::string& salida) const {
    cEscritor escritor(salida);
    mEscribirCon(escritor);
}

void cVector::mEscribirCon(cEscritor& escritor) const {
    // The base's part, the id, among the writer's own elements.
    escritor.mId(*this);
    escritor.mReal("X", aX);
    escritor.mReal("Y", aY);
    escritor.mReal("Z", aZ);
}

void cVector::mDesSerializar(const cTextoSerial& texto) {
    cObjetoPersistente::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    // Each component is stored as soon as it is read: a later miss keeps it.
    aX = lector.mReal("X", "", "No se encontro la componente en X");
    aY = lector.mReal("Y", "", "No se encontro la componente en Y");
    aZ = lector.mReal("Z", "", "No se encontro la componente en Z");
}
