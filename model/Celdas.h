// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The cells of the game's two grids, the collision grid and the enemies' grid: a cell of space by
// its integer coordinates, and its hash.
// Plain form: std::floor; compared in tests/model/PruebaCeldas.cpp.

#include "model/ObjetoVolador.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace celdas {

/// Cell coordinates beyond this are not converted to integers: beyond a billion cells the rounding
/// of the division could exceed the margin of the cell size.
constexpr long double kCeldaMaxima = 1e9L;

/// A cell by its coordinates, in units of the grid's side.
struct tCelda {
    /// The cell's coordinates.
    std::int64_t x, y, z;
    /// The same cell.
    bool operator==(const tCelda&) const = default;
};

/// The hash of a cell.
inline std::uint64_t Dispersar(const tCelda& c) {
    std::uint64_t h = std::uint64_t(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= std::uint64_t(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h ^ (h >> 29);
}

/// The margin of the cells, as a share of their side.
constexpr double kHolguraCelda = 1e-5;

/// floor(q) as an integer, for |q| within the grid. Rounding to the nearest integer and stepping
/// down costs a fraction of floorl or of a truncating cast, which both switch the x87 rounding mode.
inline bool Piso(long double q, std::int64_t& entero) {
    if (!(std::fabs(q) <= kCeldaMaxima)) return false;
    entero = std::llrint(q);
    if ((long double)entero > q) --entero;
    return true;
}

/// floor(q) as an integer, for |q| within the grid.
inline bool Piso(double q, std::int64_t& entero) {
    if (!(std::fabs(q) <= double(kCeldaMaxima))) return false;
    // Truncated, then one down for a negative number with a fraction: floor without a call to the
    // library. Both conversions are exact for a number this small.
    const std::int64_t truncado = std::int64_t(q);
    entero = truncado - (double(truncado) > q);
    return true;
}

/// How many bytes from its position on hold what the grids read of a flying object: its fields are
/// declared position, speed, power and energy, size, so the size ends within three extended reals
/// after the position. The grids ask for these bytes ahead of their turn.
constexpr std::size_t kBytesDesdeLaPosicion = sizeof(cVector) + 3 * sizeof(long double);
static_assert(sizeof(cObjetoPersistente) + kBytesDesdeLaPosicion <= sizeof(cObjetoVolador),
              "the position, the speed, the power, the energy and the size are a flying object's first fields");

/// Asks the memory for the bytes of `objeto` that the grids read, which will be wanted soon.
inline void AnticiparMuestra(const cObjetoVolador& objeto) {
    const char* posicion = reinterpret_cast<const char*>(&objeto.mPosicionActual());
    for (std::size_t b = 0; b < kBytesDesdeLaPosicion; b += 64) __builtin_prefetch(posicion + b);
    __builtin_prefetch(posicion + kBytesDesdeLaPosicion - 1);
}

/// The cell of the point (x, y, z) in a grid of side `lado`; false when it lies beyond the grid.
inline bool CeldaDe(double x, double y, double z, double lado, tCelda& celda) {
    return Piso(x / lado, celda.x) && Piso(y / lado, celda.y) && Piso(z / lado, celda.z);
}

}  // namespace celdas
