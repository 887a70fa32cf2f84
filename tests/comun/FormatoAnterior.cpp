// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormatoAnterior.h"

#include "model/NumerosEscritos.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using tEntero128 = unsigned __int128;

constexpr std::array<std::uint64_t, 28> Cincos() {
    std::array<std::uint64_t, 28> c{};
    c[0] = 1;
    for (std::size_t k = 1; k < c.size(); ++k) c[k] = c[k - 1] * 5;
    return c;
}
constexpr std::array<std::uint64_t, 20> Dieces() {
    std::array<std::uint64_t, 20> d{};
    d[0] = 1;
    for (std::size_t k = 1; k < d.size(); ++k) d[k] = d[k - 1] * 10;
    return d;
}
/// Every power of five below 2^64, and of ten.
constexpr auto kCincos = Cincos();
constexpr auto kDieces = Dieces();

/// Where the part dropped by a floor lies against one half of a unit.
enum class eResto { kMenor, kMitad, kMayor };

eResto Comparar(tEntero128 doble, tEntero128 unidad) {
    return doble < unidad ? eResto::kMenor : doble == unidad ? eResto::kMitad : eResto::kMayor;
}

/// floor(m · 2^e2 · 10^k), exactly, and where the dropped part lies; false when a number on the way
/// would not fit in 128 bits.
bool Escalar(std::uint64_t m, int e2, int k, tEntero128& piso, eResto& resto) {
    if (k >= 0) {
        if (k >= int(kCincos.size())) return false;
        const tEntero128 p = tEntero128(m) * kCincos[std::size_t(k)];  // below 2^127
        const int s = e2 + k;
        if (s >= 0) {
            if (s > 63 || p > (~tEntero128(0) >> s)) return false;
            piso = p << s;
            resto = eResto::kMenor;
            return true;
        }
        const int t = -s;
        if (t > 126) return false;
        piso = p >> t;
        // The dropped part is below 2^t, so twice it still fits.
        resto = Comparar((p - (piso << t)) << 1, tEntero128(1) << t);
        return true;
    }
    const int j = -k;
    if (j >= int(kCincos.size())) return false;
    const int s = e2 - j;
    if (s >= 0) {
        if (s > 63) return false;
        const tEntero128 numerador = tEntero128(m) << s;
        piso = numerador / kCincos[std::size_t(j)];
        resto = Comparar((numerador - piso * kCincos[std::size_t(j)]) << 1, kCincos[std::size_t(j)]);
        return true;
    }
    const int t = -s;
    if (t > 63) return false;
    const tEntero128 denominador = tEntero128(kCincos[std::size_t(j)]) << t;  // below 2^127
    piso = tEntero128(m) / denominador;
    resto = Comparar((tEntero128(m) - piso * denominador) << 1, denominador);
    return true;
}

/// The `digitos` significant digits of v (finite, above 0) and the decimal exponent of the first, as
/// the C library's conversion gives them: from the exact value v = m · 2^e2, rounded to the nearest
/// and ties to even. An extended real's 64-bit significand times a power of five up to 5^27 fits in
/// 128 bits, which covers every value from about 1e-10 to 1e27; false for the others and for
/// subnormals, which take the general way.
bool CifrasExactas(long double v, int digitos, std::uint64_t& cifras, int& exponente) {
    static_assert(std::numeric_limits<long double>::digits == 64, "an 80-bit extended real");
    if (digitos < 1 || digitos > 19 || std::fegetround() != FE_TONEAREST) return false;
    std::uint64_t m;
    std::uint16_t signoYExponente;
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    std::memcpy(&m, bytes, 8);
    std::memcpy(&signoYExponente, bytes + 8, 2);
    const int sesgado = signoYExponente & 0x7FFF;
    if (sesgado == 0 || sesgado == 0x7FFF || !(m >> 63)) return false;
    const int e2 = sesgado - 16383 - 63;
    // v lies in [2^(e2+63), 2^(e2+64)); floor(n · log10 2) is (n · 78913) >> 18 while |n| < 2^12.
    if (e2 + 63 < -4000 || e2 + 63 > 4000) return false;
    int x = ((e2 + 63) * 78913) >> 18;
    for (int intento = 0; intento < 3; ++intento) {
        tEntero128 piso;
        eResto resto;
        if (!Escalar(m, e2, digitos - 1 - x, piso, resto)) return false;
        // x is the exponent of the first digit exactly when the floor has `digitos` digits.
        if (piso >= kDieces[std::size_t(digitos)]) {
            ++x;
            continue;
        }
        if (piso < kDieces[std::size_t(digitos - 1)]) {
            --x;
            continue;
        }
        std::uint64_t n = std::uint64_t(piso);
        if (resto == eResto::kMayor || (resto == eResto::kMitad && (n & 1))) ++n;
        if (n == kDieces[std::size_t(digitos)]) {
            n = kDieces[std::size_t(digitos - 1)];
            ++x;
        }
        cifras = n;
        exponente = x;
        return true;
    }
    return false;
}

/// Room for FormatearReal's text whenever it comes from CifrasExactas.
constexpr std::size_t kLargoBreve = 48;

