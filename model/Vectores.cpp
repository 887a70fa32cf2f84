#include "model/Vectores.h"

#include "model/SerializacionUtils.h"

#include <cmath>

long double cVector::mModulo() const { return std::sqrt(aX * aX + aY * aY + aZ * aZ); }

cVector& cVector::mEscalar(long double k) {
    aX *= k;
    aY *= k;
    aZ *= k;
    return *this;
}

long double cVector::mProductoEscalar(const cVector& v) const { return v.aX * aX + v.aY * aY + v.aZ * aZ; }

cVector& cVector::mRestar(const cVector& v) {
    aX -= v.aX;
    aY -= v.aY;
    aZ -= v.aZ;
    return *this;
}

cVector& cVector::mSumar(const cVector& v) {
    aX += v.aX;
    aY += v.aY;
    aZ += v.aZ;
    return *this;
}

cVector& cVector::mSumarEscalado(const cVector& v, long double k) {
    aX += v.aX * k;
    aY += v.aY * k;
    aZ += v.aZ * k;
    return *this;
}

cVector& cVector::mAsignar(const cVector& v) {
    mFijar(v.aX, v.aY, v.aZ);
    return *this;
}

void cVector::mFijar(long double x, long double y, long double z) {
    aX = x;
    aY = y;
    aZ = z;
}

cVector& cVector::mNormalizar() {
    const long double modulo = mModulo();
    if (modulo > 0) mEscalar(1 / modulo);
    return *this;
}

cVector& cVector::mFijarModulo(long double k) { return mNormalizar().mEscalar(k); }

long double cVector::mDistancia(const cVector& v) const { return cVector(v).mRestar(*this).mModulo(); }

void cVector::mEscribirEn(std::string& salida) const {
    cObjetoPersistente::mEscribirEn(salida);
    salida += "<X>";
    AnexarReal(salida, aX);
    salida += "</X><Y>";
    AnexarReal(salida, aY);
    salida += "</Y><Z>";
    AnexarReal(salida, aZ);
    salida += "</Z>";
}

void cVector::mDesSerializar(const std::string& texto) {
    cObjetoPersistente::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    // Each component is stored as soon as it is read: a later miss keeps it.
    aX = lector.mReal("X", "", "No se encontro la componente en X");
    aY = lector.mReal("Y", "", "No se encontro la componente en Y");
    aZ = lector.mReal("Z", "", "No se encontro la componente en Z");
}
