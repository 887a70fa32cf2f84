// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fast forms of the step and of reading against the slow, obvious forms beside them:
// the same pairs, the same energies and removals, the same elements found, the same numbers.

#include "FormatoAnterior.h"
#include "Multitud.h"
#include "Oraculos.h"
#include "RejillaEnemigosEnCadenas.h"
#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "model/Vecinos.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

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
    {"uniforme",
     [](tObjetos& o, std::mt19937_64& a) {
         for (int k = 0; k < 400; ++k)
             Agregar(o, Entre(a, 0, 300), Entre(a, 0, 300), Entre(a, 0, 300), Entre(a, 0.1L, 12));
     }},
    {"todos_en_un_punto",
     [](tObjetos& o, std::mt19937_64&) {
         for (int k = 0; k < 60; ++k) Agregar(o, 7, 7, 7, 1);
     }},
    {"tamanos_de_0_1_a_un_millon",
     [](tObjetos& o, std::mt19937_64& a) {
         for (int k = 0; k < 300; ++k)
             Agregar(o, Entre(a, -3e6L, 3e6L), Entre(a, -3e6L, 3e6L), Entre(a, -3e6L, 3e6L),
                     std::pow(10.0L, Entre(a, -1, 6)));
     }},
    {"tamanos_negativos",
     [](tObjetos& o, std::mt19937_64& a) {
         for (int k = 0; k < 300; ++k)
             Agregar(o, Entre(a, 0, 100), Entre(a, 0, 100), Entre(a, 0, 100), Entre(a, -20, 20));
     }},
    {"no_finitos",
     [](tObjetos& o, std::mt19937_64& a) {
         const long double raros[] = {kNaN, kInf, -kInf, 0, 1};
         for (int k = 0; k < 200; ++k)
             Agregar(o, raros[a() % 5] * Entre(a, 1, 2), Entre(a, 0, 50), raros[a() % 5], raros[a() % 5] * 10);
     }},
    {"coordenadas_enormes",
     [](tObjetos& o, std::mt19937_64& a) {
         for (int k = 0; k < 200; ++k) {
             const long double base = (k % 2 ? 1 : -1) * 1e30L;
             Agregar(o, base + Entre(a, 0, 1e16L), base, Entre(a, -1e13L, 1e13L), Entre(a, 1, 1e15L));
         }
     }},
    {"tocandose_justo_al_limite",
     [](tObjetos& o, std::mt19937_64& a) {
         // Pairs at the very distance of their sizes' sum, and a few units in the last place either side,
         // far from the origin and near it.
         for (int k = 0; k < 120; ++k) {
             const long double escala = std::pow(10.0L, Entre(a, -3, 12));
             const long double x = Entre(a, -1, 1) * escala, y = Entre(a, -1, 1) * escala, z = Entre(a, -1, 1) * escala;
             const long double ra = Entre(a, 0.1L, 12), rb = Entre(a, 0.1L, 12);
             const long double separacion = (ra + rb) * (1 + (long double)(int(a() % 9) - 4) * 0x1p-63L);
             Agregar(o, x, y, z, ra);
             Agregar(o, x + separacion, y, z, rb);
         }
     }},
    {"tocandose_a_escala_diminuta",
     [](tObjetos& o, std::mt19937_64& a) {
         // As above, at the scale where the squares of sizes and distances leave the doubles' normal
         // range, on both sides of it.
         for (int k = 0; k < 120; ++k) {
             const long double escala = std::pow(10.0L, Entre(a, -175, -135));
             const long double x = Entre(a, -1, 1) * escala, y = Entre(a, -1, 1) * escala;
             const long double ra = Entre(a, 0.1L, 12) * escala, rb = Entre(a, 0.1L, 12) * escala;
             const long double separacion = (ra + rb) * (1 + (long double)(int(a() % 9) - 4) * 0x1p-63L);
             Agregar(o, x, y, 0, ra);
             Agregar(o, x, y + separacion, 0, rb);
         }
     }},
    {"tamanos_que_se_anulan",
     [](tObjetos& o, std::mt19937_64& a) {
         // Sizes whose sum nearly cancels: the pair touches only at a hair's breadth, or not at all.
         for (int k = 0; k < 120; ++k) {
             const long double x = Entre(a, -50, 50), y = Entre(a, -50, 50), r = Entre(a, 1, 12);
             const long double resto = (long double)(int(a() % 5) - 2) * 0x1p-60L;
             Agregar(o, x, y, 0, r);
             Agregar(o, x + resto * (a() % 2), y, 0, -r + resto);
         }
     }},
    {"celdas_a_un_periodo_de_distancia",
     [](tObjetos& o, std::mt19937_64& a) {
         // Sizes of 1 make cells of 8,000009 side. Cells whole powers of two of cells apart, on each
         // axis, share the grid's keys: touching pairs set across a face there, beside a crowd that
         // shares their keys and touches nothing.
         const long double lado = 8 * (1 + 1e-6L) + 1e-6L;
         for (int k = 0; k < 100; ++k) {
             const long double periodo = lado * (16 << (a() % 3));
             const long double x = periodo * (int(a() % 7) - 3), y = periodo * (int(a() % 7) - 3),
                               z = periodo * (int(a() % 7) - 3);
             const long double junto = 2 * (1 + (long double)(int(a() % 5) - 2) * 0x1p-60L);
             Agregar(o, x - 0.5L, y + Entre(a, 0, lado), z + Entre(a, 0, lado), 1);
             Agregar(o, x - 0.5L + junto, y + Entre(a, 0, lado), z + Entre(a, 0, lado), 1);
             Agregar(o, x + Entre(a, 2, lado - 2), y + Entre(a, 2, lado - 2), z + lado * 3.5L, 1);
         }
     }},
    {"pares_sobre_un_espacio_mas_ancho_que_las_claves",
     [](tObjetos& o, std::mt19937_64& a) {
         // Pairs at the sum of their sizes, a hair either side, along every axis and diagonal, all
         // over a space some hundred cells wide on each side of the origin.
         for (int k = 0; k < 150; ++k) {
             const long double x = Entre(a, -2000, 2000), y = Entre(a, -2000, 2000), z = Entre(a, -2000, 2000);
             const long double ra = Entre(a, 0.1L, 5), rb = Entre(a, 0.1L, 5);
             const long double d[3] = {(long double)(int(a() % 3) - 1), (long double)(int(a() % 3) - 1), 1};
             const long double largo = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
             const long double separacion = (ra + rb) * (1 + (long double)(int(a() % 5) - 2) * 0x1p-62L) / largo;
             Agregar(o, x, y, z, ra);
             Agregar(o, x + d[0] * separacion, y + d[1] * separacion, z + d[2] * separacion, rb);
         }
     }},
    {"en_el_borde_de_la_celda",
     [](tObjetos& o, std::mt19937_64&) {
         // Pairs exactly touching across cell borders, in every direction.
         for (int k = 0; k < 50; ++k) {
             const long double x = k * 24.000000001L;
             Agregar(o, x, 0, 0, 12);
             Agregar(o, x, 24, 0, 12);
             Agregar(o, x, 0, -24, 12);
         }
     }},
};

