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
/// (0,1), (0,2), ..., (1,2), ... of the all-pairs pass. When `energias` is given it receives every
/// object's energy, read in the same pass over the objects.
std::vector<tPar> ParesEnColision(const tObjetos& objetos, std::vector<std::int32_t>* energias = nullptr);
