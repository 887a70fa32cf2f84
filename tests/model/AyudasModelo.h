// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Small helpers shared by the model's tests: comparing vectors (the message of a failed
// reading comes from Escenas.h).

#include "Escenas.h"
#include "model/ObjetoPersistente.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

/// Rounding that many turns may leave behind in an extended-precision versor.
inline constexpr long double kTolerancia = 1e-15L;

/// The vector has exactly these components.
inline ::testing::AssertionResult EsExactamente(const cVector& v, long double x, long double y, long double z) {
    if (v.mX() == x && v.mY() == y && v.mZ() == z) return ::testing::AssertionSuccess();
    std::ostringstream s;
    s.precision(21);
    s << "(" << v.mX() << ", " << v.mY() << ", " << v.mZ() << ") is not exactly (" << x << ", " << y << ", " << z
      << ")";
    return ::testing::AssertionFailure() << s.str();
}

/// Both vectors have exactly the same components.
inline ::testing::AssertionResult MismasComponentes(const cVector& a, const cVector& b) {
    return EsExactamente(a, b.mX(), b.mY(), b.mZ());
}
