// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grids of the step against the slow, obvious forms beside them: the same pairs, the same
// enemies for every report, and the same games played to the same texts, energies and removals.

#include "Multitud.h"
#include "Oraculos.h"
#include "RejillaEnemigosEnCadenas.h"
#include "model/Meteorito.h"
#include "model/Vecinos.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

}  // namespace
