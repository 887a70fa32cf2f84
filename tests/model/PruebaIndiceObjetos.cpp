// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index of a numbered list, which finds every item in one pass over the body, against the item
// pattern run by the engine for each index: on hostile bodies, random soups, and a whole game.

#include "Multitud.h"
#include "Oraculos.h"
#include "model/SerializacionUtils.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

/// Bodies of numbered lists to compare the one-pass index with the item pattern.
const char* const kCuerpos[] = {
    "<objeto0 class=cA>x</objeto0><objeto1 class=cB>y</objeto1>",
    "<objeto1 class=cA>uno</objeto1><objeto10 class=cB>diez</objeto10><objeto1 class=cC>otro</objeto1>",
    "<objeto0 class=cA>  \t </objeto0>",
    "<objeto0 class=cA></objeto0>",
    "<objeto0 class=cA> </objeto0>",
    "<objeto0\nclass=c_9 \r>\f a </objeto0> tail </objeto0>",
    "<objeto01 class=cA>x</objeto01><objeto1 class=cB>y</objeto1>",
    "<objeto0class=cA>x</objeto0>",
    "<objeto0 class= cA>x</objeto0>",
    "<objeto0 class=>x</objeto0>",
    "</objeto0><objeto0 class=cA>x",
    "<objeto0 class=cA>a</objeto0 ><objeto0 class=cB>b</objeto0>",
    "<objeto0 class=cA\v>x</objeto0><objeto0 class=cB>y</objeto0>",
    "<objeto2 class=cA>a<objeto1 class=cB>b</objeto2>c</objeto1>",
    "<<objeto0 class=cA>>x</objeto0>>",
    "<objeto4294967296 class=cA>x</objeto4294967296><objeto3 class=cA>x</objeto3>",
};

// Both searches get the same body and index, and must agree first on whether the item exists, then
// on its class and its text.
TEST(IndiceObjetos, DaLoMismoQueElPatronDeCadaIndice) {
    for (const char* cuerpo : kCuerpos) {
        const std::string texto(cuerpo);
        // The size 12 covers the queries 0 to 11. A body can name numbers outside it: 4294967296
        // is 2^32, which would wrap to 0 in 32 bits, so k = 0 also checks that both searches treat
        // that item alike.
        const cIndiceObjetos indice(texto, 12);
        for (std::uint32_t k = 0; k < 12; ++k) {
            std::string_view claseRapida, textoRapido, claseMotor, textoMotor;
            const bool rapido = indice.mBuscar(k, claseRapida, textoRapido);
            const bool motor = BuscarObjetoConElMotor(texto, k, claseMotor, textoMotor);
            ASSERT_EQ(rapido, motor) << cuerpo << " objeto " << k;
            // The assertion above has made both answers equal, so testing one is enough; an item
            // that neither found has no views to compare.
            if (!motor) continue;
            EXPECT_EQ(claseRapida, claseMotor) << cuerpo << " objeto " << k;
            EXPECT_EQ(textoRapido, textoMotor) << cuerpo << " objeto " << k;
        }
    }
}

TEST(IndiceObjetos, DaLoMismoQueElPatronEnCuerposAlAzar) {
    // Random soups of the pieces that matter to the item pattern.
    const char* const piezas[] = {"<objeto", "</objeto", "0", "1", "2", "10", " ", "\t", "class=", "cA", ">", "x", "<"};
    // The fixed seed gives the same 3000 soups on each run, so a failure can be repeated.
    std::mt19937_64 azar(7);
    for (int prueba = 0; prueba < 3000; ++prueba) {
        std::string texto;
        // From 0 to 29 pieces, so the empty body is tried too.
        const int largo = int(azar() % 30);
        for (int k = 0; k < largo; ++k) texto += piezas[azar() % std::size(piezas)];
        // Queries go up to 10, the largest number held by a single piece. Neighbouring pieces also
        // join into numbers: "1" and "0" make 10, while "2" and "1" make 21, beyond the size.
        const cIndiceObjetos indice(texto, 11);
        for (std::uint32_t k = 0; k < 11; ++k) {
            std::string_view claseRapida, textoRapido, claseMotor, textoMotor;
            const bool rapido = indice.mBuscar(k, claseRapida, textoRapido);
            ASSERT_EQ(rapido, BuscarObjetoConElMotor(texto, k, claseMotor, textoMotor)) << texto << " " << k;
            if (rapido) {
                // No piece contains "|", so the joined strings are equal only when text and class
                // both are.
                ASSERT_EQ(std::string(textoRapido) + "|" + std::string(claseRapida),
                          std::string(textoMotor) + "|" + std::string(claseMotor))
                    << texto;
            }
        }
    }
}

TEST(LecturaRapida, CadaObjetoDelJuegoComoLoHallaElMotor) {
    const std::string texto = Multitud(300, 5)->mSerializar();
    EXPECT_EQ(cEspacio(texto).mSerializar(), texto);
    cExpresion lista;
    // Group 2 is read only after a match, hence the assertion that stops the test here.
    ASSERT_TRUE(ElementoConElMotor(lista, eElemento::kLista, "objetos", texto));
    const std::string_view cuerpo = lista.mGrupo(2);
    const cIndiceObjetos indice(cuerpo, 300);
    // One query more than the size given to the index: k = 300 checks the answer just past its
    // end.
    for (std::uint32_t k = 0; k < 301; ++k) {
        std::string_view claseRapida, textoRapido, claseMotor, textoMotor;
        ASSERT_EQ(indice.mBuscar(k, claseRapida, textoRapido),
                  BuscarObjetoConElMotor(cuerpo, k, claseMotor, textoMotor))
            << k;
        EXPECT_EQ(claseRapida, claseMotor) << k;
        // Comparing addresses, not characters, proves both views start at the same place in the
        // body; two items with equal text would otherwise pass for each other.
        EXPECT_EQ(textoRapido.data(), textoMotor.data()) << k;
        EXPECT_EQ(textoRapido.size(), textoMotor.size()) << k;
    }
}

}  // namespace
