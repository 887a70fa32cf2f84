#include "model/Numeros.h"

#include "model/ObjetoPersistente.h"
#include "model/Subcadenas.h"

#include <array>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <clocale>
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

std::string FormatearReal(long double valor, int digitos) {
    char texto[kLargoBreve];
    const std::size_t largo = FormatearBreve(valor, digitos, texto);
    return largo ? std::string(texto, largo) : FormatearRealGeneral(valor, digitos);
}

long double ValorLegible(long double valor) {
    // In play a size or a speed from a file can overflow to infinity, and infinity less infinity
    // is NaN; neither would read back.
    constexpr long double kMayorLegible = 1.18973149535723176e4932L;
    if (std::isnan(valor)) return 0;
    if (!(std::fabs(valor) <= kMayorLegible)) return std::copysign(kMayorLegible, valor);
    return valor;
}

void AnexarReal(std::string& salida, long double valor) {
    valor = ValorLegible(valor);
    char texto[kLargoBreve];
    const std::size_t largo = FormatearBreve(valor, 18, texto);
    if (largo)
        salida.append(texto, largo);
    else
        salida += FormatearRealGeneral(valor, 18);
}

namespace {

/// The powers of ten that an extended real holds exactly: 5^27 still fits in its 64-bit significand.
constexpr long double kPotencias[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

/// The value of a number as the game writes it (at most 19 significant digits and a small exponent),
/// without the general conversion. Both the digits and the power of ten are exact in an extended real,
/// so one multiplication or division rounds once, to the nearest, exactly as a correctly rounded
/// conversion of the whole text does. False for anything else, which takes the general way.
bool ConvertirRealBreve(std::string_view t, long double& valor) {
    std::size_t p = 0;
    const std::size_t n = t.size();
    const bool negativo = p < n && t[p] == '-';
    if (p < n && (t[p] == '+' || t[p] == '-')) ++p;
    std::uint64_t mantisa = 0;
    int significativas = 0, exponente = 0;
    auto cifras = [&](bool fraccion) {
        const std::size_t inicio = p;
        for (; p < n && EsDigito(t[p]); ++p) {
            if (mantisa == 0 && t[p] == '0') {
                if (fraccion) --exponente;
                continue;
            }
            if (++significativas > 19) return false;
            mantisa = mantisa * 10 + std::uint64_t(t[p] - '0');
            if (fraccion) --exponente;
        }
        return p > inicio;
    };
    if (!cifras(false)) return false;
    if (p < n && t[p] == ',') {
        ++p;
        if (!cifras(true)) return false;
    }
    if (p < n && (t[p] == 'e' || t[p] == 'E')) {
        ++p;
        const bool menos = p < n && t[p] == '-';
        if (p < n && (t[p] == '+' || t[p] == '-')) ++p;
        const std::size_t inicio = p;
        int e = 0;
        for (; p < n && EsDigito(t[p]); ++p) {
            if (p - inicio >= 6) return false;
            e = e * 10 + (t[p] - '0');
        }
        if (p == inicio) return false;
        exponente += menos ? -e : e;
    }
    if (p != n) return false;
    if (mantisa == 0) {
        valor = negativo ? -0.0L : 0.0L;
        return true;
    }
    if (exponente < -27 || exponente > 27) return false;
    const long double m = (long double)mantisa;
    valor = exponente >= 0 ? m * kPotencias[exponente] : m / kPotencias[-exponente];
    if (negativo) valor = -valor;
    return true;
}

/// True when the whole text is [+-]digits[,digits][(e|E)[+-]digits], as the pattern of a real element's
/// number reads it when it has the whole text to itself.
bool FormaDeReal(std::string_view t) {
    std::size_t p = 0;
    const std::size_t n = t.size();
    auto signo = [&] {
        if (p < n && (t[p] == '+' || t[p] == '-')) ++p;
    };
    auto cifras = [&] {
        const std::size_t inicio = p;
        while (p < n && EsDigito(t[p])) ++p;
        return p > inicio;
    };
    signo();
    if (!cifras()) return false;
    if (p < n && t[p] == ',') {
        ++p;
        if (!cifras()) return false;
    }
    if (p < n && (t[p] == 'e' || t[p] == 'E')) {
        ++p;
        signo();
        if (!cifras()) return false;
    }
    return p == n;
}

}  // namespace

long double ConvertirReal(std::string_view texto) {
    long double breve;
    if (ConvertirRealBreve(texto, breve)) return breve;
    return ConvertirRealGeneral(texto);
}

long double ConvertirRealGeneral(std::string_view texto) {
    const auto invalido = [&] { return EConversion("\"" + std::string(texto) + "\" no es un valor real valido"); };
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
