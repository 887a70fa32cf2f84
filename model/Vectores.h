#pragma once
// Three-dimensional vector of extended reals: positions, velocities, versors.

#include "model/ObjetoPersistente.h"

#include <string>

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
    explicit cVector(const std::string& texto) : cObjetoPersistente(tVacio{}) { cVector::mDesSerializar(texto); }
    /// Use mAsignar: assignment would hide that the id stays.
    cVector& operator=(const cVector&) = delete;

    const char* mNombreClase() const override { return "cVector"; }
    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const std::string& texto) override;

    /// Length: sqrt(x·x + y·y + z·z).
    long double mModulo() const;
    long double mX() const { return aX; }
    long double mY() const { return aY; }
    long double mZ() const { return aZ; }
    /// Multiplies every component by k.
    cVector& mEscalar(long double k);
    /// v.x·x + v.y·y + v.z·z, summed in that order.
    long double mProductoEscalar(const cVector& v) const;
    /// Subtracts v component by component.
    cVector& mRestar(const cVector& v);
    /// Adds v component by component.
    cVector& mSumar(const cVector& v);
    /// Adds v·k component by component; v is left as it is.
    cVector& mSumarEscalado(const cVector& v, long double k);
    /// Takes v's components; keeps its own id.
    cVector& mAsignar(const cVector& v);
    /// Sets the components; keeps the id.
    void mFijar(long double x, long double y, long double z);
    /// Scales to length 1 when the length is above 0; otherwise (zero, NaN) unchanged.
    cVector& mNormalizar();
    /// Normalises, then scales by k: length |k|, reversed for k < 0; a zero vector stays zero.
    cVector& mFijarModulo(long double k);
    /// Length of (v − this), on a copy; neither vector changes.
    long double mDistancia(const cVector& v) const;

private:
    long double aX = 0, aY = 0, aZ = 0;
};
