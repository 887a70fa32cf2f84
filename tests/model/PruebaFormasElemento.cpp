// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The search of the element shapes by hand against the pattern engine: the same groups for every
// shape in random soups, the element search against the pattern it stands for, and the patterns
// themselves as the classes have always read with them.

#include "Oraculos.h"
#include "model/SerializacionUtils.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Where each group of the last match lies in `texto`, and whether it matched: all that a reader sees.
std::string Resultado(cExpresion& expresion, bool hallado, std::string_view texto) {
    std::string r = hallado ? "si" : "no";
    for (int n = 0; n < 5; ++n) {
        const std::string_view g = expresion.mGrupo(n);
        r += g.data() ? " [" + std::to_string(g.data() - texto.data()) + "," + std::to_string(g.size()) + ")" : " -";
    }
    return r;
}

/// `patron` run on `texto` as the game runs it, or by the engine itself when `motor`.
std::string ConPatron(const std::string& patron, const std::string& texto, bool motor) {
    cExpresion expresion;
    if (motor) return Resultado(expresion, BuscarConElMotor(expresion, patron, texto), texto);
    expresion.mFijar(patron);
    return Resultado(expresion, expresion.mEjecutar(texto), texto);
}

std::string ConElemento(eElemento forma, const char* etiqueta, const std::string& texto) {
    cExpresion expresion;
    return Resultado(expresion, expresion.mEjecutarElemento(forma, etiqueta, texto), texto);
}

/// A pattern of the game's shapes, texts it matches and the pieces whose soups stress it.
struct tPatronHostil {
    const char* aNombre;
    std::string aPatron;
    std::vector<std::string> aSemillas;
    std::vector<std::string> aPiezas;
};

const std::vector<std::string> kPiezasComunes = {" ", "\t", "\n", "\r", "\f", "\v", "<", ">", "/", "x", "_"};

std::vector<std::string> Piezas(std::vector<std::string> propias) {
    propias.insert(propias.end(), kPiezasComunes.begin(), kPiezasComunes.end());
    return propias;
}

const std::vector<tPatronHostil> kPatronesHostiles = {
    {"real",
     PatronElemento(eElemento::kReal, "t"),
     {"<t>1</t>", "<t> -12,5e+7 </t>", "<t>+0,25E-3</t>", "<t>7e</t>", "<t>1,</t>", "<t>3,4e-</t>"},
     Piezas({"<t>", "</t>", "<t", "</t", "1", "07", "+", "-", ",", ",5", "e", "E", "e-", "E+3", ".", "<tt>"})},
    {"entero",
     PatronElemento(eElemento::kEntero, "t"),
     {"<t>1</t>", "<t> -42\n</t>", "<t>+7</t>"},
     Piezas({"<t>", "</t>", "1", "42", "+", "-", "++", ",1"})},
    {"entero_con_guion_final",
     "<t>\\s*([+-]?\\d+)\\s*</t>",
     {"<t>-1</t>", "<t> +30 </t>"},
     Piezas({"<t>", "</t>", "1", "+", "-", "9"})},
    {"cuenta",
     PatronElemento(eElemento::kCuenta, "t"),
     {"<t>5</t>", "<t>\t0012 </t>"},
     Piezas({"<t>", "</t>", "1", "+", "00", "-"})},
    {"id",
     PatronElemento(eElemento::kId, "id"),
     {"<id>0a1B2c</id>", "<id> ABCDEF\r</id>", "<id>1234567</id>"},
     Piezas({"<id>", "</id>", "<id", "abc", "DEF", "123", "0a1b2c", "g", "7"})},
    {"anidado",
     PatronElemento(eElemento::kAnidado, "t"),
     {"<t>a</t>", "<t>  </t>", "<t> <t>b</t> </t>", "<t></t>"},
     Piezas({"<t>", "</t>", "<t", "</t", "<tt>", "</tt>", "y"})},
    {"referencia",
     PatronElemento(eElemento::kReferencia, "t"),
     {"<t class=cA>x</t>", "<t\n class=c_9 >  y </t>", "<t class=0>nil</t>", "<t class=>x</t>"},
     Piezas({"<t", "</t>", "<t>", "class=", "class", "=", "cA", "9", "_b", "<tt", "</tt>"})},
    {"lista",
     PatronElemento(eElemento::kLista, "t"),
     {"<t total=3>abc</t>", "<t  total=12 > x</t>"},
     Piezas({"<t", "</t>", "total=", "total", "3", "12", "a", "<t2"})},
    {"version",
     "<t\\s+version=(\\d+[\\.\\d+]*)\\s*>\\s*(.+)\\s*</t>",
     {"<t version=1.0>x</t>", "<t version=2+.3 >yy</t>", "<t version=1..+>z</t>"},
     Piezas({"<t", "</t>", "version=", "1", ".", "+", "0", "a", "-"})},
    {"item_numerado",
     PatronElemento(eElemento::kReferencia, "objeto1"),
     {"<objeto1 class=cA>x</objeto1>", "<objeto10 class=cB>y</objeto10>"},
     Piezas({"<objeto1", "<objeto10", "</objeto1>", "</objeto10>", "class=", "cA", "2"})},
};

