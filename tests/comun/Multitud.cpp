// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Multitud.h"

#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

/// Deterministic on every platform: the standard engines are, their distributions are not.
class cAzar {
public:
    explicit cAzar(std::uint32_t semilla) : aMotor(semilla) {}
    long double mEntre(long double desde, long double hasta) {
        // The shift leaves 53 random bits, so the fraction runs from 0 up to but not including 1:
        // a draw of 2^52 gives one half, and mEntre(-1, 1) then returns 0.
        return desde + (hasta - desde) * (long double)(aMotor() >> 11) / (long double)(1ull << 53);
    }
    // `n` must not be zero; callers check for an empty list first.
    std::uint32_t mMenorQue(std::uint32_t n) { return std::uint32_t(aMotor() % n); }

private:
    std::mt19937_64 aMotor;
};

cVector Direccion(cAzar& azar, long double rapidez) {
    cVector v(azar.mEntre(-1, 1), azar.mEntre(-1, 1), azar.mEntre(-1, 1));
    v.mFijarModulo(rapidez);
    return v;
}

std::unique_ptr<cObjetoVolador> Objeto(cAzar& azar, const cVector& p, eContenido contenido, const tObjetos& previos) {
    // A crowd of meteors takes 0 without drawing, which always falls in the first branch.
    // Otherwise the thresholds are cumulative: 65 to 69 gives a suicide ship, five in a hundred.
    const std::uint32_t parte = contenido == eContenido::kMeteoritos ? 0 : azar.mMenorQue(100);
    const cVector v = Direccion(azar, azar.mEntre(0, 0.2L));
    if (parte < 40) return std::make_unique<cMeteorito>(&p, &v, azar.mEntre(2, 12), 5, 20);
    if (parte < 50) return std::make_unique<cNavePesada>(&p, &v);
    if (parte < 60) return std::make_unique<cNaveLiviana>(&p, &v);
    if (parte < 65) return std::make_unique<cNaveEspia>(&p, &v);
    if (parte < 70) return std::make_unique<cNaveSuicida>(&p, &v);
    if (parte < 80) return std::make_unique<cLaser>(&p, &v);
    if (parte < 90) return std::make_unique<cMisil>(&p, &v);
    // The target is any earlier object, or null when there is none. The list owns it through a
    // unique_ptr, so the plain pointer stays good when the vector grows.
    cObjetoVolador* objetivo = previos.empty() ? nullptr : previos[azar.mMenorQue(std::uint32_t(previos.size()))].get();
    return std::make_unique<cMisilDirigido>(objetivo, &p);
}

}  // namespace

std::unique_ptr<cEspacio> Multitud(std::uint32_t cantidad, std::uint32_t semilla, eContenido contenido,
                                   long double espaciado) {
    cAzar azar(semilla);
    // Each object gets a volume of `espaciado` cubed: 1000 objects at 400 make a side of 4000,
    // from -2000 to 2000.
    const long double lado = espaciado * std::cbrt((long double)cantidad);
    auto objetos = std::make_unique<tObjetos>();
    objetos->reserve(cantidad + cantidad / 8);
    // The player's ship counts as one of `cantidad`. Adding to `i`, not subtracting from
    // `cantidad`, keeps zero from wrapping round.
    for (std::uint32_t i = 0; i + 1 < cantidad; ++i) {
        const cVector p(azar.mEntre(-lado / 2, lado / 2), azar.mEntre(-lado / 2, lado / 2),
                        azar.mEntre(-lado / 2, lado / 2));
        objetos->push_back(Objeto(azar, p, contenido, *objetos));
    }
    auto nave = std::make_unique<cNavePropia>(nullptr, nullptr);
    // The crowd is measured, not survived: the ship takes every hit and flies on.
    nave->mFijarEnergia(std::numeric_limits<std::int32_t>::max());
    return std::make_unique<cEspacio>(std::move(nave), std::move(objetos), 50);
}
