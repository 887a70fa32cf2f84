// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/NumerosEscritos.h"

#include "model/PotenciasDeDiez.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

std::string FormatearRealGeneral(long double valor, int digitos) {
    if (std::isnan(valor)) return "NAN";
    if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
    if (valor == 0) return "0";
    char crudo[64];
    std::snprintf(crudo, sizeof crudo, "%.*Le", digitos - 1, valor);
    // crudo is "[-]d.ddd...e[+-]xx"; the separator depends on the C locale, so read digits only.
    std::string cifras;
    const char* p = crudo;
    const bool negativo = *p == '-';
    if (negativo) ++p;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') cifras += *p;
    const int x = std::atoi(p + 1);  // value = d1.d2d3... x 10^x
    while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();

    std::string texto = negativo ? "-" : "";
    if (x >= -4 && x < digitos) {
        if (x < 0) {
            texto += "0,";
            texto.append(std::size_t(-x - 1), '0');
            texto += cifras;
        } else {
            const std::size_t enteros = std::size_t(x) + 1;
            if (cifras.size() <= enteros) {
                texto += cifras;
                texto.append(enteros - cifras.size(), '0');
            } else {
                texto.append(cifras, 0, enteros);
                texto += ',';
                texto.append(cifras, enteros);
            }
        }
        return texto;
    }
    texto += cifras[0];
    if (cifras.size() > 1) {
        texto += ',';
        texto.append(cifras, 1);
    }
    texto += 'E';
    texto += std::to_string(x);
    return texto;
}

