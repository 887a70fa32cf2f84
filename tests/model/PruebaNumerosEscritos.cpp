// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing numbers: the game's writer of reals against its earlier form and the C library's digits,
// the edges of its rounding worked out by hand, and the writer of elements and of the object list.

#include "FormatoAnterior.h"
#include "Multitud.h"
#include "model/Coordenadas.h"
#include "model/Escritor.h"
#include "model/ListaNumerada.h"
#include "model/NumerosEscritos.h"
#include "model/NumerosLeidos.h"
#include "model/Vectores.h"
#include "ships/Armas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// A value as its bits tell it, for the messages of a failed comparison.
std::string Describir(long double valor, int digitos) {
    std::ostringstream s;
    s << std::setprecision(21) << valor << " (" << std::hexfloat << valor << ") con " << digitos << " cifras";
    return s.str();
}

/// The game's writer, its earlier form and the C library's digits give the same text for each value.
void CompararEscrituras(cValoresDificiles& valores, int cuantos, std::mt19937_64& azar) {
    for (int prueba = 0; prueba < cuantos; ++prueba) {
        const long double valor = valores.mSiguiente();
        // Mostly the files' eighteen digits; now and then any count, past the short ways' nineteen too.
        const int digitos = azar() % 8 ? 18 : 1 + int(azar() % 22);
        const std::string texto = FormatearReal(valor, digitos);
        ASSERT_EQ(texto, FormatearRealAnterior(valor, digitos)) << Describir(valor, digitos);
        ASSERT_EQ(texto, FormatearRealGeneral(valor, digitos)) << Describir(valor, digitos);
        std::string anexado = "#", anterior = "#";
        AnexarReal(anexado, valor);
        AnexarRealAnterior(anterior, valor);
        ASSERT_EQ(anexado, anterior) << Describir(valor, 18);
        // Written over what is not a digit: a character the writer forgot would show.
        char escrito[kLargoReal];
        std::fill(std::begin(escrito), std::end(escrito), '#');
        ASSERT_EQ("#" + std::string(escrito, std::size_t(EscribirReal(escrito, valor) - escrito)), anterior)
            << Describir(valor, 18);
    }
}

TEST(EscrituraRapida, UnMillonDeValoresComoLaFormaAnteriorYLaBibliotecaDeC) {
    // A million around the short ways, and a few thousand of the whole range, whose far exponents
    // cost the C library a hundred times more. The benchmark program compares ten million
    // (BM_FormatoDiezMillones).
    std::mt19937_64 azar(31);
    cValoresDificiles cercanos(29, eAlcance::kCercano), todos(30, eAlcance::kTodo);
    CompararEscrituras(cercanos, 1000000, azar);
    CompararEscrituras(todos, 30000, azar);
}

TEST(EscrituraRapida, CadaExponenteBinarioYSusPotenciasDeDiez) {
    // Every power of two of the range and its neighbours: the first guess of the decimal exponent
    // changes with each, and is one short just past every power of ten. Other counts of digits only
    // around the short ways, where they differ from eighteen.
    for (int n = -16445; n <= 16383; ++n) {
        const long double potencia = std::ldexp(1.0L, n);
        for (const long double valor : {potencia, std::nextafter(potencia, 0.0L), std::nextafter(potencia, 4.0L)})
            for (const int digitos : {1, 17, 18, 19}) {
                if (digitos != 18 && (n < -300 || n > 300)) continue;
                ASSERT_EQ(FormatearReal(valor, digitos), FormatearRealGeneral(valor, digitos))
                    << Describir(valor, digitos);
            }
    }
    for (int e = -4950; e <= 4932; ++e) {
        const long double potencia = std::strtold(("1e" + std::to_string(e)).c_str(), nullptr);
        for (const long double valor : {potencia, std::nextafter(potencia, 0.0L), std::nextafter(potencia, 2.0L)})
            ASSERT_EQ(FormatearReal(valor), FormatearRealGeneral(valor, 18)) << Describir(valor, 18);
    }
}

