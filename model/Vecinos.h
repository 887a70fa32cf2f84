// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How a step finds which objects meet: which pairs collide, and which enemies hear a spy's report.
// Plain form: cVecinosTodos (tests/comun/Oraculos.h); whole games compared in tests/model/PruebaRejilla.cpp.

#include "model/RejillaColisiones.h"
#include "model/RejillaEnemigos.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// What a step asks of where its objects stand: which pairs collide, and which enemies a spy's report
/// may reach. A space searches with the two grids; the checks give one a search of every pair and
/// of the whole list, to compare the games both play.
class iVecinos {
public:
    /// Nothing to release here.
    virtual ~iVecinos() = default;
    /// The pairs ParesEnColision gives. The space gathered every object's sample into `muestras` and
    /// its energy into `energias` as the step left them; a search may take them or read its own.
    virtual std::vector<tPar> mParesEnColision(const tObjetos& objetos, const std::vector<tMuestra>& muestras,
                                               std::vector<std::int32_t>& energias) = 0;
    /// Readies the reports of one step for objetos[0, n), as cRejillaEnemigos::mConstruir.
    virtual void mPrepararInformes(const tObjetos& objetos, std::size_t n, long double dt) = 0;
    /// The indexes, ascending, of every enemy that may be within `radio` of `centro`; false when the
    /// report must walk the whole list.
    virtual bool mEnemigosCerca(const cVector& centro, long double radio,
                                std::vector<std::uint32_t>& indices) const = 0;
};

/// The game's search: the collision grid and the enemies' grid.
class cVecinosEnRejilla final : public iVecinos {
public:
    /// ParesEnColision on the space's samples; the energies are the space's.
    std::vector<tPar> mParesEnColision(const tObjetos& objetos, const std::vector<tMuestra>& muestras,
                                       std::vector<std::int32_t>&) override {
        return ParesEnColision(objetos, muestras);
    }
    /// Builds the enemies' grid.
    void mPrepararInformes(const tObjetos& objetos, std::size_t n, long double dt) override {
        aEnemigos.mConstruir(objetos, n, dt);
    }
    /// Asks the enemies' grid.
    bool mEnemigosCerca(const cVector& centro, long double radio, std::vector<std::uint32_t>& indices) const override {
        return aEnemigos.mCandidatos(centro, radio, indices);
    }

private:
    cRejillaEnemigos aEnemigos;
};
