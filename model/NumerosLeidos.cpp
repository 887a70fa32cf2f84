// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/NumerosLeidos.h"

#include "model/ObjetoPersistente.h"
#include "model/PotenciasDeDiez.h"
#include "model/Subcadenas.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

/// The powers of ten that an extended real holds exactly: 5^27 still fits in its 64-bit significand.
constexpr long double kPotencias[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

/// A number's reading under way: where it stands, its sign, and the integers its value is made of.
struct tLectura {
    std::size_t p;
    bool negativo;
    std::uint64_t mantisa = 0;
    std::size_t significativas = 0;
    long long exponente = 0;
};

/// The reading of the number at `desde` of `t`, its sign taken.
[[gnu::always_inline]] inline tLectura Empezar(std::string_view t, std::size_t desde) {
    tLectura l{desde, desde < t.size() && t[desde] == '-'};
    if (l.p < t.size() && (t[l.p] == '+' || t[l.p] == '-')) ++l.p;
    return l;
}

/// The run of digits at l.p, one at a time, of the fraction when `fraccion`; false when there is none.
[[gnu::always_inline]] inline bool TomarCifras(std::string_view t, tLectura& l, bool fraccion) {
    // Leading zeros are no significant digits; every digit of the fraction lowers the exponent.
    // Past 19 significant digits the mantissa means nothing, and the short way is not taken.
    const std::size_t n = t.size(), inicio = l.p;
    if (l.mantisa == 0)
        while (l.p < n && t[l.p] == '0') ++l.p;
    const std::size_t primera = l.p;
    for (; l.p < n && EsDigito(t[l.p]); ++l.p) l.mantisa = l.mantisa * 10 + std::uint64_t(t[l.p] - '0');
    l.significativas += l.p - primera;
    if (fraccion) l.exponente -= (long long)(l.p - inicio);
    return l.p > inicio;
}

/// The number's digits and comma part at l.p, one character at a time; false when no digit stands there.
[[gnu::always_inline]] inline bool CifrasPorCifras(std::string_view t, tLectura& l, tNumeroReal& numero) {
    if (!TomarCifras(t, l, false)) return false;
    numero.aComa = numero.aFinComa = numero.aExponente = numero.aFinExponente = std::string_view::npos;
    if (l.p + 1 < t.size() && t[l.p] == ',' && EsDigito(t[l.p + 1])) {
        numero.aComa = l.p++;
        TomarCifras(t, l, true);
        numero.aFinComa = l.p;
    }
    return true;
}

#ifdef __SSE2__
/// Sixteen bytes of zeros then sixteen of ones: loaded at offset k, a mask that keeps the last k
/// bytes of sixteen.
alignas(32) constexpr unsigned char kUltimos[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                                    0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

/// The values of the last `k` digits of the sixteen bytes ending at `fin` (k <= 16), the others zero.
inline __m128i CifrasAlFinal(const char* fin, unsigned k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fin - 16));
    const __m128i mascara = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kUltimos + k));
    return _mm_and_si128(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), mascara);
}

/// Pairs of 16-bit lanes as one 32-bit lane: the first times `peso`, plus the second.
inline __m128i JuntarPares(__m128i x, short peso) {
    return _mm_madd_epi16(x, _mm_set_epi16(1, peso, 1, peso, 1, peso, 1, peso));
}

/// Sixteen digit values (0 to 9, in writing order) of each of three vectors as three numbers below
/// 10^16: pairs, fours and eights of digits each by one multiply-add of 16-bit lanes, then the two
/// halves of eight joined by one multiplication.
inline void NumerosDeLasCifras(__m128i a, __m128i b, __m128i c, std::uint64_t& va, std::uint64_t& vb,
                               std::uint64_t& vc) {
    const __m128i cero = _mm_setzero_si128();
    // Two digits: at most 99. Four: at most 9999. Eight: below 10^8, well inside a 32-bit lane.
    const __m128i a2 =
        _mm_packs_epi32(JuntarPares(_mm_unpacklo_epi8(a, cero), 10), JuntarPares(_mm_unpackhi_epi8(a, cero), 10));
    const __m128i b2 =
        _mm_packs_epi32(JuntarPares(_mm_unpacklo_epi8(b, cero), 10), JuntarPares(_mm_unpackhi_epi8(b, cero), 10));
    const __m128i c2 =
        _mm_packs_epi32(JuntarPares(_mm_unpacklo_epi8(c, cero), 10), JuntarPares(_mm_unpackhi_epi8(c, cero), 10));
    const __m128i ab4 = _mm_packs_epi32(JuntarPares(a2, 100), JuntarPares(b2, 100));
    const __m128i c4 = JuntarPares(c2, 100);
    const __m128i ab8 = JuntarPares(ab4, 10000), c8 = JuntarPares(_mm_packs_epi32(c4, c4), 10000);
    const auto a8 = std::uint64_t(_mm_cvtsi128_si64(ab8));
    const auto b8 = std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(ab8, ab8)));
    const auto c8l = std::uint64_t(_mm_cvtsi128_si64(c8));
    va = (a8 & 0xFFFFFFFFu) * 100000000u + (a8 >> 32);
    vb = (b8 & 0xFFFFFFFFu) * 100000000u + (b8 >> 32);
    vc = (c8l & 0xFFFFFFFFu) * 100000000u + (c8l >> 32);
}

