// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The enemies' grid as the game first built it, kept to check the faster one against: the enemies
// of each cell chained from a hashed table, each chain walked and each enemy's cell compared.

#include "model/ObjetoVolador.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

/// cRejillaEnemigos as chains through a table of cells: the same contract, the same candidates.
class cRejillaEnemigosEnCadenas {
public:
    /// An empty grid; mConstruir fills it.
    cRejillaEnemigosEnCadenas();
    /// Releases the grid's memory.
    ~cRejillaEnemigosEnCadenas();
    /// As cRejillaEnemigos::mConstruir.
    void mConstruir(const tObjetos& objetos, std::size_t n, long double dt);
    /// As cRejillaEnemigos::mCandidatos.
    bool mCandidatos(const cVector& centro, long double radio, std::vector<std::uint32_t>& indices) const;

private:
    struct tDatos;
    std::unique_ptr<tDatos> aDatos;
};
