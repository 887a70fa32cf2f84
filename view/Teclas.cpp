// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Teclas.h"

#include "model/Espacio.h"
#include "ships/NavePropia.h"
#include "view/Vista.h"

eOrden OrdenDeTecla(int tecla) {
    switch (tecla) {
        case 'A': return eOrden::kDesacelerar;
        case 'C': return eOrden::kSiguienteCamara;
        case 'I': return eOrden::kGirarArriba;
        case 'J': return eOrden::kGirarIzquierda;
        case 'K': return eOrden::kGirarAbajo;
        case 'L': return eOrden::kGirarDerecha;
        case 'O': return eOrden::kRotarIzquierda;
        case 'Q': return eOrden::kAcelerar;
        case 'S': return eOrden::kDisparar;
        case 'T': return eOrden::kLockear;
        case 'U': return eOrden::kRotarDerecha;
        case 'W': return eOrden::kCambiarArma;
        default: return eOrden::kNinguna;
    }
}

void Ordenar(eOrden orden, cEspacio& espacio, cVista* vista) {
    cNavePropia* nave = espacio.mNavePropia();
    if (!nave) return;
    switch (orden) {
        case eOrden::kNinguna: break;
        case eOrden::kAcelerar: nave->mAcelerar(kPasoVelocidad); break;
        case eOrden::kDesacelerar: nave->mDesacelerar(kPasoVelocidad); break;
        case eOrden::kGirarArriba: nave->mGirarArriba(kPasoGiro); break;
        case eOrden::kGirarAbajo: nave->mGirarAbajo(kPasoGiro); break;
        case eOrden::kGirarIzquierda: nave->mGirarIzquierda(kPasoGiro); break;
        case eOrden::kGirarDerecha: nave->mGirarDerecha(kPasoGiro); break;
        case eOrden::kRotarDerecha: nave->mRotarDerecha(kPasoGiro); break;
        case eOrden::kRotarIzquierda: nave->mRotarIzquierda(kPasoGiro); break;
        case eOrden::kDisparar: {
            cObjetoVolador* arma = nave->mDispararArma();
            if (vista) vista->mFijarArma(arma);
            break;
        }
        case eOrden::kLockear: nave->mLockearSiguiente(espacio.mObjetos()); break;
        case eOrden::kCambiarArma: nave->mCambiarArma(); break;
        case eOrden::kSiguienteCamara:
            if (vista) vista->mSiguienteCamara();
            break;
    }
}