struct tCaso {
    const char* nombre;
    long double valor;
    int digitos;
    const char* texto;
};

// Each text worked out from the exact binary value. Near 1.2e17 the last bit is 1/128, so halves and
// 1/128 past them are exact; there the first guess of the exponent is one short, and the digit the
// second step drops is a 5 over exactly nothing (a tie), or over a little (no tie).
const tCaso kCasos[] = {
    {"empate tras dividir, al par de abajo", 123456789012345678.5L, 18, "123456789012345678"},
    {"empate tras dividir, al par de arriba", 123456789012345677.5L, 18, "123456789012345678"},
    {"apenas sobre el empate tras dividir", 123456789012345678.5078125L, 18, "123456789012345679"},
    {"apenas bajo el empate tras dividir", 123456789012345678.4921875L, 18, "123456789012345678"},
    // Near 7.2e17 the guess is right: the tie lies in what the scaling drops.
    {"empate sin dividir, al par de abajo", 72057594037927937.25L, 18, "72057594037927937,2"},
    {"empate sin dividir, al par de arriba", 72057594037927937.75L, 18, "72057594037927937,8"},
    {"apenas sobre el empate sin dividir", 72057594037927937.2578125L, 18, "72057594037927937,3"},
    // Eighteen nines and more round up to the next power of ten, whose layout may differ.
    {"redondea a 1E-4, fijo", 9.99999999999999999949e-5L, 18, "0,0001"},
    {"redondea a 1E-5", 9.99999999999999999949e-6L, 18, "1E-5"},
    {"redondea a 1E17, fijo", 9.99999999999999999949e16L, 18, "100000000000000000"},
    {"redondea a 1E18", 9.99999999999999999949e17L, 18, "1E18"},
    {"redondea a 1E-29", 9.99999999999999999949e-30L, 18, "1E-29"},
    {"redondea a 1E41", 9.99999999999999999949e40L, 18, "1E41"},
    {"no llega a redondear", 9.99999999999999999e-30L, 18, "9,99999999999999999E-30"},
    // Powers of two, whose decimals are known to the last: 2^60, 2^-60, 2^-100, 2^-120, 2^-126.
    {"2^60", 1152921504606846976.0L, 18, "1,15292150460684698E18"},
    {"2^-60", 0x1p-60L, 18, "8,67361737988403547E-19"},
    {"2^-100", 0x1p-100L, 18, "7,88860905221011805E-31"},
    {"2^-120", 0x1p-120L, 18, "7,52316384526264005E-37"},
    {"2^-126", 0x1p-126L, 18, "1,17549435082228751E-38"},
    {"2^-126 negativo", -0x1p-126L, 18, "-1,17549435082228751E-38"},
    // Whole numbers below 10^18 are their digits; from 10^18 on they take the exponent.
    {"cero", 0.0L, 18, "0"},
    {"cero negativo", -0.0L, 18, "0"},
    {"entero", 25, 18, "25"},
    {"entero negativo", -60000, 18, "-60000"},
    {"mayor entero fijo", 999999999999999999.0L, 18, "999999999999999999"},
    {"diez a la dieciocho", 1e18L, 18, "1E18"},
    {"entero con ceros", 1.5e17L, 18, "150000000000000000"},
    // Other counts of digits: ties to even at one digit, and the largest significand at nineteen,
    // whose nineteenth digit rounds a tie (…161|5) to …162.
    {"una cifra, 2,5", 2.5L, 1, "2"},
    {"una cifra, 3,5", 3.5L, 1, "4"},
    {"una cifra, 9,5", 9.5L, 1, "1E1"},
    {"una cifra, 0,25", 0.25L, 1, "0,2"},
    {"una cifra, 50", 50.0L, 1, "5E1"},
    {"diecinueve cifras", 18446744073709551615.0L, 19, "1,844674407370955162E19"},
    {"veinte cifras", 18446744073709551615.0L, 20, "18446744073709551615"},
};

