// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The number writer as the game had it before its digits were taken two at a time: the same texts,
// reached by a division by ten per digit and a second scaling whenever the first guess of the
// exponent falls one short. Kept whole, untouched, so that the tests and the benchmarks can hold
// the game's writer against it text for text and time the two side by side.

#include <cstdint>
#include <random>
#include <string>

/// The earlier FormatearReal: at most `digitos` significant digits, decimal comma, shortest form.
std::string FormatearRealAnterior(long double valor, int digitos = 18);
/// The earlier AnexarReal: FormatearRealAnterior(ValorLegible(valor)) appended to `salida`.
void AnexarRealAnterior(std::string& salida, long double valor);

/// The extended real whose 64-bit significand is `mantisa` and whose sign and 15-bit exponent are
/// `signoYExponente`, as they lie in memory: any bit pattern, subnormals and non-numbers included.
long double DesdeBits(std::uint64_t mantisa, std::uint16_t signoYExponente);

/// Where cValoresDificiles draws from.
enum class eAlcance {
    kTodo,     ///< the whole range: most values lie far out, where the C library's digits cost most
    kCercano,  ///< around the short ways, from about 1e-45 to 1e50, and their ends
};

/// Values where a writer of reals goes wrong first, drawn from a fixed seed, in turn: bit patterns of
/// the whole range, of the exponents that take the short ways, subnormals, the values just under a
/// power of ten whose digits round up to it, short binary fractions and whole numbers (ties), and
/// the ends of the range with their neighbours; either sign. Near, only the kinds that lie there.
class cValoresDificiles {
public:
    /// The same seed and reach always give the same values.
    explicit cValoresDificiles(std::uint64_t semilla, eAlcance alcance = eAlcance::kTodo);
    /// The next value.
    long double mSiguiente();

private:
    long double mDeUnaClase(std::uint64_t clase);

    std::mt19937_64 aAzar;
    eAlcance aAlcance;
    std::uint64_t aCuenta = 0;
};
