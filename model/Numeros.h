// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The numbers of the serial text and of the scenario dialog: reals written with a decimal comma and
// read back bit for bit, and integers. The usual values take exact short ways; every other value
// takes the C library's general way, which the checks also hold the short ways against.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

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
/// A real's number as a text holds it at some point: where it ends, its comma part and exponent,
/// and, when the number takes the short way, the integers its value is made from.
struct tNumeroReal {
    /// One past the number's last character.
    std::size_t aFin = 0;
    /// [aComa, aFinComa): the comma and the digits after it; npos when there are none.
    std::size_t aComa = std::string_view::npos, aFinComa = std::string_view::npos;
    /// [aExponente, aFinExponente): the "e" or "E" with its sign and digits; npos when there are none.
    std::size_t aExponente = std::string_view::npos, aFinExponente = std::string_view::npos;
    /// True when ValorBreve gives ConvertirReal of the number's text: at most 19 significant digits
    /// and a power of ten an extended real holds exactly.
    bool aBreve = false;
    /// The sign, the significant digits as an integer, and the power of ten they are scaled by.
    /// Kept as integers: a real stored here and read back at once would wait on the store.
    bool aNegativo = false;
    std::uint64_t aMantisa = 0;
    int aPotencia = 0;
};
/// Reads the longest [+-]digits[,digits][(e|E)[+-]digits] at `desde` of `t`, as a real element's
/// pattern takes it; false when no digit follows the sign there.
bool LeerNumeroReal(std::string_view t, std::size_t desde, tNumeroReal& numero);
/// LeerNumeroReal over the view `t`, which lies inside `entero`, a text all of whose bytes may be
/// read: the same number, its digits taken sixteen at a time where `entero` has 32 bytes on either
/// side of them.
bool LeerNumeroReal(std::string_view t, std::size_t desde, tNumeroReal& numero, std::string_view entero);
/// The value of a number read by LeerNumeroReal that takes the short way (aBreve).
long double ValorBreve(const tNumeroReal& numero);
/// Converts a text matching [+-]digits[,digits][(e|E)[+-]digits] as a whole; throws EConversion for
/// any other text and when the number is out of range.
long double ConvertirReal(std::string_view texto);
/// ConvertirReal by the C library: the way of every text that is not a number of at most 19
/// significant digits and a small exponent.
long double ConvertirRealGeneral(std::string_view texto);
/// Converts a text matching [+-]digits to a 32-bit signed integer; throws EConversion when out of range.
std::int32_t ConvertirEntero(std::string_view texto);

/// True when `texto` is a number as the player may type it: [+-]digits[,digits][(e|E)[+-]digits], whole text.
bool EsNumeroValido(std::string_view texto);
