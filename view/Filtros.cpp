// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Filtros.h"

// Decides what an observer can see by choosing an origin and an axis of the observer's frame and
// leaving the distance and angle checks to mEnCono. The cone tests fetch the observer through
// mObservadorVivo before anything else, so a vanished observer throws instead of counting as "not
// visible". Opposite directions share one versor, negated with mEscalar(-1).
bool cFiltroFrontal::mEsVisible(const cObjetoVolador& objeto) const {
    const cObjetoVolador& observador = mObservadorVivo();
    return mEnCono(objeto, observador.mPosicionActual(), observador.mI());
}

bool cFiltroLatIzq::mEsVisible(const cObjetoVolador& objeto) const {
    const cObjetoVolador& observador = mObservadorVivo();
    return mEnCono(objeto, observador.mPosicionActual(), observador.mJ());
}

bool cFiltroLatDer::mEsVisible(const cObjetoVolador& objeto) const {
    const cObjetoVolador& observador = mObservadorVivo();
    return mEnCono(objeto, observador.mPosicionActual(), observador.mJ().mEscalar(-1));
}

bool cFiltroTrasero::mEsVisible(const cObjetoVolador& objeto) const {
    const cObjetoVolador& observador = mObservadorVivo();
    return mEnCono(objeto, observador.mPosicionActual(), observador.mI().mEscalar(-1));
}

bool cFiltroArriba::mEsVisible(const cObjetoVolador& objeto) const {
    const cObjetoVolador& observador = mObservadorVivo();
    return mEnCono(objeto, observador.mPosicionActual(), observador.mK());
}

bool cFiltroAbajo::mEsVisible(const cObjetoVolador& objeto) const {
    const cObjetoVolador& observador = mObservadorVivo();
    return mEnCono(objeto, observador.mPosicionActual(), observador.mK().mEscalar(-1));
}

bool cFiltroMapa::mEsVisible(const cObjetoVolador& objeto) const {
    const cObjetoVolador& observador = mObservadorVivo();
    // The cone's apex hangs above the observer and looks back down, so the observer's position
    // lies on the axis, 3000 from the apex.
    const cVector punto = observador.mPosicion().mSumar(observador.mK().mFijarModulo(3000));
    return mEnCono(objeto, punto, observador.mK().mEscalar(-1));
}

// The type test runs first, so a weapon gives false even when the observer is gone.
bool cFiltroLock::mEsVisible(const cObjetoVolador& objeto) const {
    // Ships and meteors only: weapons are never locked.
    if (objeto.mTipo() > cObjetoVolador::kNavePropia) return false;
    return cFiltroFrontal::mEsVisible(objeto);
}
