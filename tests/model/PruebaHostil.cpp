// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hostile files: every input that ever found a fault, references that close on themselves,
// texts nested ten thousand deep, numbers at the ends of their types and files larger than
// the memory there is. Each must end in a clear message or a game that goes on, never in a
// crash, a hang or a file that the game wrote and cannot read.

#include "AyudasArchivos.h"
#include "Escenas.h"

#include "fuzz/Objetivos.h"
#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "view/Vista.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kMinimo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaximo = std::numeric_limits<std::int32_t>::max();

std::string Item(std::size_t k, const std::string& clase, const std::string& texto) {
    const std::string n = std::to_string(k);
    return "<objeto" + n + " class=" + clase + ">" + texto + "</objeto" + n + ">";
}

std::string Juego(const std::string& items, std::size_t total, const std::string& deltat = "50") {
    return "<jvz version=1.0><id>00E0F0</id><deltat>" + deltat + "</deltat><objetos total=" + std::to_string(total) +
           ">" + items + "</objetos></jvz>";
}

std::string Nave(const std::string& id) { return TextoConId(cNavePropia(nullptr, nullptr), id); }

std::string Misil(const std::string& id, long double x) {
    const cVector donde(x, 0, 0);
    return TextoConId(cMisilDirigido(nullptr, &donde), id);
}

/// The ship's text with a locked target of class `clase` whose text is `texto`.
std::string Lockeando(const std::string& nave, const std::string& clase, const std::string& texto) {
    return Reemplazar(nave, "<lockeado class=0>nil</lockeado>",
                      "<lockeado class=" + clase + ">" + texto + "</lockeado>");
}

/// The guided missile's text with a target of class `clase` whose text is `texto`.
std::string Persiguiendo(const std::string& misil, const std::string& clase, const std::string& texto) {
    return Reemplazar(misil, "<objetivo class=0>nil</objetivo>",
                      "<objetivo class=" + clase + ">" + texto + "</objetivo>");
}

/// The id of what `objeto` refers to (locked target or missile target), "-" for none.
std::string Referido(cObjetoVolador& objeto) {
    cObjetoVolador* referido = nullptr;
    if (auto* nave = dynamic_cast<cNavePropia*>(&objeto)) referido = nave->mLockeado();
    if (auto* misil = dynamic_cast<cMisilDirigido*>(&objeto)) referido = misil->mObjetivo();
    return referido ? referido->mId() : "-";
}

std::vector<std::string> Referidos(cEspacio& espacio) {
    std::vector<std::string> ids;
    for (const auto& objeto : espacio.mObjetos()) ids.push_back(Referido(*objeto));
    return ids;
}

}  // namespace

// ---------------------------------------------------------------- what the fuzzers found