void PrintTo(const tCaso& caso, std::ostream* salida) { *salida << caso.nombre; }

class CasoDeEscritura : public testing::TestWithParam<tCaso> {};

TEST_P(CasoDeEscritura, DaElTextoCalculadoAMano) {
    const tCaso& caso = GetParam();
    EXPECT_EQ(FormatearReal(caso.valor, caso.digitos), caso.texto);
}

INSTANTIATE_TEST_SUITE_P(EscrituraRapida, CasoDeEscritura, testing::ValuesIn(kCasos), [](const auto& info) {
    std::string nombre;
    for (const char c : std::string(info.param.nombre)) nombre += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return nombre;
});

TEST(EscrituraRapida, ElTextoMasLargoCabeEnSuLugar) {
    // The longest texts: a sign, eighteen digits and the farthest exponents; nothing may go past them.
    const long double extremos[] = {-std::numeric_limits<long double>::max(),
                                    -std::numeric_limits<long double>::denorm_min(),
                                    -std::numeric_limits<long double>::min(),
                                    -std::nextafter(std::numeric_limits<long double>::min(), 0.0L),
                                    -0.000123456789012345678L,
                                    std::numeric_limits<long double>::quiet_NaN(),
                                    -std::numeric_limits<long double>::infinity()};
    for (const long double valor : extremos) {
        char texto[kLargoReal + 8];
        std::fill(std::begin(texto), std::end(texto), '#');
        const char* fin = EscribirReal(texto, valor);
        // A sign, eighteen digits, a comma and "E-4951"; the writer may use its room, never past it.
        ASSERT_LE(fin - texto, 26) << Describir(valor, 18);
        EXPECT_EQ(std::string(texto + kLargoReal, 8), std::string(8, '#'));
        std::string anterior;
        AnexarRealAnterior(anterior, valor);
        EXPECT_EQ(std::string(texto, std::size_t(fin - texto)), anterior) << Describir(valor, 18);
    }
}

TEST(EscrituraRapida, CadaGrupoDeCuatroCifrasEnCadaLugar) {
    // The last sixteen digits are made four at a time: every group of four, in each of the four
    // places at once, below one and above it.
    for (int v = 0; v < 10000; ++v) {
        const std::string g = std::string(v < 10     ? 3
                                          : v < 100  ? 2
                                          : v < 1000 ? 1
                                                     : 0,
                                          '0') +
                              std::to_string(v),
                          cifras = "37" + g + g + g + g;
        std::string significativas = cifras;
        while (significativas.back() == '0') significativas.pop_back();
        for (const int x : {-2, 3}) {
            const long double valor = std::strtold(("3.7" + g + g + g + g + "e" + std::to_string(x)).c_str(), nullptr);
            std::string esperado = "0,0" + significativas;
            if (x > 0)
                esperado = significativas.size() <= 4 ? cifras.substr(0, 4)
                                                      : significativas.substr(0, 4) + "," + significativas.substr(4);
            ASSERT_EQ(FormatearReal(valor), esperado) << Describir(valor, 18);
        }
    }
}