/// Failures name the scene, not the bytes of the case.
void PrintTo(const tEscenaHostil& escena, std::ostream* salida) { *salida << escena.aNombre; }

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

TEST(RejillaContraTodosLosPares, BusquedasSeguidasDeTamanosQueCambian) {
    // The search draws its cells with the largest size of the search before and checks it in the same
    // pass: every search after one of other sizes, larger or smaller, must still find every pair.
    // Touching pairs of the largest size, set across the faces of the cells of any smaller size.
    for (const long double mayor : {1.0L, 12.0L, 0.5L, 300.0L, 12.0L, 0.0L, 40.0L, 1000.0L, 3.0L}) {
        std::mt19937_64 azar(std::uint64_t(mayor * 10) + 1);
        tObjetos objetos;
        for (int k = 0; k < 150; ++k) {
            const long double x = Entre(azar, -30, 30) * mayor, y = Entre(azar, -30, 30) * mayor,
                              z = Entre(azar, -30, 30) * mayor;
            Agregar(objetos, x, y, z, mayor);
            Agregar(objetos, x + 2 * mayor * (1 + (long double)(int(azar() % 3) - 1) * 0x1p-62L), y, z, mayor);
            Agregar(objetos, x, y - Entre(azar, 0, 3) * mayor, z, Entre(azar, 0, mayor));
        }
        EXPECT_EQ(ParesEnColision(objetos), ParesEnColisionTodos(objetos)) << "tamano " << double(mayor);
    }
}

