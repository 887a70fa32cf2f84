// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Three-dimensional vector of extended reals: positions, velocities, versors.

#include "model/ObjetoPersistente.h"

#include <cmath>
#include <string>

class cEscritor;

/// A 3-D vector. Operations change it in place and return it, so calls chain.
/// Every vector is a persistent object with its own id; a copy draws a new one.
class cVector : public cObjetoPersistente {
public:
    /// Components in that order; draws a fresh id.
    cVector(long double x, long double y, long double z) : aX(x), aY(y), aZ(z) {}
    /// Copies the components of v; draws a fresh id.
    cVector(const cVector& v) : cObjetoPersistente(v), aX(v.aX), aY(v.aY), aZ(v.aZ) {}
    /// No id and zero components: a vector held in place that is about to read its text or take an id.
    explicit cVector(tVacio) noexcept : cObjetoPersistente(tVacio{}) {}
    /// Reads id and components from a serial text; throws ESerializacion.
    explicit cVector(const cTextoSerial& texto) : cObjetoPersistente(tVacio{}) { cVector::mDesSerializar(texto); }
    /// Use mAsignar: assignment would hide that the id stays.
    cVector& operator=(const cVector&) = delete;

    /// "cVector".
    const char* mNombreClase() const override { return "cVector"; }
    /// The id, then the components X, Y and Z.
    void mEscribirEn(std::string& salida) const override;
    /// mEscribirEn's text among the elements of `escritor`: for a vector held by value, whose class
    /// is known where it is written.
    void mEscribirCon(cEscritor& escritor) const;
    /// Reads the id and the three components; a component read before a failure keeps its value.
    void mDesSerializar(const cTextoSerial& texto) override;

    /// Length: sqrt(x·x + y·y + z·z).
    long double mModulo() const { return std::sqrt(aX * aX + aY * aY + aZ * aZ); }
    /// The x component.
    long double mX() const { return aX; }
    /// The y component.
    long double mY() const { return aY; }
    /// The z component.
    long double mZ() const { return aZ; }
    /// Multiplies every component by k.
    cVector& mEscalar(long double k) {
        aX *= k;
        aY *= k;
        aZ *= k;
        return *this;
    }
    /// v.x·x + v.y·y + v.z·z, summed in that order.
    long double mProductoEscalar(const cVector& v) const { return v.aX * aX + v.aY * aY + v.aZ * aZ; }
    /// Subtracts v component by component.
    cVector& mRestar(const cVector& v) {
        aX -= v.aX;
        aY -= v.aY;
        aZ -= v.aZ;
        return *this;
    }
    /// Adds v component by component.
    cVector& mSumar(const cVector& v) {
        aX += v.aX;
        aY += v.aY;
        aZ += v.aZ;
        return *this;
    }
    /// Adds v·k component by component; v is left as it is.
    cVector& mSumarEscalado(const cVector& v, long double k) {
        aX += v.aX * k;
        aY += v.aY * k;
        aZ += v.aZ * k;
        return *this;
    }
    /// Takes v's components; keeps its own id.
    cVector& mAsignar(const cVector& v) {
        mFijar(v.aX, v.aY, v.aZ);
        return *this;
    }
    /// Sets the components; keeps the id.
    void mFijar(long double x, long double y, long double z) {
        aX = x;
        aY = y;
        aZ = z;
    }
    /// Turns this vector and `otro` toward each other by a sine t and a cosine 1: this + otro·t and
    /// otro − this·t, each product and sum rounded as written. Each component's pair is stored as soon
    /// as it is made: six new extended reals held at once would wait on the stack.
    void mGirarPocoCon(cVector& otro, long double t) {
        GirarPar(aX, otro.aX, t);
        GirarPar(aY, otro.aY, t);
        GirarPar(aZ, otro.aZ, t);
    }
    /// Scales to length 1 when the length is above 0; otherwise (zero, NaN) unchanged.
    cVector& mNormalizar() {
        const long double modulo = mModulo();
        if (modulo > 0) mEscalar(1 / modulo);
        return *this;
    }
    /// Normalises, then scales by k: length |k|, reversed for k < 0; a zero vector stays zero.
    cVector& mFijarModulo(long double k) { return mNormalizar().mEscalar(k); }
    /// Length of (v − this); neither vector changes.
    long double mDistancia(const cVector& v) const;

private:
    static void GirarPar(long double& a, long double& b, long double t) {
        const long double nuevoA = a + b * t, nuevoB = b - a * t;
        a = nuevoA;
        b = nuevoB;
    }
    long double aX = 0, aY = 0, aZ = 0;
};