TEST(EscrituraRapida, DieciochoCifrasEnCadaLugarDeLaComa) {
    // Eighteen digits read back from their nearest extended real are the same digits: every decimal
    // exponent around the fixed notation's ends, every count of zeros at the end, the comma at each
    // place, random digits between. The text is then known from the digits alone.
    std::mt19937_64 azar(41);
    for (int x = -7; x <= 19; ++x)
        for (int ceros = 0; ceros <= 17; ++ceros)
            for (int prueba = 0; prueba < 40; ++prueba) {
                std::string cifras(18, '0');
                cifras[0] = char('1' + azar() % 9);
                for (int k = 1; k < 18 - ceros; ++k) cifras[std::size_t(k)] = char('0' + azar() % 10);
                // The last digit kept is not a zero, save now and then, when more zeros come before it.
                if (ceros < 17 && prueba % 4) cifras[std::size_t(17 - ceros)] = char('1' + azar() % 9);
                const bool negativo = prueba % 2;
                const long double valor = std::strtold(
                    ((negativo ? "-" : "") + cifras.substr(0, 1) + "." + cifras.substr(1) + "e" + std::to_string(x))
                        .c_str(),
                    nullptr);
                std::string significativas = cifras;
                while (significativas.size() > 1 && significativas.back() == '0') significativas.pop_back();
                std::string esperado = negativo ? "-" : "";
                if (x < -4 || x >= 18) {
                    esperado += significativas.substr(0, 1);
                    if (significativas.size() > 1) esperado += "," + significativas.substr(1);
                    esperado += "E" + std::to_string(x);
                } else if (x < 0) {
                    esperado += "0," + std::string(std::size_t(-x - 1), '0') + significativas;
                } else if (significativas.size() <= std::size_t(x + 1)) {
                    esperado += cifras.substr(0, std::size_t(x + 1));
                } else {
                    esperado +=
                        significativas.substr(0, std::size_t(x + 1)) + "," + significativas.substr(std::size_t(x + 1));
                }
                ASSERT_EQ(FormatearReal(valor), esperado) << Describir(valor, 18);
                ASSERT_EQ(FormatearRealGeneral(valor, 18), esperado) << Describir(valor, 18);
                char escrito[kLargoReal];
                std::fill(std::begin(escrito), std::end(escrito), '#');
                ASSERT_EQ(std::string(escrito, std::size_t(EscribirReal(escrito, valor) - escrito)), esperado)
                    << Describir(valor, 18);
            }
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

/// `valor` written with `digitos` digits and as a file keeps it, by the game's formatting or by the
/// general one.
std::string Formateado(long double valor, int digitos, bool general) {
    if (general) return FormatearRealGeneral(valor, digitos) + " #" + FormatearRealGeneral(ValorLegible(valor), 18);
    std::string anexado = "#";
    AnexarReal(anexado, valor);
    return FormatearReal(valor, digitos) + " " + anexado;
}

TEST(FormatoRapido, MismoTextoQueLaConversionGeneral) {
    std::mt19937_64 azar(17);
    std::vector<long double> valores;
    // Every bit pattern, from well below the exact range to well above it, both signs.
    for (int k = 0; k < 60000; ++k)
        valores.push_back(DesdeBits(azar() | (std::uint64_t{1} << 63),
                                    std::uint16_t((16383 - 110 + azar() % 220) | (azar() % 2 ? 0x8000 : 0))));
    // Integers of up to twenty digits: those of nineteen ending in 5 are ties at eighteen.
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t n = azar() >> (azar() % 64);
        valores.push_back((long double)n);
        valores.push_back((long double)(n / 10 * 10 + 5));
        valores.push_back((long double)(n >> 8) + 0.5L);
    }
    // Short binary fractions, whose decimals end early and often in a tie at few digits.
    for (int k = 0; k < 20000; ++k)
        valores.push_back(std::ldexp((long double)(azar() % (1u << 20)), -int(azar() % 40)));
    // Powers of ten and their neighbours, where the first digit's place and the carry change.
    for (int e = -40; e <= 40; ++e) {
        long double v = std::pow(10.0L, (long double)e);
        for (int paso = 0; paso < 4; ++paso) v = std::nextafter(v, 0.0L);
        for (int paso = 0; paso < 9; ++paso, v = std::nextafter(v, 1e4000L)) valores.push_back(v);
        valores.push_back(std::pow(10.0L, (long double)e) * 9.99999999999999999L);
    }
    for (const long double raro : {0.0L, -0.0L, kInf, -kInf, kNaN, std::numeric_limits<long double>::denorm_min(),
                                   std::numeric_limits<long double>::min(), std::numeric_limits<long double>::max(),
                                   -std::numeric_limits<long double>::max(), 0.1L, 1.0L / 3, 2.5L, 3.5L})
        valores.push_back(raro);
    for (const long double valor : valores) {
        const int digitos = azar() % 4 ? 18 : 1 + int(azar() % 21);
        ASSERT_EQ(Formateado(valor, digitos, false), Formateado(valor, digitos, true))
            << std::setprecision(21) << valor << " con " << digitos << " cifras";
    }
}