/// The whole game after `pasos` steps, as its saved text; searched by the grids, or by every pair
/// and the whole list when `todos`.
std::string TrasPasos(std::uint32_t cantidad, std::uint32_t semilla, int pasos, bool todos) {
    auto espacio = Multitud(cantidad, semilla, eContenido::kTodos, 120);
    if (todos) espacio->mUsarVecinos(std::make_unique<cVecinosTodos>());
    for (int paso = 0; paso < pasos; ++paso) {
        try {
            espacio->mActualizar();
        } catch (const ENavePropiaDestruida&) {}
    }
    return espacio->mSerializar();
}

TEST(PasoRapido, MismoJuegoQueTodosLosPares) {
    // A dense crowd: collisions, shots and spy reports in every step.
    for (std::uint32_t semilla : {1u, 2u, 3u})
        EXPECT_EQ(TrasPasos(600, semilla, 60, false), TrasPasos(600, semilla, 60, true));
}

/// `texto` with every id left empty: the ids come from one counter for the whole program.
std::string SinIds(std::string texto) {
    for (std::size_t p = texto.find("<id>"); p != std::string::npos; p = texto.find("<id>", p + 1))
        texto.erase(p + 4, texto.find("</id>", p) - p - 4);
    return texto;
}

TEST(PasoRapido, DosEspaciosAlternadosJueganComoCadaUnoSolo) {
    // The step keeps its work areas (the samples of the moves, the grids' memory) from one step to the
    // next and shares some between spaces: two games of different sizes stepped in turns must each give
    // the game the same scene gives played alone. Their weapons draw ids from the one counter in turns,
    // so the ids alone may differ.
    const std::string soloA = TrasPasos(500, 4, 40, false);
    const std::string soloB = TrasPasos(900, 5, 40, false);
    EXPECT_EQ(TrasPasos(500, 4, 40, false), soloA);  // the same scene twice: the same text, ids and all
    auto a = Multitud(500, 4, eContenido::kTodos, 120);
    auto b = Multitud(900, 5, eContenido::kTodos, 120);
    for (int paso = 0; paso < 40; ++paso) {
        for (cEspacio* espacio : {a.get(), b.get()}) {
            try {
                espacio->mActualizar();
            } catch (const ENavePropiaDestruida&) {}
        }
    }
    EXPECT_EQ(SinIds(a->mSerializar()), SinIds(soloA));
    EXPECT_EQ(SinIds(b->mSerializar()), SinIds(soloB));
    EXPECT_NE(SinIds(soloA), soloA);
}

/// A speed written over every enemy's in a saved game, as a player may edit it.
struct tVelocidadEditada {
    const char* aNombre;
    const char* aTexto;
};

void PrintTo(const tVelocidadEditada& fila, std::ostream* salida) { *salida << fila.aNombre; }

class EspiasConVelocidadesDeArchivosEditados : public testing::TestWithParam<tVelocidadEditada> {};

TEST_P(EspiasConVelocidadesDeArchivosEditados, MismoJuegoQueRecorrerLaLista) {
    // Spies around the player's ship at the origin, all heading along +y, every speed edited in the
    // saved game. The first and the last see the ship (radar 2000) and report it. The two between
    // them, 2020 above and below the last one and out of everyone's radar, move at the edited speed
    // before the last one reports: at ±0,5 one of them comes 25 nearer; at ±50 one crosses 2500 to
    // stand 480 beyond it, still too far to see the ship itself. Within the report's 2000 either
    // way, so the report must reach it as the walk over the whole list does.
    auto construir = [](bool todos) {
        auto objetos = std::make_unique<tObjetos>();
        const cVector arriba(0, 1, 0);
        for (const cVector& p :
             {cVector(-1500, 0, 0), cVector(1980, 2020, 0), cVector(1980, -2020, 0), cVector(1980, 0, 0)})
            objetos->push_back(std::make_unique<cNaveEspia>(&p, &arriba));
        auto nave = std::make_unique<cNavePropia>(nullptr, nullptr);
        nave->mFijarEnergia(std::numeric_limits<std::int32_t>::max());
        cEspacio espacio(std::move(nave), std::move(objetos), 50);
        std::string texto = espacio.mSerializar();
        const std::string escrito = "<velocidad>0,2</velocidad>";
        const std::string editado = std::string("<velocidad>") + GetParam().aTexto + "</velocidad>";
        int editadas = 0;
        for (std::size_t p = texto.find(escrito); p != std::string::npos; p = texto.find(escrito, p), ++editadas)
            texto.replace(p, escrito.size(), editado);
        EXPECT_EQ(editadas, 4);
        cEspacio leido(texto);
        if (todos) leido.mUsarVecinos(std::make_unique<cVecinosTodos>());
        for (int paso = 0; paso < 5; ++paso) leido.mActualizar();
        return leido.mSerializar();
    };
    EXPECT_EQ(construir(false), construir(true));
}

