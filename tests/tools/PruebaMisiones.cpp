// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The missions shipped with the game, as the build leaves them beside the programs: the table that
// names them, what each scenario holds, and, through the simulator, that each is won by its keys in
// tests/partidas/, that a player who does nothing outlasts 30 s in every one, and that each is
// harder than the one before. The pilot that wrote the keys still writes them.

#include "Corrida.h"
#include "model/Archivos.h"
#include "model/Misiones.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// Runs `programa` with `argumentos` in the temporary folder.
tCorrida Correr(const std::string& programa, const std::vector<std::string>& argumentos) {
    return ::Correr(programa, argumentos, ::testing::TempDir());
}

std::string Escenario(const tMision& mision) { return (fs::path(VORTEZA_MISIONES) / mision.aArchivo).string(); }

std::string Teclas(const tMision& mision) {
    return (fs::path(VORTEZA_PARTIDAS) / fs::path(mision.aArchivo).replace_extension(".teclas")).string();
}

/// The number after `clave` in the simulator's summary line ("pasos=", "energia="), or -1 when the
/// summary has none there (the player's ship is gone: "energia=-").
std::int64_t DelResumen(const std::string& salida, const std::string& clave) {
    const std::size_t desde = salida.rfind(clave);
    if (desde == std::string::npos) return -1;
    std::int64_t valor = -1;
    std::istringstream(salida.substr(desde + clave.size())) >> valor;
    return valor;
}

/// The characters of a UTF-8 text.
std::size_t Caracteres(std::string_view texto) {
    std::size_t cuenta = 0;
    for (unsigned char c : texto) cuenta += (c & 0xC0) != 0x80;
    return cuenta;
}

std::vector<std::string_view> Lineas(std::string_view texto) {
    std::vector<std::string_view> lineas;
    for (std::size_t desde = 0;;) {
        const std::size_t fin = texto.find('\n', desde);
        lineas.push_back(texto.substr(desde, fin == std::string_view::npos ? fin : fin - desde));
        if (fin == std::string_view::npos) return lineas;
        desde = fin + 1;
    }
}

/// Swallows what the scenario reader reports: the tests look at what it read.
class cInformesMudos : public iInformes {
public:
    void mInformar(const std::string&) override {}
};

tEscenario Leer(const tMision& mision) {
    tEscenario escenario = EscenarioVacio();
    cInformesMudos mudos;
    EXPECT_EQ(DesSerializarEscenario(Escenario(mision), escenario, mudos), eLecturaEscenario::kLeido)
        << mision.aArchivo;
    return escenario;
}

}  // namespace

// ---------------------------------------------------------------- the table and the files

TEST(Misiones, SonSeisConNombreYUnResumenDeDosOTresLineasCortas) {
    ASSERT_EQ(Misiones().size(), 6u);
    std::set<std::string_view> archivos;
    for (const tMision& mision : Misiones()) {
        SCOPED_TRACE(mision.aArchivo);
        EXPECT_TRUE(archivos.insert(mision.aArchivo).second);
        EXPECT_FALSE(mision.aNombre.empty());
        const std::vector<std::string_view> lineas = Lineas(mision.aResumen);
        EXPECT_TRUE(lineas.size() == 2 || lineas.size() == 3) << lineas.size();
        // The disc, 400 pixels across, holds about 52 characters of its text in its middle.
        for (std::string_view linea : lineas) EXPECT_LE(Caracteres(linea), 52u) << linea;
    }
}

