// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ship base: top speed, missile stocks, firing delays, readiness and firing.

#include "ships/Armas.h"

#include <cstdint>
#include <memory>
#include <optional>

/// Common base of every ship. Times in ms of simulated time, speeds in length units per ms.
class cNave : public cObjetoVolador {
public:
    /// A velocity longer than `velmaxima` is shortened to it; every counter starts at 0 (ready).
    cNave(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
          std::int32_t energia, std::uint8_t misiles, std::uint8_t misilesdirigidos, long double velmaxima,
          long double retardolaser, long double retardomisil, long double retardomisdir);

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;
    /// Speed v, limited to the top speed; 0 or less gives 0. The last word on a ship's speed, so that
    /// a ship's own calls need not go through the table of virtual functions.
    cObjetoVolador& mFijarVelocidad(long double v) final {
        return mFijarVelocidadPropia(v > aVelMaxima ? aVelMaxima : v);
    }
    /// Speed and heading from w, the speed limited to the top speed.
    cObjetoVolador& mFijarVectorVelocidad(const cVector& w) override;
    /// Counts the delays down by `tiempo` and fires at most one weapon (guided missile, missile,
    /// laser, in that preference) at `objetivo` (may be null). The caller owns what it returns.
    virtual std::unique_ptr<cArma> mDisparar(cObjetoVolador* objetivo, long double tiempo);

    long double mVelMaxima() const { return aVelMaxima; }
    std::uint8_t mMisiles() const { return aMisiles; }
    std::uint8_t mMisilesDirigidos() const { return aMisilesDirigidos; }

    /// Ready: counter at 0 or below and, with a target, nearer than 1200.
    bool mPuedeDispararLaser(const cObjetoVolador* objetivo) const;
    /// How near a target must be for weapon `arma` (laser, missile or guided missile) to be fired
    /// at it: 1200, 1500 or 2000; 0 for anything else.
    static long double mAlcance(eTipo arma);
    /// Ready: a missile left, counter at 0 or below and, with a target, nearer than 1500.
    bool mPuedeDispararMisil(const cObjetoVolador* objetivo) const;
    /// Ready: a guided missile left, counter at 0 or below and, with a target, nearer than 2000.
    bool mPuedeDispararMisilDirigido(const cObjetoVolador* objetivo) const;

    /// Fires a laser from 1.5 dimensions ahead along i; callers test readiness first.
    std::unique_ptr<cArma> mDispararLaser();
    /// Fires a missile; callers test readiness first.
    std::unique_ptr<cArma> mDispararMisil();
    /// Fires a guided missile at `objetivo` (may be null); callers test readiness first.
    std::unique_ptr<cMisilDirigido> mDispararMisilDirigido(cObjetoVolador* objetivo);
    /// Counts each counter that is above 0 down by `tiempo`; it may end below 0 and stay there.
    void mDescontarRetardos(long double tiempo);

    long double mRetardoLaserCont() const { return aRetardoLaserCont; }
    long double mRetardoMisilCont() const { return aRetardoMisilCont; }
    long double mRetardoMisDirCont() const { return aRetardoMisDirCont; }

protected:
    explicit cNave(tVacio) : cObjetoVolador(tVacio{}) {}

private:
    cNave(const cVector* posicion, const std::optional<cVector>& velocidad, long double dimension,
          std::int32_t potencia, std::int32_t energia, std::uint8_t misiles, std::uint8_t misilesdirigidos,
          long double velmaxima, long double retardolaser, long double retardomisil, long double retardomisdir);
    /// Where a fired weapon appears: 1.5 dimensions ahead along i.
    cVector mPuntoDeDisparo() const;
    /// The direction a fired weapon takes.
    cVector mDesplazamientoDeDisparo() const;

    std::uint8_t aMisiles = 0;
    std::uint8_t aMisilesDirigidos = 0;
    long double aVelMaxima = 0;
    long double aRetardoLaser = 0;
    long double aRetardoMisil = 0;
    long double aRetardoMisDir = 0;
    long double aRetardoLaserCont = 0;
    long double aRetardoMisilCont = 0;
    long double aRetardoMisDirCont = 0;
};
