// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A crowded scene built from a fixed seed: the benchmarks measure it, the tests compare
// the grids of the step against the search of every pair and of the whole list on it.

#include "model/Espacio.h"

#include <cstdint>
#include <memory>

/// Kinds of object of the crowd.
enum class eContenido {
    kTodos,       ///< every kind in fixed shares, enemies pursuing and firing
    kMeteoritos,  ///< meteors only
};

/// N objects spread uniformly in a cube whose side keeps the density fixed as N grows, the player's
/// ship at its centre. The same seed and N always give the same space, ids included.
std::unique_ptr<cEspacio> Multitud(std::uint32_t cantidad, std::uint32_t semilla = 1,
                                   eContenido contenido = eContenido::kTodos, long double espaciado = 400);