namespace {

using tEntero128 = unsigned __int128;

/// The powers of five that a 64-bit significand times the power still lets through the scaling: up
/// to 5^27 the product fits in 128 bits, up to 5^55 (the last below 2^128) in 192.
constexpr std::array<tEntero128, 56> PotenciasDeCinco() {
    std::array<tEntero128, 56> c{};
    c[0] = 1;
    for (std::size_t k = 1; k < c.size(); ++k) c[k] = c[k - 1] * 5;
    return c;
}
constexpr auto kPotenciasDeCinco = PotenciasDeCinco();
/// The scalings the exact digits take: a value from about 1e-38 to about 1e45.
constexpr int kMenorEscala = -27, kMayorEscala = 55;

/// Where the remainder dropped by a floor lies against one half of a unit. Nothing dropped is told apart
/// from a little: when the floor is then divided by ten, a last digit 5 is a tie only over nothing.
enum class eResto { kCero, kMenor, kMitad, kMayor };

eResto UbicarResto(tEntero128 doble, tEntero128 unidad) {
    // Counted, not branched on: below or above one half is as likely as not.
    return eResto(int(doble != 0) + int(doble >= unidad) + int(doble > unidad));
}

/// floor(p / 2^t) and where the dropped remainder lies, for p below 2^127 and 0 < t < 127.
tEntero128 Desplazar(tEntero128 p, int t, eResto& resto) {
    const tEntero128 piso = p >> t;
    // The dropped remainder is below 2^t, so twice it still fits.
    resto = UbicarResto((p - (piso << t)) << 1, tEntero128(1) << t);
    return piso;
}

/// floor((alto · 2^64 + bajo) / 2^t) and where the dropped remainder lies, for 64 <= t < 192: the small
/// values, whose power of five makes a product of up to 192 bits.
tEntero128 DesplazarLargo(tEntero128 alto, std::uint64_t bajo, int t, eResto& resto) {
    const int u = t - 64;
    if (u == 0) {
        resto = UbicarResto(tEntero128(bajo) << 1, tEntero128(1) << 64);
        return alto;
    }
    const tEntero128 piso = alto >> u, arriba = alto - (piso << u), mitad = tEntero128(1) << (u - 1);
    if (arriba != mitad)
        resto = arriba > mitad ? eResto::kMayor : arriba == 0 && bajo == 0 ? eResto::kCero : eResto::kMenor;
    else
        resto = bajo == 0 ? eResto::kMitad : eResto::kMayor;
    return piso;
}

/// floor(m · 2^e2 · 10^k), exactly, and where the dropped remainder lies, for k in kMenorEscala ..
/// kMayorEscala; false when a number on the way would not fit.
[[gnu::always_inline]] inline bool Escalar(std::uint64_t m, int e2, int k, tEntero128& piso, eResto& resto) {
    if (k > 27) {
        const tEntero128 cinco = kPotenciasDeCinco[std::size_t(k)];
        const tEntero128 bajo = tEntero128(m) * std::uint64_t(cinco);
        const tEntero128 alto = tEntero128(m) * std::uint64_t(cinco >> 64) + (bajo >> 64);
        const int t = -(e2 + k);
        if (t < 64 || t > 191) return false;
        piso = DesplazarLargo(alto, std::uint64_t(bajo), t, resto);
        return true;
    }
    if (k >= 0) {
        const tEntero128 p = tEntero128(m) * std::uint64_t(kPotenciasDeCinco[std::size_t(k)]);  // below 2^127
        const int s = e2 + k;
        if (s >= 0) {
            if (s > 63 || p > (~tEntero128(0) >> s)) return false;
            piso = p << s;
            resto = eResto::kCero;
            return true;
        }
        if (-s < 64) {
            // The usual values drop fewer than 64 bits: the remainder is the low word's last -s bits,
            // and moved to the top of the word, it is compared with one half at once.
            const int t = -s;
            const auto bajo = std::uint64_t(p), alto = std::uint64_t(p >> 64);
            piso = tEntero128(alto >> t) << 64 | ((bajo >> t) | (alto << (64 - t)));
            const std::uint64_t arriba = bajo << (64 - t), mitad = std::uint64_t{1} << 63;
            resto = eResto(int(arriba != 0) + int(arriba >= mitad) + int(arriba > mitad));
            return true;
        }
        if (-s > 126) return false;
        piso = Desplazar(p, -s, resto);
        return true;
    }
    // Values from 1e18 up: a division, far from the game's usual numbers.
    const int j = -k;
    const std::uint64_t cinco = std::uint64_t(kPotenciasDeCinco[std::size_t(j)]);
    const int s = e2 - j;
    if (s > 63 || s < -63) return false;
    const tEntero128 numerador = s >= 0 ? tEntero128(m) << s : tEntero128(m);
    const tEntero128 denominador = s >= 0 ? tEntero128(cinco) : tEntero128(cinco) << -s;  // below 2^127
    piso = numerador / denominador;
    resto = UbicarResto((numerador - piso * denominador) << 1, denominador);
    return true;
}

/// Where the remainder dropped lies once the last digit `cifra` of the floor is dropped too, by where it
/// lay before (nothing, or something): a 5 over nothing is a tie, over something more than half.
constexpr eResto kTrasLaCifra[10][2] = {{eResto::kCero, eResto::kMenor},  {eResto::kMenor, eResto::kMenor},
                                        {eResto::kMenor, eResto::kMenor}, {eResto::kMenor, eResto::kMenor},
                                        {eResto::kMenor, eResto::kMenor}, {eResto::kMitad, eResto::kMayor},
                                        {eResto::kMayor, eResto::kMayor}, {eResto::kMayor, eResto::kMayor},
                                        {eResto::kMayor, eResto::kMayor}, {eResto::kMayor, eResto::kMayor}};

/// The `digitos` significant digits of a normal value m · 2^e2 and the decimal exponent of the first,
/// as the C library's conversion gives them: from the exact value, rounded to the nearest and ties
/// to even (the game never changes the rounding mode). One scaling by the exponent's first guess,
/// which is the true one or one short; when short, one more digit is dropped. False outside the
/// scalings covered, for the general way.
[[gnu::always_inline]] inline bool CifrasExactas(std::uint64_t m, int e2, int digitos, std::uint64_t& cifras,
                                                 int& exponente) {
    // The value lies in [2^n, 2^(n+1)); floor(n · log10 2) is (n · 78913) >> 18 while |n| < 2^12, and
    // 10^x <= 2^n gives a floor of at least 10^(digitos-1) and below 2 · 10^digitos.
    const int n = e2 + 63;
    int x = (n * 78913) >> 18;
    const int k = digitos - 1 - x;
    if (k < kMenorEscala || k > kMayorEscala) return false;
    tEntero128 piso;
    eResto resto;
    if (!Escalar(m, e2, k, piso, resto) || piso < kPotenciasDeDiez[std::size_t(digitos - 1)] ||
        piso >= 2 * tEntero128(kPotenciasDeDiez[std::size_t(digitos)]))
        return false;
    // Up to eighteen digits the floor is below 2^64, where a division by ten is a multiplication;
    // whether the guess was short is as likely as not, so both ways are worked out and one taken.
    const std::uint64_t cociente = (piso >> 64) == 0 ? std::uint64_t(piso) / 10 : std::uint64_t(piso / 10);
    const auto cifra = std::size_t(piso - tEntero128(cociente) * 10);
    const bool corto = piso >= kPotenciasDeDiez[std::size_t(digitos)];
    std::uint64_t c = corto ? cociente : std::uint64_t(piso);
    resto = corto ? kTrasLaCifra[cifra][resto != eResto::kCero] : resto;
    x += corto;
    c += resto == eResto::kMayor || (resto == eResto::kMitad && (c & 1));
    if (c == kPotenciasDeDiez[std::size_t(digitos)]) {
        c = kPotenciasDeDiez[std::size_t(digitos - 1)];
        ++x;
    }
    cifras = c;
    exponente = x;
    return true;
}

/// The digits of two numbers below 10^4, held in the two 32-bit halves of `x`, as eight bytes of
/// values 0 to 9 in writing order (the first in the low byte, where a little-endian word keeps its
/// first character): the hundreds and the rest into 16-bit lanes, then the tens and the units into
/// bytes, each by a multiplication that carries out of no lane. A handful of instructions for
/// eight digits, where a division by ten per digit takes a chain of them for each.
constexpr std::uint64_t CifrasDeMitades(std::uint64_t x) {
    static_assert(std::endian::native == std::endian::little);
    const std::uint64_t centenas = ((x * 5243) >> 19) & 0x0000007F0000007Fu;  // x / 100 while x < 43699
    const std::uint64_t pares = centenas | (x - centenas * 100) << 16;
    const std::uint64_t decenas = ((pares * 103) >> 10) & 0x000F000F000F000Fu;  // x / 10 while x < 179
    return decenas | (pares - decenas * 10) << 8;
}

/// The eight digits of v < 10^8, as bytes of values 0 to 9 in writing order.
constexpr std::uint64_t CifrasEnBytes(std::uint32_t v) {
    const std::uint32_t alto = v / 10000;
    return CifrasDeMitades(alto | std::uint64_t(v - alto * 10000) << 32);
}

static_assert(CifrasEnBytes(12345678) == 0x0807060504030201u && CifrasEnBytes(90000009) == 0x0900000000000009u);

/// Writes the twenty digits of `n` at `p`, leading zeros included (every 64-bit value has at most
/// twenty), and tells how many of them at the end are zeros. The zeros are counted on the words
/// still at hand: read back from memory just written, the words would wait for the stores.
inline int EscribirCifrasYContarCeros(char* p, std::uint64_t n) {
    constexpr std::uint64_t kCeros = 0x3030303030303030u;
    const auto alto = std::uint32_t(n / 10000000000000000u);  // below 1845
    const std::uint64_t resto = n % 10000000000000000u;
    const auto medio = std::uint32_t(resto / 100000000u);
    const auto primeros = std::uint32_t(CifrasDeMitades(alto));
    const std::uint64_t cifrasMedio = CifrasEnBytes(medio),
                        ultimas = CifrasEnBytes(std::uint32_t(resto - medio * 100000000ull));
    const std::uint32_t texto0 = primeros | std::uint32_t(kCeros);
    const std::uint64_t texto1 = cifrasMedio | kCeros, texto2 = ultimas | kCeros;
    std::memcpy(p, &texto0, 4);
    std::memcpy(p + 4, &texto1, 8);
    std::memcpy(p + 12, &texto2, 8);
    // The highest byte of a word is its last digit; a zero digit is a zero byte.
    if (ultimas != 0) return std::countl_zero(ultimas) / 8;
    if (cifrasMedio != 0) return 8 + std::countl_zero(cifrasMedio) / 8;
    return 16 + std::countl_zero(primeros) / 8;
}

/// A whole value below 10^digitos: its digits are exact, and the layout is just them.
bool EsEnteroCorto(std::uint64_t m, int e2, int digitos, std::uint64_t& entero) {
    if (e2 >= 0 || e2 < -63 || (m << (64 + e2)) != 0) return false;
    entero = m >> -e2;
    return entero < kPotenciasDeDiez[std::size_t(digitos)];
}

/// Room for FormatearReal's short way: its text has at most 26 characters, and its digits are
/// copied 24 at a time past the end of the text.
constexpr std::size_t kLargoBreve = 48;
static_assert(kLargoReal >= kLargoBreve);

/// Room for the digits: twenty of them, and the 24 that a copy of the last ones reads.
constexpr std::size_t kLargoCifras = 44;

/// Copies 24 characters: more than any run of significant digits, so that the runs of every length
/// take the same fixed copy.
void CopiarTramoDeCifras(char* destino, const char* desde) { std::memcpy(destino, desde, 24); }

/// Lays out `largo` significant digits (`largo` >= 1) whose first has the decimal exponent x, as the
/// general way does: fixed notation while x lies in -4 .. digitos-1. The digits past `largo` up to
/// `digitos` are zeros, and `cifras` may be read 24 characters past any digit. Returns the end of
/// the text; up to kLargoBreve characters of `p` may be written.
char* Disponer(char* p, const char* cifras, int largo, int x, int digitos) {
    if (x < -4 || x >= digitos) {
        p[0] = cifras[0];
        p[1] = ',';
        CopiarTramoDeCifras(p + 2, cifras + 1);
        p += largo > 1 ? largo + 1 : 1;
        *p++ = 'E';
        return std::to_chars(p, p + 8, x).ptr;
    }
    if (x < 0) {
        std::memcpy(p, "0,000000", 8);
        CopiarTramoDeCifras(p + 1 - x, cifras);
        return p + 1 - x + largo;
    }
    // x + 1 integer digits, the zeros past `largo` among them.
    const int enteros = x + 1;
    CopiarTramoDeCifras(p, cifras);
    p[enteros] = ',';
    CopiarTramoDeCifras(p + enteros + 1, cifras + enteros);
    return largo > enteros ? p + largo + 1 : p + enteros;
}

#ifdef __SSE2__
/// The digit values (0 to 9) of two numbers below 10^4 in each 64-bit half of `x`, whose 16-bit lanes
/// hold four times the first number four times, then four times the second four times: each lane
/// divided by 1000, 100, 10 and 1 by two multiplications that keep the high halves, then each
/// quotient less ten times the one before it.
inline __m128i CifrasDeCuatros(__m128i x) {
    // 4·v · 8389 / 2^25 is v / 1000, 4·v · 5243 / 2^21 is v / 100, 4·v · 13108 / 2^19 is v / 10 and
    // 4·v · 2^15 / 2^16 / 2 is v, floor for floor, for every v below 10^4.
    const __m128i cocientes =
        _mm_mulhi_epu16(_mm_mulhi_epu16(x, _mm_set_epi16(-32768, 13108, 5243, 8389, -32768, 13108, 5243, 8389)),
                        _mm_set_epi16(-32768, 1 << 13, 1 << 11, 1 << 7, -32768, 1 << 13, 1 << 11, 1 << 7));
    return _mm_sub_epi16(cocientes, _mm_slli_epi64(_mm_mullo_epi16(cocientes, _mm_set1_epi16(10)), 16));
}

/// The last sixteen digits of n < 10^18 as the characters of a vector, in writing order (the first
/// in the lowest byte), and in `ceros` how many of them at the end are zeros. Its four groups of four
/// digits are taken from n each by its own division, all at once: taken one from another, each
/// would wait for the one before.
inline __m128i UltimasCifrasEnVector(std::uint64_t n, int& ceros) {
    const std::uint64_t q4 = n / 10000u, q8 = n / 100000000u, q12 = n / 1000000000000u, q16 = n / 10000000000000000u;
    const std::uint64_t g0 = n - q4 * 10000, g1 = q4 - q8 * 10000, g2 = q8 - q12 * 10000, g3 = q12 - q16 * 10000;
    // Each group four times over, below 40000: none carries out of its 16-bit lane. The groups in
    // writing order, then each one four times.
    const __m128i grupos = _mm_cvtsi64_si128(std::int64_t((g3 | g2 << 16 | g1 << 32 | g0 << 48) << 2));
    const __m128i pares = _mm_unpacklo_epi16(grupos, grupos);
    const __m128i cifras = _mm_packus_epi16(CifrasDeCuatros(_mm_unpacklo_epi32(pares, pares)),
                                            CifrasDeCuatros(_mm_unpackhi_epi32(pares, pares)));
    // A zero digit is a zero byte; the last digit is the highest bit of the mask.
    const auto nulos = std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(cifras, _mm_setzero_si128())));
    ceros = std::countl_one(nulos);
    return _mm_add_epi8(cifras, _mm_set1_epi8('0'));
}

