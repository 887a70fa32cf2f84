// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cells of the grids: floor without the library, against the library, bit for bit.

#include "model/Celdas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using celdas::kCeldaMaxima;
using celdas::Piso;

/// What Piso must give for `q`: false beyond the grid, the library's floor within it.
bool PisoDeLaBiblioteca(double q, std::int64_t& entero) {
    if (!(std::fabs(q) <= double(kCeldaMaxima))) return false;
    entero = std::int64_t(std::floor(q));
    return true;
}

void Comparar(double q) {
    std::int64_t rapido = 12345, lento = 12345;
    const bool dentro = Piso(q, rapido);
    ASSERT_EQ(dentro, PisoDeLaBiblioteca(q, lento)) << std::hexfloat << q;
    if (dentro) {
        EXPECT_EQ(rapido, lento) << std::hexfloat << q;
    }
}

TEST(Piso, DaElPisoDeLaBibliotecaEnLosBordes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double maxima = double(kCeldaMaxima);
    std::vector<double> casos = {0.0,
                                 -0.0,
                                 std::numeric_limits<double>::denorm_min(),
                                 -std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::min(),
                                 -std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 inf,
                                 -inf,
                                 maxima,
                                 -maxima,
                                 std::nextafter(maxima, inf),
                                 std::nextafter(-maxima, -inf),
                                 std::nextafter(maxima, 0.0),
                                 std::nextafter(-maxima, 0.0),
                                 0x1p53,
                                 -0x1p53};
    // Whole numbers and a unit in the last place either side of them, and the halves between.
    for (double entero : {1.0, 2.0, 3.0, 7.0, 1024.0, 123456.0, 999999999.0}) {
        for (double signo : {1.0, -1.0}) {
            const double q = signo * entero;
            casos.insert(casos.end(), {q, std::nextafter(q, inf), std::nextafter(q, -inf), q + 0.5, q - 0.5});
        }
    }
    for (double q : casos) Comparar(q);
}

TEST(Piso, DaElPisoDeLaBibliotecaAlAzar) {
    std::mt19937_64 azar(7);
    for (int k = 0; k < 200000; ++k) {
        // Every scale from a billionth to beyond the grid, either sign, and raw bit patterns.
        const double escala = std::ldexp(1.0, int(azar() % 72) - 32);
        Comparar((double(azar() >> 11) / 0x1p53 * 2 - 1) * escala);
        std::uint64_t bits = azar();
        double crudo;
        static_assert(sizeof crudo == sizeof bits);
        std::memcpy(&crudo, &bits, sizeof crudo);
        Comparar(crudo);
    }
}

TEST(Piso, DentroHastaLaCeldaMaximaYFueraMasAlla) {
    std::int64_t entero = 0;
    EXPECT_TRUE(Piso(double(kCeldaMaxima), entero));
    EXPECT_EQ(entero, 1000000000);
    EXPECT_TRUE(Piso(-double(kCeldaMaxima), entero));
    EXPECT_EQ(entero, -1000000000);
    EXPECT_FALSE(Piso(std::nextafter(double(kCeldaMaxima), 2e9), entero));
    EXPECT_FALSE(Piso(std::nextafter(-double(kCeldaMaxima), -2e9), entero));
    EXPECT_TRUE(Piso(-0.25, entero));
    EXPECT_EQ(entero, -1);
}

}  // namespace
