// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which objects of a list touch each other, found without testing every pair: a uniform grid,
// its cells keyed by their coordinates, skips only pairs that cannot pass the collision test.
// Plain form: ParesEnColisionTodos (tests/comun/Oraculos.h); compared in tests/model/PruebaRejilla.cpp.

#include "model/ObjetoVolador.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

/// A pair of list indexes, the lower first.
using tPar = std::pair<std::uint32_t, std::uint32_t>;

/// Where an object stands and how far it reaches, in doubles. Doubles are enough to choose cells: the
/// grid only has to be generous, and its margins of a hundred-thousandth of a cell are far wider than
/// the rounding to double of a coordinate within a billion cells. The collision test itself stays in
/// extended precision, on the objects.
struct tMuestra {
    /// The position's components and the size, each rounded to double.
    double x, y, z, dimension;
    /// True when the position and the size are all plain finite numbers.
    bool mFinita() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(dimension);
    }
};

/// The sample of `objeto` as it stands now.
inline tMuestra Muestra(const cObjetoVolador& objeto) {
    const cVector& p = objeto.mPosicionActual();
    return {double(p.mX()), double(p.mY()), double(p.mZ()), double(objeto.mDimension())};
}

/// Every pair (a, b), a < b, for which objetos[a].mColisionaCon(objetos[b]), in the order
/// (0,1), (0,2), ..., (1,2), ... of the all-pairs pass. When `energias` is given it receives every
/// object's energy, read in the same pass over the objects.
std::vector<tPar> ParesEnColision(const tObjetos& objetos, std::vector<std::int32_t>* energias = nullptr);
/// The same pairs, given muestras[i] == Muestra(*objetos[i]) for every object: a caller that had
/// every object at hand already gathered them, and the search touches only the objects of pairs
/// that the samples cannot tell apart.
std::vector<tPar> ParesEnColision(const tObjetos& objetos, const std::vector<tMuestra>& muestras);
