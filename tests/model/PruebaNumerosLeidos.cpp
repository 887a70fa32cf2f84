// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading numbers: the digits taken sixteen at a time against the walk one character at a time,
// the short conversion against the C library's, and the typed number's check against its pattern.

#include "Oraculos.h"
#include "model/NumerosEscritos.h"
#include "model/NumerosLeidos.h"
#include "model/ObjetoPersistente.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace {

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
    const bool b = LeerNumeroRealPorCifras(t, desde, llano);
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

/// The bits of an extended real that carry its value (the rest of its storage is padding).
std::string Bits(long double x) {
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    return std::string(reinterpret_cast<const char*>(bytes), 10);
}

/// The bits `texto` converts to, by the game's conversion or by the general one; or the refusal.
std::string Convertida(const std::string& texto, bool general) {
    try {
        return Bits(general ? ConvertirRealGeneral(texto) : ConvertirReal(texto));
    } catch (const EConversion& e) {
        return e.mMensaje();
    }
}

TEST(ConversionRapida, MismosBitsQueLaConversionGeneral) {
    std::mt19937_64 azar(13);
    auto cifras = [&](int cuantas) {
        std::string c;
        for (int k = 0; k < cuantas; ++k) c += char('0' + azar() % 10);
        return c;
    };
    for (int prueba = 0; prueba < 200000; ++prueba) {
        std::string texto;
        if (azar() % 3 == 0) texto += azar() % 2 ? "-" : "+";
        texto += cifras(1 + int(azar() % 21));
        if (azar() % 2) texto += "," + cifras(1 + int(azar() % 21));
        if (azar() % 2) {
            texto += azar() % 2 ? "e" : "E";
            if (azar() % 2) texto += azar() % 2 ? "-" : "+";
            texto += std::to_string(azar() % 45);
        }
        ASSERT_EQ(Convertida(texto, false), Convertida(texto, true)) << texto;
    }
    // What the game writes, from values of every size and bit pattern.
    for (int prueba = 0; prueba < 200000; ++prueba) {
        long double valor;
        const std::uint64_t mantisa = azar() | (std::uint64_t{1} << 63);
        const std::uint16_t exponente = std::uint16_t(16383 - 70 + azar() % 140) | (azar() % 2 ? 0x8000 : 0);
        unsigned char bytes[sizeof valor] = {};
        std::memcpy(bytes, &mantisa, 8);
        std::memcpy(bytes + 8, &exponente, 2);
        std::memcpy(&valor, bytes, sizeof valor);
        const std::string texto = FormatearReal(valor);
        ASSERT_EQ(Convertida(texto, false), Convertida(texto, true)) << texto;
    }
    for (const char* raro : {"0",
                             "-0",
                             "+0,000",
                             "0e999999",
                             "1e27",
                             "1e28",
                             "1e-27",
                             "1e-28",
                             "9999999999999999999",
                             "18446744073709551615",
                             "18446744073709551616",
                             "1,",
                             ",5",
                             "1e",
                             "1e+",
                             " 1",
                             "1 ",
                             "",
                             "-",
                             "1,5,5",
                             "1E5E5",
                             "0x10",
                             "inf",
                             "nan",
                             "1e-99999",
                             "1e99999",
                             "1e4294967301",
                             "1e-4294967301",
                             "1e0000000000005"})
        EXPECT_EQ(Convertida(raro, false), Convertida(raro, true)) << raro;
}

TEST(NumeroValido, DiceLoMismoQueElPatronDelNumero) {
    // The typed number's check runs no pattern: random soups of a number's pieces, against the engine.
    const char* const piezas[] = {"0", "1", "9", "12", "+", "-", ",", ",5", "e", "E", "e-", "E+", ".", " ", "\n", "x"};
    std::mt19937_64 azar(14);
    int validos = 0;
    for (int prueba = 0; prueba < 20000; ++prueba) {
        std::string texto;
        const int largo = int(azar() % 8);
        for (int k = 0; k < largo; ++k) texto += piezas[azar() % std::size(piezas)];
        const bool motor = NumeroConElMotor(texto);
        ASSERT_EQ(EsNumeroValido(texto), motor) << texto;
        validos += motor;
    }
    EXPECT_GT(validos, 1000);
}

}  // namespace
