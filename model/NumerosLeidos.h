// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The numbers of the serial text and of the scenario dialog, read: reals with a decimal comma, back
// bit for bit, and 32-bit integers. A number of at most 19 significant digits and a small exponent
// takes an exact short way; every other text takes the C library's general way.
// Plain forms: LeerNumeroRealPorCifras, ConvertirRealGeneral, the engine; tests/model/PruebaNumerosLeidos.cpp.

#include <cstddef>
#include <cstdint>
#include <string_view>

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
/// side of them, and one at a time (LeerNumeroRealPorCifras) elsewhere.
bool LeerNumeroReal(std::string_view t, std::size_t desde, tNumeroReal& numero, std::string_view entero);
/// LeerNumeroReal walking the number one character at a time, with nothing but `t`: the way of the
/// numbers the wide reading does not take, and what it must give in every field.
bool LeerNumeroRealPorCifras(std::string_view t, std::size_t desde, tNumeroReal& numero);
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