/// The 32 bytes at `x` as bits: the digits, and the zeros.
inline void MarcarCifrasYCeros(const char* x, std::uint32_t& cifras, std::uint32_t& ceros) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + 16));
    const __m128i cero = _mm_set1_epi8('0'), nueve = _mm_set1_epi8(9);
    const __m128i da = _mm_sub_epi8(a, cero), db = _mm_sub_epi8(b, cero);
    // A digit less '0' is 0 to 9 as an unsigned byte, and every other byte more.
    cifras = std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(da, nueve), da))) |
             std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(db, nueve), db))) << 16;
    ceros = std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(a, cero))) |
            std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(b, cero))) << 16;
}

/// How many of the bits of `x` from the lowest up are set, up to 32.
inline unsigned UnosSeguidos(std::uint64_t x) { return unsigned(__builtin_ctzll(~x)); }
#endif

/// The number's digits and comma part at l.p of `t`, taken from 32 bytes at once: the integer part
/// of at most 16 digits and, with its comma, of less than 31 characters in all. False, with nothing
/// taken, for any other number and where `entero` has no room for the loads: the walk then takes it.
[[gnu::always_inline]] inline bool CifrasAnchas(std::string_view t, tLectura& l, std::string_view entero,
                                                tNumeroReal& numero) {
#ifdef __SSE2__
    std::size_t& p = l.p;
    std::uint64_t& mantisa = l.mantisa;
    const char* q = t.data() + p;
    if (p >= t.size() || q - entero.data() < 32 || entero.data() + entero.size() - q < 32) return false;
    std::uint32_t cifras, ceros;
    MarcarCifrasYCeros(q, cifras, ceros);
    // Past the view nothing is the number's, whatever stands there.
    const std::size_t resto = t.size() - p;
    if (resto < 32) cifras &= (std::uint32_t{1} << resto) - 1;
    const unsigned enteros = UnosSeguidos(cifras);
    if (enteros == 0 || enteros > 16) return false;
    const bool coma = q[enteros] == ',' && ((cifras >> (enteros + 1)) & 1);
    const unsigned decimales = coma ? UnosSeguidos(cifras >> (enteros + 1)) : 0;
    if (enteros + 1 + decimales >= 32) return false;
    std::uint64_t valorEntero, alto, bajo;
    const unsigned bajas = decimales < 16 ? decimales : 16;
    const char* finDecimales = q + enteros + 1 + decimales;
    NumerosDeLasCifras(CifrasAlFinal(q + enteros, enteros), CifrasAlFinal(finDecimales - 16, decimales - bajas),
                       CifrasAlFinal(finDecimales, bajas), valorEntero, alto, bajo);
    // As the walk does: the leading zeros of the integer part, and those of the fraction when the
    // integer part is zero, are no significant digits.
    const unsigned cerosEnteros = std::min(UnosSeguidos(ceros), enteros);
    l.significativas = enteros - cerosEnteros;
    mantisa = valorEntero;
    numero.aComa = numero.aFinComa = numero.aExponente = numero.aFinExponente = std::string_view::npos;
    p += enteros;
    if (coma) {
        numero.aComa = p;
        const unsigned cerosDecimales = mantisa == 0 ? std::min(UnosSeguidos(ceros >> (enteros + 1)), decimales) : 0;
        l.significativas += decimales - cerosDecimales;
        // Ten times the mantissa and one digit, once a digit, is this, modulo 2^64 as the walk's.
        mantisa = mantisa * kPotenciasDeDiez[decimales] + alto * kPotenciasDeDiez[16] + bajo;
        l.exponente -= (long long)decimales;
        p += 1 + decimales;
        numero.aFinComa = p;
    }
    return true;
#else
    (void)t, (void)l, (void)entero, (void)numero;
    return false;
#endif
}

