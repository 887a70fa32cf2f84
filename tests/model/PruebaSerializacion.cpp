// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Serial text shared machinery: the number formats, what the reader relies on in the
// pattern engine, the element readers and the factory of flying objects.

#include "AyudasModelo.h"

#include "model/ObjetoVolador.h"
#include "model/SerializacionUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Checks the text form of numbers in both directions, the regular expression wrapper, the reading
// of tagged elements and the creation of objects by class name. Most tests walk a table of named
// rows, and SCOPED_TRACE puts the row at hand into any failure. The number tables serve twice,
// once under the current locale and once under one with a decimal comma. An element that is not
// found is checked by its message through MensajeDeError, while a number that is found but does
// not fit is expected as EConversion. One test changes the process-wide locale, and it puts the
// old one back before its first assertion.
struct tFormato {
    const char* nombre;
    // A long double is needed for its range as well as its digits: the row 1e-4000L would
    // underflow to zero in a double.
    long double valor;
    const char* texto;
};

// The examples of the file format plus the edges of the fixed notation and the rounding.
const std::vector<tFormato> kFormatos = {
    {"entero", 50, "50"},
    {"con coma", 1.5L, "1,5"},
    {"negativo menor que uno", -0.25L, "-0,25"},
    {"un tercio con 18 cifras", 1.0L / 3, "0,333333333333333333"},
    {"chico va con exponente", 0.00001L, "1E-5"},
    {"grande va con exponente", 1.5e20L, "1,5E20"},
    {"cero", 0, "0"},
    {"cero negativo", -0.0L, "0"},
    {"menor fijo", 0.0001L, "0,0001"},
    {"apenas bajo el menor fijo", 0.000099L, "9,9E-5"},
    {"negativo con exponente", -1.5e-7L, "-1,5E-7"},
    {"mayor fijo", 999999999999999999.0L, "999999999999999999"},
    {"ceros de relleno", 1.5e17L, "150000000000000000"},
    {"primera potencia con exponente", 1e18L, "1E18"},
    {"redondeo a 18 cifras", 0.1234567890123456789L, "0,123456789012345679"},
    {"redondeo que sube el exponente", 0.00009999999999999999999L, "0,0001"},
    {"dos a la 64", 18446744073709551616.0L, "1,84467440737095516E19"},
    {"exponente de cuatro cifras", 1e-4000L, "1E-4000"},
    {"enteros de 32 bits", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
};

// Reading has its own table because it takes forms that the writer's table never shows, such as
// "+2" and "2e+3".
struct tLectura {
    const char* nombre;
    const char* texto;
    long double valor;
};

// A third is compared with the 18-digit literal, not with 1.0L / 3: with a 64-bit mantissa those
// are two different values.
const std::vector<tLectura> kLecturasReales = {
    {"entero", "50", 50},
    {"con coma", "1,5", 1.5L},
    {"negativo", "-0,25", -0.25L},
    {"un tercio", "0,333333333333333333", 0.333333333333333333L},
    {"exponente negativo", "1E-5", 1e-5L},
    {"exponente y coma", "1,5E20", 1.5e20L},
    {"signo mas", "+2", 2},
    {"exponente en minuscula con signo", "2e+3", 2000},
    {"entero negativo", "-3", -3},
};

}  // namespace

TEST(FormatoReal, EscribeLaFormaMasCortaConComaDecimal) {
    for (const auto& fila : kFormatos) {
        SCOPED_TRACE(fila.nombre);
        // Rounding to 18 digits comes before the choice of notation: 0.00009999999999999999999
        // rounds up to 0.0001, the smallest fixed value, and so is written "0,0001" and not with
        // an exponent. At the other end 999999999999999999 still has 18 digits and stays fixed,
        // while 1e18 turns into "1E18".
        EXPECT_EQ(FormatearReal(fila.valor), fila.texto);
    }
}

