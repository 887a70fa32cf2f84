// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading at speed: tags compared a word at a time, and the elements taken where the reading
// stands, each against its plain form.

#include "Oraculos.h"
#include "model/Lector.h"
#include "model/NumerosLeidos.h"
#include "model/Subcadenas.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// A vector's text with the id `id`.
std::string TextoVector(const std::string& id) { return "<id>" + id + "</id><X>1</X><Y>2</Y><Z>3</Z>"; }

/// A run of `largo` digits, zeros more often than the others (leading zeros count apart).
std::string Cifras(std::mt19937_64& azar, std::size_t largo) {
    std::string s;
    for (std::size_t k = 0; k < largo; ++k) s += char('0' + (azar() % 3 == 0 ? 0 : azar() % 10));
    return s;
}

}  // namespace

// Tags are compared eight, four or two bytes at a time: every length a tag may have, each byte
// changed in turn, and every byte value at every place for the test of name characters.
TEST(LecturaRapida, EtiquetasComoByteAByte) {
    std::mt19937_64 azar(3);
    const auto iguales = [](const char* a, const char* b, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k)
            if (a[k] != b[k]) return false;
        return true;
    };
    const auto dePalabra = [](const char* s, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k)
            if (!EsPalabra(s[k])) return false;
        return true;
    };
    for (std::size_t n = 0; n <= 64; ++n) {
        std::string a;
        for (std::size_t k = 0; k < n; ++k) a += "abcXYZ019_"[azar() % 10];
        ASSERT_TRUE(IgualesCortos(a.data(), a.data(), n));
        ASSERT_TRUE(DePalabra(a.data(), n)) << a;
        for (std::size_t k = 0; k < n; ++k) {
            for (int c = 0; c < 256; ++c) {
                std::string b = a;
                b[k] = char(c);
                ASSERT_EQ(IgualesCortos(a.data(), b.data(), n), iguales(a.data(), b.data(), n)) << n << " " << k;
                ASSERT_EQ(DePalabra(b.data(), n), dePalabra(b.data(), n)) << n << " " << k << " " << c;
            }
        }
    }
    // Bytes beyond the length never count.
    EXPECT_TRUE(IgualesCortos("abcdefghX", "abcdefghY", 8));
    EXPECT_TRUE(DePalabra("abcdefgh-", 8));
    for (int c = 0; c < 256; ++c) {
        const bool plano = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        EXPECT_EQ(EsBlanco(char(c)), plano) << c;
    }
}

// An id read where the reading stands takes its digits all at once: any digits, in either case,
// give back the text they were read from, as the search from further on does.
TEST(LecturaRapida, IdsAlAzarComoSeEscribieron) {
    std::mt19937_64 azar(11);
    const char kHex[] = "0123456789ABCDEFabcdef";
    for (int prueba = 0; prueba < 3000; ++prueba) {
        std::string id;
        for (int k = 0; k < 6; ++k) id += kHex[azar() % 22];
        const std::string alCursor = TextoVector(id), buscado = " x" + TextoVector(id);
        const cVector a(alCursor), b(buscado);
        ASSERT_EQ(a.mId(), id);
        ASSERT_EQ(b.mId(), id);
        ASSERT_TRUE(a.mMismoId(b));
    }
}

// Integers read where the reading stands, and searched for from further on, give the same value or
// the same failure.
TEST(LecturaRapida, EnterosAlPasoComoBuscados) {
    std::mt19937_64 azar(23);
    static const char* const kAlrededor[] = {"", " ", "\r\n", "\v", "x"};
    for (int prueba = 0; prueba < 20000; ++prueba) {
        std::string valor;
        if (azar() % 3 == 0) valor += "+-"[azar() % 2];
        valor += Cifras(azar, azar() % 12);
        const std::string elemento =
            std::string("<potencia>") + kAlrededor[azar() % 5] + valor + kAlrededor[azar() % 5] + "</potencia>";
        for (int forma = 0; forma < 2; ++forma) {
            const auto leer = [&](const std::string& texto) -> std::string {
                cLector lector(texto, "cPrueba");
                try {
                    return std::to_string(forma ? lector.mCuenta("potencia", "la potencia", "no")
                                                : lector.mEntero("potencia", "la potencia", "no"));
                } catch (const EJuego& e) {
                    return std::string("error: ") + e.what();
                }
            };
            ASSERT_EQ(leer(elemento), leer("x" + elemento)) << elemento;
        }
    }
}