const tVelocidadEditada kVelocidadesEditadas[] = {
    {"mas_50", "50"},
    {"menos_50", "-50"},
    {"mas_medio", "0,5"},
    {"menos_medio", "-0,5"},
};

INSTANTIATE_TEST_SUITE_P(PasoRapido, EspiasConVelocidadesDeArchivosEditados, testing::ValuesIn(kVelocidadesEditadas),
                         [](const auto& info) { return std::string(info.param.aNombre); });

/// A scene for the enemies' grid: a crowd, and enemies put where the grid must give up on them.
struct tEscenaEnemigos {
    const char* aNombre;
    std::uint32_t aCantidad;
    /// Replaces every enemy's top speed in the saved crowd; null keeps it.
    const char* aVelMaxima;
    std::vector<std::array<long double, 3>> aRaras;
};

void PrintTo(const tEscenaEnemigos& escena, std::ostream* salida) { *salida << escena.aNombre; }

/// The crowd of `escena`, with its odd enemies at the end of the list.
std::unique_ptr<cEspacio> EspacioDeEnemigos(const tEscenaEnemigos& escena, std::uint32_t semilla) {
    std::string texto = Multitud(escena.aCantidad, semilla, eContenido::kTodos, 150)->mSerializar();
    if (escena.aVelMaxima) {
        const std::string editado = std::string("<velmaxima>") + escena.aVelMaxima + "</velmaxima>";
        for (std::size_t p = texto.find("<velmaxima>"); p != std::string::npos; p = texto.find("<velmaxima>", p + 1))
            texto.replace(p, texto.find("</velmaxima>", p) + 12 - p, editado);
    }
    auto espacio = std::make_unique<cEspacio>(texto);
    for (const auto& [x, y, z] : escena.aRaras) {
        const cVector p(x, y, z);
        espacio->mAgregarObjeto(std::make_unique<cNavePesada>(&p, nullptr));
    }
    return espacio;
}

constexpr long double kMuyLejos = 3e12L;  // beyond a billion cells of 2000

const tEscenaEnemigos kEscenasEnemigos[] = {
    {"multitud", 3000, nullptr, {}},
    {"en_los_bordes_de_las_celdas",
     400,
     nullptr,
     {{2000, 0, 0}, {-2000, 2000, 4000}, {1999.9999999L, -0.0L, 0}, {2000.0000001L, 2000, -2000}, {0, 0, 6000}}},
    {"fuera_de_la_rejilla",
     400,
     nullptr,
     {{kInf, 0, 0}, {0, kNaN, 0}, {kMuyLejos, 0, 0}, {0, -kMuyLejos, 0}, {1e30L, 1e30L, 1e30L}}},
    {"velocidades_negativas", 400, "-0,5", {}},
    {"velocidades_enormes", 400, "5000", {}},
    {"velocidades_que_desbordan_el_paso", 400, "1e4931", {}},
};

class RejillaEnemigosContraLaDeCadenas : public testing::TestWithParam<tEscenaEnemigos> {};