TEST(FormatoReal, LeeConComaDecimal) {
    for (const auto& fila : kLecturasReales) {
        SCOPED_TRACE(fila.nombre);
        // The comparison is exact, so the conversion has to round to the very long double the
        // compiler picks for the literal.
        EXPECT_EQ(ConvertirReal(fila.texto), fila.valor);
    }
}

// The trip from value to text and back holds because each value starts as a text of at most 18
// significant digits, which a 64-bit mantissa keeps. An arbitrary long double may need 21 digits,
// so this is no promise for computed values.
TEST(FormatoReal, DieciochoCifrasIdaYVueltaExactas) {
    for (const char* texto : {"0,123456789012345678", "-987654321,987654321", "1,23456789012345678E300",
                              "9,99999999999999999E-300", "123456789012345678", "-0,000100000000000000001"}) {
        SCOPED_TRACE(texto);
        const long double valor = ConvertirReal(texto);
        EXPECT_EQ(ConvertirReal(FormatearReal(valor)), valor);
    }
    // Equal values would also accept "-1,00000000000000001E-4". Comparing the text pins the fixed
    // notation just above 0,0001 and the eighteenth digit.
    EXPECT_EQ(FormatearReal(ConvertirReal("-0,000100000000000000001")), "-0,000100000000000000001");
}