namespace {

/// The tags of the reading below, in the order of its cases: name tags, tags the engine reads as
/// patterns ("a+b" never matches itself, "a.b" matches any middle byte), and one too long for the
/// search by hand.
const std::string kEtiquetas[] = {"X", "dimension", "a+b", "potencia", "n", "p", "a.b", std::string(70, 'w')};
constexpr eElemento kFormas[] = {eElemento::kReal,   eElemento::kReal,    eElemento::kReal,    eElemento::kEntero,
                                 eElemento::kCuenta, eElemento::kAnidado, eElemento::kAnidado, eElemento::kAnidado};

/// One element of the soups below, well formed or not, with its tag among kEtiquetas.
std::string ElementoDeSopa(std::mt19937_64& azar, int profundidad) {
    const std::size_t cual = azar() % std::size(kEtiquetas);
    const std::string& t = kEtiquetas[cual];
    static const char* const kNumeros[] = {"1,5", " -0,25e3 ", "7", "+12", "-3", "x", "1e99999", "", "\n4\n"};
    std::string valor;
    if (kFormas[cual] == eElemento::kAnidado) {
        for (int k = profundidad < 2 ? int(azar() % 3) : 0; k > 0; --k) valor += ElementoDeSopa(azar, profundidad + 1);
        if (valor.empty()) valor = azar() % 2 ? " " : "nil";
    } else {
        valor = kNumeros[azar() % std::size(kNumeros)];
    }
    // A "." tag is written with another middle byte at times, which only the engine takes.
    std::string apertura = t;
    if (cual == 6 && azar() % 2) apertura[1] = 'z';
    return "<" + apertura + ">" + valor + "</" + t + ">";
}

/// A few elements in a row, then a few edits.
std::string SopaDeEtiquetas(std::mt19937_64& azar) {
    std::string texto;
    for (int k = 1 + int(azar() % 6); k > 0; --k) texto += ElementoDeSopa(azar, 0);
    static const char* const kSueltos[] = {"</p>", "<p>", "</X>", " ", "</a.b>", "<n>1</n>"};
    for (int k = int(azar() % 3); k > 0 && !texto.empty(); --k) {
        const std::size_t p = azar() % texto.size();
        if (azar() % 2)
            texto.erase(p, 1 + azar() % 5);
        else
            texto.insert(p, kSueltos[azar() % std::size(kSueltos)]);
    }
    return texto;
}

/// A real's bits, every one of its ten bytes.
std::string Bits(long double x) {
    unsigned char b[10];
    std::memcpy(b, &x, sizeof b);
    std::string s;
    for (const unsigned char c : b) s += std::to_string(c) + ".";
    return s;
}

/// How a class reads: 0 with literal tags at each call, 1 with the same tags known only at run
/// time, 2 by the engine over the whole view. Each result, or the error that ends the reading, is
/// appended to `salida`; pieces are given by where they lie in `todo`.
void LeerSopa(const cTextoSerial& texto, std::string_view todo, std::mt19937_64 azar, int modo, int profundidad,
              std::vector<std::string>& salida);

std::string Pieza(std::string_view todo, std::string_view pieza) {
    return "pieza " + std::to_string(pieza.data() - todo.data()) + "+" + std::to_string(pieza.size());
}

std::string LeerUno(const cTextoSerial& texto, std::string_view todo, cLector& lector, std::size_t cual, int modo,
                    std::mt19937_64& azar, int profundidad, std::vector<std::string>& salida) {
    const auto adentro = [&](const cTextoSerial& pieza) {
        salida.push_back(Pieza(todo, pieza.mVista()));
        if (profundidad < 2) LeerSopa(pieza, todo, std::mt19937_64(azar()), modo, profundidad + 1, salida);
    };
    const std::string& etiqueta = kEtiquetas[cual];
    if (modo == 2) {
        cExpresion e;
        const bool hallado = ElementoConElMotor(e, kFormas[cual], etiqueta, texto.mVista());
        if (kFormas[cual] != eElemento::kAnidado) {
            if (!hallado) throw ESerializacion("no " + etiqueta);
            return kFormas[cual] == eElemento::kReal ? Bits(ConvertirReal(e.mGrupo(1)))
                                                     : std::to_string(ConvertirEntero(e.mGrupo(1)));
        }
        try {
            if (!hallado) throw ESerializacion("no " + etiqueta);
            const cTextoSerial pieza(texto, e.mGrupo(1));
            adentro(pieza);
        } catch (const ESerializacion& error) {
            throw ESerializacion("cPrueba: Error al deserializar el " + etiqueta + ": " + error.mMensaje());
        }
        return "anidado";
    }
    if (modo == 1) {
        const std::string palabras = "el " + etiqueta, no = "no " + etiqueta;
        switch (kFormas[cual]) {
            case eElemento::kReal: return Bits(lector.mReal(etiqueta, palabras.c_str(), no.c_str()));
            case eElemento::kEntero: return std::to_string(lector.mEntero(etiqueta, palabras.c_str(), no.c_str()));
            case eElemento::kCuenta: return std::to_string(lector.mCuenta(etiqueta, palabras.c_str(), no.c_str()));
            default: lector.mAnidado(etiqueta, palabras.c_str(), no, adentro); return "anidado";
        }
    }
    // The literal tags, and the not-found messages of a nested element in each of the ways the game
    // gives them: a call, characters, a string.
    switch (cual) {
        case 0: return Bits(lector.mReal("X", "el X", "no X"));
        case 1: return Bits(lector.mReal("dimension", "el dimension", "no dimension"));
        case 2: return Bits(lector.mReal("a+b", "el a+b", "no a+b"));
        case 3: return std::to_string(lector.mEntero("potencia", "el potencia", "no potencia"));
        case 4: return std::to_string(lector.mCuenta("n", "el n", "no n"));
        case 5:
            lector.mAnidado(
                "p", "el p", [] { return std::string("no p"); }, adentro);
            return "anidado";
        case 6: lector.mAnidado("a.b", "el a.b", "no a.b", adentro); return "anidado";
        default:
            lector.mAnidado("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            ("el " + etiqueta).c_str(), "no " + etiqueta, adentro);
            return "anidado";
    }
}

void LeerSopa(const cTextoSerial& texto, std::string_view todo, std::mt19937_64 azar, int modo, int profundidad,
              std::vector<std::string>& salida) {
    cLector lector(texto, "cPrueba");
    try {
        for (int k = 1 + int(azar() % 6); k > 0; --k) {
            const std::size_t cual = azar() % std::size(kEtiquetas);
            salida.push_back(LeerUno(texto, todo, lector, cual, modo, azar, profundidad, salida));
        }
    } catch (const EJuego& e) {
        if (profundidad > 0) throw;
        salida.push_back(std::string("error: ") + e.what());
    }
}

}  // namespace

// The game's classes read with literal tags, whose checks and comparisons fold away in each call:
// with those tags, and with the same tags known only at run time, a class reads what the engine
// finds over the whole view, number for number, piece for piece, message for message.
TEST(LecturaRapida, EtiquetasLiteralesComoElMotor) {
    ASSERT_EQ(kEtiquetas[7].size(), 70u);
    std::mt19937_64 azar(31);
    int piezas = 0, numeros = 0;
    for (int prueba = 0; prueba < 6000; ++prueba) {
        const std::string sopa = SopaDeEtiquetas(azar);
        const std::uint64_t semilla = azar();
        std::vector<std::string> salidas[3];
        for (int modo = 0; modo < 3; ++modo) {
            const cTextoSerial texto(sopa);
            LeerSopa(texto, sopa, std::mt19937_64(semilla), modo, 0, salidas[modo]);
        }
        ASSERT_EQ(salidas[0], salidas[2]) << sopa;
        ASSERT_EQ(salidas[1], salidas[2]) << sopa;
        for (const std::string& s : salidas[2]) {
            piezas += s.rfind("pieza", 0) == 0;
            numeros += s.rfind("pieza", 0) != 0 && s.rfind("error", 0) != 0 && s != "anidado";
        }
    }
    // The soups must take nested pieces and numbers, not only misses.
    EXPECT_GT(piezas, 1000);
    EXPECT_GT(numeros, 1000);
}
