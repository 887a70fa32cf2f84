// The fast forms of the step and of list reading against the plain forms they replace:
// the same pairs, the same energies and removals, the same texts read.

#include "Multitud.h"
#include "model/Meteorito.h"
#include "model/Rejilla.h"
#include "model/SerializacionUtils.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

/// Restores the fast forms whatever the test does.
struct tFormasLlanas {
    explicit tFormasLlanas(bool llanas) { FijarFormasLlanas(llanas); }
    ~tFormasLlanas() { FijarFormasLlanas(false); }
};

void Agregar(tObjetos& objetos, long double x, long double y, long double z, long double dimension) {
    const cVector p(x, y, z);
    objetos.push_back(std::make_unique<cMeteorito>(&p, nullptr, dimension, 5, 20));
}

/// A scene of meteors drawn from `semilla`, built to stress one corner of the grid.
struct tEscenaHostil {
    const char* aNombre;
    void (*aLlenar)(tObjetos&, std::mt19937_64&);
};

long double Entre(std::mt19937_64& azar, long double a, long double b) {
    return a + (b - a) * (long double)(azar() >> 11) / (long double)(1ull << 53);
}

const tEscenaHostil kEscenas[] = {
    {"uniforme", [](tObjetos& o, std::mt19937_64& a) {
         for (int k = 0; k < 400; ++k) Agregar(o, Entre(a, 0, 300), Entre(a, 0, 300), Entre(a, 0, 300), Entre(a, 0.1L, 12));
     }},
    {"todos_en_un_punto", [](tObjetos& o, std::mt19937_64&) {
         for (int k = 0; k < 60; ++k) Agregar(o, 7, 7, 7, 1);
     }},
    {"tamanos_de_0_1_a_un_millon", [](tObjetos& o, std::mt19937_64& a) {
         for (int k = 0; k < 300; ++k)
             Agregar(o, Entre(a, -3e6L, 3e6L), Entre(a, -3e6L, 3e6L), Entre(a, -3e6L, 3e6L),
                     std::pow(10.0L, Entre(a, -1, 6)));
     }},
    {"tamanos_negativos", [](tObjetos& o, std::mt19937_64& a) {
         for (int k = 0; k < 300; ++k) Agregar(o, Entre(a, 0, 100), Entre(a, 0, 100), Entre(a, 0, 100), Entre(a, -20, 20));
     }},
    {"no_finitos", [](tObjetos& o, std::mt19937_64& a) {
         const long double raros[] = {kNaN, kInf, -kInf, 0, 1};
         for (int k = 0; k < 200; ++k)
             Agregar(o, raros[a() % 5] * Entre(a, 1, 2), Entre(a, 0, 50), raros[a() % 5], raros[a() % 5] * 10);
     }},
    {"coordenadas_enormes", [](tObjetos& o, std::mt19937_64& a) {
         for (int k = 0; k < 200; ++k) {
             const long double base = (k % 2 ? 1 : -1) * 1e30L;
             Agregar(o, base + Entre(a, 0, 1e16L), base, Entre(a, -1e13L, 1e13L), Entre(a, 1, 1e15L));
         }
     }},
    {"en_el_borde_de_la_celda", [](tObjetos& o, std::mt19937_64&) {
         // Pairs exactly touching across cell borders, in every direction.
         for (int k = 0; k < 50; ++k) {
             const long double x = k * 24.000000001L;
             Agregar(o, x, 0, 0, 12);
             Agregar(o, x, 24, 0, 12);
             Agregar(o, x, 0, -24, 12);
         }
     }},
};

class RejillaContraTodosLosPares : public testing::TestWithParam<tEscenaHostil> {};

TEST_P(RejillaContraTodosLosPares, MismosPares) {
    for (std::uint64_t semilla = 1; semilla <= 5; ++semilla) {
        std::mt19937_64 azar(semilla);
        tObjetos objetos;
        GetParam().aLlenar(objetos, azar);
        EXPECT_EQ(ParesEnColision(objetos), ParesEnColisionTodos(objetos)) << "semilla " << semilla;
    }
}

INSTANTIATE_TEST_SUITE_P(Escenas, RejillaContraTodosLosPares, testing::ValuesIn(kEscenas),
                         [](const auto& info) { return std::string(info.param.aNombre); });

/// The whole game after `pasos` steps, as its saved text.
std::string TrasPasos(std::uint32_t cantidad, std::uint32_t semilla, int pasos, bool llanas) {
    tFormasLlanas formas(llanas);
    auto espacio = Multitud(cantidad, semilla, eContenido::kTodos, 120);
    for (int paso = 0; paso < pasos; ++paso) {
        try {
            espacio->mActualizar();
        } catch (const ENavePropiaDestruida&) {
        }
    }
    return espacio->mSerializar();
}

