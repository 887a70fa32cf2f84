// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fingerprints of whole games: the crowd of the benchmarks stepped for 400 steps, random scenes
// played with keys, game texts read back after random edits, and three hundred thousand numbers
// written and read. The fingerprints were taken from the game as it played before the fast forms
// of its files and of its step; every faster form since must give the same texts, byte for byte.

#include "Escenas.h"
#include "Multitud.h"
#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/NumerosEscritos.h"
#include "model/NumerosLeidos.h"
#include "ships/NavePropia.h"
#include "view/Teclas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// FNV-1a, 64 bits, chained: each text of a run goes into the fingerprint of the ones before it.
struct tHuella {
    std::uint64_t aValor = 14695981039346656037ull;
    void mSumar(std::string_view texto) {
        for (const char c : texto) aValor = (aValor ^ std::uint8_t(c)) * 1099511628211ull;
        // The length too, so that where one text ends and the next begins is part of it.
        const std::string largo = "|" + std::to_string(texto.size()) + "|";
        for (const char c : largo) aValor = (aValor ^ std::uint8_t(c)) * 1099511628211ull;
    }
};

/// Steps the space, telling the end of the game into the fingerprint instead of raising it.
bool Paso(cEspacio& espacio, tHuella& huella, int paso) {
    try {
        espacio.mActualizar();
        return true;
    } catch (const ENavePropiaDestruida& e) {
        huella.mSumar("fin en el paso " + std::to_string(paso) + ": " + e.mMensaje());
        return false;
    }
}

struct tMensajes : iInformes {
    std::vector<std::string> aMensajes;
    void mInformar(const std::string& mensaje) override { aMensajes.push_back(mensaje); }
};

}  // namespace

TEST(Huellas, LaMultitudDeLosBancosDePruebaCuatrocientosPasos) {
    auto espacio = Multitud(10000);
    tHuella huella;
    for (int paso = 0; paso <= 400; ++paso) {
        if (paso % 100 == 0) huella.mSumar(TextoJuego(*espacio));
        if (paso < 400) {
            ASSERT_TRUE(Paso(*espacio, huella, paso));
        }
    }
    EXPECT_EQ(huella.aValor, 17814368151927451132ull);
}

TEST(Huellas, EscenasAlAzarJugadasConTeclas) {
    // The keys of the window that reach the ship, pressed by a fixed generator: none, one or two a step.
    const char teclas[] = "QQQAIKJLUOSSSTTW";
    tHuella huella;
    for (std::uint32_t semilla = 1; semilla <= 6; ++semilla) {
        auto espacio = EspacioVariado(400, 3000, semilla);
        // Five ships take every hit and fly all the steps; the last one falls as the scene makes it.
        if (semilla < 6) espacio->mNavePropia()->mFijarEnergia(1000000);
        std::mt19937_64 azar(semilla);
        for (int paso = 0; paso < 600; ++paso) {
            for (std::uint64_t n = azar() % 3; n > 0; --n)
                Ordenar(OrdenDeTecla(teclas[azar() % (sizeof teclas - 1)]), *espacio, nullptr);
            if (!Paso(*espacio, huella, paso)) break;
            if (paso % 100 == 99) huella.mSumar(TextoJuego(*espacio));
        }
    }
    EXPECT_EQ(huella.aValor, 7870965417756887925ull);
}

namespace {

/// `texto` with `cuantas` random edits of the kinds a hand or a broken disk makes: a piece cut out,
/// a piece doubled, a tag or blanks put in.
std::string Editado(std::string texto, std::uint32_t semilla, int cuantas) {
    static const char* const kPiezas[] = {"</posicion>",
                                          "<posicion>",
                                          "</coordenadas>",
                                          "<X>",
                                          "</X>",
                                          "<X>1,5</X>",
                                          " ",
                                          "\n\t",
                                          "<id>00A1F0</id>",
                                          "</objetos>",
                                          "<lockeado class=0>nil",
                                          "</objeto3>",
                                          "<objeto2 class=cMeteorito>",
                                          "<energia>-7</energia>"};
    std::mt19937_64 azar(semilla);
    for (int k = 0; k < cuantas && !texto.empty(); ++k) {
        const std::size_t p = azar() % texto.size();
        const std::size_t largo = std::min<std::size_t>(1 + azar() % 40, texto.size() - p);
        switch (azar() % 3) {
            case 0: texto.erase(p, largo); break;
            case 1: texto.insert(p, texto.substr(p, largo)); break;
            default: texto.insert(p, kPiezas[azar() % (sizeof kPiezas / sizeof *kPiezas)]); break;
        }
    }
    return texto;
}

/// What reading `texto` as a game gives: the messages, and the game written back when one was read.
void LeerEnLaHuella(const std::string& texto, tHuella& huella) {
    tMensajes mensajes;
    std::unique_ptr<cEspacio> espacio;
    try {
        LeerJuego(texto, "editado.jvz", espacio, mensajes);
    } catch (const EJuego& e) {
        huella.mSumar(std::string("escapa: ") + e.what());
    }
    for (const std::string& m : mensajes.aMensajes) huella.mSumar(m);
    huella.mSumar(espacio ? TextoJuego(*espacio) : std::string("sin juego"));
}

/// The same for a scenario: the messages, the stage reached and the scenario written back.
void LeerEscenarioEnLaHuella(const std::string& texto, tHuella& huella) {
    tMensajes mensajes;
    tEscenario escenario = EscenarioVacio();
    const auto etapa = LeerEscenario(texto, "editado.evz", escenario, mensajes);
    for (const std::string& m : mensajes.aMensajes) huella.mSumar(m);
    huella.mSumar("etapa " + std::to_string(int(etapa)));
    huella.mSumar(TextoEscenario(*escenario.aNavePropia, *escenario.aObjetos));
}

}  // namespace