TEST(Hostil, CadaEntradaQueHalloUnaFallaPasaSinFalla) {
    // The very steps of each fuzz target: a fault found again is a crash, a report or a trap here.
    const fs::path carpeta = fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "regresiones";
    const struct {
        const char* aObjetivo;
        void (*aProbar)(const std::uint8_t*, std::size_t);
    } objetivos[] = {
        {"FuzzCrearObjeto", objetivos::CrearObjetoVolador},
        {"FuzzEspacio", objetivos::Espacio},
        {"FuzzEscenario", objetivos::Escenario},
        {"FuzzJuego", objetivos::Juego},
        {"FuzzNumero", objetivos::Numero},
        {"FuzzPartida", objetivos::Partida},
    };
    std::size_t probadas = 0;
    for (const auto& objetivo : objetivos) {
        if (!fs::is_directory(carpeta / objetivo.aObjetivo)) continue;
        for (const auto& entrada : fs::directory_iterator(carpeta / objetivo.aObjetivo)) {
            SCOPED_TRACE(entrada.path().string());
            std::ifstream archivo(entrada.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
            objetivo.aProbar(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++probadas;
        }
    }
    EXPECT_GT(probadas, 0u) << carpeta;
}

// ---------------------------------------------------------------- references

TEST(Hostil, LasReferenciasQueSeCierranSobreSiMismasSeGrabanYSeLeenIguales) {
    // Read copies carry the ids of the objects they stand for, so a file can make a ship lock
    // itself or missiles hunt each other in a ring; written in full, such a reference never ends.
    std::string cadena;
    const std::size_t kEslabones = 300;
    for (std::size_t k = 0; k < kEslabones; ++k) {
        const std::string id = "00E" + std::to_string(300 + k);
        const std::string misil = Misil(id, 1000 + 100 * (long double)k);
        const std::string siguiente = Misil("00E" + std::to_string(301 + k), 0);
        const bool ultimo = k + 1 == kEslabones;
        cadena += Item(k, "cMisilDirigido", ultimo ? misil : Persiguiendo(misil, "cMisilDirigido", siguiente));
    }
    cadena += Item(kEslabones, "cNavePropia", Nave("00E100"));
    const struct {
        const char* aCaso;
        std::string aJuego;
        std::vector<std::string> aReferidos;
    } casos[] = {
        {"la nave se lockea a si misma",
         Juego(Item(0, "cNavePropia", Lockeando(Nave("00E100"), "cNavePropia", Nave("00E100"))), 1),
         {"00E100"}},
        {"un misil se persigue a si mismo",
         Juego(Item(0, "cMisilDirigido", Persiguiendo(Misil("00E200", 1000), "cMisilDirigido", Misil("00E200", 0))) +
                   Item(1, "cNavePropia", Nave("00E100")),
               2),
         {"00E200", "-"}},
        {"dos misiles se persiguen",
         Juego(
             Item(0, "cMisilDirigido", Persiguiendo(Misil("00E200", 1000), "cMisilDirigido", Misil("00E201", 0))) +
                 Item(1, "cMisilDirigido", Persiguiendo(Misil("00E201", 2000), "cMisilDirigido", Misil("00E200", 0))) +
                 Item(2, "cNavePropia", Nave("00E100")),
             3),
         {"00E201", "00E200", "-"}},
        {"la nave lockea al misil que la persigue",
         Juego(Item(0, "cMisilDirigido", Persiguiendo(Misil("00E200", 1000), "cNavePropia", Nave("00E100"))) +
                   Item(1, "cNavePropia", Lockeando(Nave("00E100"), "cMisilDirigido", Misil("00E200", 0))),
               2),
         {"00E100", "00E200"}},
        {"una cadena de trescientos misiles", Juego(cadena, kEslabones + 1), {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        cInformesAnotados informes;
        std::unique_ptr<cEspacio> espacio;
        ASSERT_EQ(LeerJuego(caso.aJuego, "anillo.jvz", espacio, informes), eLecturaJuego::kNuevoEspacio);
        const std::vector<std::string> referidos = Referidos(*espacio);
        if (!caso.aReferidos.empty()) {
            EXPECT_EQ(referidos, caso.aReferidos);
        }
        espacio->mActualizar();

        const std::string escrito = TextoJuego(*espacio);
        // However the references run, each object's text stays a few objects long.
        EXPECT_LT(escrito.size(), caso.aJuego.size() * 20);
        std::unique_ptr<cEspacio> releido;
        ASSERT_EQ(LeerJuego(escrito, "anillo.jvz", releido, informes), eLecturaJuego::kNuevoEspacio);
        EXPECT_TRUE(informes.aMensajes.empty());
        EXPECT_EQ(Referidos(*releido), Referidos(*espacio));
        EXPECT_EQ(NormalizarIds(TextoJuego(*releido)), NormalizarIds(escrito));
    }
}

TEST(Hostil, UnTextoDeDiezMilNivelesSeRechazaSinAgotarLaPila) {
    // Only the references nest without end: a whole object inside, which may hold one again.
    // The fields of every level are found in the innermost object, so each level reads.
    const std::string kPasado = "Se excedio la profundidad maxima de objetos anidados (64)";
    const struct {
        const char* aClase;
        std::string aBase;
        std::string aApertura, aCierre;
        std::string aPrimerNivel;
    } casos[] = {
        {"cMisilDirigido", Misil("00E200", 0), "<objetivo class=cMisilDirigido>", "</objetivo>",
         "cMisilDirigido: Error al deserializar el objetivo: cMisilDirigido: "},
        {"cNavePropia", Nave("00E100"), "<lockeado class=cNavePropia>", "</lockeado>",
         "cNavePropia: Error al deserializar el objetivo lockeado: cNavePropia: "},
        {"cNavePropia", Nave("00E100"), "<lockfiltro><observador class=cNavePropia>", "</observador></lockfiltro>",
         "cNavePropia: Error al deserializar el filtro de lockeo: cFiltroLock: Error al deserializar la posicion: "
         "cNavePropia: "},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aApertura);
        std::string texto;
        for (int nivel = 0; nivel < 10000; ++nivel) texto += caso.aApertura;
        texto += caso.aBase;
        for (int nivel = 0; nivel < 10000; ++nivel) texto += caso.aCierre;

        std::string mensaje;
        try {
            CrearObjeto(caso.aClase, texto);
            ADD_FAILURE() << "read ten thousand levels";
        } catch (const ESerializacion& e) {
            mensaje = e.mMensaje();
        }
        EXPECT_EQ(mensaje.rfind(caso.aPrimerNivel, 0), 0u) << mensaje.substr(0, 200);
        ASSERT_GE(mensaje.size(), kPasado.size());
        EXPECT_EQ(mensaje.substr(mensaje.size() - kPasado.size()), kPasado);

        // In a scenario the other objects are read; in a game the whole game is refused.
        cInformesAnotados informes;
        tEscenario escenario = EscenarioVacio();
        const std::string meteoro = TextoConId(cMeteorito(nullptr, nullptr, 5, 5, 20), "00E150");
        EXPECT_EQ(LeerEscenario("<evz version=1.0><navepropia>" + Nave("00E100") + "</navepropia><objetos total=2>" +
                                    Item(0, caso.aClase, texto) + Item(1, "cMeteorito", meteoro) + "</objetos></evz>",
                                "hondo.evz", escenario, informes),
                  eLecturaEscenario::kLeido);
        EXPECT_EQ(informes.aMensajes, std::vector<std::string>{"Error al deserializar el objeto 0: " + mensaje});
        ASSERT_EQ(escenario.aObjetos->size(), 1u);
        EXPECT_EQ(escenario.aObjetos->front()->mId(), "00E150");

        informes.aMensajes.clear();
        std::unique_ptr<cEspacio> espacio;
        EXPECT_EQ(LeerJuego(Juego(Item(0, caso.aClase, texto) + Item(1, "cNavePropia", Nave("00E100")), 2), "hondo.jvz",
                            espacio, informes),
                  eLecturaJuego::kSinCambios);
        EXPECT_EQ(informes.aMensajes, std::vector<std::string>{"Error al recuperar el juego: cEspacio: Error al "
                                                               "deserializar el objeto 0: " +
                                                               mensaje});
    }
}

// ---------------------------------------------------------------- numbers

TEST(Hostil, LosNumerosEnLosExtremosSeConviertenOSeRechazanIgualPorAmbasVias) {
    const std::string kNueves(5000, '9');
    const std::string kCeros(5000, '0');
    const struct {
        const char* aCaso;
        std::string aTexto;
        bool aCabe;
        long double aValor;  // when it fits; NaN: any finite value
    } casos[] = {
        {"mayor que el real extendido", "1E4933", false, 0},
        {"menor que el real extendido", "-1,2E4932", false, 0},
        {"casi el mayor", "1,18E4932", true, 1.18e4932L},
        {"subnormal", "1E-4950", true, std::numeric_limits<long double>::quiet_NaN()},
        {"debajo del menor", "1E-99999", true, 0},
        {"exponente de veinte cifras", "1E99999999999999999999", false, 0},
        {"cero con exponente enorme", "0E99999999999999999999", true, 0},
        {"cero negativo", "-0", true, -0.0L},
        {"cinco mil nueves", kNueves, false, 0},
        {"cinco mil nueves en fraccion", "0," + kNueves, true, 1},
        {"ceros que compensan el exponente", "0," + kCeros + "1E5001", true, 1},
        {"veinte cifras", "12345678901234567890", true, 12345678901234567890.0L},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        ASSERT_TRUE(EsNumeroValido(caso.aTexto));
        for (const bool general : {false, true}) {
            SCOPED_TRACE(general ? "conversion general" : "conversion del juego");
            long double valor = 0;
            bool cabe = true;
            try {
                valor = general ? ConvertirRealGeneral(caso.aTexto) : ConvertirReal(caso.aTexto);
            } catch (const EConversion&) {
                cabe = false;
            }
            ASSERT_EQ(cabe, caso.aCabe);
            if (!cabe) continue;
            EXPECT_TRUE(std::isfinite(valor));
            if (std::isnan(caso.aValor)) continue;
            EXPECT_EQ(valor, caso.aValor);
            EXPECT_EQ(std::signbit(valor), std::signbit(caso.aValor));
        }
    }
}

TEST(Hostil, UnJuegoConValoresExtremosAvanzaSeVeYSeGrabaLegible) {
    // Powers and energies at the ends of 32 bits saturate; a size or a speed near the largest
    // extended real overflows to infinity in a step, and from there to NaN; an odd time step
    // leaves parts of a millisecond in a weapon's duration, which is read as whole digits. No
    // step, no picture, no panel and no saved game may fail on them; what the game saves it must
    // read again.
    const long double kEnorme = 1e4932L;
    // Facing +x, at the speed written (a file may hold any): the square of such a speed would not fit.
    auto meteoro = [](long double x, const std::string& velocidad, long double dimension, std::int32_t potencia,
                      std::int32_t energia) {
        const cVector donde(x, 0, 0);
        return Reemplazar(TextoConId(cMeteorito(&donde, nullptr, dimension, potencia, energia), "00E150"),
                          "<velocidad>0</velocidad>", "<velocidad>" + velocidad + "</velocidad>");
    };
    const cVector lejos(1e6L, 0, 0);
    const std::string laser = TextoConId(cLaser(&lejos, &lejos), "00E150");
    const struct {
        const char* aCaso;
        std::string aObjeto;  // a meteor unless said otherwise
        std::string aDeltaT;
        std::int32_t aEnergiaNave;  // after the first step; 0: the ship is destroyed in it
        const char* aClase = "cMeteorito";
    } casos[] = {
        {"potencia minima sobre la nave", meteoro(0, "0", 5, kMinimo, 1), "50", kMaximo},
        {"potencia maxima sobre la nave", meteoro(0, "0", 5, kMaximo, kMaximo), "50", 0},
        {"energia maxima y potencia negativa", meteoro(0, "0", 5, -1, kMaximo), "50", 101},
        {"lejisimos y rapidisimo", meteoro(kEnorme, "1E4932", 5, 5, 20), "50", 100},
        {"tamano enorme", meteoro(1e9L, "0", kEnorme, 1, kMaximo), "50", 99},
        {"tamano enorme negativo", meteoro(0, "0", -kEnorme, 1, kMaximo), "50", 100},
        {"paso enorme", meteoro(1e6L, "0,1", 5, 5, 20), "1E4932", 100},
        {"paso negativo", meteoro(1e6L, "0,1", 5, 5, 20), "-50", 100},
        {"paso fraccionario", laser, "0,5", 100, "cLaser"},
        {"duracion de veinte cifras",
         Reemplazar(laser, "<duracion>3000</duracion>", "<duracion>100000000000000000000</duracion>"), "50", 100,
         "cLaser"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        cInformesAnotados informes;
        std::unique_ptr<cEspacio> espacio;
        const cVector adelante(1, 0, 0);
        const std::string nave = TextoConId(cNavePropia(nullptr, &adelante), "00E100");
        ASSERT_EQ(LeerJuego(Juego(Item(0, caso.aClase, caso.aObjeto) + Item(1, "cNavePropia", nave), 2, caso.aDeltaT),
                            "extremo.jvz", espacio, informes),
                  eLecturaJuego::kNuevoEspacio);
        cSuperficieMuda superficie;
        cVista vista(superficie, espacio->mNavePropia(), true, "");
        bool terminado = false;
        for (int paso = 0; paso < 3 && !terminado; ++paso) {
            try {
                espacio->mActualizar();
            } catch (const ENavePropiaDestruida&) {
                terminado = true;
                continue;
            }
            const cNavePropia& nave = *espacio->mNavePropia();
            if (paso == 0) {
                EXPECT_EQ(nave.mEnergia(), caso.aEnergiaNave);
            }
            FormatearReal(nave.mVelocidad() * 3600, 15);
            for (int camara = 0; camara < cVista::kCamaras; ++camara) {
                vista.mFijarCamara(camara);
                vista.mDibujar(*espacio);
            }
        }
        EXPECT_EQ(terminado, caso.aEnergiaNave == 0);
        // A game over cannot be saved; any other game reads back.
        if (terminado) continue;
        std::unique_ptr<cEspacio> releido;
        EXPECT_EQ(LeerJuego(TextoJuego(*espacio), "extremo.jvz", releido, informes), eLecturaJuego::kNuevoEspacio);
        EXPECT_EQ(informes.aMensajes, std::vector<std::string>{});
    }
}

// ---------------------------------------------------------------- memory

// AddressSanitizer keeps terabytes of address space for itself: a limit on it stops the program.
#if defined(__SANITIZE_ADDRESS__)
#define VORTEZA_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORTEZA_CON_ASAN 1
#endif
#endif

TEST(Hostil, LoQueNoCabeEnMemoriaSeRechazaConUnMensaje) {
#ifdef VORTEZA_CON_ASAN
    GTEST_SKIP() << "a limit on the address space stops AddressSanitizer";
#else
    // The address space in use at the time, and room for little more than the test's own work.
    rlimit anterior{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &anterior), 0);
    auto limitar = [&](rlim_t margen) {
        long paginas = 0;
        std::ifstream("/proc/self/statm") >> paginas;
        rlimit limitado = anterior;
        limitado.rlim_cur = rlim_t(paginas) * rlim_t(::sysconf(_SC_PAGESIZE)) + margen;
        return ::setrlimit(RLIMIT_AS, &limitado) == 0;
    };

    // A file four times the room there is: refused before any of it is read.
    const fs::path archivo = fs::path(::testing::TempDir()) / "enorme-hostil.evz";
    {
        const int fd = ::open(archivo.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(1) << 30), 0);
        ::close(fd);
    }
    cInformesAnotados informes;
    tEscenario escenario = EscenarioVacio();
    ASSERT_TRUE(limitar(rlim_t(256) << 20));
    const eLecturaEscenario etapa = DesSerializarEscenario(archivo.string(), escenario, informes);
    ::setrlimit(RLIMIT_AS, &anterior);
    fs::remove(archivo);
    EXPECT_EQ(etapa, eLecturaEscenario::kSinEscenario);
    EXPECT_EQ(informes.aMensajes,
              (std::vector<std::string>{
                  MensajeErrorLectura(archivo.string(), "No hay memoria suficiente para guardar el texto del archivo"),
                  "No se encontr\u00f3 un escenario almacenado en el archivo \"" + archivo.string() + "\"."}));

    // A game whose text fits but whose objects do not: two hundred thousand meteors take some
    // 70 MB once built, with 4 MB of room and what earlier tests of the same run left mapped. The game held before
    // stays, as after any other broken game file, and the player is told why.
    const std::string meteorito = TextoConId(cMeteorito(nullptr, nullptr, 5, 1, 1), "00E200");
    // Memory freed by earlier tests is room too: the crowd outgrows it as well.
    const std::size_t kMeteoritos = std::max<std::size_t>(200000, mallinfo2().fordblks / 200);
    std::string items;
    for (std::size_t k = 0; k < kMeteoritos; ++k) items += Item(k, "cMeteorito", meteorito);
    items += Item(kMeteoritos, "cNavePropia", Nave("00E100"));
    const std::string texto = Juego(items, kMeteoritos + 1);
    items.clear();
    items.shrink_to_fit();
    informes.aMensajes.clear();
    std::unique_ptr<cEspacio> espacio = EspacioVariado(2);
    const cEspacio* enCurso = espacio.get();
    const std::string textoEnCurso = TextoJuego(*espacio);
    ASSERT_TRUE(limitar(rlim_t(4) << 20));
    const eLecturaJuego lectura = LeerJuego(texto, "enorme.jvz", espacio, informes);
    ::setrlimit(RLIMIT_AS, &anterior);
    EXPECT_EQ(lectura, eLecturaJuego::kSinCambios);
    ASSERT_EQ(espacio.get(), enCurso);
    EXPECT_EQ(TextoJuego(*espacio), textoEnCurso);
    EXPECT_EQ(informes.aMensajes, std::vector<std::string>{MensajeSinMemoria("enorme.jvz")});
#endif
}
