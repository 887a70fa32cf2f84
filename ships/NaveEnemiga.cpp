#include "ships/NaveEnemiga.h"

#include "model/SerializacionUtils.h"

void cNaveEnemiga::mManiobrar(const cObjetoVolador& objetivo, long double rapidez) {
    if (rapidez < 0 || rapidez > mVelMaxima()) rapidez = mVelMaxima();
    mApuntarA(objetivo.mPosicion().mRestar(mPosicionActual()));
    mFijarVelocidad(rapidez);
}

void cNaveEnemiga::mDirigirA(const cVector& posicion) {
    const long double rapidez = mVectorVelocidad().mModulo();
    mApuntarA(cVector(posicion).mRestar(mPosicionActual()));
    mFijarVelocidad(rapidez);
}

void cNaveEnemiga::mEscribirEn(std::string& salida) const {
    cNave::mEscribirEn(salida);
    salida += "<camporadar>";
    AnexarReal(salida, aCampoRadar);
    salida += "</camporadar>";
}

void cNaveEnemiga::mDesSerializar(const std::string& texto) {
    cNave::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    aCampoRadar = lector.mReal("camporadar", "el campo de radar", "No se encontro el campo de radar");
}