TEST_P(RejillaEnemigosContraLaDeCadenas, MismosCandidatosEnElMismoOrden) {
    // Every question the reports may ask, around every enemy and at odd centres, of both grids, built
    // for steps of every length; and all that the radar can see among the answers.
    const long double radios[] = {2000, 2500, 0, -5, -3000, 300, 15000, 17000, kInf, kNaN};
    const long double pasos[] = {50, 0, 1e-3L, -1, kNaN, kInf};
    int respondidas = 0;
    for (std::uint32_t semilla : {1u, 2u}) {
        const auto espacio = EspacioDeEnemigos(GetParam(), semilla);
        const tObjetos& objetos = espacio->mObjetos();
        std::vector<cVector> centros;
        for (std::size_t k = 0; k < objetos.size(); k += 7) centros.push_back(objetos[k]->mPosicion());
        for (const auto& [x, y, z] : std::vector<std::array<long double, 3>>{
                 {0, 0, 0}, {kInf, 0, 0}, {kNaN, 1, 1}, {kMuyLejos, 0, 0}, {-1.99e12L, 0, 0}, {4000, -4000, 2000}})
            centros.emplace_back(x, y, z);
        for (const long double dt : pasos) {
            cRejillaEnemigos rejilla;
            cRejillaEnemigosEnCadenas cadenas;
            // Twice, the second time over a grid that held the first: nothing is left of it.
            for (const std::size_t n : {objetos.size() / 2, objetos.size()}) {
                rejilla.mConstruir(objetos, n, dt);
                cadenas.mConstruir(objetos, n, dt);
                for (std::size_t c = 0; c < centros.size(); ++c) {
                    const long double radio = radios[c % std::size(radios)];
                    std::vector<std::uint32_t> rapidos = {7}, encadenados = {7};
                    const bool rapida = rejilla.mCandidatos(centros[c], radio, rapidos);
                    ASSERT_EQ(rapida, cadenas.mCandidatos(centros[c], radio, encadenados)) << c << " dt " << dt;
                    if (!rapida) continue;
                    ++respondidas;
                    ASSERT_EQ(rapidos, encadenados) << c << " dt " << dt;
                }
            }
        }
    }
    EXPECT_GT(respondidas, 100);
}

INSTANTIATE_TEST_SUITE_P(Escenas, RejillaEnemigosContraLaDeCadenas, testing::ValuesIn(kEscenasEnemigos),
                         [](const auto& info) { return std::string(info.param.aNombre); });

TEST(RejillaEnemigos, DaCadaEnemigoQueElRadarVe) {
    // Against the radar itself: every enemy of the list within the radius of a centre, whatever the
    // grid's cells, is among the candidates, once, in list order.
    const auto espacio = EspacioDeEnemigos(kEscenasEnemigos[1], 3);
    const tObjetos& objetos = espacio->mObjetos();
    cRejillaEnemigos rejilla;
    rejilla.mConstruir(objetos, objetos.size(), 0);
    int vistos = 0;
    for (std::size_t k = 0; k < objetos.size(); k += 3) {
        const cObjetoVolador& centro = *objetos[k];
        std::vector<std::uint32_t> candidatos;
        ASSERT_TRUE(rejilla.mCandidatos(centro.mPosicionActual(), 2000, candidatos));
        EXPECT_TRUE(std::is_sorted(candidatos.begin(), candidatos.end()));
        EXPECT_EQ(std::adjacent_find(candidatos.begin(), candidatos.end()), candidatos.end());
        for (std::uint32_t i = 0; i < objetos.size(); ++i) {
            if (objetos[i]->mTipo() > cObjetoVolador::kNaveSuicida || centro.mDistancia(*objetos[i]) > 2000) continue;
            ++vistos;
            EXPECT_TRUE(std::binary_search(candidatos.begin(), candidatos.end(), i)) << k << " ve a " << i;
        }
    }
    EXPECT_GT(vistos, 500);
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
            std::string_view claseRapida, textoRapido, claseMotor, textoMotor;
            const bool rapido = indice.mBuscar(k, claseRapida, textoRapido);
            const bool motor = BuscarObjetoConElMotor(texto, k, claseMotor, textoMotor);
            ASSERT_EQ(rapido, motor) << cuerpo << " objeto " << k;
            if (!motor) continue;
            EXPECT_EQ(claseRapida, claseMotor) << cuerpo << " objeto " << k;
            EXPECT_EQ(textoRapido, textoMotor) << cuerpo << " objeto " << k;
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
            std::string_view claseRapida, textoRapido, claseMotor, textoMotor;
            const bool rapido = indice.mBuscar(k, claseRapida, textoRapido);
            ASSERT_EQ(rapido, BuscarObjetoConElMotor(texto, k, claseMotor, textoMotor)) << texto << " " << k;
            if (rapido) {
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
    ASSERT_TRUE(ElementoConElMotor(lista, eElemento::kLista, "objetos", texto));
    const std::string_view cuerpo = lista.mGrupo(2);
    const cIndiceObjetos indice(cuerpo, 300);
    for (std::uint32_t k = 0; k < 301; ++k) {
        std::string_view claseRapida, textoRapido, claseMotor, textoMotor;
        ASSERT_EQ(indice.mBuscar(k, claseRapida, textoRapido),
                  BuscarObjetoConElMotor(cuerpo, k, claseMotor, textoMotor))
            << k;
        EXPECT_EQ(claseRapida, claseMotor) << k;
        EXPECT_EQ(textoRapido.data(), textoMotor.data()) << k;
        EXPECT_EQ(textoRapido.size(), textoMotor.size()) << k;
    }
}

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

/// The index in `lista` of what `objeto` points to: its guided missile's target or its locked
/// object, when it is one that holds a reference; -1 for none or for a pointer out of the list.
long Destino(const tObjetos& lista, cObjetoVolador& objeto) {
    cObjetoVolador* destino = nullptr;
    if (auto* misil = dynamic_cast<cMisilDirigido*>(&objeto)) destino = misil->mObjetivo();
    if (auto* nave = dynamic_cast<cNavePropia*>(&objeto)) destino = nave->mLockeado();
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& o) { return o.get() == destino; });
    return destino && it != lista.end() ? long(it - lista.begin()) : -1;
}

