#pragma once
// The character classes of the patterns the game reads with, and the search for a literal (a tag)
// in a text: what the search of elements by hand and the index of a numbered list are built on.

#include <cstddef>
#include <string_view>

/// The engine's "\s": space, tab, line feed, carriage return, form feed (not the vertical tab).
constexpr bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
/// The engine's "\w" (and "[\w\d]"): ASCII letters, digits and "_".
constexpr bool EsPalabra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
/// The engine's "\d": an ASCII digit.
constexpr bool EsDigito(char c) { return c >= '0' && c <= '9'; }
/// "[ABCDEFabcdef0-9]", the characters of an id.
constexpr bool EsHexadecimal(char c) { return EsDigito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

/// The first position at or after `p` that does not hold a blank ("\s*" takes all it can).
inline std::size_t SaltarBlancos(std::string_view t, std::size_t p) {
    while (p < t.size() && EsBlanco(t[p])) ++p;
    return p;
}

/// Where `aguja` first occurs in `t` at or after `desde`; npos when it does not.
std::size_t PrimeraAparicion(std::string_view t, std::string_view aguja, std::size_t desde);
/// Where `aguja` last occurs in `t`; npos when it does not (the size of `t` for an empty needle).
std::size_t UltimaAparicion(std::string_view t, std::string_view aguja);
