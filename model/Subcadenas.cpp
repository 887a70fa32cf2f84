// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Subcadenas.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>

namespace {
/// The first `n` bytes of `a` and `b` are the same. Tags are a few bytes: compared here, without
/// the call a library comparison costs at every candidate.
inline bool Iguales(const char* a, const char* b, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        if (a[k] != b[k]) return false;
    return true;
}
}  // namespace

// The searches below look for a tag: a short needle among many other tags, in texts of a few
// hundred bytes (an object) to many megabytes (a whole game). Sixteen bytes at a time, they keep
// the places where the needle's last two bytes stand (a tag's last letter and ">" are far rarer
// than its "<"), and compare the whole needle only there.

std::size_t PrimeraAparicion(std::string_view t, std::string_view aguja, std::size_t desde) {
    const std::size_t n = t.size(), m = aguja.size();
    if (desde > n || m > n - desde) return std::string_view::npos;
    if (m < 2) return t.find(aguja, desde);
    const char* datos = t.data();
    std::size_t p = desde;
#ifdef __SSE2__
    const __m128i penultimo = _mm_set1_epi8(aguja[m - 2]), ultimo = _mm_set1_epi8(aguja[m - 1]);
    // Blocks of 16 candidate starts, while the block's last candidate still fits in the text.
    for (; p + 15 + m <= n; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + p + m - 2));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + p + m - 1));
        unsigned marcas =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, penultimo), _mm_cmpeq_epi8(b, ultimo))));
        for (; marcas; marcas &= marcas - 1) {
            const std::size_t q = p + std::size_t(__builtin_ctz(marcas));
            if (Iguales(datos + q, aguja.data(), m - 2)) return q;
        }
    }
#endif
    for (; p + m <= n; ++p)
        if (datos[p + m - 1] == aguja[m - 1] && Iguales(datos + p, aguja.data(), m)) return p;
    return std::string_view::npos;
}

// The closing tag of a nested element is looked for from the end.
std::size_t UltimaAparicion(std::string_view t, std::string_view aguja) {
    const std::size_t n = t.size(), m = aguja.size();
    if (m == 0 || m > n) return m == 0 ? n : std::string_view::npos;
    if (m < 2) return t.rfind(aguja);
    const char* datos = t.data();
    // Candidate starts from n − m down to 0; `fin` is one past the highest not yet looked at.
    std::size_t fin = n - m + 1;
#ifdef __SSE2__
    const __m128i penultimo = _mm_set1_epi8(aguja[m - 2]), ultimo = _mm_set1_epi8(aguja[m - 1]);
    for (; fin >= 16; fin -= 16) {
        const std::size_t p = fin - 16;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + p + m - 2));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + p + m - 1));
        unsigned marcas =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, penultimo), _mm_cmpeq_epi8(b, ultimo))));
        while (marcas) {
            const int mayor = 31 - __builtin_clz(marcas);
            const std::size_t q = p + std::size_t(mayor);
            if (Iguales(datos + q, aguja.data(), m - 2)) return q;
            marcas &= ~(1u << mayor);
        }
    }
#endif
    while (fin-- > 0)
        if (datos[fin + m - 1] == aguja[m - 1] && Iguales(datos + fin, aguja.data(), m)) return fin;
    return std::string_view::npos;
}
