// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The player's ship: controls, the held shot, weapon choice and target lock.

#include "ships/Nave.h"
#include "view/Filtros.h"

#include <memory>

/// The ship the player flies. Size 15, power 5, energy 100, 10 missiles, 5 guided missiles,
/// top speed 0.17; it never acts on its own. Kind code 5.
class cNavePropia : public cNave {
public:
    /// A given velocity is brought to exactly the top speed (a zero one stays zero).
    cNavePropia(const cVector* posicion, const cVector* velocidad);
    explicit cNavePropia(const cTextoSerial& texto);
    ~cNavePropia() override;
    const char* mNombreClase() const override { return "cNavePropia"; }
    eTipo mTipo() const override { return kNavePropia; }

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;
    /// Counts the delays down and hands over the shot the player fired, if any; `objetivo` is ignored.
    std::unique_ptr<cArma> mDisparar(cObjetoVolador* objetivo, long double tiempo) override;

    /// Speed + d, unless that passes the top speed (then nothing changes).
    void mAcelerar(long double d);
    /// Speed − d, not below 0.
    void mDesacelerar(long double d);
    /// Nose toward k (about j by +a).
    void mGirarArriba(long double a) { mRotarAlrededorDeJ(a); }
    /// Nose toward −k (about j by −a).
    void mGirarAbajo(long double a) { mRotarAlrededorDeJ(-a); }
    /// Nose toward j, the left (about k by +a).
    void mGirarIzquierda(long double a) { mRotarAlrededorDeK(a); }
    /// Nose toward −j, the right (about k by −a).
    void mGirarDerecha(long double a) { mRotarAlrededorDeK(-a); }
    /// Rolls right: j toward k (about i by +a).
    void mRotarDerecha(long double a) { mRotarAlrededorDeI(a); }
    /// Rolls left: j toward −k (about i by −a).
    void mRotarIzquierda(long double a) { mRotarAlrededorDeI(-a); }

    /// Fires the selected weapon and holds it until the space takes it over; null when nothing fired.
    /// The ship still owns what it returns.
    cArma* mDispararArma();
    /// Selects the next weapon with stock: laser, missile, guided missile.
    void mCambiarArma();
    /// Locks the next lockable object of `objetos` after the current one, wrapping; none when nothing is lockable.
    void mLockearSiguiente(const tObjetos& objetos);

    /// The selected weapon's kind: kLaser, kMisil or kMisilDirigido (any kind, from an edited file).
    eTipo mTipoArma() const { return aArmaSelec; }
    /// The selected weapon's kind as the number a file keeps it by: 6 laser, 7 missile, 8 guided missile.
    std::uint8_t mArmaSeleccionada() const { return std::uint8_t(aArmaSelec); }
    /// The locked target, or null (a lost target is dropped here).
    cObjetoVolador* mLockeado();
    /// Replaces the locked target; a stand-alone copy read from a text is released, a real target never is.
    void mFijarLockeado(cObjetoVolador* objetivo);
    /// The shot waiting for the space, or null.
    cArma* mArmaDisparada() const { return aArmaDisparada.get(); }
    /// The lock filter.
    const cFiltroLock& mLockFiltro() const { return *aLockFiltro; }

private:
    mutable cReferencia<cObjetoVolador> aLockeado;
    std::unique_ptr<cObjetoVolador> aLockeadoLeido;
    eTipo aArmaSelec = kNavePesada;
    std::unique_ptr<cArma> aArmaDisparada;
    std::unique_ptr<cFiltroLock> aLockFiltro;
};