/// Failures name the shape, not the bytes of the case.
void PrintTo(const tPatronHostil& caso, std::ostream* salida) { *salida << caso.aNombre; }

/// Valid elements and loose pieces strung together, then a few bytes taken out or pieces put in.
std::string Sopa(const tPatronHostil& caso, std::mt19937_64& azar) {
    std::string texto;
    // Short soups for the corners of the pattern, long ones for the searches that go 16 bytes at a time.
    const int partes = int(azar() % (azar() % 2 ? 8 : 60));
    for (int k = 0; k < partes; ++k)
        texto += azar() % 3 == 0 ? caso.aSemillas[azar() % caso.aSemillas.size()]
                                 : caso.aPiezas[azar() % caso.aPiezas.size()];
    const int cambios = int(azar() % 4);
    for (int k = 0; k < cambios && !texto.empty(); ++k) {
        const std::size_t p = azar() % texto.size();
        if (azar() % 2)
            texto.erase(p, 1);
        else
            texto.insert(p, caso.aPiezas[azar() % caso.aPiezas.size()]);
    }
    return texto;
}

class ExpresionContraElMotor : public testing::TestWithParam<tPatronHostil> {};

TEST_P(ExpresionContraElMotor, MismosGruposEnSopasAlAzar) {
    const tPatronHostil& caso = GetParam();
    std::mt19937_64 azar(11);
    int halladas = 0;
    for (int prueba = 0; prueba < 6000; ++prueba) {
        const std::string texto = Sopa(caso, azar);
        const std::string motor = ConPatron(caso.aPatron, texto, true);
        ASSERT_EQ(ConPatron(caso.aPatron, texto, false), motor) << texto;
        halladas += motor.rfind("si", 0) == 0;
    }
    // The soups must exercise matches as well as misses.
    EXPECT_GT(halladas, 600);
    EXPECT_LT(halladas, 5400);
}

INSTANTIATE_TEST_SUITE_P(Formas, ExpresionContraElMotor, testing::ValuesIn(kPatronesHostiles),
                         [](const auto& info) { return std::string(info.param.aNombre); });

TEST(ExpresionElemento, DaLoMismoQueFijarSuPatron) {
    // The element search builds no pattern: it must agree with the pattern it stands for, run by the
    // engine and set as a pattern.
    const struct {
        eElemento forma;
        const char* etiqueta;
    } elementos[] = {{eElemento::kReal, "t"}, {eElemento::kEntero, "t"},  {eElemento::kCuenta, "t"},
                     {eElemento::kId, "id"},  {eElemento::kAnidado, "t"}, {eElemento::kReferencia, "t"},
                     {eElemento::kLista, "t"}};
    const std::vector<std::string> piezas =
        Piezas({"<t>", "</t>", "<t", "<id>", "</id>", "class=", "total=", "1", ",5", "e3", "-", "ab", "cA"});
    std::mt19937_64 azar(12);
    for (int prueba = 0; prueba < 3000; ++prueba) {
        std::string texto;
        const int largo = int(azar() % 20);
        for (int k = 0; k < largo; ++k) texto += piezas[azar() % piezas.size()];
        for (const auto& [forma, etiqueta] : elementos) {
            const std::string patron = PatronElemento(forma, etiqueta);
            const std::string esperado = ConPatron(patron, texto, true);
            ASSERT_EQ(ConElemento(forma, etiqueta, texto), esperado) << patron << " en " << texto;
            ASSERT_EQ(ConPatron(patron, texto, false), esperado) << patron << " en " << texto;
        }
    }
}

TEST(ExpresionElemento, PatronesEscritosComoLosLeeCadaClase) {
    // The shapes' patterns are the ones the classes have always read with.
    EXPECT_EQ(PatronElemento(eElemento::kReal, "velocidad"),
              "<velocidad>\\s*([+\\-]?\\d+(\\,\\d+)?([eE][+\\-]?\\d+)?)\\s*</velocidad>");
    EXPECT_EQ(PatronElemento(eElemento::kEntero, "potencia"), "<potencia>\\s*([+\\-]?\\d+)\\s*</potencia>");
    EXPECT_EQ(PatronElemento(eElemento::kCuenta, "misiles"), "<misiles>\\s*(\\d+)\\s*</misiles>");
    EXPECT_EQ(PatronElemento(eElemento::kId, "id"), "<id>\\s*([ABCDEFabcdef0-9]{6})\\s*</id>");
    EXPECT_EQ(PatronElemento(eElemento::kAnidado, "posicion"), "<posicion>\\s*(.+)\\s*</posicion>");
    EXPECT_EQ(PatronElemento(eElemento::kReferencia, "lockeado"),
              "<lockeado\\s+class=([\\w\\d]+)\\s*>\\s*(.+)\\s*</lockeado>");
    EXPECT_EQ(PatronElemento(eElemento::kLista, "objetos"), "<objetos\\s+total=(\\d+)\\s*>\\s*(.+)\\s*</objetos>");
}

}  // namespace
