// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The reals of the serial text, of the panel and of the scenario dialog, written with a decimal
// comma in the shortest form of at most so many significant digits. The usual values take exact
// short ways from their bits; every other value takes the C library's general way.
// Plain forms: FormatearRealGeneral, tests/comun/FormatoAnterior.h; compared in tests/model/PruebaNumerosEscritos.cpp.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

/// The sign, the 64-bit significand and the power of two of an extended real: v = ±m · 2^e2.
struct tPartesReal {
    bool aNegativo;
    std::uint64_t aM;
    int aSesgado;  ///< the stored exponent: 0 for zeros and subnormals, 0x7FFF for NaN and infinities
    int mE2() const { return aSesgado - 16383 - 63; }
    /// A normal value, its leading bit set (the other patterns never come out of arithmetic).
    bool mNormal() const { return aSesgado != 0 && aSesgado != 0x7FFF && (aM >> 63); }
};

/// The parts of `v`, read from its bits.
inline tPartesReal PartesDeReal(const long double& v) {
    static_assert(std::numeric_limits<long double>::digits == 64, "an 80-bit extended real");
    std::uint64_t m;
    std::uint16_t signoYExponente;
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    std::memcpy(&m, bytes, 8);
    std::memcpy(&signoYExponente, bytes + 8, 2);
    return {bool(signoYExponente >> 15), m, signoYExponente & 0x7FFF};
}

/// Writes a real in the general format: at most `digitos` significant digits, decimal comma,
/// shortest form; fixed notation while the decimal exponent lies in -4 .. digitos-1.
std::string FormatearReal(long double valor, int digitos = 18);
/// FormatearReal by the C library's digits: the way of every value that the exact digits of an
/// extended real do not cover (NaN, infinities, subnormals, the far exponents).
std::string FormatearRealGeneral(long double valor, int digitos);
/// `valor` as a file can keep it: NaN as 0, and beyond the largest real whose eighteen digits still
/// read back, that real of its sign; any other value as it is.
long double ValorLegible(long double valor);
/// Appends FormatearReal(ValorLegible(valor)) to `salida`: whatever the game writes, it can read.
void AnexarReal(std::string& salida, long double valor);
/// Room for AnexarReal's text, in characters: the text takes at most 26, and the writer may use the
/// rest of the room on the way.
constexpr std::size_t kLargoReal = 48;
/// Writes AnexarReal's text at `destino`, which has room for kLargoReal characters; returns its end.
/// For writers that gather a whole element before appending it; the value by reference, read in place.
char* EscribirReal(char* destino, const long double& valor);