TEST(ReenlaceRapido, MismosObjetivosQueBuscarCadaId) {
    // Ids shared by several objects, targets missing from the list, lower-case ids: the last match wins.
    std::string texto = Multitud(400, 9)->mSerializar();
    // Make ids collide: many objects take the ids of others, some in lower case.
    std::mt19937_64 azar(21);
    for (std::size_t p = texto.find("<id>"); p != std::string::npos; p = texto.find("<id>", p + 1)) {
        if (azar() % 3) continue;
        const std::string nuevo[] = {"00000A", "00000a", "000010", "00001F", "00001f", "0000FF"};
        texto.replace(p + 4, 6, nuevo[azar() % 6]);
    }
    // What every reference must come to: each item read on its own, and the copy its reference holds
    // searched through the whole list for the last object of the same id.
    cExpresion lista;
    ASSERT_TRUE(ElementoConElMotor(lista, eElemento::kLista, "objetos", texto));
    tObjetos leidos;
    std::string_view clase, item;
    for (std::uint32_t k = 0; BuscarObjetoConElMotor(lista.mGrupo(2), k, clase, item); ++k)
        leidos.push_back(CrearObjeto(clase, std::string(item)));
    std::vector<long> esperados;
    int referencias = 0;
    for (const auto& objeto : leidos) {
        cObjetoVolador* copia = nullptr;
        if (auto* misil = dynamic_cast<cMisilDirigido*>(objeto.get())) copia = misil->mObjetivo();
        if (auto* nave = dynamic_cast<cNavePropia*>(objeto.get())) copia = nave->mLockeado();
        long ultimo = -1;
        for (std::size_t j = 0; copia && j < leidos.size(); ++j)
            if (leidos[j]->mMismoId(*copia)) ultimo = long(j);
        esperados.push_back(ultimo);
        referencias += ultimo >= 0;
    }
    EXPECT_GT(referencias, 10);

    cEspacio espacio(texto);
    ASSERT_EQ(espacio.mObjetos().size(), leidos.size());
    auto destinos = [&] {
        std::vector<long> hallados;
        for (const auto& objeto : espacio.mObjetos()) hallados.push_back(Destino(espacio.mObjetos(), *objeto));
        return hallados;
    };
    EXPECT_EQ(destinos(), esperados);
    // Relinking again keeps each reference where it is: it already points to the last object of its id.
    espacio.mReenlazarReferencias();
    EXPECT_EQ(destinos(), esperados);
}

TEST(Ids, NoDependenDeLosVectoresPasajeros) {
    // Short-lived vectors come and go; the next lasting object still gets the same id.
    const cMeteorito primero(nullptr, nullptr, 1, 1, 1);
    const std::string antes = cMeteorito(nullptr, nullptr, 1, 1, 1).mId();
    for (int k = 0; k < 1000; ++k) cVector(1, 2, 3).mNormalizar();
    EXPECT_EQ(cMeteorito(nullptr, nullptr, 1, 1, 1).mId(), antes);
}

}  // namespace
