// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A camera mounted on a flying object: captures what its filter lets through and
// projects it onto a picture plane.

#include "model/Lista.h"
#include "model/ObjetoVolador.h"
#include "view/Filtro.h"

#include <memory>

/// The carrier of a camera no longer exists.
class ECameramanDestruido : public EJuego {
public:
    ECameramanDestruido() : EJuego("El Cameraman fue destruido.") {}
};

/// One projected object: plane coordinates and a scale falling from 1 (nearest) to 0 (farthest).
struct TProyeccion {
    cObjetoVolador* aObjeto = nullptr;
    long double aHorizontal = 0;
    long double aVertical = 0;
    long double aEscala = 0;
};

/// How a camera kind looks, in its carrier's versors: 1, 2 and 3 stand for i, j and k, a minus sign for
/// the opposite versor. The eye point is the carrier's position raised by `aAltura` along versor k.
struct tOrientacion {
    int aEje = 1;
    int aHorizontal = -2;
    int aVertical = 3;
    long double aAltura = 0;
};

/// Base of the camera kinds. Owns its filter, never its carrier.
class cCamara {
public:
    /// `apertura` in radians; a `distanciaplano` of 0 or less is derived from the carrier's size.
    /// Installs a frontal filter; each kind replaces it with its own.
    cCamara(cObjetoVolador* cameraman, long double apertura, long double radiomaximo, long double distanciaplano);
    virtual ~cCamara();
    cCamara(const cCamara&) = delete;
    cCamara& operator=(const cCamara&) = delete;

    /// Projects one object; throws ECameramanDestruido when the carrier is gone.
    virtual TProyeccion mProyectar(const cObjetoVolador& objeto) const = 0;
    /// The eye point, axis and plane directions that mProyectar uses, for drawings that place
    /// objects themselves (between two steps, say) exactly as the projection does.
    virtual tOrientacion mOrientacion() const = 0;
    /// The visible objects of `lista`, projected and sorted by scale, farthest first.
    cLista<TProyeccion> mCapturar(const tObjetos& lista) const;
    /// Destroys the current filter and takes `filtro`.
    void mFijarFiltro(std::unique_ptr<cFiltro> filtro);

    /// The carrier, or null once it is destroyed.
    cObjetoVolador* mCameraman() const { return aCameraman.mObjeto(); }
    const cFiltro& mFiltro() const { return *aFiltro; }
    long double mSemiAncho() const { return aSemiAncho; }
    long double mRadioMaximo() const { return aRadioMaximo; }
    long double mRadioMinimo() const { return aRadioMinimo; }
    long double mDistanciaPlano() const { return aDistanciaPlano; }
    long double mCosApertura() const { return aCosApertura; }

protected:
    /// The carrier; throws ECameramanDestruido when it no longer exists.
    const cObjetoVolador& mCameramanVivo() const;
    /// The projection from eye point `ojo` along axis `eje`, with plane directions h and v.
    TProyeccion mProyectarDesde(const cObjetoVolador& objeto, const cVector& ojo, const cVector& eje, const cVector& h,
                                const cVector& v) const;
    /// Builds the filter of kind F with this camera's carrier, aperture and radii.
    template <typename F>
    void mInstalarFiltro(long double apertura) {
        mFijarFiltro(std::make_unique<F>(aCameraman.mObjeto(), apertura, aRadioMaximo, aRadioMinimo));
    }

private:
    cReferencia<cObjetoVolador> aCameraman;
    long double aRadioMaximo = 0;
    long double aRadioMinimo = 0;
    long double aSemiAncho = 0;
    long double aDistanciaPlano = 0;
    long double aCosApertura = 0;
    std::unique_ptr<cFiltro> aFiltro;
};