TEST(FormatoReal, NoDependeDelIdiomaDelSistema) {
    // Copied into a string because later calls to setlocale may overwrite the buffer behind the
    // returned pointer.
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    // A locale that is not installed gives null and leaves the current one in place, so the chain
    // tries the next name, and the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE") &&
        !std::setlocale(LC_ALL, "es_ES.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // Taken while the new locale is in force. Without a decimal comma the comparisons below would
    // prove nothing, which is why it is asserted before them.
    const bool conComa = std::localeconv()->decimal_point == std::string(",");
    // Results are only collected here and compared after the locale is restored. A failing ASSERT
    // returns from the test at once, and before the restoration that would leave the foreign
    // locale to the tests that follow.
    std::vector<std::string> escritos;
    std::vector<long double> leidos;
    for (const auto& fila : kFormatos) escritos.push_back(FormatearReal(fila.valor));
    for (const auto& fila : kLecturasReales) leidos.push_back(ConvertirReal(fila.texto));
    // A whole vector is read under the locale too, so that numbers taken out of tagged elements
    // are covered along with direct conversions.
    const cVector leido("<id>00A1F0</id><X>1,5</X><Y>-0,25</Y><Z>1,5E20</Z>");
    std::setlocale(LC_ALL, anterior.c_str());

    ASSERT_TRUE(conComa);
    for (std::size_t n = 0; n < kFormatos.size(); ++n) {
        SCOPED_TRACE(kFormatos[n].nombre);
        EXPECT_EQ(escritos[n], kFormatos[n].texto);
    }
    for (std::size_t n = 0; n < kLecturasReales.size(); ++n) {
        SCOPED_TRACE(kLecturasReales[n].nombre);
        EXPECT_EQ(leidos[n], kLecturasReales[n].valor);
    }
    EXPECT_TRUE(EsExactamente(leido, 1.5L, -0.25L, 1.5e20L));
}

TEST(FormatoReal, FueraDeRangoEsErrorDeConversion) {
    // A conversion error is not a reading error: the readers let it through unchanged.
    EXPECT_FALSE((std::is_base_of_v<ESerializacion, EConversion>));
    // A handler for EJuego therefore still catches a conversion error, while one for
    // ESerializacion does not.
    EXPECT_TRUE((std::is_base_of_v<EJuego, EConversion>));
    for (const char* texto : {"1E5000", "-1,5E5000"}) {
        SCOPED_TRACE(texto);
        EXPECT_THROW(ConvertirReal(texto), EConversion);
    }
    // The first two are one past each end of the 32-bit range. The last is 2 to the 32, which
    // would become 0 if it were narrowed before its range is checked.
    for (const char* texto : {"2147483648", "-2147483649", "99999999999", "+4294967296"}) {
        SCOPED_TRACE(texto);
        EXPECT_THROW(ConvertirEntero(texto), EConversion);
    }
}

namespace {

/// A text that is not a number as the game writes it or the player types it.
struct tNoNumero {
    // Becomes the end of a generated test name, so it must be unique and hold only letters, digits
    // and underscores, unlike the free names of the other tables.
    const char* nombre;
    // A std::string and not a char pointer, because the last row holds a NUL: cut there, "7\0"
    // would become "7", a valid number.
    std::string texto;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// tNoNumero. Without it the parameter would be printed as raw bytes.
void PrintTo(const tNoNumero& fila, std::ostream* salida) { *salida << fila.nombre; }

const tNoNumero kNoNumeros[] = {
    {"hexadecimal", "0x10"},
    {"hexadecimal_con_exponente", "0x1p3"},
    {"infinito", "inf"},
    {"infinito_negativo_en_mayusculas", "-INF"},
    {"infinito_en_letras", "infinity"},
    {"nan", "nan"},
    {"nan_con_carga", "nan(1)"},
    {"espacio_delante", " 7"},
    {"espacio_detras", "7 "},
    {"salto_de_linea_detras", "7\n"},
    {"punto_decimal", "1.5"},
    {"coma_sin_decimales", "1,"},
    {"coma_sin_entero", ",5"},
    {"dos_comas", "1,5,2"},
    {"vacio", ""},
    {"solo_signo", "-"},
    {"dos_signos", "+-1"},
    {"exponente_sin_cifras", "1e"},
    {"exponente_con_solo_signo", "1e+"},
    {"exponente_sin_mantisa", "e5"},
    {"exponente_con_coma", "1e2,5"},
    {"veinte_cifras_con_punto", "12345678901234567890.5"},
    {"cifra_y_nulo", std::string("7\0", 2)},
};

class RealNoNumerico : public testing::TestWithParam<tNoNumero> {};

}  // namespace

TEST_P(RealNoNumerico, EsErrorDeConversion) {
    // The C library would take some of these (a hexadecimal, "inf", a leading space, a point): only
    // the number form, the very one the dialog's pattern asks for, is converted.
    const std::string& texto = GetParam().texto;
    // The validity check and the conversion are tried on the same text, so that the two cannot
    // come to disagree on these rows.
    EXPECT_FALSE(EsNumeroValido(texto));
    // Caught by hand because the message is compared as well as the type. A conversion that
    // succeeds reaches ADD_FAILURE, and any other exception type escapes and fails the test.
    try {
        ConvertirReal(texto);
        ADD_FAILURE() << "converted";
    } catch (const EConversion& error) {
        // The offending text is quoted as it came, line break or NUL included.
        EXPECT_EQ(error.mMensaje(), "\"" + texto + "\" no es un valor real válido");
    }
}

// The last argument names each instance after its row, as in
// FormatoReal/RealNoNumerico.EsErrorDeConversion/hexadecimal, so that a single row can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(FormatoReal, RealNoNumerico, testing::ValuesIn(kNoNumeros),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(FormatoEntero, LeeTreintaYDosBitsConSignoOpcional) {
    EXPECT_EQ(ConvertirEntero("+7"), 7);
    EXPECT_EQ(ConvertirEntero("-7"), -7);
    // Leading zeros do not switch to octal, which would give 34.
    EXPECT_EQ(ConvertirEntero("0042"), 42);
    EXPECT_EQ(ConvertirEntero("2147483647"), std::numeric_limits<std::int32_t>::max());
    // The magnitude 2147483648 does not fit a positive 32-bit integer, so the sign has to count
    // before the range is judged.
    EXPECT_EQ(ConvertirEntero("-2147483648"), std::numeric_limits<std::int32_t>::min());
}

// ---------------------------------------------------------------- the pattern engine

namespace {

struct tBusqueda {
    const char* nombre;
    const char* patron;
    std::string texto;
    bool hallado;
    // Empty both when nothing is found and when the group took no part in a match; the field
    // hallado tells the two apart.
    std::string grupo1;
};

// Two rows are easy to misjudge. On "<a>1</a><a>2</a>" the greedy group runs to the last end tag
// and gives "1</a><a>2", not "1". On "abcdef0" the six-digit pattern finds nothing, since the end
// tag must follow the sixth digit and a seventh stands there.
const std::vector<tBusqueda> kBusquedas = {
    {"el punto cruza saltos de linea", "<a>(.+)</a>", "<a>x\r\ny</a>", true, "x\r\ny"},
    {"codicioso hasta la ultima etiqueta", "<a>(.+)</a>", "<a>1</a><a>2</a>", true, "1</a><a>2"},
    {"primera coincidencia por la izquierda", "<b>(\\d+)</b>", "z<b>1</b><b>2</b>", true, "1"},
    {"distingue mayusculas", "<X>(\\d)</X>", "<x>1</x>", false, ""},
    {"espacios que valen", "<n>\\s*(\\d)\\s*</n>", "<n> \t\r\n\f5\f\n\r\t </n>", true, "5"},
    {"tabulador vertical no es espacio", "<n>\\s*(\\d)\\s*</n>", "<n>\v5</n>", false, ""},
    {"grupo que no participa queda vacio", "(a)?b", "b", true, ""},
    {"signos escapados", "([+\\-]?\\d+\\,\\d)", "x-1,5", true, "-1,5"},
    {"guion final literal", "([+-]\\d)", "a-3", true, "-3"},
    {"clase de nombre con cifras", "class=([\\w\\d]+)>", "<o class=cNave2_b>", true, "cNave2_b"},
    {"seis cifras exactas", "<id>([0-9a-f]{6})</id>", "<id>abcdef0</id>", false, ""},
};

}  // namespace

TEST(Expresion, SeComportaComoEsperaLaLectura) {
    for (const auto& fila : kBusquedas) {
        SCOPED_TRACE(fila.nombre);
        // A new object for each row, so that a group left by the row before cannot pass for this
        // one's.
        cExpresion e;
        e.mFijar(fila.patron);
        EXPECT_EQ(e.mEjecutar(fila.texto), fila.hallado);
        EXPECT_EQ(e.mGrupo(1), fila.grupo1);
    }
}

TEST(Expresion, PatronInvalidoEsErrorDelMotor) {
    cExpresion e;
    // The unclosed parenthesis is reported when the pattern is set, without waiting for a search.
    EXPECT_THROW(e.mFijar("(<id>"), ERegExpr);
}

TEST(Expresion, SuPatronSobreviveAlVaciadoDeLosCompilados) {
    // The compiled patterns are kept only up to a few thousand; one still set must outlive their release.
    cExpresion primera;
    primera.mFijar("a(b+)c");
    cExpresion otra;
    // The number k makes each pattern a different one. Setting a single pattern 5000 times would
    // not fill the store and so would not force its release.
    for (int k = 0; k < 5000; ++k) otra.mFijar(PatronElemento(eElemento::kReal, "vaciado" + std::to_string(k)));
    ASSERT_TRUE(primera.mEjecutar("abbc"));
    EXPECT_EQ(primera.mGrupo(1), "bb");
}

TEST(Expresion, SinPatronNoEncuentraNada) {
    cExpresion nunca;
    // Searching with no pattern set is allowed: it finds nothing and throws nothing.
    EXPECT_FALSE(nunca.mEjecutar("abc"));
    EXPECT_EQ(nunca.mGrupo(0), "");
    // A search of an element sets no pattern: the one set before is gone.
    cExpresion tras;
    tras.mFijar("(x)");
    ASSERT_TRUE(tras.mEjecutarElemento(eElemento::kReal, "x", "<x>1</x>"));
    EXPECT_EQ(tras.mGrupo(1), "1");
    // The old pattern "(x)" would match this text, so a miss shows that it is gone. The groups of
    // the element search must be cleared too, or group 1 would still say "1".
    EXPECT_FALSE(tras.mEjecutar("<x>1</x>"));
    EXPECT_EQ(tras.mGrupo(0), "");
    EXPECT_EQ(tras.mGrupo(1), "");
}

// ---------------------------------------------------------------- element readers

namespace {

// Picks both the reader and the tag in Leer: kReal reads "velocidad", the other two read
// "potencia". An integer may carry a sign and a count may not, so "+3" is not found as a count.
enum class tTipo { kReal, kEntero, kCuenta };

struct tElemento {
    const char* nombre;
    tTipo tipo;
    std::string texto;
    bool hallado;
    // One column serves the three readers because a long double holds any 32-bit integer exactly.
    // It is not looked at when hallado is false.
    long double valor;
};

// A malformed number counts as a missing element, not as a failed conversion: "7," or "1.5" does
// not fit the shape of a real, so the element as a whole is not found.
const std::vector<tElemento> kElementos = {
    {"real con coma", tTipo::kReal, "<velocidad>1,5</velocidad>", true, 1.5L},
    {"real con punto no se encuentra", tTipo::kReal, "<velocidad>1.5</velocidad>", false, 0},
    {"real con exponente", tTipo::kReal, "<velocidad>2E-5</velocidad>", true, 2e-5L},
    {"real negativo", tTipo::kReal, "<velocidad>-3</velocidad>", true, -3},
    {"real entre espacios", tTipo::kReal, "<velocidad> \t\r\n\f7,25\f \n</velocidad>", true, 7.25L},
    {"real tras tabulador vertical", tTipo::kReal, "<velocidad>\v7</velocidad>", false, 0},
    {"real con coma sin decimales", tTipo::kReal, "<velocidad>7,</velocidad>", false, 0},
    {"real en otra etiqueta", tTipo::kReal, "<Velocidad>7</Velocidad>", false, 0},
    {"real lo lee la primera aparicion", tTipo::kReal, "<velocidad>1</velocidad><velocidad>2</velocidad>", true, 1},
    {"entero con mas", tTipo::kEntero, "<potencia>+7</potencia>", true, 7},
    {"entero con coma no se encuentra", tTipo::kEntero, "<potencia>7,5</potencia>", false, 0},
    {"entero entre saltos", tTipo::kEntero, "<potencia>\r\n-12\r\n</potencia>", true, -12},
    {"cuenta", tTipo::kCuenta, "<potencia> 3 </potencia>", true, 3},
    {"cuenta con signo no se encuentra", tTipo::kCuenta, "<potencia>+3</potencia>", false, 0},
};

// Builds a reader for each call, so every reading starts at the beginning of the text.
long double Leer(tTipo tipo, const std::string& texto) {
    cLector lector(texto, "cPrueba");
    switch (tipo) {
        case tTipo::kReal: return lector.mReal("velocidad", "la velocidad", "No se encontro la velocidad");
        case tTipo::kEntero: return lector.mEntero("potencia", "la potencia", "No se encontro la potencia");
        case tTipo::kCuenta: return lector.mCuenta("potencia", "la potencia", "No se encontro la potencia");
    }
    // The switch returns for each enumerator; this line gives the function a value on the path the
    // compiler still sees after it.
    return 0;
}

}  // namespace

TEST(Lector, NumerosDeUnElemento) {
    for (const auto& fila : kElementos) {
        SCOPED_TRACE(fila.nombre);
        if (fila.hallado) {
            EXPECT_EQ(Leer(fila.tipo, fila.texto), fila.valor);
        } else {
            // For numbers the caller's message comes out bare. The class name "cPrueba" given to
            // the reader is put in front only for nested groups and references.
            const std::string esperado =
                fila.tipo == tTipo::kReal ? "No se encontro la velocidad" : "No se encontro la potencia";
            EXPECT_EQ(MensajeDeError([&] { Leer(fila.tipo, fila.texto); }), esperado);
        }
    }
}

// These texts have the right shape, so the element is found and it is the conversion that fails.
// The count 4294967296 would wrap to 0 in 32 bits.
TEST(Lector, EnteroFueraDeTreintaYDosBitsNoEsErrorDeLectura) {
    EXPECT_THROW(Leer(tTipo::kEntero, "<potencia>2147483648</potencia>"), EConversion);
    EXPECT_THROW(Leer(tTipo::kCuenta, "<potencia>4294967296</potencia>"), EConversion);
    EXPECT_THROW(Leer(tTipo::kReal, "<velocidad>1E99999</velocidad>"), EConversion);
}

namespace {

/// A real element's number and the text of it that the pattern takes, worked out by hand.
struct tRealLeido {
    const char* nombre;
    const char* grupo;
};

// Several rows sit on numeric edges. An unsigned 64-bit integer ends at 18446744073709551615, so
// 12345678901234567890 fits and 98765432109876543210 does not, though both have 20 digits. Ten to
// the 27 is the last power of ten that a 64-bit mantissa holds exactly, and 7E-27 and 7E-28 lie on
// either side of it.
const tRealLeido kRealesLeidos[] = {
    {"19 cifras", "1234567890123456789"},
    {"20 cifras", "12345678901234567890"},
    {"20 cifras que no caben en 64 bits", "98765432109876543210"},
    {"20 cifras tras la coma", "0,98765432109876543211"},
    {"ceros delante y 19 cifras", "000,0001234567890123456789"},
    {"ceros delante y 20 cifras", "-0000,00012345678901234567890"},
    {"decimales largos", "-42,0417214055472746"},
    {"exponente de 6 cifras", "1e000027"},
    {"exponente de 7 cifras", "1e0000027"},
    {"cero con exponente de 7 cifras", "0e9999999"},
    {"potencia 27", "7E-27"},
    {"potencia 28", "7E-28"},
    {"potencia -28 por las decimales", "0,0000000000000000000000000007"},
    {"cero negativo", "-0,000"},
    {"con mas", "+5,5e+3"},
    {"subnormal", "3e-4950"},
    {"el mayor real", "1,18973149535723176502e4932"},
};

// Compares representations, since == would take -0 for 0 and miss the lost sign of "-0,000". Only
// the ten bytes of an 80-bit extended value are copied: the rest of the object is padding with no
// set contents. This needs a long double of at least ten bytes.
std::array<unsigned char, 10> Bits(long double x) {
    std::array<unsigned char, 10> b{};
    std::memcpy(b.data(), &x, b.size());
    return b;
}

}  // namespace

// An element read where the reading stands converts its number as it finds it; one read further on
// is found by the search first. Both give the bits the C library gives for the number's text.
TEST(Lector, RealAlPasoYBuscadoComoLaBibliotecaDeC) {
    for (const auto& fila : kRealesLeidos) {
        SCOPED_TRACE(fila.nombre);
        const long double esperado = ConvertirRealGeneral(fila.grupo);
        // The blank and the line break are allowed around the number but must not reach the
        // conversion.
        const std::string elemento = std::string("<velocidad> ") + fila.grupo + "\n</velocidad>";
        EXPECT_EQ(Bits(Leer(tTipo::kReal, elemento)), Bits(esperado)) << "al paso";
        EXPECT_EQ(Bits(Leer(tTipo::kReal, "x" + elemento)), Bits(esperado)) << "buscado";
        EXPECT_EQ(Bits(ConvertirReal(fila.grupo)), Bits(esperado)) << "convertido";
    }
    // Past the largest real, read either way, is a conversion error.
    EXPECT_THROW(Leer(tTipo::kReal, "<velocidad>1,2e4932</velocidad>"), EConversion);
    // The largest real is about 1,1897E4932, so 1,2e4932 lies just past it, while the last row of
    // the table must still be read.
    EXPECT_THROW(Leer(tTipo::kReal, "x<velocidad>1,2e4932</velocidad>"), EConversion);
}

TEST(Lector, AnidadoEnvuelveLoQueNoEncuentraYLoQueFallaDentro) {
    // The outer id differs from the inner one, so a group handed over with too much text would
    // show it.
    const std::string texto = "<id>000001</id><pieza> \r\n<id>00000A</id>dentro\r\n </pieza>";
    std::string leido;
    cLector lector(texto, "cPrueba");
    lector.mAnidado("pieza", "la pieza", "No se encontro la pieza", [&](const cTextoSerial& t) { leido = t.mVista(); });
    // Leading whitespace is skipped; what stands before the end tag stays with the group.
    EXPECT_EQ(leido, "<id>00000A</id>dentro\r\n ");

    EXPECT_EQ(MensajeDeError([&] { lector.mAnidado("otra", "la otra", "No se encontro la otra", [](auto&&) {}); }),
              "cPrueba: Error al deserializar la otra: No se encontro la otra");
    EXPECT_EQ(MensajeDeError([&] {
                  // The same group is read a second time with the same reader, so reading does not
                  // use it up. An ESerializacion thrown inside gets the prefix a missing group
                  // gets, which lets errors of nested groups chain from the outside in.
                  lector.mAnidado("pieza", "la pieza", "-",
                                  [](const cTextoSerial&) { throw ESerializacion("cInterior: fallo"); });
              }),
              "cPrueba: Error al deserializar la pieza: cInterior: fallo");
}

TEST(Lector, ReferenciaDaClaseYTexto) {
    struct tFila {
        const char* texto;
        const char* clase;
        const char* contenido;
    };
    // Class "0" and text "nil" are passed on as plain text, and their meaning is left to the
    // callback. The second row has blanks and a line break inside the tag, which stay out of the
    // class name, and a line break after it, which is dropped from the content.
    for (const tFila& fila : std::vector<tFila>{
             {"<lockeado class=0>nil</lockeado>", "0", "nil"},
             {"<lockeado \t class=cMeteorito \r\n>\n<id>0000AB</id></lockeado>", "cMeteorito", "<id>0000AB</id>"},
         }) {
        SCOPED_TRACE(fila.texto);
        const std::string texto = fila.texto;
        std::string clase, contenido;
        cLector lector(texto, "cPrueba");
        lector.mReferencia("lockeado", "el objeto lockeado", "No se encontro el objeto lockeado",
                           [&](std::string_view c, const cTextoSerial& t) {
                               clase = c;
                               contenido = t.mVista();
                           });
        EXPECT_EQ(clase, fila.clase);
        EXPECT_EQ(contenido, fila.contenido);
    }
    // Without a class attribute the tag does not have the shape of a reference, so it is reported
    // as not found, wrapped as in a nested group.
    const std::string sinClase = "<lockeado>nil</lockeado>";
    cLector lector(sinClase, "cPrueba");
    EXPECT_EQ(MensajeDeError([&] {
                  lector.mReferencia("lockeado", "el objeto lockeado", "No se encontro el objeto lockeado",
                                     [](auto&&, auto&&) {});
              }),
              "cPrueba: Error al deserializar el objeto lockeado: No se encontro el objeto lockeado");
}

// ---------------------------------------------------------------- factory

TEST(CrearObjeto, ClaseDesconocida) {
    // The name must match exactly: a lower-case letter, a trailing blank or an empty name is
    // refused. So is cVector, although it is a class of the model. The message quotes the name as
    // given.
    for (const char* nombre : {"cmeteorito", "cVector", "cCoordenadas", "cObjetoVolador", "cMeteorito ", ""}) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(MensajeDeError([&] { CrearObjeto(nombre, "<id>000001</id>"); }),
                  std::string("No se puede crear un objeto de la clase \"") + nombre + "\". Clase Desconocida!");
    }
}
