// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The base of the four enemy kinds: a radar range and the manoeuvres the space's step uses.

#include "ships/Nave.h"

#include <cmath>

/// An enemy ship: detects by radar, heads for or away from a target, turns toward a point.
class cNaveEnemiga : public cNave {
public:
    /// Arguments 1 to 8 and 10 to 12 go to the ship base; `camporadar` is the radar range.
    cNaveEnemiga(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
                 std::int32_t energia, std::uint8_t misiles, std::uint8_t misilesdirigidos, long double velmaxima,
                 long double camporadar, long double retardolaser, long double retardomisil, long double retardomisdir)
        : cNave(posicion, velocidad, dimension, potencia, energia, misiles, misilesdirigidos, velmaxima, retardolaser,
                retardomisil, retardomisdir),
          aCampoRadar(camporadar) {}

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;

    /// Heads for `objetivo` and takes speed `rapidez`; a negative speed (or one above the top) asks for the top.
    virtual void mManiobrar(const cObjetoVolador& objetivo, long double rapidez);
    /// What this kind does when its radar detects the player's ship.
    virtual void mReaccionar(const cObjetoVolador& objetivo) = 0;

    /// True when `nave` is at most the radar range away (exactly at the range counts): whether
    /// mDistancia(nave) <= mCampoRadar(), bit for bit.
    bool mDetectar(const cObjetoVolador& nave) const {
        // The square of the distance, summed as mDistancia sums it. Every report tests a hundred
        // ships or more, few of them near the edge of the range; away from it the square decides,
        // as the root of a sum below r² · (1 − kHolguraRadar) rounds to r at most, and that of a
        // sum above r² · (1 + kHolguraRadar) to well above r. Odd ranges are left to the root.
        const cVector &p = mPosicionActual(), &q = nave.mPosicionActual();
        const long double x = p.mX() - q.mX(), y = p.mY() - q.mY(), z = p.mZ() - q.mZ();
        const long double cuadrado = x * x + y * y + z * z;
        const long double r = aCampoRadar;
        if (r >= kRadarMinimo && r <= kRadarMaximo && cuadrado <= kRadarCuadradoMaximo) {
            const long double r2 = r * r;
            if (cuadrado <= r2 * (1 - kHolguraRadar)) return true;
            if (cuadrado >= r2 * (1 + kHolguraRadar)) return false;
        }
        return std::sqrt(cuadrado) <= r;
    }
    /// Ranges within [kRadarMinimo, kRadarMaximo] square to normal extended reals, whose rounding is
    /// relative; a sum of squares beyond kRadarCuadradoMaximo, or none at all (NaN), goes to the root.
    static constexpr long double kRadarMinimo = 0x1p-4000L, kRadarMaximo = 0x1p4000L, kRadarCuadradoMaximo = 0x1p16000L;
    /// The margin around r² within which the root decides: millions of times the rounding of r².
    static constexpr long double kHolguraRadar = 0x1p-40L;
    /// Turns toward `posicion`, keeping the speed.
    void mDirigirA(const cVector& posicion);
    long double mCampoRadar() const { return aCampoRadar; }

protected:
    explicit cNaveEnemiga(tVacio) : cNave(tVacio{}) {}

private:
    long double aCampoRadar = 0;
};
