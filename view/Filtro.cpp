// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Filtro.h"

#include "model/SerializacionUtils.h"

#include <cmath>

// Decides which objects an observer can see, and saves and restores the settings for it. mFiltrar
// puts each object to mEsVisible, and mEnCono offers a test by distance and angle. The aperture is
// kept only as its cosine, which is what that test compares and what is saved. A minimum radius of
// 0 or less is replaced by the observer's size, so the observer must then exist.
cFiltro::cFiltro(cObjetoVolador* observador, long double apertura, long double radiomaximo, long double radiominimo)
    : aObservador(observador),
      aRadioMaximo(radiomaximo),
      aRadioMinimo(radiominimo > 0 ? radiominimo : observador->mDimension()),
      aCosApertura(std::cos(apertura)) {}

void cFiltro::mFijarObservador(cObjetoVolador* observador) {
    aObservador = observador;
    // Keeps the observer read from a save when that same object is set again; releasing it could
    // destroy the one just assigned.
    if (aObservadorLeido.get() != observador) aObservadorLeido.reset();
}

const cObjetoVolador& cFiltro::mObservadorVivo() const {
    const cObjetoVolador* observador = aObservador.mObjeto();
    // cCamara::mCapturar catches this and rethrows it as ECameramanDestruido.
    if (!observador) throw EObservadorDestruido();
    return *observador;
}

bool cFiltro::mEnCono(const cObjetoVolador& objeto, const cVector& origen, const cVector& eje) const {
    const cVector r = objeto.mPosicion().mRestar(origen);
    const long double d = r.mModulo();
    // Both limits are exclusive, and the negated comparisons also reject a NaN distance.
    if (!(d > aRadioMinimo) || !(d < aRadioMaximo)) return false;
    const long double c = r.mProductoEscalar(eje) / (r.mModulo() * eje.mModulo());
    // A larger cosine means a smaller angle: with aCosApertura 0.5, an object 100 away and 80
    // along a unit axis gives 0.8 and passes, while 30 along gives 0.3 and fails.
    return c > aCosApertura;
}

// Keeps the order of `lista`, on which mCapturar's stable sort builds. An empty list gives an
// empty result without consulting the observer.
tVistos cFiltro::mFiltrar(const tObjetos& lista) const {
    tVistos visibles;
    for (const auto& objeto : lista)
        if (mEsVisible(*objeto)) visibles.push_back(objeto.get());
    return visibles;
}

// The field names must match those mDesSerializar asks for, or saved filters can't be read back.
void cFiltro::mEscribirEn(std::string& salida) const {
    cObjetoPersistente::mEscribirEn(salida);
    const cObjetoVolador* observador = aObservador.mObjeto();
    cEscritor escritor(salida);
    escritor.mReferencia("observador", observador);
    escritor.mReal("radiomaximo", aRadioMaximo);
    escritor.mReal("radiominimo", aRadioMinimo);
    escritor.mReal("cosapertura", aCosApertura);
}

void cFiltro::mDesSerializar(const cTextoSerial& texto) {
    cObjetoPersistente::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    // The observer's messages speak of "la posicion", as saved games and players expect.
    lector.mReferencia("observador", "la posicion", "No se encontro el objetivo",
                       [&](std::string_view clase, const cTextoSerial& texto_observador) {
                           LeerReferido(clase, texto_observador, aObservador, aObservador.mObjeto(), aObservadorLeido);
                       });
    aRadioMaximo = lector.mReal("radiomaximo", "el radio maximo", "No se encontro el radio maximo");
    // Taken as stored: the constructor's fallback to the observer's size isn't applied here.
    aRadioMinimo = lector.mReal("radiominimo", "el radio minimo", "No se encontro el radio minimo");
    aCosApertura = lector.mReal("cosapertura", "el coseno de la apertura", "No se encontro el coseno de la apertura");
}
