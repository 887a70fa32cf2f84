// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The projectiles: laser shots, missiles and guided missiles. Each flies at its
// own speed, spends its life time and removes itself when it is used up.

#include "model/ObjetoVolador.h"

#include <memory>

/// Base of the weapons: a flying object with a life time (ms), a range and its own speed.
class cArma : public cObjetoVolador {
public:
    /// Starts at `velmaxima` (length units per ms) along the direction of `velocidad`;
    /// with no velocity, or a zero one, at rest with the default frame. Range = duracion × velmaxima.
    cArma(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
          std::int32_t energia, long double duracion, long double velmaxima);

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;
    /// Moves as any flying object, then spends `tiempo` ms of life; a spent weapon gets energy -1.
    void mMover(long double tiempo) override;

    /// True while life time is left.
    bool mActiva() const { return aDuracion > 0; }
    /// Life time −= tiempo.
    void mDescontarDuracion(long double tiempo) { aDuracion -= tiempo; }
    long double mVelMaxima() const { return aVelMaxima; }
    long double mDuracion() const { return aDuracion; }
    long double mAlcance() const { return aAlcance; }
    void mFijarAlcance(long double alcance) { aAlcance = alcance; }

protected:
    explicit cArma(tVacio) : cObjetoVolador(tVacio{}) {}

private:
    long double aDuracion = 0;
    long double aAlcance = 0;
    long double aVelMaxima = 0;
};

/// Laser shot: size 0.1, power 1, 3000 ms at 0.4. Kind code 6.
class cLaser : public cArma {
public:
    /// Its speed, whoever fires it.
    static constexpr long double kVelocidad = 0.4L;
    cLaser(const cVector* posicion, const cVector* velocidad);
    explicit cLaser(const cTextoSerial& texto) : cArma(tVacio{}) { cLaser::mDesSerializar(texto); }
    const char* mNombreClase() const override { return "cLaser"; }
    eTipo mTipo() const override { return kLaser; }
};

/// Missile: size 0.5, power 20, 5000 ms at 0.3. Kind code 7.
class cMisil : public cArma {
public:
    cMisil(const cVector* posicion, const cVector* velocidad);
    explicit cMisil(const cTextoSerial& texto) : cArma(tVacio{}) { cMisil::mDesSerializar(texto); }
    const char* mNombreClase() const override { return "cMisil"; }
    eTipo mTipo() const override { return kMisil; }

protected:
    cMisil(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
           std::int32_t energia, long double duracion, long double velmaxima)
        : cArma(posicion, velocidad, dimension, potencia, energia, duracion, velmaxima) {}
    explicit cMisil(tVacio) : cArma(tVacio{}) {}
};

/// Guided missile: size 0.7, power 30, 20000 ms at 0.25; points straight at its target
/// every move, and flies straight on once the target is gone. Kind code 8.
class cMisilDirigido : public cMisil {
public:
    /// Starts at rest at `posicion`; with a target it leaves already heading for it at top speed.
    cMisilDirigido(cObjetoVolador* objetivo, const cVector* posicion);
    explicit cMisilDirigido(const cTextoSerial& texto) : cMisil(tVacio{}) { cMisilDirigido::mDesSerializar(texto); }
    const char* mNombreClase() const override { return "cMisilDirigido"; }
    eTipo mTipo() const override { return kMisilDirigido; }

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;
    /// Steers, then moves and spends life time as any weapon.
    void mMover(long double tiempo) override;

    /// One steering step: heads straight at the target at top speed; a lost target is dropped.
    void mPerseguirObjetivo();
    /// The target, or null (a lost target is dropped here).
    cObjetoVolador* mObjetivo();
    /// Replaces the target. A stand-alone copy read from a text is released; a real target never is.
    void mFijarObjetivo(cObjetoVolador* objetivo);
    long double mLockArea() const { return aLockArea; }

private:
    mutable cReferencia<cObjetoVolador> aObjetivo;
    /// A target read from a text stands apart from the space until it is relinked by id.
    std::unique_ptr<cObjetoVolador> aObjetivoLeido;
    long double aLockArea = 0;
};
