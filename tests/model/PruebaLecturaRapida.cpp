// Reading at speed: numbers whose digits are taken sixteen at a time, tags compared a word at a
// time, and the elements taken where the reading stands, each against its plain form.

#include "Oraculos.h"
#include "model/Lector.h"
#include "model/Numeros.h"
#include "model/Subcadenas.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace {

/// A vector's text with the id `id`.
std::string TextoVector(const std::string& id) { return "<id>" + id + "</id><X>1</X><Y>2</Y><Z>3</Z>"; }

/// A run of `largo` digits, zeros more often than the others (leading zeros count apart).
std::string Cifras(std::mt19937_64& azar, std::size_t largo) {
    std::string s;
    for (std::size_t k = 0; k < largo; ++k) s += char('0' + (azar() % 3 == 0 ? 0 : azar() % 10));
    return s;
}

/// Something a number may be made of or stand next to, in lengths around the reading's edges:
/// integer parts of up to 17 digits, fractions up to 33, exponents, signs and stray characters.
std::string Numero(std::mt19937_64& azar) {
    std::string s;
    if (azar() % 3 == 0) s += "+-"[azar() % 2];
    s += Cifras(azar, azar() % 4 == 0 ? azar() % 18 : 1 + azar() % 4);
    if (azar() % 5) s += ",";
    s += Cifras(azar, azar() % 34);
    if (azar() % 6 == 0) s += std::string("eE"[azar() % 2], 1) + (azar() % 2 ? "-" : "") + Cifras(azar, azar() % 8);
    static const char* const kDespues[] = {"</X>", "", ",", "5", "x", " ", ",,1", "0"};
    return s + kDespues[azar() % std::size(kDespues)];
}

/// Both readings of `t` at `desde` give the same answer and every field the same.
void Comparar(std::string_view t, std::size_t desde, std::string_view entero) {
    tNumeroReal rapido, llano;
    const bool a = LeerNumeroReal(t, desde, rapido, entero);
    const bool b = LeerNumeroRealLlano(t, desde, llano);
    ASSERT_EQ(a, b) << t.substr(desde);
    if (!a) return;
    ASSERT_EQ(rapido.aFin, llano.aFin) << t.substr(desde);
    ASSERT_EQ(rapido.aComa, llano.aComa) << t.substr(desde);
    ASSERT_EQ(rapido.aFinComa, llano.aFinComa) << t.substr(desde);
    ASSERT_EQ(rapido.aExponente, llano.aExponente) << t.substr(desde);
    ASSERT_EQ(rapido.aFinExponente, llano.aFinExponente) << t.substr(desde);
    ASSERT_EQ(rapido.aBreve, llano.aBreve) << t.substr(desde);
    ASSERT_EQ(rapido.aNegativo, llano.aNegativo) << t.substr(desde);
    ASSERT_EQ(rapido.aMantisa, llano.aMantisa) << t.substr(desde);
    ASSERT_EQ(rapido.aPotencia, llano.aPotencia) << t.substr(desde);
}

}  // namespace

// A number inside a larger text is read with loads that look past the view at the whole: digits
// beyond the view's end, or the whole's, must not count, and near the whole's edges the walk reads.
TEST(LecturaRapida, NumerosComoElPasoACifraPorCifra) {
    std::mt19937_64 azar(17);
    for (int prueba = 0; prueba < 200000; ++prueba) {
        // Digits stand all around the view, inside the whole: only the view's must be read.
        const std::string antes = Cifras(azar, azar() % 48), numero = Numero(azar), despues = Cifras(azar, azar() % 48);
        const std::string todo = antes + numero + despues;
        const std::string_view entero(todo);
        // The view ends anywhere from inside the number to the end of the whole.
        const std::size_t fin = antes.size() + azar() % (numero.size() + despues.size() + 1);
        const std::string_view vista = entero.substr(0, fin);
        if (antes.size() > vista.size()) continue;
        Comparar(vista, antes.size(), entero);
        // A piece of the whole that starts further on.
        const std::size_t corte = azar() % (antes.size() + 1);
        Comparar(entero.substr(corte, fin - corte), antes.size() - corte, entero);
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(LecturaRapida, NumerosEnLosBordesDeLasCargas) {
    // Integer parts of 16 and 17 digits, fractions ending at the 31st and 32nd character, zeros
    // only, and a view that ends at each character of the number.
    const char* const kNumeros[] = {"1234567890123456,5",
                                    "12345678901234567,5",
                                    "0,000000000000000000000000000001",
                                    "1,23456789012345678901234567",
                                    "1,234567890123456789012345678",
                                    "0000000000000000",
                                    "-0,0000000000000000000000000000",
                                    "9999999999999999,99999999999999",
                                    "7,"};
    for (const char* numero : kNumeros) {
        const std::string relleno(40, '7');
        const std::string todo = relleno + numero + relleno;
        for (std::size_t fin = relleno.size(); fin <= todo.size(); ++fin) {
            Comparar(std::string_view(todo).substr(0, fin), relleno.size(), todo);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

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
