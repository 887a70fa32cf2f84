// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The enemy ships a spy's report may reach, found without walking the whole list: a grid of wide
// cells built once a step, each cell's enemies side by side.
// Plain form: tests/comun/RejillaEnemigosEnCadenas.h and the radar; compared in tests/model/PruebaRejilla.cpp.

#include "model/ObjetoVolador.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

/// The enemy ships of a space within reach of a spy's report, during one step: a superset of the
/// enemies within the radar range, from a grid built once, that later moves of the step cannot outrun.
class cRejillaEnemigos {
public:
    /// An empty grid; mConstruir fills it.
    cRejillaEnemigos();
    /// Releases the grid's memory.
    ~cRejillaEnemigos();
    /// Indexes the enemies among objetos[0, n) where they stand now. A step of `dt` ms moves each of
    /// them once at most, at no more than the larger magnitude of its speed now and its top speed
    /// (either may be negative in an edited file).
    /// The memory of the previous step is reused.
    void mConstruir(const tObjetos& objetos, std::size_t n, long double dt);
    /// The indexes, ascending, of every enemy that may be within `radio` of `centro`;
    /// false when the grid cannot tell (the caller then walks the whole list).
    bool mCandidatos(const cVector& centro, long double radio, std::vector<std::uint32_t>& indices) const;

private:
    /// Notes the enemies of objetos[0, n) with their cells, and the longest move of the step.
    void mReunir(const tObjetos& objetos, std::size_t n, long double dt);
    /// Lays the noted enemies out cell by cell.
    void mOrdenarPorCeldas();

    struct tDatos;
    std::unique_ptr<tDatos> aDatos;
};
