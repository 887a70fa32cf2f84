// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Visibility filter: which flying objects an observer can see.

#include "model/ObjetoVolador.h"

#include <memory>

/// The observer of a filter no longer exists.
class EObservadorDestruido : public EJuego {
public:
    EObservadorDestruido() : EJuego("El Observador fue destruido.") {}
};

/// Base of the filters: an object is visible when its distance lies strictly between the two
/// radii and its direction strictly inside a cone around one axis of the observer's frame.
class cFiltro : public cObjetoPersistente {
public:
    /// `apertura` in radians is stored as its cosine; a `radiominimo` of 0 or less means the observer's size.
    cFiltro(cObjetoVolador* observador, long double apertura, long double radiomaximo, long double radiominimo);
    cFiltro(const cFiltro&) = delete;
    cFiltro& operator=(const cFiltro&) = delete;

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;
    /// True when `objeto` is visible; throws EObservadorDestruido when the observer is gone.
    virtual bool mEsVisible(const cObjetoVolador& objeto) const = 0;

    /// The visible objects of `lista`, in its order; the result does not own them.
    tVistos mFiltrar(const tObjetos& lista) const;
    /// The observer, or null when there is none or it no longer exists.
    cObjetoVolador* mObservador() const { return aObservador.mObjeto(); }
    /// Replaces the observer; an observer the filter read from a text is released, a real one never is.
    void mFijarObservador(cObjetoVolador* observador);

    long double mRadioMaximo() const { return aRadioMaximo; }
    long double mRadioMinimo() const { return aRadioMinimo; }
    long double mCosApertura() const { return aCosApertura; }

protected:
    explicit cFiltro(tVacio) : cObjetoPersistente(tVacio{}) {}
    /// The observer; throws EObservadorDestruido when it no longer exists.
    const cObjetoVolador& mObservadorVivo() const;
    /// The cone test from `origen` around `eje`.
    bool mEnCono(const cObjetoVolador& objeto, const cVector& origen, const cVector& eje) const;

private:
    cReferencia<cObjetoVolador> aObservador;
    /// An observer read from a text: a stand-alone object whose fate the filter's owner decides.
    std::unique_ptr<cObjetoVolador> aObservadorLeido;
    long double aRadioMaximo = 0;
    long double aRadioMinimo = 0;
    long double aCosApertura = 0;
};