// ---------------------------------------------------------------- elements and the list

/// Tags short and long: the writer gathers a short element whole before appending it.
const std::string kEtiquetas[] = {"a", "potencia", "retardomisdircont", std::string(40, 'e'), std::string(300, 'l')};

TEST(EscritorRapido, EnterosYCuentasComoSusCifrasDecimales) {
    const std::int64_t enteros[] = {0,
                                    1,
                                    -1,
                                    9,
                                    10,
                                    -10,
                                    99,
                                    100,
                                    2147483647,
                                    -2147483648LL,
                                    std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()};
    const std::uint64_t cuentas[] = {
        0, 1, 9, 10, 255, 4294967295u, 10000000000000000000u, std::numeric_limits<std::uint64_t>::max()};
    for (const std::string& etiqueta : kEtiquetas) {
        for (const std::int64_t valor : enteros) {
            std::string texto = "antes";
            cEscritor(texto).mEntero(etiqueta, valor);
            EXPECT_EQ(texto, "antes<" + etiqueta + ">" + std::to_string(valor) + "</" + etiqueta + ">");
        }
        for (const std::uint64_t valor : cuentas) {
            std::string texto = "antes";
            cEscritor(texto).mCuenta(etiqueta, valor);
            EXPECT_EQ(texto, "antes<" + etiqueta + ">" + std::to_string(valor) + "</" + etiqueta + ">");
        }
    }
}

TEST(EscritorRapido, RealesComoLaFormaAnterior) {
    cValoresDificiles valores(37);
    for (const std::string& etiqueta : kEtiquetas)
        for (int prueba = 0; prueba < 2000; ++prueba) {
            const long double valor = valores.mSiguiente();
            std::string texto = "antes", esperado = "antes<" + etiqueta + ">";
            cEscritor(texto).mReal(etiqueta, valor);
            AnexarRealAnterior(esperado, valor);
            esperado += "</" + etiqueta + ">";
            ASSERT_EQ(texto, esperado) << Describir(valor, 18);
        }
}

/// Each kind of element through a tag spelled in the code, beside the same through a tag of any
/// length and the text built piece by piece: the tag's copies fixed where they are written must give
/// the same characters at every length the copies change at.
template <std::size_t N>
void CompararEtiquetaLiteral(const char (&etiqueta)[N], cValoresDificiles& valores) {
    const std::string nombre(etiqueta), abre = "<" + nombre + ">", cierra = "</" + nombre + ">";
    for (int prueba = 0; prueba < 200; ++prueba) {
        const long double real = valores.mSiguiente();
        const auto entero = std::int64_t(std::uint64_t(prueba) * 0x9E3779B97F4A7C15u) >> (prueba % 64);
        const std::uint64_t cuenta = std::uint64_t(prueba) * 0xC2B2AE3D27D4EB4Fu >> (prueba % 64);
        std::string literal = "#", vista = "#", esperado = "#" + abre;
        AnexarRealAnterior(esperado, real);
        esperado += cierra + abre + std::to_string(entero) + cierra + abre + std::to_string(cuenta) + cierra;
        esperado += abre + "cuerpo" + cierra;
        {
            cEscritor escritor(literal);
            escritor.mReal(etiqueta, real);
            escritor.mEntero(etiqueta, entero);
            escritor.mCuenta(etiqueta, cuenta);
            escritor.mElemento(etiqueta, [](std::string& s) { s += "cuerpo"; });
        }
        {
            cEscritor escritor(vista);
            escritor.mReal(nombre, real);
            escritor.mEntero(nombre, entero);
            escritor.mCuenta(nombre, cuenta);
            escritor.mElemento(nombre, [](std::string& s) { s += "cuerpo"; });
        }
        ASSERT_EQ(literal, esperado) << nombre << ": " << Describir(real, 18);
        ASSERT_EQ(vista, esperado) << nombre << ": " << Describir(real, 18);
    }
}

