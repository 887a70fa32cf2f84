#include "model/Coordenadas.h"

#include "model/SerializacionUtils.h"

#include <cmath>

namespace {

/// Both new versors come from the old ones; they are stored only at the end.
void Girar(cVector& a, cVector& b, long double theta) {
    const long double c = std::cos(theta), s = std::sin(theta);
    const long double ax = a.mX() * c + b.mX() * s, ay = a.mY() * c + b.mY() * s, az = a.mZ() * c + b.mZ() * s;
    const long double bx = b.mX() * c - a.mX() * s, by = b.mY() * c - a.mY() * s, bz = b.mZ() * c - a.mZ() * s;
    a.mFijar(ax, ay, az);
    b.mFijar(bx, by, bz);
}

}  // namespace

cCoordenadas::cCoordenadas()
    : aI(std::make_unique<cVector>(1, 0, 0)),
      aJ(std::make_unique<cVector>(0, 1, 0)),
      aK(std::make_unique<cVector>(0, 0, 1)) {}

cCoordenadas::cCoordenadas(const cCoordenadas& otro)
    : cObjetoPersistente(otro),
      aI(std::make_unique<cVector>(*otro.aI)),
      aJ(std::make_unique<cVector>(*otro.aJ)),
      aK(std::make_unique<cVector>(*otro.aK)) {}

cCoordenadas& cCoordenadas::mRotarAlrededorDeI(long double theta) {
    Girar(*aJ, *aK, theta);
    return *this;
}

cCoordenadas& cCoordenadas::mRotarAlrededorDeJ(long double theta) {
    Girar(*aI, *aK, theta);
    return *this;
}

cCoordenadas& cCoordenadas::mRotarAlrededorDeK(long double theta) {
    Girar(*aI, *aJ, theta);
    return *this;
}

cCoordenadas& cCoordenadas::mAlinearCon(const cVector& v) {
    const long double a = v.mProductoEscalar(*aI), b = v.mProductoEscalar(*aJ);
    const long double m = cVector(*aI).mEscalar(a).mSumarEscalado(*aJ, b).mModulo();
    if (m > 0) {
        const long double theta1 = std::atan2(b, a);
        if (theta1 != 0) mRotarAlrededorDeK(theta1);
    }
    const long double c = v.mProductoEscalar(*aI), d = v.mProductoEscalar(*aK);
    if (v.mModulo() > 0) {
        const long double theta2 = std::atan2(d, c);
        if (theta2 != 0) mRotarAlrededorDeJ(theta2);
    }
    return *this;
}

void cCoordenadas::mEscribirEn(std::string& salida) const {
    cObjetoPersistente::mEscribirEn(salida);
    salida += "<i>";
    aI->mEscribirEn(salida);
    salida += "</i><j>";
    aJ->mEscribirEn(salida);
    salida += "</j><k>";
    aK->mEscribirEn(salida);
    salida += "</k>";
}

namespace {

void LeerVersor(cLector& lector, std::unique_ptr<cVector>& versor, const char* etiqueta, const char* palabras,
                const char* noEncontrado) {
    lector.mAnidado(etiqueta, palabras, noEncontrado, [&](const std::string& texto) {
        if (versor)
            versor->mDesSerializar(texto);
        else
            versor = std::make_unique<cVector>(texto);
    });
}

}  // namespace

void cCoordenadas::mDesSerializar(const std::string& texto) {
    cObjetoPersistente::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    LeerVersor(lector, aI, "i", "el versor i", "No se encontro el versor i");
    LeerVersor(lector, aJ, "j", "el versor j", "No se encontro el versor j");
    LeerVersor(lector, aK, "k", "el versor k", "No se encontro el versor k");
}
