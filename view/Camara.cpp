// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Camara.h"

#include "view/Filtros.h"

#include <algorithm>
#include <cmath>

// Turns the objects a filter lets through into pictures on a plane before the camera. The
// constructor keeps plane distance = sin(aperture) × minimum radius: a plane at 10 with a sine of
// 0.5 gives a radius of 20, while without a plane distance the carrier's size is the radius.
// mCapturar runs the filter, projects each survivor through the virtual mProyectar and sorts the
// results.
cCamara::cCamara(cObjetoVolador* cameraman, long double apertura, long double radiomaximo, long double distanciaplano)
    : aCameraman(cameraman), aRadioMaximo(radiomaximo), aCosApertura(std::cos(apertura)) {
    if (distanciaplano > 0) {
        aDistanciaPlano = distanciaplano;
        aRadioMinimo = distanciaplano / std::sin(apertura);
    } else {
        aRadioMinimo = cameraman->mDimension();
        aDistanciaPlano = std::sin(apertura) * aRadioMinimo;
    }
    aSemiAncho = aCosApertura * aRadioMinimo;
    aFiltro = std::make_unique<cFiltroFrontal>(cameraman, apertura, aRadioMaximo, aRadioMinimo);
}

cCamara::~cCamara() = default;

// `filtro` must not be null, since mCapturar and mFiltro dereference it directly.
void cCamara::mFijarFiltro(std::unique_ptr<cFiltro> filtro) { aFiltro = std::move(filtro); }

const cObjetoVolador& cCamara::mCameramanVivo() const {
    const cObjetoVolador* cameraman = aCameraman.mObjeto();
    if (!cameraman) throw ECameramanDestruido();
    return *cameraman;
}

TProyeccion cCamara::mProyectarDesde(const cObjetoVolador& objeto, const cVector& ojo, const cVector& eje,
                                     const cVector& h, const cVector& v) const {
    const cVector r = objeto.mPosicion().mRestar(ojo);
    const long double m = eje.mProductoEscalar(r);
    // Stretches the line of sight until it meets the plane: with the plane at 10, an object 200
    // along `eje` and 40 along `h` is scaled by 0.05 and lands at horizontal 2. This needs a unit
    // `eje` and a nonzero m.
    const cVector p = cVector(r).mEscalar(aDistanciaPlano / m);
    const cVector b = cVector(p).mSumarEscalado(eje, -aDistanciaPlano);
    TProyeccion proyeccion;
    proyeccion.aObjeto = const_cast<cObjetoVolador*>(&objeto);
    proyeccion.aHorizontal = b.mProductoEscalar(h);
    proyeccion.aVertical = b.mProductoEscalar(v);
    // Uses the straight distance from the eye, not the depth m: radii 20 and 1020 with a distance
    // of 520 give 0.5.
    proyeccion.aEscala = 1 - (r.mModulo() - aRadioMinimo) / (aRadioMaximo - aRadioMinimo);
    return proyeccion;
}

cLista<TProyeccion> cCamara::mCapturar(const tObjetos& lista) const {
    tVistos visibles;
    try {
        visibles = aFiltro->mFiltrar(lista);
    } catch (const EObservadorDestruido&) {
        // Gives callers one exception type, whether the filter or mProyectar finds the carrier
        // gone.
        throw ECameramanDestruido();
    }
    std::vector<TProyeccion> proyecciones;
    proyecciones.reserve(visibles.size());
    for (cObjetoVolador* objeto : visibles) proyecciones.push_back(mProyectar(*objeto));
    // Farthest first, so nearer pictures cover farther ones; stable keeps equal scales in list order.
    std::stable_sort(proyecciones.begin(), proyecciones.end(),
                     [](const TProyeccion& a, const TProyeccion& b) { return a.aEscala < b.aEscala; });
    cLista<TProyeccion> captura;
    for (const TProyeccion& proyeccion : proyecciones) captura.mAgregar(proyeccion);
    return captura;
}
