// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Efectos.h"

#include <algorithm>

namespace {

// Records short-lived visual effects from the space's reports and passes such reports on to
// several observers. mNuevoPaso must run before each step, because mAgregar stamps every effect
// with the current step count and mEdad later turns the difference into milliseconds. EsDisparo
// relies on the order of eTipo: any type placed from kLaser on counts as a shot, which gives
// sparks and no explosion.
bool EsDisparo(eTipo tipo) { return tipo >= eTipo::kLaser; }

tPunto3 Lugar(const cObjetoVolador& objeto) {
    const cVector& p = objeto.mPosicionActual();
    return {double(p.mX()), double(p.mY()), double(p.mZ())};
}

}  // namespace

void cEfectos::mNuevoPaso() {
    ++aPasos;
    // Whatever began more than the longest effect ago is over: dropped here, once a step.
    const auto pasados = std::uint64_t(kDuracionExplosion / 50) + 2;
    // The limit is 600 / 50 + 2 = 14 steps, so an effect of step 10 stays through step 24 and goes
    // at 25. Sparks and flashes stay as long, so their shorter durations have to be checked
    // against mEdad.
    std::erase_if(aEfectos, [&](const tEfecto& efecto) { return efecto.aPaso + pasados < aPasos; });
}

double cEfectos::mEdad(const tEfecto& efecto, double mezcla, double paso) const {
    // An effect of step 10, seen at step 12 with `mezcla` 0.5 and steps of 50 ms, is 125 ms old.
    return (double(aPasos - efecto.aPaso) + mezcla) * paso;
}

void cEfectos::mAgregar(tEfecto::eClase clase, const tPunto3& lugar, double dimension) {
    aEfectos.push_back({clase, lugar, dimension, aPasos});
}

// Either argument may be the player's ship, so both are tested; a laser hitting it leaves a flash
// and a spark.
void cEfectos::mChocaron(const cObjetoVolador& a, const cObjetoVolador& b) {
    if (a.mTipo() == eTipo::kNavePropia) mImpactoEn(a, b);
    if (b.mTipo() == eTipo::kNavePropia) mImpactoEn(b, a);
    // A shot against anything that is not a shot: the spark is where the shot is.
    if (EsDisparo(a.mTipo()) != EsDisparo(b.mTipo()))
        mAgregar(tEfecto::eClase::kChispa, Lugar(EsDisparo(a.mTipo()) ? a : b), 0);
}

void cEfectos::mImpactoEn(const cObjetoVolador& nave, const cObjetoVolador& otro) {
    const tPunto3 n = Lugar(nave), o = Lugar(otro);
    // Stores an offset along the space's axes, not the ship's, and not normalised: a ship at (10,
    // 0, 0) hit from (13, 4, 0) gives (3, 4, 0).
    mAgregar(tEfecto::eClase::kImpacto, {o[0] - n[0], o[1] - n[1], o[2] - n[2]}, 0);
}

void cEfectos::mDestruido(const cObjetoVolador& objeto) {
    if (!EsDisparo(objeto.mTipo())) mAgregar(tEfecto::eClase::kExplosion, Lugar(objeto), double(objeto.mDimension()));
}

void cObservadoresEspacio::mDisparado(const cObjetoVolador& arma, const cObjetoVolador& tirador) {
    // The pointers are used on every report, so the observers must outlive this object.
    for (iObservadorEspacio* observador : aObservadores)
        if (observador) observador->mDisparado(arma, tirador);
}

void cObservadoresEspacio::mChocaron(const cObjetoVolador& a, const cObjetoVolador& b) {
    for (iObservadorEspacio* observador : aObservadores)
        if (observador) observador->mChocaron(a, b);
}

void cObservadoresEspacio::mDestruido(const cObjetoVolador& objeto) {
    for (iObservadorEspacio* observador : aObservadores)
        if (observador) observador->mDestruido(objeto);
}