/// Sixteen bytes of 0xFF then sixteen of zeros: loaded at offset 16 - k, a mask of the first k bytes.
alignas(32) constexpr unsigned char kPrimeros[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,
                                                     0,    0,    0,    0,    0,    0,    0,    0,    0,    0};

/// The two digits of each number below 100, in writing order.
constexpr std::array<char, 200> TablaDeDosCifras() {
    std::array<char, 200> t{};
    for (std::size_t k = 0; k < 100; ++k) {
        t[2 * k] = char('0' + k / 10);
        t[2 * k + 1] = char('0' + k % 10);
    }
    return t;
}
constexpr auto kDosCifras = TablaDeDosCifras();

/// Disponer's text for eighteen significant digits `n` (10^17 <= n < 10^18) whose first has the
/// decimal exponent x, -4 <= x <= 14: the usual values of a game, from ten thousandths to hundreds
/// of millions of millions. The digits are laid out where they go while still in registers: put in
/// a buffer and read back at another offset, they would wait for the buffer's stores.
[[gnu::always_inline]] inline char* DisponerDieciochoCifras(char* p, std::uint64_t n, int x) {
    const auto primeras = std::uint32_t(n / 10000000000000000u);  // 10 to 99
    int ceros;
    const __m128i ultimas = UltimasCifrasEnVector(n, ceros);
    // The first digit is never a zero: the second is, when all the sixteen after it are.
    if (ceros == 16) ceros += kDosCifras[2 * primeras + 1] == '0';
    std::uint16_t dos;
    std::memcpy(&dos, &kDosCifras[2 * primeras], 2);
    const int largo = 18 - ceros;
    if (x < 0) {
        // "0,", the zeros after the comma, and the digits.
        std::memcpy(p, "0,000000", 8);
        char* q = p + 1 - x;
        std::memcpy(q, &dos, 2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q + 2), ultimas);
        return q + largo;
    }
    // The first x + 1 digits, the comma, and the rest one place on: the last sixteen first, where the
    // rest go, then the first sixteen places over them, the digits before the comma kept, the comma
    // at x + 1, and past it the digits one place on.
    const int enteros = x + 1;
    const __m128i cifras = _mm_or_si128(_mm_slli_si128(ultimas, 2), _mm_cvtsi32_si128(dos));
    const __m128i antes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPrimeros + 16 - enteros));
    const __m128i coma = _mm_andnot_si128(antes, _mm_slli_si128(antes, 1));
    const __m128i despues = _mm_andnot_si128(_mm_or_si128(antes, coma), _mm_slli_si128(cifras, 1));
    const __m128i primeros =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(antes, cifras), despues), _mm_and_si128(coma, _mm_set1_epi8(',')));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 3), ultimas);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), primeros);
    return largo > enteros ? p + largo + 1 : p + enteros;
}
#endif