TEST(Huellas, JuegosEditadosLeidosYEscritosDeNuevo) {
    auto espacio = EspacioVariado(60, 2000, 7);
    tHuella nada;
    for (int paso = 0; paso < 120; ++paso) ASSERT_TRUE(Paso(*espacio, nada, paso));
    const std::string original = TextoJuego(*espacio);
    tHuella huella;
    LeerEnLaHuella(original, huella);
    for (std::uint32_t semilla = 1; semilla <= 300; ++semilla)
        LeerEnLaHuella(Editado(original, semilla, 1 + int(semilla % 12)), huella);
    // Every item closed again at the end of the list: each item's text then runs to there.
    std::string cierres;
    for (std::size_t k = 0; k < espacio->mObjetos().size(); ++k) cierres += "</objeto" + std::to_string(k) + ">";
    std::string cerrado = original;
    cerrado.insert(cerrado.rfind("</objetos>"), cierres);
    LeerEnLaHuella(cerrado, huella);
    EXPECT_EQ(huella.aValor, 18137592418658232927ull);
}

TEST(Huellas, EscenariosEditadosLeidosYEscritosDeNuevo) {
    const cVector adelante(1, 0, 0);
    cNavePropia nave(nullptr, &adelante);
    auto objetos = ObjetosVariados(40, 2000, 3, &nave);
    const std::string original = TextoEscenario(nave, *objetos);
    tHuella huella;
    LeerEscenarioEnLaHuella(original, huella);
    for (std::uint32_t semilla = 1; semilla <= 300; ++semilla)
        LeerEscenarioEnLaHuella(Editado(original, semilla, 1 + int(semilla % 12)), huella);
    EXPECT_EQ(huella.aValor, 13420992795651490960ull);
}

TEST(Huellas, TrescientosMilNumerosEscritosYLeidos) {
    // Random bit patterns over the whole range, subnormals and both ends included, and values next
    // to the powers of ten, where eighteen digits can round up to the next power.
    std::mt19937_64 azar(17);
    tHuella escritos, leidos;
    std::string texto;
    for (int k = 0; k < 300000; ++k) {
        long double v;
        if (k % 4 == 3) {
            const long double potencia = std::pow(10.0L, int(azar() % 80) - 40);
            v = potencia * (1 + (long double)(std::int64_t(azar() % 2001) - 1000) * 1e-19L);
        } else {
            std::uint64_t mantisa = azar();
            std::uint16_t exponente = std::uint16_t(azar() % 0x7FFF);
            if (k % 4 == 0) exponente = std::uint16_t(16383 - 70 + azar() % 140);  // the values of a game
            if (exponente != 0) mantisa |= 1ull << 63;
            if (azar() & 1) exponente |= 0x8000;
            unsigned char bytes[sizeof(long double)] = {};
            std::memcpy(bytes, &mantisa, 8);
            std::memcpy(bytes + 8, &exponente, 2);
            std::memcpy(&v, bytes, sizeof v);
        }
        texto.clear();
        AnexarReal(texto, v);
        escritos.mSumar(texto);
        const long double leido = ConvertirReal(texto);
        unsigned char bytes[10];
        std::memcpy(bytes, &leido, 10);
        leidos.mSumar(std::string_view(reinterpret_cast<const char*>(bytes), 10));
    }
    EXPECT_EQ(escritos.aValor, 17135708293553574348ull);
    EXPECT_EQ(leidos.aValor, 98323201383837142ull);
}