/// FormatearReal's text into `destino` (kLargoBreve characters); its length, or 0 when the value
/// takes the general way.
std::size_t FormatearBreve(long double valor, int digitos, char* destino) {
    std::uint64_t n;
    int x;
    if (std::isnan(valor) || std::isinf(valor) || valor == 0 || !CifrasExactas(std::fabs(valor), digitos, n, x))
        return 0;
    char cifras[20];
    int largo = digitos;
    for (int k = digitos - 1; k >= 0; --k, n /= 10) cifras[k] = char('0' + n % 10);
    while (largo > 1 && cifras[largo - 1] == '0') --largo;
    // The general way's layout: fixed notation while the exponent lies in -4 .. digitos-1.
    char* p = destino;
    if (valor < 0) *p++ = '-';
    auto poner = [&p](const char* desde, int cuantos) {
        std::memcpy(p, desde, std::size_t(cuantos));
        p += cuantos;
    };
    if (x >= -4 && x < digitos) {
        if (x < 0) {
            *p++ = '0';
            *p++ = ',';
            for (int k = 0; k < -x - 1; ++k) *p++ = '0';
            poner(cifras, largo);
        } else {
            const int enteros = x + 1;
            if (largo <= enteros) {
                poner(cifras, largo);
                for (int k = largo; k < enteros; ++k) *p++ = '0';
            } else {
                poner(cifras, enteros);
                *p++ = ',';
                poner(cifras + enteros, largo - enteros);
            }
        }
    } else {
        *p++ = cifras[0];
        if (largo > 1) {
            *p++ = ',';
            poner(cifras + 1, largo - 1);
        }
        *p++ = 'E';
        p = std::to_chars(p, destino + kLargoBreve, x).ptr;
    }
    return std::size_t(p - destino);
}

}  // namespace

std::string FormatearRealAnterior(long double valor, int digitos) {
    char texto[kLargoBreve];
    const std::size_t largo = FormatearBreve(valor, digitos, texto);
    return largo ? std::string(texto, largo) : FormatearRealGeneral(valor, digitos);
}

void AnexarRealAnterior(std::string& salida, long double valor) {
    valor = ValorLegible(valor);
    char texto[kLargoBreve];
    const std::size_t largo = FormatearBreve(valor, 18, texto);
    if (largo)
        salida.append(texto, largo);
    else
        salida += FormatearRealGeneral(valor, 18);
}

namespace {

long double Mayor() { return std::numeric_limits<long double>::max(); }

/// For every power of ten of the range, the value nearest to 9.99999999999999999949 times it, whose
/// eighteen digits round up to the next power, and the one nearest to the tie 9.999999999999999995.
const std::vector<long double>& CasiPotencias() {
    static const std::vector<long double> valores = [] {
        std::vector<long double> v;
        for (int e = -4951; e <= 4932; ++e)
            for (const char* cifras : {"9.99999999999999999949e", "9.999999999999999995e"})
                v.push_back(std::strtold((cifras + std::to_string(e)).c_str(), nullptr));
        return v;
    }();
    return valores;
}

}  // namespace

cValoresDificiles::cValoresDificiles(std::uint64_t semilla, eAlcance alcance) : aAzar(semilla), aAlcance(alcance) {}

long double cValoresDificiles::mSiguiente() {
    // Near: the exponents of the short ways, the powers of ten around them, the ties.
    constexpr std::uint64_t kCercanas[] = {1, 2, 3, 5, 6};
    const std::uint64_t cuenta = aCuenta++;
    const long double valor = mDeUnaClase(aAlcance == eAlcance::kTodo ? cuenta % 8 : kCercanas[cuenta % 5]);
    return aAzar() % 2 ? -valor : valor;
}

long double cValoresDificiles::mDeUnaClase(std::uint64_t clase) {
    constexpr std::uint64_t kBit = std::uint64_t{1} << 63;
    switch (clase) {
        case 0: {
            // Any exponent; the leading bit as arithmetic leaves it (set unless subnormal).
            const auto exponente = std::uint16_t(aAzar() % 0x8000);
            return DesdeBits(exponente ? aAzar() | kBit : aAzar() & ~kBit, exponente);
        }
        case 1:
        case 2:
        case 3:
            // From about 1e-45 to 1e50: the short ways and a little past both of their ends.
            return DesdeBits(aAzar() | kBit, std::uint16_t(16383 - 150 + aAzar() % 320));
        case 4: return DesdeBits((aAzar() & ~kBit) >> (aAzar() % 64), 0);
        case 5: {
            // Up to three steps of the last bit either way.
            // The table runs from 10^-4951 in pairs; near, from 10^-60 to 10^60.
            const std::size_t cuantas = CasiPotencias().size(), cerca = 2 * (4951 - 60);
            long double v = aAlcance == eAlcance::kTodo ? CasiPotencias()[aAzar() % cuantas]
                                                        : CasiPotencias()[cerca + aAzar() % 242];
            const long double hacia = aAzar() % 2 ? 0.0L : Mayor();
            for (std::uint64_t paso = aAzar() % 4; paso > 0; --paso) v = std::nextafter(v, hacia);
            return v;
        }
        case 6: {
            const std::uint64_t n = aAzar() >> (aAzar() % 64);
            switch (aAzar() % 3) {
                case 0: return std::ldexp((long double)(n >> 40), -int(aAzar() % 100));
                case 1: return (long double)(n / 10 * 10 + 5);
                default: return (long double)(n >> 8) + 0.5L;
            }
        }
        default: {
            const long double extremos[] = {std::numeric_limits<long double>::denorm_min(),
                                            std::numeric_limits<long double>::min(), Mayor()};
            long double v = extremos[aAzar() % 3];
            for (std::uint64_t paso = aAzar() % 4; paso > 0; --paso) v = std::nextafter(v, 1.0L);
            return v;
        }
    }
}

long double DesdeBits(std::uint64_t mantisa, std::uint16_t signoYExponente) {
    long double valor;
    unsigned char bytes[sizeof valor] = {};
    std::memcpy(bytes, &mantisa, 8);
    std::memcpy(bytes + 8, &signoYExponente, 2);
    std::memcpy(&valor, bytes, sizeof valor);
    return valor;
}