TEST(EscritorRapido, EtiquetasLiteralesComoCualquierEtiqueta) {
    cValoresDificiles valores(43);
    CompararEtiquetaLiteral("a", valores);
    CompararEtiquetaLiteral("ab", valores);
    CompararEtiquetaLiteral("abc", valores);
    CompararEtiquetaLiteral("abcd", valores);
    CompararEtiquetaLiteral("abcdefg", valores);
    CompararEtiquetaLiteral("abcdefgh", valores);
    CompararEtiquetaLiteral("abcdefghijklmno", valores);
    CompararEtiquetaLiteral("abcdefghijklmnop", valores);
    CompararEtiquetaLiteral("abcdefghijklmnopq", valores);
    CompararEtiquetaLiteral("abcdefghijklmnopqrstuvwxyz01234", valores);
    CompararEtiquetaLiteral("abcdefghijklmnopqrstuvwxyz012345", valores);
}

TEST(EscritorRapido, MuchosElementosLlenanLaSalaEnOrden) {
    // Far more than one room of elements, between nested objects, members written among the
    // elements, references and bodies that write to the text themselves: each comes out where it was
    // written, and nothing twice.
    const cVector v(0.25L, -3, 1e-30L);
    const cCoordenadas marco;
    cValoresDificiles valores(47);
    std::string texto = "antes", esperado = "antes";
    {
        cEscritor escritor(texto);
        for (int k = 0; k < 3000; ++k) {
            const long double real = valores.mSiguiente();
            const std::string etiqueta = kEtiquetas[std::size_t(k) % std::size(kEtiquetas)];
            escritor.mReal(etiqueta, real);
            esperado += "<" + etiqueta + ">";
            AnexarRealAnterior(esperado, real);
            esperado += "</" + etiqueta + ">";
            switch (k % 7) {
                case 0:
                    escritor.mAnidado("vector", v);
                    esperado += "<vector>" + v.mSerializar() + "</vector>";
                    break;
                case 1:
                    escritor.mReferencia("objetivo", k % 2 ? &v : nullptr);
                    esperado += k % 2 ? "<objetivo class=cVector>" + v.mSerializar() + "</objetivo>"
                                      : "<objetivo class=0>nil</objetivo>";
                    break;
                case 2:
                    escritor.mElemento(etiqueta, [k](std::string& s) { s += std::to_string(k); });
                    esperado += "<" + etiqueta + ">" + std::to_string(k) + "</" + etiqueta + ">";
                    break;
                case 4:
                    escritor.mDentro("marco", [&marco](cEscritor& e) { marco.mEscribirCon(e); });
                    esperado += "<marco>" + marco.mSerializar() + "</marco>";
                    break;
                case 3:
                    escritor.mCuenta("retardomisdircont", std::uint64_t(k));
                    esperado += "<retardomisdircont>" + std::to_string(k) + "</retardomisdircont>";
                    break;
                default: break;
            }
        }
    }
    ASSERT_EQ(texto, esperado);
}

TEST(EscritorRapido, UnFalloBajoElEscritorLlegaAQuienEscribe) {
    // A body that fails: the failure reaches the caller as it was raised, and the writer's end, which
    // runs while it unwinds, appends nothing more.
    std::string texto = "antes";
    EXPECT_THROW(
        {
            cEscritor escritor(texto);
            escritor.mReal("X", 1.5L);
            escritor.mElemento("cuerpo", [](std::string& s) {
                s += "mitad";
                throw EJuego("falla");
            });
        },
        EJuego);
    EXPECT_EQ(texto, "antes<X>1,5</X><cuerpo>mitad");
}

