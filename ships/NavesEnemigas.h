// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The four enemy kinds: heavy and light pursuers, the spy and the suicide ship.

#include "ships/NaveEnemiga.h"

#include <memory>

/// A pursuer: closes in at top speed and, within its close range, keeps pace with a slower target.
class cNavePerseguidora : public cNaveEnemiga {
public:
    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;
    /// Heads for the target at top speed, or at its speed when it is nearer than the close range and slower.
    void mReaccionar(const cObjetoVolador& objetivo) override;
    long double mCampoMinimo() const { return aCampoMinimo; }

protected:
    template <typename... tArgs>
    cNavePerseguidora(long double campominimo, tArgs&&... argumentos)
        : cNaveEnemiga(std::forward<tArgs>(argumentos)...), aCampoMinimo(campominimo) {}
    explicit cNavePerseguidora(tVacio) : cNaveEnemiga(tVacio{}) {}

private:
    long double aCampoMinimo = 0;
};

/// Heavy ship: slow and tough, lasers, missiles and guided missiles. Kind code 0.
class cNavePesada : public cNavePerseguidora {
public:
    cNavePesada(const cVector* posicion, const cVector* velocidad);
    explicit cNavePesada(const cTextoSerial& texto) : cNavePerseguidora(tVacio{}) {
        cNavePesada::mDesSerializar(texto);
    }
    const char* mNombreClase() const override { return "cNavePesada"; }
    eTipo mTipo() const override { return kNavePesada; }
};

/// Light ship: faster, weaker, lasers only. Kind code 1.
class cNaveLiviana : public cNavePerseguidora {
public:
    cNaveLiviana(const cVector* posicion, const cVector* velocidad);
    explicit cNaveLiviana(const cTextoSerial& texto) : cNavePerseguidora(tVacio{}) {
        cNaveLiviana::mDesSerializar(texto);
    }
    const char* mNombreClase() const override { return "cNaveLiviana"; }
    eTipo mTipo() const override { return kNaveLiviana; }
};

/// Spy: unarmed; flees from the player and remembers where it saw it last. Kind code 2.
class cNaveEspia : public cNaveEnemiga {
public:
    cNaveEspia(const cVector* posicion, const cVector* velocidad);
    explicit cNaveEspia(const cTextoSerial& texto) : cNaveEnemiga(tVacio{}) { cNaveEspia::mDesSerializar(texto); }
    const char* mNombreClase() const override { return "cNaveEspia"; }
    eTipo mTipo() const override { return kNaveEspia; }

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;
    /// Never fires; the delays are not counted down either.
    std::unique_ptr<cArma> mDisparar(cObjetoVolador*, long double) override { return nullptr; }
    /// Points straight away from the target at top speed; `rapidez` is ignored.
    void mManiobrar(const cObjetoVolador& objetivo, long double rapidez) override;
    /// Flees and remembers the target's position.
    void mReaccionar(const cObjetoVolador& objetivo) override;

    /// True once the spy has seen the player.
    bool mTienePosicionEnemiga() const { return aPosicionEnemiga != nullptr; }
    /// A copy of the last seen position; only while mTienePosicionEnemiga.
    cVector mPosicionEnemiga() const { return *aPosicionEnemiga; }
    /// The last seen position itself, read only; only while mTienePosicionEnemiga().
    const cVector& mPosicionEnemigaActual() const { return *aPosicionEnemiga; }

private:
    std::unique_ptr<cVector> aPosicionEnemiga;
};

/// Suicide ship: unarmed; rams the player at top speed. Kind code 3.
class cNaveSuicida : public cNaveEnemiga {
public:
    cNaveSuicida(const cVector* posicion, const cVector* velocidad);
    explicit cNaveSuicida(const cTextoSerial& texto) : cNaveEnemiga(tVacio{}) { cNaveSuicida::mDesSerializar(texto); }
    const char* mNombreClase() const override { return "cNaveSuicida"; }
    eTipo mTipo() const override { return kNaveSuicida; }

    /// Never fires; the delays are not counted down either.
    std::unique_ptr<cArma> mDisparar(cObjetoVolador*, long double) override { return nullptr; }
    /// Heads straight at the target at top speed.
    void mReaccionar(const cObjetoVolador& objetivo) override { mManiobrar(objetivo, -1); }
};
