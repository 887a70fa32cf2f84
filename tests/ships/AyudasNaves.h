#pragma once
// Checks the ship tests share: vectors compared within a tolerance. The message of a failed
// reading and the edits of serial texts come from Escenas.h.

#include "Escenas.h"
#include "model/SerializacionUtils.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

inline ::testing::AssertionResult Cerca(const cVector& v, long double x, long double y, long double z,
                                 long double tolerancia = 1e-9L) {
    if (std::fabs(v.mX() - x) <= tolerancia && std::fabs(v.mY() - y) <= tolerancia &&
        std::fabs(v.mZ() - z) <= tolerancia)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << double(v.mX()) << ", " << double(v.mY()) << ", "
                                         << double(v.mZ()) << ") instead of (" << double(x) << ", " << double(y)
                                         << ", " << double(z) << ")";
}

inline ::testing::AssertionResult Cerca(const cVector& v, const cVector& esperado, long double tolerancia = 1e-9L) {
    return Cerca(v, esperado.mX(), esperado.mY(), esperado.mZ(), tolerancia);
}

/// The unit vector from `desde` toward `hacia`.
inline cVector Direccion(const cVector& desde, const cVector& hacia) { return cVector(hacia).mRestar(desde).mNormalizar(); }