/// The list's text built piece by piece from each object's own text, as the reader takes it.
std::string ListaEsperada(const tObjetos& objetos) {
    std::string texto = "<objetos total=" + std::to_string(objetos.size()) + ">";
    for (std::size_t k = 0; k < objetos.size(); ++k) {
        const std::string numero = std::to_string(k);
        texto += "<objeto" + numero + " class=" + objetos[k]->mNombreClase() + ">";
        texto += objetos[k]->mSerializar();
        texto += "</objeto" + numero + ">";
    }
    return texto + "</objetos>";
}

TEST(EscritorRapido, ListaNumeradaPiezaPorPieza) {
    // Empty, short, and long enough for the whole text to be reserved after the first objects.
    for (const std::uint32_t cantidad : {1u, 2u, 11u, 1500u}) {
        const auto espacio = Multitud(cantidad, 3);
        std::string texto = "antes";
        AnexarListaNumerada(texto, espacio->mObjetos());
        EXPECT_EQ(texto, "antes" + ListaEsperada(espacio->mObjetos())) << cantidad << " objetos";
    }
    std::string vacia;
    AnexarListaNumerada(vacia, tObjetos{});
    EXPECT_EQ(vacia, "<objetos total=0></objetos>");
}

/// A laser whose duration reads `leida` and is then worn by `gastado` writes its whole milliseconds
/// rounded up, as "%.0Lf" writes them.
::testing::AssertionResult DuracionComoLaBibliotecaDeC(const char* leida, long double gastado) {
    const cVector x(1, 0, 0);
    std::string texto = cLaser(nullptr, &x).mSerializar();
    const std::size_t desde = texto.find("<duracion>") + 10, hasta = texto.find("</duracion>");
    if (desde >= hasta) return ::testing::AssertionFailure() << "a laser's text without its duration";
    texto.replace(desde, hasta - desde, leida);
    cLaser laser(texto);
    laser.mDescontarDuracion(gastado);
    const std::string escrito = laser.mSerializar();
    const std::size_t inicio = escrito.find("<duracion>") + 10;
    char esperado[5000];
    std::snprintf(esperado, sizeof esperado, "%.0Lf", ValorLegible(std::ceil(laser.mDuracion())));
    const std::string hallado = escrito.substr(inicio, escrito.find("</duracion>") - inicio);
    if (hallado == esperado) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << leida << " menos " << Describir(gastado, 18) << ": " << hallado
                                         << " en lugar de " << esperado;
}

TEST(EscritorRapido, DuracionComoLaBibliotecaDeC) {
    // Within 64 bits, at their ends, past them, and a negative zero, which keeps its sign.
    for (const char* leida : {"0", "-0", "1", "150", "-50", "9007199254740993", "18446744073709551615",
                              "18446744073709551616", "99999999999999999999999", "-18446744073709551616"})
        for (const long double gastado : {0.0L, 0.25L, 1.0L}) EXPECT_TRUE(DuracionComoLaBibliotecaDeC(leida, gastado));
}

TEST(EscritorRapido, DuracionesConPartesComoLaBibliotecaDeC) {
    // Durations read whole and then worn by any time: parts of a millisecond, values between zero and
    // one, subnormals on either side of zero, whole values just under and over 2^63 and 2^64, and
    // random wear.
    std::mt19937_64 azar(53);
    const long double minimo = std::numeric_limits<long double>::denorm_min();
    std::vector<long double> desgastes = {0.0L,   -0.0L,   0.5L,        0.25L,  1.0L,   -0.75L,   minimo,      -minimo,
                                          1e-30L, -1e-30L, 0x1p-16400L, 0.999L, 1.001L, 0x1p-63L, 1 - 0x1p-64L};
    for (int k = 0; k < 400; ++k) desgastes.push_back((long double)(azar() >> (azar() % 64)) / (1 + azar() % 100000));
    for (const char* leida : {"0", "1", "2", "1000", "9223372036854775807", "9223372036854775808",
                              "18446744073709551615", "18446744073709551616"})
        for (const long double gastado : desgastes) ASSERT_TRUE(DuracionComoLaBibliotecaDeC(leida, gastado));
}

}  // namespace
