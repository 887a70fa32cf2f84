#pragma once
// The number writer as the game had it before its digits were taken two at a time: the same texts,
// reached by a division by ten per digit and a second scaling whenever the first guess of the
// exponent falls one short. Kept whole, untouched, so that the tests and the benchmarks can hold
// the game's writer against it text for text and time the two side by side.

#include <string>

/// The earlier FormatearReal: at most `digitos` significant digits, decimal comma, shortest form.
std::string FormatearRealAnterior(long double valor, int digitos = 18);
/// The earlier AnexarReal: FormatearRealAnterior(ValorLegible(valor)) appended to `salida`.
void AnexarRealAnterior(std::string& salida, long double valor);
