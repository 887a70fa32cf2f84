// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Camaras.h"

#include "view/Filtros.h"

namespace {
// Gives each camera kind its viewing direction by handing mProyectarDesde an eye point, an axis
// and two plane directions taken from the carrier's versors at the moment of the call. Those
// choices must agree with the kind's mOrientacion, which drawings use to place objects the same
// way. Opuesto negates a copy, so the carrier's own versors stay as they are. A destroyed carrier
// stops the projection in mCameramanVivo, before any versor is read.
cVector Opuesto(const cVector& v) { return cVector(v).mEscalar(-1); }
}  // namespace

cCamaraFrontal::cCamaraFrontal(cObjetoVolador* c, long double apertura, long double radiomaximo, long double plano)
    : cCamara(c, apertura, radiomaximo, plano) {
    // Has to follow the base constructor, which works out the radii that mInstalarFiltro passes
    // on.
    mInstalarFiltro<cFiltroFrontal>(apertura);
}

TProyeccion cCamaraFrontal::mProyectar(const cObjetoVolador& objeto) const {
    const cObjetoVolador& c = mCameramanVivo();
    // With horizontal on −j, an object on the carrier's left gets a negative aHorizontal: 200
    // ahead and 40 left, with the plane at 10, gives −2.
    return mProyectarDesde(objeto, c.mPosicionActual(), c.mI(), Opuesto(c.mJ()), c.mK());
}

cCamaraLatIzq::cCamaraLatIzq(cObjetoVolador* c, long double apertura, long double radiomaximo, long double plano)
    : cCamara(c, apertura, radiomaximo, plano) {
    mInstalarFiltro<cFiltroLatIzq>(apertura);
}

TProyeccion cCamaraLatIzq::mProyectar(const cObjetoVolador& objeto) const {
    const cObjetoVolador& c = mCameramanVivo();
    // Horizontal is i, so what lies towards the carrier's nose appears at positive aHorizontal.
    return mProyectarDesde(objeto, c.mPosicionActual(), c.mJ(), c.mI(), c.mK());
}

cCamaraLatDer::cCamaraLatDer(cObjetoVolador* c, long double apertura, long double radiomaximo, long double plano)
    : cCamara(c, apertura, radiomaximo, plano) {
    mInstalarFiltro<cFiltroLatDer>(apertura);
}

TProyeccion cCamaraLatDer::mProyectar(const cObjetoVolador& objeto) const {
    const cObjetoVolador& c = mCameramanVivo();
    // Mirrors the left camera: both axis and horizontal change sign, so the nose side is now
    // negative.
    return mProyectarDesde(objeto, c.mPosicionActual(), Opuesto(c.mJ()), Opuesto(c.mI()), c.mK());
}

cCamaraTrasera::cCamaraTrasera(cObjetoVolador* c, long double apertura, long double radiomaximo, long double plano)
    : cCamara(c, apertura, radiomaximo, plano) {
    mInstalarFiltro<cFiltroTrasero>(apertura);
}

TProyeccion cCamaraTrasera::mProyectar(const cObjetoVolador& objeto) const {
    const cObjetoVolador& c = mCameramanVivo();
    // Facing backwards swaps the sides, so here the carrier's left (j) is positive.
    return mProyectarDesde(objeto, c.mPosicionActual(), Opuesto(c.mI()), c.mJ(), c.mK());
}

cCamaraArriba::cCamaraArriba(cObjetoVolador* c, long double apertura, long double radiomaximo, long double plano)
    : cCamara(c, apertura, radiomaximo, plano) {
    mInstalarFiltro<cFiltroArriba>(apertura);
}

TProyeccion cCamaraArriba::mProyectar(const cObjetoVolador& objeto) const {
    const cObjetoVolador& c = mCameramanVivo();
    // Vertical is −i: an object above and ahead of the carrier gets a negative aVertical.
    return mProyectarDesde(objeto, c.mPosicionActual(), c.mK(), c.mJ(), Opuesto(c.mI()));
}

cCamaraAbajo::cCamaraAbajo(cObjetoVolador* c, long double apertura, long double radiomaximo, long double plano)
    : cCamara(c, apertura, radiomaximo, plano) {
    mInstalarFiltro<cFiltroAbajo>(apertura);
}

TProyeccion cCamaraAbajo::mProyectar(const cObjetoVolador& objeto) const {
    const cObjetoVolador& c = mCameramanVivo();
    return mProyectarDesde(objeto, c.mPosicionActual(), Opuesto(c.mK()), Opuesto(c.mJ()), c.mI());
}

// The positive plane distance makes the base derive the minimum radius from it, not from the
// carrier's size: a sine of 0.5 gives 2000.
cCamaraMapa::cCamaraMapa(cObjetoVolador* c, long double apertura, long double, long double)
    : cCamara(c, apertura, 5000, 1000) {
    mInstalarFiltro<cFiltroMapa>(apertura);
}

TProyeccion cCamaraMapa::mProyectar(const cObjetoVolador& objeto) const {
    const cObjetoVolador& c = mCameramanVivo();
    // The 3000 must equal aAltura in mOrientacion. An object level with the carrier and 300 to its
    // right is 3000 deep, so the plane at 1000 shows it at horizontal 100.
    const cVector ojo = c.mPosicion().mSumar(c.mK().mFijarModulo(3000));
    return mProyectarDesde(objeto, ojo, Opuesto(c.mK()), Opuesto(c.mJ()), c.mI());
}