/// FormatearReal's text into `destino` (kLargoBreve characters) from the pieces of the value; its end, or
/// nullptr when the value takes the general way. Only zeros and values from about 1e-38 to 1e45 take
/// the short way: ValorLegible leaves all of them as they are.
[[gnu::always_inline]] inline char* FormatearBreve(const tPartesReal& partes, int digitos, char* destino) {
    if (digitos < 1 || digitos > 19) return nullptr;
    char* p = destino;
    if (partes.aSesgado == 0 && partes.aM == 0) {
        *p++ = '0';  // both zeros, as the general way writes them
        return p;
    }
    if (!partes.mNormal()) return nullptr;
    *p = '-';
    p += partes.aNegativo;
    std::uint64_t n;
    if (EsEnteroCorto(partes.aM, partes.mE2(), digitos, n)) return std::to_chars(p, destino + kLargoBreve, n).ptr;
    int x;
    if (!CifrasExactas(partes.aM, partes.mE2(), digitos, n, x)) return nullptr;
#ifdef __SSE2__
    if (digitos == 18 && x >= -4 && x <= 14) return DisponerDieciochoCifras(p, n, x);
#endif
    // Below 1, with digits enough for the first to stand after "0,000" and the zeros before it, the
    // twenty digits go straight to their place, their leading zeros where those zeros go: read back
    // from a buffer just written, they would wait for its stores.
    if (x >= -4 && x < 0 && x <= digitos - 19) {
        std::memcpy(p, "0,000000", 8);
        const int ceros = EscribirCifrasYContarCeros(p + 1 - x - (20 - digitos), n);
        p[0] = '0';
        p[1] = ',';
        return p + 1 - x + digitos - ceros;
    }
    char veinte[kLargoCifras];
    const int ceros = EscribirCifrasYContarCeros(veinte, n);
    std::memset(veinte + 20, '0', kLargoCifras - 20);
    // n has `digitos` digits, the first not a zero.
    return Disponer(p, veinte + 20 - digitos, digitos - ceros, x, digitos);
}

}  // namespace

