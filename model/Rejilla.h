#pragma once
// Which objects of a list touch each other, found without testing every pair:
// a hashed uniform grid skips only pairs that cannot pass the collision test.

#include "model/ObjetoVolador.h"

#include <cstdint>
#include <utility>
#include <vector>

/// A pair of list indexes, the lower first.
using tPar = std::pair<std::uint32_t, std::uint32_t>;

/// Every pair (a, b), a < b, for which objetos[a].mColisionaCon(objetos[b]), in the order
/// (0,1), (0,2), ..., (1,2), ... of the all-pairs pass.
std::vector<tPar> ParesEnColision(const tObjetos& objetos);

/// The same pairs found by testing every pair: the reference the grid must agree with.
std::vector<tPar> ParesEnColisionTodos(const tObjetos& objetos);