/// The exponent at l.p when one stands there, then the number's end and its short way.
[[gnu::always_inline]] inline void Terminar(std::string_view t, tLectura& l, tNumeroReal& numero) {
    const std::size_t n = t.size();
    bool exponenteBreve = true;
    if (l.p < n && (t[l.p] == 'e' || t[l.p] == 'E')) {
        std::size_t q = l.p + 1;
        const bool menos = q < n && t[q] == '-';
        if (q < n && (t[q] == '+' || t[q] == '-')) ++q;
        if (q < n && EsDigito(t[q])) {
            numero.aExponente = l.p;
            const std::size_t inicio = q;
            int e = 0;
            for (; q < n && EsDigito(t[q]); ++q)
                if (q - inicio < 6) e = e * 10 + (t[q] - '0');
            exponenteBreve = q - inicio <= 6;
            l.exponente += menos ? -e : e;
            l.p = numero.aFinExponente = q;
        }
    }
    numero.aFin = l.p;
    numero.aBreve =
        l.significativas <= 19 && exponenteBreve && (l.mantisa == 0 || (l.exponente >= -27 && l.exponente <= 27));
    numero.aNegativo = l.negativo;
    numero.aMantisa = l.mantisa;
    numero.aPotencia = numero.aBreve ? int(l.exponente) : 0;
}

}  // namespace

bool LeerNumeroReal(std::string_view t, std::size_t desde, tNumeroReal& numero) {
    return LeerNumeroReal(t, desde, numero, t);
}

bool LeerNumeroReal(std::string_view t, std::size_t desde, tNumeroReal& numero, std::string_view entero) {
    // One walk over the number gives both its extent, as the pattern takes it, and its value, as the
    // short way computes it: the digits and the power of ten are exact in an extended real, so one
    // multiplication or division rounds once, to the nearest, as a correctly rounded conversion of
    // the whole text does. The short way holds for at most 19 significant digits and a small exponent.
    tLectura l = Empezar(t, desde);
    if (!CifrasAnchas(t, l, entero, numero)) return LeerNumeroRealPorCifras(t, desde, numero);
    Terminar(t, l, numero);
    return true;
}

bool LeerNumeroRealPorCifras(std::string_view t, std::size_t desde, tNumeroReal& numero) {
    tLectura l = Empezar(t, desde);
    if (!CifrasPorCifras(t, l, numero)) return false;
    Terminar(t, l, numero);
    return true;
}

long double ValorBreve(const tNumeroReal& numero) {
    if (numero.aMantisa == 0) return numero.aNegativo ? -0.0L : 0.0L;
    const long double m = (long double)numero.aMantisa;
    const int e = numero.aPotencia;
    const long double valor = e >= 0 ? m * kPotencias[e] : m / kPotencias[-e];
    return numero.aNegativo ? -valor : valor;
}

namespace {

/// True when the whole text is [+-]digits[,digits][(e|E)[+-]digits], as the pattern of a real element's
/// number reads it when it has the whole text to itself.
bool FormaDeReal(std::string_view t) {
    tNumeroReal numero;
    return LeerNumeroReal(t, 0, numero) && numero.aFin == t.size();
}

}  // namespace

long double ConvertirReal(std::string_view texto) {
    tNumeroReal numero;
    if (LeerNumeroReal(texto, 0, numero) && numero.aFin == texto.size() && numero.aBreve) return ValorBreve(numero);
    return ConvertirRealGeneral(texto);
}

long double ConvertirRealGeneral(std::string_view texto) {
    const auto invalido = [&] { return EConversion("\"" + std::string(texto) + "\" no es un valor real válido"); };
    // The C library would also take a hexadecimal form, "inf", "nan", leading blanks or a point, which
    // the dialog hands over untouched when a button's access key is pressed in a box never left.
    if (!FormaDeReal(texto)) throw invalido();
    static const locale_t kLocaleC = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string limpio(texto);
    for (char& c : limpio)
        if (c == ',') c = '.';
    char* fin = nullptr;
    errno = 0;
    const long double valor = strtold_l(limpio.c_str(), &fin, kLocaleC);
    const bool desborda = errno == ERANGE && std::isinf(valor);
    if (desborda || fin != limpio.c_str() + limpio.size()) throw invalido();
    // Below the smallest extended real the value fades to 0 or a subnormal, as it was written.
    return valor;
}

std::int32_t ConvertirEntero(std::string_view texto) {
    const std::string_view cifras = texto.substr(!texto.empty() && texto[0] == '+' ? 1 : 0);
    std::int32_t valor = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
    if (error != std::errc() || fin != cifras.data() + cifras.size())
        throw EConversion("\"" + std::string(texto) + "\" no es un valor entero valido");
    return valor;
}

bool EsNumeroValido(std::string_view texto) { return FormaDeReal(texto); }