TEST(Misiones, LaCarpetaTieneJustoLosArchivosDeLaTabla) {
    // Plain ASCII names, numbered in the order of the table.
    std::set<std::string> enLaTabla, enLaCarpeta;
    int numero = 0;
    for (const tMision& mision : Misiones()) {
        const std::string archivo(mision.aArchivo);
        EXPECT_EQ(archivo.substr(0, 2), std::to_string(++numero) + "-");
        EXPECT_EQ(archivo.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz-."), std::string::npos) << archivo;
        enLaTabla.insert(archivo);
    }
    for (const auto& entrada : fs::directory_iterator(VORTEZA_MISIONES))
        enLaCarpeta.insert(entrada.path().filename().string());
    EXPECT_EQ(enLaCarpeta, enLaTabla);
}

TEST(Misiones, EmpiezanEnElOrigenSinQueNingunEnemigoVeaALaNavePropia) {
    for (const tMision& mision : Misiones()) {
        SCOPED_TRACE(mision.aArchivo);
        const tEscenario escenario = Leer(mision);
        const cNavePropia& nave = *escenario.aNavePropia;
        EXPECT_EQ(nave.mPosicionActual().mModulo(), 0);
        EXPECT_EQ(nave.mVelocidad(), 0);
        for (const auto& objeto : *escenario.aObjetos) {
            if (objeto->mTipo() > cObjetoVolador::kNaveSuicida) continue;
            EXPECT_FALSE(static_cast<const cNaveEnemiga&>(*objeto).mDetectar(nave))
                << objeto->mNombreClase() << " a " << objeto->mDistancia(nave);
        }
    }
}

// ---------------------------------------------------------------- each mission played

class Mision : public testing::TestWithParam<tMision> {};

TEST_P(Mision, SeGanaConSusTeclas) {
    const tCorrida corrida = Correr(VORTEZA_SIM, {"--teclas", Teclas(GetParam()), Escenario(GetParam())});
    EXPECT_EQ(corrida.aEstado, 0);
    EXPECT_EQ(corrida.aSalida.rfind("\u00a1Victoria!", 0), 0u) << corrida.aSalida;
    EXPECT_GT(DelResumen(corrida.aSalida, "energia="), 0) << corrida.aSalida;
}

TEST_P(Mision, UnJugadorQuietoSigueVivoALosTreintaSegundos) {
    const tCorrida corrida = Correr(VORTEZA_SIM, {"--pasos", "600", Escenario(GetParam())});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aSalida;
    EXPECT_GT(DelResumen(corrida.aSalida, "energia="), 0) << corrida.aSalida;
}

TEST_P(Mision, ElPilotoEscribeSusTeclas) {
    // The keys file names, in its opening comment, the options it was written with.
    const std::string guardadas = Contenido(Teclas(GetParam()));
    const std::string marca = "# Written by vorteza-piloto";
    const std::size_t desde = guardadas.find(marca);
    ASSERT_NE(desde, std::string::npos);
    std::vector<std::string> argumentos;
    std::istringstream opciones(
        guardadas.substr(desde + marca.size(), guardadas.find('.', desde) - desde - marca.size()));
    for (std::string opcion; opciones >> opcion;) argumentos.push_back(opcion);
    argumentos.push_back(Escenario(GetParam()));
    const tCorrida corrida = Correr(VORTEZA_PILOTO, argumentos);
    EXPECT_EQ(corrida.aEstado, 0);
    EXPECT_TRUE(corrida.aSalida == guardadas) << "vorteza-piloto writes other keys for " << GetParam().aArchivo;
}

INSTANTIATE_TEST_SUITE_P(Misiones, Mision, testing::ValuesIn(Misiones().begin(), Misiones().end()),
                         [](const auto& info) { return "Mision" + std::to_string(info.index + 1); });

// ---------------------------------------------------------------- rising difficulty

namespace {

/// What each mission holds, by design, and the energy its enemies bring from the kinds' fixed
/// values: heavy 100, light 60, spy 30, suicide 30.
struct tContenido {
    int pesadas, livianas, espias, suicidas;
    int energia;
};

const tContenido kContenidos[] = {
    {0, 0, 0, 1, 30},                          // practice: one suicide ship
    {0, 1, 0, 0, 60},                          // one light ship
    {0, 2, 1, 0, 2 * 60 + 30},                 // the spy and two light ships
    {1, 2, 0, 0, 100 + 2 * 60},                // the heavy ship and its escort
    {0, 0, 0, 8, 8 * 30},                      // the swarm
    {1, 2, 1, 3, 100 + 2 * 60 + 30 + 3 * 30},  // every kind
};

}  // namespace

TEST(Misiones, CadaUnaTraeMasEnergiaEnemigaQueLaAnterior) {
    ASSERT_EQ(Misiones().size(), std::size(kContenidos));
    int anterior = 0;
    for (std::size_t m = 0; m < Misiones().size(); ++m) {
        SCOPED_TRACE(Misiones()[m].aArchivo);
        std::map<eTipo, int> naves;
        int energia = 0;
        const tEscenario escenario = Leer(Misiones()[m]);
        for (const auto& objeto : *escenario.aObjetos) {
            if (objeto->mTipo() > cObjetoVolador::kNaveSuicida) continue;
            ++naves[objeto->mTipo()];
            energia += objeto->mEnergia();
        }
        const tContenido& c = kContenidos[m];
        EXPECT_EQ(naves[cObjetoVolador::kNavePesada], c.pesadas);
        EXPECT_EQ(naves[cObjetoVolador::kNaveLiviana], c.livianas);
        EXPECT_EQ(naves[cObjetoVolador::kNaveEspia], c.espias);
        EXPECT_EQ(naves[cObjetoVolador::kNaveSuicida], c.suicidas);
        EXPECT_EQ(energia, c.energia);
        EXPECT_GT(energia, anterior);
        anterior = energia;
    }
}

TEST(Misiones, UnJugadorQuietoCaeAntesEnCadaUnaQueEnLaAnterior) {
    // Played without keys to the end: the practice's suicide ship waits for ever, and the hour of
    // play runs out; in every other mission the enemies come, sooner each time.
    std::int64_t anterior = 72001;
    for (const tMision& mision : Misiones()) {
        SCOPED_TRACE(mision.aArchivo);
        const tCorrida corrida = Correr(VORTEZA_SIM, {Escenario(mision)});
        const std::int64_t pasos = DelResumen(corrida.aSalida, "pasos=");
        if (&mision == &Misiones().front()) {
            EXPECT_EQ(corrida.aEstado, 0) << corrida.aSalida;
            EXPECT_EQ(pasos, 72000);
        } else {
            EXPECT_EQ(corrida.aEstado, 3) << corrida.aSalida;
            EXPECT_LT(pasos, anterior);
        }
        EXPECT_GE(pasos, 600);
        anterior = pasos;
    }
}
