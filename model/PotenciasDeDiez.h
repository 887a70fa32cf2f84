// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The powers of ten that the writing and the reading of numbers both count digits by.

#include <array>
#include <cstddef>
#include <cstdint>

/// 10^k modulo 2^64, k from 0 to 31: exact up to 10^19, and past it what a mantissa multiplied by
/// ten k times holds once it no longer fits (the reading's walk wraps the same way).
inline constexpr std::array<std::uint64_t, 32> kPotenciasDeDiez = [] {
    std::array<std::uint64_t, 32> d{};
    d[0] = 1;
    for (std::size_t k = 1; k < d.size(); ++k) d[k] = d[k - 1] * 10;
    return d;
}();
