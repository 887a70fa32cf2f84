#pragma once
// Scenes shared by the tests and the benchmarks.

#include "model/ObjetoVolador.h"

#include <string>

/// Builds the text of a vector element without an id of the game's own drawing.
std::string TextoVector(long double x, long double y, long double z, const std::string& id = "00A1F0");