std::string FormatearReal(long double valor, int digitos) {
    char texto[kLargoBreve];
    const char* fin = FormatearBreve(PartesDeReal(valor), digitos, texto);
    return fin ? std::string(texto, std::size_t(fin - texto)) : FormatearRealGeneral(valor, digitos);
}

long double ValorLegible(long double valor) {
    // In play a size or a speed from a file can overflow to infinity, and infinity less infinity
    // is NaN; neither would read back.
    constexpr long double kMayorLegible = 1.18973149535723176e4932L;
    if (std::isnan(valor)) return 0;
    if (!(std::fabs(valor) <= kMayorLegible)) return std::copysign(kMayorLegible, valor);
    return valor;
}

namespace {

/// EscribirReal's general way, kept out of its short way: its text and its locals would otherwise
/// weigh on every call.
[[gnu::noinline]] char* EscribirRealGeneral(char* destino, long double valor) {
    // The longest is a sign, eighteen digits, a comma and "E-4951": 26 characters.
    const std::string general = FormatearRealGeneral(ValorLegible(valor), 18);
    std::memcpy(destino, general.data(), general.size());
    return destino + general.size();
}

}  // namespace

char* EscribirReal(char* destino, const long double& valor) {
    // The bits are read where the value lies, before any arithmetic on it: the usual values never
    // reach the floating-point unit here. The short way's text has at most 25 characters.
    if (char* fin = FormatearBreve(PartesDeReal(valor), 18, destino)) return fin;
    return EscribirRealGeneral(destino, valor);
}

void AnexarReal(std::string& salida, long double valor) {
    char texto[kLargoBreve];
    salida.append(texto, std::size_t(EscribirReal(texto, valor) - texto));
}
