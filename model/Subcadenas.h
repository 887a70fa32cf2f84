// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The character classes of the patterns the game reads with, and the search for a literal (a tag)
// in a text: what the search of elements by hand and the index of a numbered list are built on.
// Plain form: byte by byte; compared in tests/model/PruebaLecturaRapida.cpp.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

/// The engine's "\s": space, tab, line feed, carriage return, form feed (not the vertical tab).
constexpr bool EsBlanco(char c) {
    // Nearly every character a search looks at is past the space: one comparison tells it.
    constexpr std::uint64_t kBlancos = 1ull << ' ' | 1ull << '\t' | 1ull << '\n' | 1ull << '\r' | 1ull << '\f';
    return static_cast<unsigned char>(c) <= ' ' && ((kBlancos >> static_cast<unsigned char>(c)) & 1);
}
/// The engine's "\w" (and "[\w\d]"): ASCII letters, digits and "_".
constexpr bool EsPalabra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
/// The engine's "\d": an ASCII digit.
constexpr bool EsDigito(char c) { return c >= '0' && c <= '9'; }
/// "[ABCDEFabcdef0-9]", the characters of an id.
constexpr bool EsHexadecimal(char c) { return EsDigito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

/// The first `n` bytes at `a` and at `b` are the same. A tag is compared a word at a time, the
/// last word overlapping the one before it, not a byte at a time.
inline bool IgualesCortos(const char* a, const char* b, std::size_t n) {
    const auto igual = [&](std::size_t k, auto ancho) {
        decltype(ancho) x, y;
        std::memcpy(&x, a + k, sizeof x);
        std::memcpy(&y, b + k, sizeof y);
        return x == y;
    };
    if (n >= 8) {
        for (std::size_t k = 0; k + 8 < n; k += 8)
            if (!igual(k, std::uint64_t{})) return false;
        return igual(n - 8, std::uint64_t{});
    }
    if (n >= 4) return igual(0, std::uint32_t{}) && igual(n - 4, std::uint32_t{});
    if (n >= 2) return igual(0, std::uint16_t{}) && igual(n - 2, std::uint16_t{});
    return n == 0 || *a == *b;
}

/// Every one of the `n` bytes at `s` is a name character (EsPalabra). A long name is looked at
/// eight bytes at a time, each byte by the carries of additions that cross no byte.
inline bool DePalabra(const char* s, std::size_t n) {
    if (n < 8) {
        for (std::size_t k = 0; k < n; ++k)
            if (!EsPalabra(s[k])) return false;
        return true;
    }
    constexpr std::uint64_t kUnos = 0x0101010101010101u, kAltos = kUnos * 0x80;
    const auto palabra = [](std::uint64_t w) {
        if (w & kAltos) return false;
        // With every byte below 0x80, x + (0x80 - c) sets a byte's high bit exactly when x >= c.
        const auto desde = [](std::uint64_t x, unsigned c) { return (x + kUnos * (0x80 - c)) & kAltos; };
        const std::uint64_t minusculas = w | (kUnos * 0x20);
        const std::uint64_t letra = desde(minusculas, 'a') & ~desde(minusculas, 'z' + 1);
        const std::uint64_t cifra = desde(w, '0') & ~desde(w, '9' + 1);
        const std::uint64_t raya = ~((w ^ (kUnos * '_')) + kUnos * 0x7F) & kAltos;
        return (letra | cifra | raya) == kAltos;
    };
    std::uint64_t w;
    for (std::size_t k = 0; k + 8 < n; k += 8) {
        std::memcpy(&w, s + k, 8);
        if (!palabra(w)) return false;
    }
    std::memcpy(&w, s + n - 8, 8);
    return palabra(w);
}

/// The first position at or after `p` that does not hold a blank ("\s*" takes all it can).
inline std::size_t SaltarBlancos(std::string_view t, std::size_t p) {
    while (p < t.size() && EsBlanco(t[p])) ++p;
    return p;
}

/// Where `aguja` first occurs in `t` at or after `desde`; npos when it does not.
std::size_t PrimeraAparicion(std::string_view t, std::string_view aguja, std::size_t desde);
/// Where `aguja` last occurs in `t`; npos when it does not (the size of `t` for an empty needle).
std::size_t UltimaAparicion(std::string_view t, std::string_view aguja);
