#pragma once
// Checks the ship tests share: vectors compared within a tolerance. The message of a failed
// reading and the edits of serial texts come from Escenas.h.

#include "Escenas.h"
#include "model/SerializacionUtils.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>


/// The unit vector from `desde` toward `hacia`.
inline cVector Direccion(const cVector& desde, const cVector& hacia) { return cVector(hacia).mRestar(desde).mNormalizar(); }