TEST(PasoRapido, MismoJuegoQueLaFormaLlana) {
    // A dense crowd: collisions, shots and spy reports in every step.
    for (std::uint32_t semilla : {1u, 2u, 3u}) EXPECT_EQ(TrasPasos(600, semilla, 60, false), TrasPasos(600, semilla, 60, true));
}

TEST(PasoRapido, EspiasConVelocidadesDeArchivosEditados) {
    // A spy report where speeds read from a file exceed every top speed.
    auto construir = [](bool llanas) {
        tFormasLlanas formas(llanas);
        auto objetos = std::make_unique<tObjetos>();
        for (int k = 0; k < 40; ++k) {
            const cVector p(100.0L * k, 50, 0), v(0, 1, 0);
            if (k % 4 == 0)
                objetos->push_back(std::make_unique<cNaveEspia>(&p, &v));
            else
                objetos->push_back(std::make_unique<cNavePesada>(&p, &v));
        }
        const cVector cerca(1000, 0, 0);
        auto nave = std::make_unique<cNavePropia>(&cerca, nullptr);
        nave->mFijarEnergia(std::numeric_limits<std::int32_t>::max());
        cEspacio espacio(std::move(nave), std::move(objetos), 50);
        std::string texto = espacio.mSerializar();
        // Every enemy flies at 50 after an edit of the saved game.
        for (std::size_t p = texto.find("<velocidad>0,2"); p != std::string::npos; p = texto.find("<velocidad>0,2", p))
            texto.replace(p, 14, "<velocidad>50");
        cEspacio leido(texto);
        for (int paso = 0; paso < 20; ++paso) leido.mActualizar();
        return leido.mSerializar();
    };
    EXPECT_EQ(construir(false), construir(true));
}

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

TEST(IndiceObjetos, DaLoMismoQueElPatronDeCadaIndice) {
    for (const char* cuerpo : kCuerpos) {
        const std::string texto(cuerpo);
        const cIndiceObjetos indice(texto, 12);
        for (std::uint32_t k = 0; k < 12; ++k) {
            std::string_view claseRapida, textoRapido, claseLlana, textoLlano;
            const bool rapido = indice.mBuscar(k, claseRapida, textoRapido);
            const bool llano = BuscarObjetoNumerado(texto, k, nullptr, claseLlana, textoLlano);
            ASSERT_EQ(rapido, llano) << cuerpo << " objeto " << k;
            if (!llano) continue;
            EXPECT_EQ(claseRapida, claseLlana) << cuerpo << " objeto " << k;
            EXPECT_EQ(textoRapido, textoLlano) << cuerpo << " objeto " << k;
        }
    }
}

TEST(IndiceObjetos, DaLoMismoQueElPatronEnCuerposAlAzar) {
    // Random soups of the pieces that matter to the item pattern.
    const char* const piezas[] = {"<objeto", "</objeto", "0", "1", "2", "10", " ", "\t", "class=", "cA", ">", "x", "<"};
    std::mt19937_64 azar(7);
    for (int prueba = 0; prueba < 3000; ++prueba) {
        std::string texto;
        const int largo = int(azar() % 30);
        for (int k = 0; k < largo; ++k) texto += piezas[azar() % std::size(piezas)];
        const cIndiceObjetos indice(texto, 11);
        for (std::uint32_t k = 0; k < 11; ++k) {
            std::string_view claseRapida, textoRapido, claseLlana, textoLlano;
            const bool rapido = indice.mBuscar(k, claseRapida, textoRapido);
            ASSERT_EQ(rapido, BuscarObjetoNumerado(texto, k, nullptr, claseLlana, textoLlano)) << texto << " " << k;
            if (rapido) {
                ASSERT_EQ(std::string(textoRapido) + "|" + std::string(claseRapida),
                          std::string(textoLlano) + "|" + std::string(claseLlana))
                    << texto;
            }
        }
    }
}

TEST(LecturaRapida, MismoEspacioQueLaFormaLlana) {
    const std::string texto = Multitud(300, 5)->mSerializar();
    std::string rapido, llano;
    {
        tFormasLlanas formas(false);
        rapido = cEspacio(texto).mSerializar();
    }
    {
        tFormasLlanas formas(true);
        llano = cEspacio(texto).mSerializar();
    }
    EXPECT_EQ(rapido, texto);
    EXPECT_EQ(llano, texto);
}

TEST(Ids, NoDependenDeLosVectoresPasajeros) {
    // Short-lived vectors come and go; the next lasting object still gets the same id.
    const cMeteorito primero(nullptr, nullptr, 1, 1, 1);
    const std::string antes = cMeteorito(nullptr, nullptr, 1, 1, 1).mId();
    for (int k = 0; k < 1000; ++k) cVector(1, 2, 3).mNormalizar();
    EXPECT_EQ(cMeteorito(nullptr, nullptr, 1, 1, 1).mId(), antes);
}

}  // namespace
