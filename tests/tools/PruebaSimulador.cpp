// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless simulator, run as a program on files written here: its exit statuses, its
// messages, the keys, the game file it leaves, the same bytes for the same arguments, and play
// to the victory; the picture of the game it draws at the end; and the default scenario as built,
// with the keys that win it.

#include "Corrida.h"
#include "Escenas.h"

#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Grabar(const fs::path& archivo, const std::string& bytes) { std::ofstream(archivo, std::ios::binary) << bytes; }

/// Swallows what the readers of this side report: the tests look at the simulator's messages.
class cInformesMudos : public iInformes {
public:
    void mInformar(const std::string&) override {}
};

std::string Item(int k, const std::string& clase, const std::string& texto) {
    const std::string n = std::to_string(k);
    return "<objeto" + n + " class=" + clase + ">" + texto + "</objeto" + n + ">";
}

/// Every test runs the simulator in a folder of its own, removed afterwards.
class Simulador : public ::testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = (fs::path(::testing::TempDir()) / "simulador-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        aCarpeta = plantilla;
    }
    void TearDown() override { fs::remove_all(aCarpeta); }

    /// Runs the simulator with `argumentos` in the test's folder, its output streams caught in
    /// files, every file it writes limited to `limite` bytes and every signal at its default
    /// action. A run killed by a signal has the shell's status for it, 128 + the signal.
    tCorrida mCorrer(const std::vector<std::string>& argumentos, rlim_t limite = RLIM_INFINITY) {
        return Correr(VORTEZA_SIM, argumentos, aCarpeta, limite);
    }

    /// A file in the test's folder holding `bytes`; its path as text.
    std::string mArchivo(const std::string& nombre, const std::string& bytes) {
        Grabar(aCarpeta / nombre, bytes);
        return (aCarpeta / nombre).string();
    }

    /// A scenario file: the player's ship at the origin at rest, looking along +x, and a meteor
    /// ahead of it at `distancia` with `potencia`.
    std::string mEscenario(const std::string& nombre, long double distancia = 1000, std::int32_t potencia = 5) {
        const cVector donde(distancia, 0, 0);
        tObjetos objetos;
        objetos.push_back(std::make_unique<cMeteorito>(&donde, nullptr, 5, potencia, 20));
        return mArchivo(nombre, TextoEscenario(cNavePropia(nullptr, nullptr), objetos));
    }

    /// The game file the simulator wrote, read back.
    std::unique_ptr<cEspacio> mJuegoEscrito(const std::string& archivo) {
        std::unique_ptr<cEspacio> espacio;
        cInformesMudos mudos;
        DesSerializarJuego(archivo, espacio, mudos);
        return espacio;
    }

    fs::path aCarpeta;
    int aCorridas = 0;
};

/// The picture the simulator wrote, as 32-bit pixels; null when there is none.
QImage Imagen(const fs::path& archivo) {
    return QImage(QString::fromStdString(archivo.string())).convertToFormat(QImage::Format_RGB32);
}

/// The window's client is 401 × 433 pixels, so its disc has side 401.
constexpr int kLado = 401;

/// The smallest rectangle holding every pixel of `imagen` that is not black, inside the disc and
/// clear of its rim; null when none.
QRect CajaEnElDisco(const QImage& imagen) {
    QRect caja;
    for (int fila = 0; fila < kLado; ++fila)
        for (int columna = 0; columna < kLado; ++columna)
            if (std::hypot(columna + 0.5 - kLado / 2.0, fila + 0.5 - kLado / 2.0) < kLado / 2.0 - 2 &&
                (imagen.pixel(columna, fila) & 0xFFFFFF) != 0)
                caja |= QRect(columna, fila, 1, 1);
    return caja;
}

const std::string kManual =
    "\r\nPor favor lea la Secci\u00f3n de Errores del Manual del Usuario para m\u00e1s informaci\u00f3n";

}  // namespace

// ---------------------------------------------------------------- arguments

TEST_F(Simulador, LosArgumentosIncorrectosDanElUsoYEstadoDos) {
    const std::string entrada = mEscenario("e.evz");
    const std::vector<std::vector<std::string>> casos = {
        {},
        {"--pasos"},
        {"--pasos", "diez", entrada},
        {"--pasos", "-1", entrada},
        {"--pasos", "1", "--pasos", "2", entrada},
        {"--rapido", entrada},
        {entrada, entrada},
        {"--teclas", (aCarpeta / "no-hay-teclas").string(), entrada},
    };
    for (const auto& argumentos : casos) {
        const tCorrida corrida = mCorrer(argumentos);
        EXPECT_EQ(corrida.aEstado, 2) << ::testing::PrintToString(argumentos);
        EXPECT_NE(corrida.aErrores.find("Uso: vorteza-sim [--pasos N]"), std::string::npos);
        EXPECT_EQ(corrida.aSalida, "");
    }
}

TEST_F(Simulador, UnaLineaDeTeclasMalFormadaSeRechazaAntesDeJugar) {
    const std::string entrada = mEscenario("e.evz");
    const std::string juego = (aCarpeta / "final.jvz").string();
    for (const std::string mala : {"x Q", "1", "1 Q Q", "1 QQ", "-1 Q", "1 7", "99999999999999999999999 Q"}) {
        const std::string teclas = mArchivo("teclas", "# cabecera\n0 Q\n" + mala + "\n");
        const tCorrida corrida = mCorrer({"--teclas", teclas, "--salida", juego, "--pasos", "3", entrada});
        EXPECT_EQ(corrida.aEstado, 2) << mala;
        EXPECT_NE(corrida.aErrores.find("l\u00ednea 3, no tiene la forma \"PASO TECLA\": " + mala), std::string::npos)
            << corrida.aErrores;
        EXPECT_EQ(corrida.aSalida, "");
        EXPECT_FALSE(fs::exists(juego));
    }
}

TEST_F(Simulador, UnaCamaraFueraDeLasDelMenuDaElUsoYEstadoDos) {
    const std::string entrada = mEscenario("e.evz");
    const std::string imagen = (aCarpeta / "i.png").string();
    const std::vector<std::vector<std::string>> casos = {
        {"--imagen", imagen, "--camara", "8", entrada},
        {"--imagen", imagen, "--camara", "-1", entrada},
        {"--imagen", imagen, "--camara", "uno", entrada},
        {"--imagen", imagen, "--camara", "1", "--camara", "2", entrada},
        {"--imagen", imagen, "--camara", entrada},
        {"--camara", "1", entrada},
        {"--imagen", imagen, "--imagen", imagen, entrada},
        {entrada, "--imagen"},
        {"--imagen", imagen, "--presentacion", "nueva", entrada},
        {"--imagen", imagen, "--presentacion", entrada},
        {"--presentacion", "clasica", entrada},
    };
    for (const auto& argumentos : casos) {
        const tCorrida corrida = mCorrer(argumentos);
        EXPECT_EQ(corrida.aEstado, 2) << ::testing::PrintToString(argumentos);
        EXPECT_NE(corrida.aErrores.find("Uso: vorteza-sim [--pasos N]"), std::string::npos);
        EXPECT_FALSE(fs::exists(imagen));
    }
}

// ---------------------------------------------------------------- input

TEST_F(Simulador, UnaImagenQuePisariaLaEntradaOLaSalidaSeRechaza) {
    const std::string entrada = mEscenario("e.evz");
    const std::string textoEntrada = Contenido(entrada);
    const std::string salida = mArchivo("s.jvz", "el juego de antes");
    const std::string otroNombre = (aCarpeta / "otro-nombre.evz").string();
    fs::create_hard_link(entrada, otroNombre);
    const std::string nueva = (aCarpeta / "nueva.jvz").string();
    const struct {
        const char* aCaso;
        std::vector<std::string> aArgumentos;
        std::string aMensaje;
    } casos[] = {
        {"la entrada", {"--imagen", entrada, entrada}, "--imagen no puede ser el archivo de ENTRADA: " + entrada},
        {"la entrada por otro nombre",
         {"--imagen", otroNombre, entrada},
         "--imagen no puede ser el archivo de ENTRADA: " + otroNombre},
        {"la salida",
         {"--salida", salida, "--imagen", salida, entrada},
         "--imagen no puede ser el archivo de --salida: " + salida},
        {"una salida que aun no existe",
         {"--salida", nueva, "--imagen", (aCarpeta / "." / "nueva.jvz").string(), entrada},
         "--imagen no puede ser el archivo de --salida: " + (aCarpeta / "." / "nueva.jvz").string()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        std::vector<std::string> argumentos{"--pasos", "1"};
        argumentos.insert(argumentos.end(), caso.aArgumentos.begin(), caso.aArgumentos.end());
        const tCorrida corrida = mCorrer(argumentos);
        EXPECT_EQ(corrida.aEstado, 2);
        EXPECT_EQ(corrida.aErrores.rfind("vorteza-sim: " + caso.aMensaje + "\n", 0), 0u) << corrida.aErrores;
        EXPECT_EQ(Contenido(entrada), textoEntrada);
        EXPECT_EQ(Contenido(salida), "el juego de antes");
        EXPECT_FALSE(fs::exists(nueva));
    }
}

TEST_F(Simulador, UnaEntradaQueEmpiezaConGuionSeDaTrasDosGuiones) {
    mEscenario("-e.evz");
    const tCorrida corrida = mCorrer({"--pasos", "1", "--", "-e.evz"});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aErrores;
    EXPECT_EQ(corrida.aSalida, "pasos=1 objetos=2 energia=100\n");
    // Before "--" it is still an option, and after it nothing more is one.
    EXPECT_EQ(mCorrer({"--pasos", "1", "-e.evz"}).aEstado, 2);
    EXPECT_EQ(mCorrer({"--", "-e.evz", "--pasos"}).aEstado, 2);
}

TEST_F(Simulador, SoloSeLeeUnArchivoDeTeclasComunYAcotado) {
    // Without the checks a FIFO nobody writes would wait for ever and /dev/zero fill the memory.
    const std::string entrada = mEscenario("e.evz");
    const std::string fifo = (aCarpeta / "fifo.teclas").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string enorme = (aCarpeta / "enorme.teclas").string();
    {
        std::ofstream(enorme, std::ios::binary) << "0 Q\n";
        fs::resize_file(enorme, (std::uintmax_t{16} << 20) + 1);
    }
    const struct {
        std::string aTeclas;
        std::string aMensaje;
    } casos[] = {
        {fifo, "el archivo de teclas \"" + fifo + "\" no es un archivo com\u00fan"},
        {"/dev/zero", "el archivo de teclas \"/dev/zero\" no es un archivo com\u00fan"},
        {enorme, "el archivo de teclas \"" + enorme + "\" tiene m\u00e1s de 16777216 bytes"},
    };
    ::alarm(60);  // a run that waits for ever ends the test as a failure
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aTeclas);
        const tCorrida corrida = mCorrer({"--teclas", caso.aTeclas, "--pasos", "1", entrada});
        EXPECT_EQ(corrida.aEstado, 2);
        EXPECT_EQ(corrida.aErrores.rfind("vorteza-sim: " + caso.aMensaje + "\n", 0), 0u) << corrida.aErrores;
    }
    ::alarm(0);
}

TEST_F(Simulador, UnNumeralEmpiezaUnComentarioHastaElFinDeLaLinea) {
    const std::string entrada = mEscenario("e.evz");
    const std::string sinComentarios = mArchivo("a.teclas", "0 S\n1 Q\n");
    const std::string conComentarios = mArchivo("b.teclas", "# cabecera\n0 S # dispara\n1 Q#acelera\n  # nada\n");
    const std::string juegoA = (aCarpeta / "a.jvz").string(), juegoB = (aCarpeta / "b.jvz").string();
    const tCorrida a = mCorrer({"--teclas", sinComentarios, "--salida", juegoA, "--pasos", "3", entrada});
    const tCorrida b = mCorrer({"--teclas", conComentarios, "--salida", juegoB, "--pasos", "3", entrada});
    EXPECT_EQ(a.aEstado, 0) << a.aErrores;
    EXPECT_EQ(b.aEstado, 0) << b.aErrores;
    EXPECT_EQ(Contenido(juegoB), Contenido(juegoA));
    // The shot left the ship: the game holds a laser more than the scenario's two objects.
    EXPECT_EQ(a.aSalida.rfind("pasos=3 objetos=3 ", 0), 0u) << a.aSalida;
}

TEST_F(Simulador, UnaGrabacionQuePasaElLimiteDeTamanoEsUnErrorYNoMataAlSimulador) {
    // Under "ulimit -f" the system ends a program at its first write past the limit unless the
    // program ignores the signal; the run's own output files stay far below it.
    tObjetos objetos;
    for (int k = 0; k < 40; ++k) {
        const cVector donde(1000 + 100 * k, 0, 0);
        objetos.push_back(std::make_unique<cMeteorito>(&donde, nullptr, 5, 5, 20));
    }
    const std::string entrada = mArchivo("e.evz", TextoEscenario(cNavePropia(nullptr, nullptr), objetos));
    ASSERT_GT(Contenido(entrada).size(), 8192u);
    const std::string salida = mArchivo("s.jvz", "el juego de antes");
    const tCorrida corrida = mCorrer({"--pasos", "1", "--salida", salida, entrada}, 4096);
    EXPECT_EQ(corrida.aEstado, 1);
    EXPECT_EQ(corrida.aErrores,
              "Hubo un error al grabar el archivo \"" + salida + "\": \r\n" + std::strerror(EFBIG) + kManual + "\n");
    EXPECT_EQ(Contenido(salida), "el juego de antes");
}

TEST_F(Simulador, UnEscenarioConUnaNotaQueNombraUnJuegoSeJuegaComoEscenario) {
    // What tells a game from a scenario is the envelope that opens first, not a "<jvz" anywhere.
    tObjetos objetos;
    const cVector donde(1000, 0, 0);
    objetos.push_back(std::make_unique<cMeteorito>(&donde, nullptr, 5, 5, 20));
    const std::string entrada = mArchivo(
        "e.evz", TextoEscenario(cNavePropia(nullptr, nullptr), objetos) + "\nnota: de <jvz version=1.0> a evz\n");
    const tCorrida corrida = mCorrer({"--pasos", "1", entrada});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aErrores;
    EXPECT_EQ(corrida.aErrores, "");
    EXPECT_EQ(corrida.aSalida, "pasos=1 objetos=2 energia=100\n");
}

TEST_F(Simulador, SinJuegoQueJugarDaLosMensajesDeLaVentanaYEstadoUno) {
    const std::string nave = TextoConId(cNavePropia(nullptr, nullptr), "00E100");
    const std::string espacio =
        "<id>00E0F0</id><deltat>50</deltat><objetos total=1>" + Item(0, "cNavePropia", nave) + "</objetos>";
    const std::string noExiste = (aCarpeta / "no-existe.evz").string();
    const std::string juegoQueNoExiste = (aCarpeta / "no-existe.jvz").string();
    const std::string hola = mArchivo("hola.evz", "hola");
    const std::string vieja = mArchivo("viejo.evz", "<evz version=2.0><navepropia>" + nave + "</navepropia></evz>");
    const std::string juegoViejo = mArchivo("viejo.jvz", "<jvz version=1.00>" + espacio + "</jvz>");
    const std::string juegoRoto = mArchivo("roto.jvz", "<jvz version=1.0>hola</jvz>");
    const std::string sinSobre = mArchivo("sin-sobre.jvz", "<jvz>" + espacio);
    const struct {
        std::string aEntrada;
        std::string aErrores;
    } casos[] = {
        // As in the window: the read error, then the envelope that was not found, of the kind the name says.
        {noExiste, "Hubo un error al leer el archivo \"" + noExiste + "\": \r\n" + std::strerror(ENOENT) + kManual +
                       "\nNo se encontr\u00f3 un escenario almacenado en el archivo \"" + noExiste + "\".\n"},
        {juegoQueNoExiste,
         "Hubo un error al leer el archivo \"" + juegoQueNoExiste + "\": \r\n" + std::strerror(ENOENT) + kManual +
             "\nNo se encontr\u00f3 un juego almacenado en el archivo \"" + juegoQueNoExiste + "\".\n"},
        {hola, "No se encontr\u00f3 un escenario almacenado en el archivo \"" + hola + "\".\n"},
        {vieja, "El escenario almacenado es de una versi\u00f3n incorrecta (2.0).\n"},
        {juegoViejo, "El juego almacenado es de una versi\u00f3n incorrecta (1.00).\n"},
        {juegoRoto, "Error al recuperar el juego: No se encontro el ID del Objeto\n"},
        {sinSobre, "No se encontr\u00f3 un juego almacenado en el archivo \"" + sinSobre + "\".\n"},
    };
    for (const auto& caso : casos) {
        const tCorrida corrida = mCorrer({"--pasos", "3", caso.aEntrada});
        EXPECT_EQ(corrida.aEstado, 1) << caso.aEntrada;
        EXPECT_EQ(corrida.aErrores, caso.aErrores);
        EXPECT_EQ(corrida.aSalida, "");
    }
}

TEST_F(Simulador, UnEscenarioLeidoEnParteSeJuegaConLoLeido) {
    const std::string nave = TextoConId(cNavePropia(nullptr, nullptr), "00E100");
    const std::string meteoro = TextoConId(cMeteorito(nullptr, nullptr, 5, 5, 20), "00E101");
    const std::string entrada =
        mArchivo("parte.evz", "<evz version=1.0><navepropia>" + nave + "</navepropia><objetos total=2>" +
                                  Item(0, "cMeteorito", meteoro) + "</objetos></evz>");
    const tCorrida corrida = mCorrer({"--pasos", "3", entrada});
    EXPECT_EQ(corrida.aEstado, 0);
    EXPECT_EQ(corrida.aErrores, "No se encontro el objeto 1\n");
    // The meteor sits on the ship: 5 of energy each step.
    EXPECT_EQ(corrida.aSalida, "pasos=3 objetos=2 energia=85\n");
}

// ---------------------------------------------------------------- playing

TEST_F(Simulador, CadaTeclaHaceLoQueHaceEnLaVentana) {
    const std::string entrada = mEscenario("e.evz");
    const long double giro = std::sin(0.0087L);
    const auto Cerca = [](long double a, long double b) { return std::fabs(a - b) < 1e-12L; };
    const struct {
        const char* aTeclas;
        std::function<bool(cNavePropia&, cEspacio&)> aComprobar;
    } casos[] = {
        {"0 Q", [](cNavePropia& n, cEspacio&) { return n.mVelocidad() == 0.005L; }},
        {"0 Q\n0 Q\n0 A", [](cNavePropia& n, cEspacio&) { return n.mVelocidad() == 0.005L; }},
        {"0 I", [&](cNavePropia& n, cEspacio&) { return Cerca(n.mI().mZ(), giro); }},
        {"0 K", [&](cNavePropia& n, cEspacio&) { return Cerca(n.mI().mZ(), -giro); }},
        {"0 J", [&](cNavePropia& n, cEspacio&) { return Cerca(n.mI().mY(), giro); }},
        {"0 L", [&](cNavePropia& n, cEspacio&) { return Cerca(n.mI().mY(), -giro); }},
        {"0 U", [&](cNavePropia& n, cEspacio&) { return Cerca(n.mJ().mZ(), giro); }},
        {"0 O", [&](cNavePropia& n, cEspacio&) { return Cerca(n.mJ().mZ(), -giro); }},
        {"0 W", [](cNavePropia& n, cEspacio&) { return n.mArmaSeleccionada() == 7; }},
        {"0 S",
         [](cNavePropia&, cEspacio& e) {
             return e.mObjetos().size() == 3 && std::string(e.mObjetos()[2]->mNombreClase()) == "cLaser";
         }},
        {"1 T", [](cNavePropia& n, cEspacio& e) { return n.mLockeado() == e.mObjetos()[0].get(); }},
        {"# la camara y las letras sin uso no hacen nada\n\n0 C\n0 m\n1 Z",
         [](cNavePropia& n, cEspacio& e) {
             return n.mVelocidad() == 0 && n.mI().mX() == 1 && n.mArmaSeleccionada() == 6 && !n.mLockeado() &&
                    e.mObjetos().size() == 2;
         }},
        {"1 S\n0 T\n0 W\r\n0 W",
         [](cNavePropia&, cEspacio& e) {
             auto* misil = e.mObjetos().size() == 3 ? dynamic_cast<cMisilDirigido*>(e.mObjetos()[2].get()) : nullptr;
             return misil && misil->mObjetivo() == e.mObjetos()[0].get();
         }},
    };
    const std::string juego = (aCarpeta / "final.jvz").string();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aTeclas);
        const std::string teclas = mArchivo("teclas", caso.aTeclas);
        const tCorrida corrida = mCorrer({"--pasos", "2", "--teclas", teclas, "--salida", juego, entrada});
        ASSERT_EQ(corrida.aEstado, 0) << corrida.aErrores;
        EXPECT_EQ(corrida.aErrores, "");
        const auto espacio = mJuegoEscrito(juego);
        ASSERT_NE(espacio, nullptr);
        EXPECT_TRUE(caso.aComprobar(*espacio->mNavePropia(), *espacio));
    }
}

TEST_F(Simulador, LaPerdidaDeLaNaveEsGameOverYLaSalidaNoSeToca) {
    // A game without the player's ship could not be opened again: neither an earlier file at the
    // output nor the very input given as output may be replaced by it.
    const std::string entrada = mEscenario("e.evz", 20, 1000);
    const std::string textoEntrada = Contenido(entrada);
    const std::string previo = (aCarpeta / "final.jvz").string();
    Grabar(previo, "lo que el jugador guard\xf3 antes");
    for (const std::string& salida : {previo, entrada}) {
        SCOPED_TRACE(salida);
        const std::string antes = Contenido(salida);
        const tCorrida corrida = mCorrer({"--pasos", "5", "--salida", salida, entrada});
        EXPECT_EQ(corrida.aEstado, 3);
        EXPECT_EQ(corrida.aSalida, "GAME OVER!!!\npasos=1 objetos=1 energia=-\n");
        EXPECT_EQ(corrida.aErrores, "El juego termin\u00f3 sin la nave propia: no se graba en \"" + salida +
                                        "\", que queda como estaba.\n");
        EXPECT_EQ(Contenido(salida), antes);
    }
    EXPECT_EQ(Contenido(entrada), textoEntrada);
}

TEST_F(Simulador, UnaSalidaQueNoSePuedeGrabarDaElMensajeYEstadoUno) {
    const std::string entrada = mEscenario("e.evz");
    const std::string juego = (aCarpeta / "e.evz" / "final.jvz").string();
    const tCorrida corrida = mCorrer({"--pasos", "2", "--salida", juego, entrada});
    EXPECT_EQ(corrida.aEstado, 1);
    EXPECT_EQ(corrida.aErrores,
              "Hubo un error al grabar el archivo \"" + juego + "\": \r\n" + std::strerror(ENOTDIR) + kManual + "\n");
    EXPECT_EQ(corrida.aSalida, "pasos=2 objetos=2 energia=100\n");
}

// ---------------------------------------------------------------- the game file left behind

// ---------------------------------------------------------------- picture

TEST_F(Simulador, LaImagenMuestraElMeteoroDondeLoPonenLasReglasDeLaVista) {
    // The player's ship (dimension 15) at rest looks along +x at a meteor of dimension 10 straight
    // ahead at 2507.5: escala 1 - (2507.5 - 15) / (5000 - 15) = 0.5, so its square has the side
    // nearest(10 * 0.5 * 401 / 25) = nearest(80.2) = 80, centred on nearest(401 / 2) = 200 (a half
    // goes to the even neighbour) both ways: from 160 to 240, pixels 160 to 239.
    const cVector donde(2507.5, 0, 0);
    tObjetos objetos;
    objetos.push_back(std::make_unique<cMeteorito>(&donde, nullptr, 10, 5, 20));
    const std::string entrada = mArchivo("e.evz", TextoEscenario(cNavePropia(nullptr, nullptr), objetos));
    const fs::path imagen = aCarpeta / "meteoro.png";
    const tCorrida corrida =
        mCorrer({"--pasos", "0", "--imagen", imagen.string(), "--presentacion", "clasica", entrada});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aErrores;
    EXPECT_EQ(corrida.aErrores, "");
    const QImage cuadro = Imagen(imagen);
    ASSERT_EQ(cuadro.width(), 401);
    ASSERT_EQ(cuadro.height(), 433);
    // The rock, in its square and filling most of it; the disc black around it.
    const QRect caja = CajaEnElDisco(cuadro);
    EXPECT_TRUE(QRect(160, 160, 80, 80).contains(caja))
        << caja.x() << "," << caja.y() << " " << caja.width() << "x" << caja.height();
    EXPECT_GE(caja.width(), 50);
    EXPECT_GE(caja.height(), 50);
    EXPECT_NE(cuadro.pixel(200, 200) & 0xFFFFFF, 0u);
    // Below the disc and in its corners, the window's own colour, the same all round.
    EXPECT_NE(cuadro.pixel(200, 420) & 0xFFFFFF, 0u);
    EXPECT_EQ(cuadro.pixel(0, 0), cuadro.pixel(200, 420));
    EXPECT_EQ(cuadro.pixel(400, 0), cuadro.pixel(200, 420));

    // Camera 7 exists only after a shot: before one, asking for it leaves the front camera, as
    // the window's menu item does; the rear camera sees nothing but the black disc.
    const fs::path siete = aCarpeta / "siete.png", trasera = aCarpeta / "trasera.png";
    EXPECT_EQ(
        mCorrer({"--pasos", "0", "--imagen", siete.string(), "--presentacion", "clasica", "--camara", "7", entrada})
            .aEstado,
        0);
    EXPECT_EQ(Contenido(siete), Contenido(imagen));
    EXPECT_EQ(
        mCorrer({"--pasos", "0", "--imagen", trasera.string(), "--presentacion", "clasica", "--camara", "3", entrada})
            .aEstado,
        0);
    EXPECT_TRUE(CajaEnElDisco(Imagen(trasera)).isNull());
    // After a shot camera 7 rides the laser, a step ahead of the ship: another picture than the
    // front camera's of the same moment.
    const std::string disparo = mArchivo("disparo.teclas", "0 S\n");
    const fs::path frontal = aCarpeta / "frontal.png", arma = aCarpeta / "arma.png";
    EXPECT_EQ(mCorrer({"--pasos", "1", "--teclas", disparo, "--imagen", frontal.string(), "--presentacion", "clasica",
                       entrada})
                  .aEstado,
              0);
    EXPECT_EQ(mCorrer({"--pasos", "1", "--teclas", disparo, "--imagen", arma.string(), "--presentacion", "clasica",
                       "--camara", "7", entrada})
                  .aEstado,
              0);
    EXPECT_FALSE(Imagen(arma).isNull());
    EXPECT_NE(Contenido(arma), Contenido(frontal));
}

TEST_F(Simulador, TrasGameOverLaImagenEsLaDeGameOverEnElCentro) {
    // A meteor of power 1000 on the ship: the first step ends the game. The front camera rode the
    // lost ship and sees nothing now; the picture is the game-over one.
    const fs::path imagen = aCarpeta / "fin.png";
    const tCorrida corrida = mCorrer(
        {"--pasos", "5", "--imagen", imagen.string(), "--presentacion", "clasica", mEscenario("e.evz", 20, 1000)});
    EXPECT_EQ(corrida.aEstado, 3);
    EXPECT_NE(corrida.aSalida.find("GAME OVER!!!"), std::string::npos);
    // The picture's rectangle is (100, 150, 300, 250); its two lines of letters fill most of it.
    const QRect caja = CajaEnElDisco(Imagen(imagen));
    EXPECT_TRUE(QRect(100, 150, 200, 100).contains(caja))
        << caja.x() << "," << caja.y() << " " << caja.width() << "x" << caja.height();
    EXPECT_GE(caja.width(), 150);
    EXPECT_GE(caja.height(), 60);
}

TEST_F(Simulador, UnaImagenQueNoSePuedeGrabarDaElMensajeYEstadoUno) {
    const std::string imagen = (aCarpeta / "no-hay-carpeta" / "i.png").string();
    const tCorrida corrida = mCorrer({"--pasos", "1", "--imagen", imagen, mEscenario("e.evz")});
    EXPECT_EQ(corrida.aEstado, 1);
    EXPECT_NE(corrida.aErrores.find("No se pudo grabar la imagen en \"" + imagen + "\"."), std::string::npos)
        << corrida.aErrores;
    EXPECT_FALSE(fs::exists(imagen));
}

TEST_F(Simulador, UnaImagenQueFallaAlEscribirseDaElMensajeYNoDejaFugas) {
    // /dev/full takes the file and fails every write: the PNG writer gives up half-way (the default
    // scenario's busy picture is larger than what Qt holds back before its first write). Built with
    // the sanitizers, whose options this test passes on, a leak would change the exit status.
    const tCorrida corrida = mCorrer({"--pasos", "1", "--imagen", "/dev/full", VORTEZA_COMUN});
    EXPECT_EQ(corrida.aEstado, 1);
    EXPECT_NE(corrida.aErrores.find("No se pudo grabar la imagen en \"/dev/full\"."), std::string::npos)
        << corrida.aErrores;
    EXPECT_EQ(corrida.aErrores.find("LeakSanitizer"), std::string::npos) << corrida.aErrores;
}

TEST_F(Simulador, SinImagenNoHaceFaltaPantallaNiQt) {
    // A platform that cannot start without a display, and no display: a run without a picture
    // never starts Qt, so it does not notice.
    const char* plataforma = std::getenv("QT_QPA_PLATFORM");
    const std::string antes = plataforma ? plataforma : "";
    const char* pantalla = std::getenv("DISPLAY");
    const std::string pantallaAntes = pantalla ? pantalla : "";
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("DISPLAY");
    const tCorrida corrida = mCorrer({"--pasos", "3", mEscenario("e.evz")});
    plataforma ? ::setenv("QT_QPA_PLATFORM", antes.c_str(), 1) : ::unsetenv("QT_QPA_PLATFORM");
    if (pantalla) ::setenv("DISPLAY", pantallaAntes.c_str(), 1);
    EXPECT_EQ(corrida.aEstado, 0);
    EXPECT_EQ(corrida.aErrores, "");
}

TEST_F(Simulador, SinPasosElJuegoSaleComoEntro) {
    const auto espacio = EspacioVariado(12);
    const std::string entrada = mArchivo("entrada.jvz", TextoJuego(*espacio));
    const std::string juego = (aCarpeta / "final.jvz").string();
    const tCorrida corrida = mCorrer({"--pasos", "0", "--salida", juego, entrada});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aErrores;
    EXPECT_EQ(corrida.aSalida, "pasos=0 objetos=13 energia=100\n");
    // The ids drawn while writing (the lock filter's stand-in) are the only difference.
    EXPECT_EQ(NormalizarIds(Contenido(juego)), NormalizarIds(Contenido(entrada)));
}

TEST_F(Simulador, LosMismosArgumentosDanLosMismosBytes) {
    const auto espacio = EspacioVariado(24, 2500, 9);
    const std::string juego = mArchivo("entrada.jvz", TextoJuego(*espacio));
    const auto objetos = ObjetosVariados(24, 2500, 9);
    const std::string escenario = mArchivo("entrada.evz", TextoEscenario(cNavePropia(nullptr, nullptr), *objetos));
    const std::string teclas = mArchivo("teclas", "0 T\n0 W\n5 S\n10 Q\n10 J\n40 S\n80 W\n81 S\n120 U\n");
    for (const std::string& entrada : {juego, escenario}) {
        SCOPED_TRACE(entrada);
        std::string salidas[2], finales[2];
        for (int vez = 0; vez < 2; ++vez) {
            const std::string final = (aCarpeta / ("final" + std::to_string(vez))).string();
            const tCorrida corrida = mCorrer({"--pasos", "150", "--teclas", teclas, "--salida", final, entrada});
            ASSERT_TRUE(corrida.aEstado == 0 || corrida.aEstado == 3) << corrida.aErrores;
            salidas[vez] = corrida.aSalida;
            finales[vez] = Contenido(final);
        }
        EXPECT_EQ(salidas[0], salidas[1]);
        EXPECT_TRUE(finales[0] == finales[1]) << "the two game files differ";
        EXPECT_NE(NormalizarIds(finales[0]), NormalizarIds(Contenido(entrada)));
    }
}

// ---------------------------------------------------------------- played to the victory

TEST_F(Simulador, SinPasosSeJuegaHastaQueNoQuedaNingunaNaveEnemiga) {
    // A suicide ship beyond its radar's 2500 sits on a meteor of power 30: its 30 of energy are
    // gone in the first step, the meteor keeps 20 - 4.
    const cVector donde(3000, 0, 0);
    tObjetos objetos;
    objetos.push_back(std::make_unique<cNaveSuicida>(&donde, nullptr));
    objetos.push_back(std::make_unique<cMeteorito>(&donde, nullptr, 5, 30, 20));
    const std::string entrada = mArchivo("e.evz", TextoEscenario(cNavePropia(nullptr, nullptr), objetos));
    const tCorrida victoria = mCorrer({entrada});
    EXPECT_EQ(victoria.aEstado, 0) << victoria.aErrores;
    EXPECT_EQ(victoria.aSalida, "\u00a1Victoria!\npasos=1 objetos=2 energia=100\n");
    // Steps given are all played, the ones after the victory too.
    const tCorrida tres = mCorrer({"--pasos", "3", entrada});
    EXPECT_EQ(tres.aEstado, 0) << tres.aErrores;
    EXPECT_EQ(tres.aSalida, "pasos=3 objetos=2 energia=100\n");
}

TEST_F(Simulador, UnJuegoQueNadieGanaNiPierdeTerminaALaHora) {
    // A heavy ship at rest beyond its radar's 5000 never moves and never sees the player.
    const cVector lejos(6000, 0, 0);
    tObjetos objetos;
    objetos.push_back(std::make_unique<cNavePesada>(&lejos, nullptr));
    const std::string entrada = mArchivo("e.evz", TextoEscenario(cNavePropia(nullptr, nullptr), objetos));
    const tCorrida corrida = mCorrer({entrada});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aErrores;
    EXPECT_EQ(corrida.aSalida, "pasos=72000 objetos=2 energia=100\n");
}

namespace {

/// A scenario of spies and suicide ships, each at rest beyond its radar, alone or on a meteor of
/// power 30 that breaks it in the first step, and how the simulator ends it.
struct tFinalConEspia {
    const char* nombre;
    bool espiaSobreRoca;
    bool conSuicida;
    const char* salida;
};

const tFinalConEspia kFinalesConEspia[] = {
    // A spy does not count for the victory: alone, it has escaped before the first step.
    {"SoloUnaEspia", false, false, "\u00a1Victoria! La nave esp\u00eda escap\u00f3.\npasos=0 objetos=2 energia=100\n"},
    {"LaSuicidaCaeYLaEspiaEscapa", false, true,
     "\u00a1Victoria! La nave esp\u00eda escap\u00f3.\npasos=1 objetos=3 energia=100\n"},
    {"CaenLasDos", true, true, "\u00a1Victoria!\npasos=1 objetos=3 energia=100\n"},
};

class SimuladorConEspia : public Simulador, public testing::WithParamInterface<tFinalConEspia> {};

}  // namespace

TEST_P(SimuladorConEspia, LaVictoriaNoEsperaALaEspiaYDiceSiEscapo) {
    const tFinalConEspia& caso = GetParam();
    const cVector espia(0, 3000, 0), suicida(3000, 0, 0);
    tObjetos objetos;
    objetos.push_back(std::make_unique<cNaveEspia>(&espia, nullptr));
    if (caso.espiaSobreRoca) objetos.push_back(std::make_unique<cMeteorito>(&espia, nullptr, 5, 30, 20));
    if (caso.conSuicida) {
        objetos.push_back(std::make_unique<cNaveSuicida>(&suicida, nullptr));
        objetos.push_back(std::make_unique<cMeteorito>(&suicida, nullptr, 5, 30, 20));
    }
    const std::string entrada = mArchivo("e.evz", TextoEscenario(cNavePropia(nullptr, nullptr), objetos));
    const tCorrida corrida = mCorrer({entrada});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aErrores;
    EXPECT_EQ(corrida.aSalida, caso.salida);
}

INSTANTIATE_TEST_SUITE_P(Simulador, SimuladorConEspia, testing::ValuesIn(kFinalesConEspia),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- the default scenario

namespace {

/// What the summary line of a run says of the player's ship's energy: digits while it lives.
std::string EnergiaDelResumen(const std::string& salida) {
    const std::size_t desde = salida.rfind("energia=");
    if (desde == std::string::npos) return "";
    return salida.substr(desde + 8, salida.find('\n', desde) - desde - 8);
}

bool EsNumero(const std::string& texto) {
    return !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

TEST_F(Simulador, ElEscenarioDelJuegoSeGanaConLasTeclasDeVictoria) {
    const tCorrida corrida = mCorrer({"--teclas", VORTEZA_VICTORIA, VORTEZA_COMUN});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aErrores;
    EXPECT_EQ(corrida.aSalida.rfind("\u00a1Victoria!\npasos=", 0), 0u) << corrida.aSalida;
    EXPECT_TRUE(EsNumero(EnergiaDelResumen(corrida.aSalida))) << corrida.aSalida;
}

TEST_F(Simulador, EnElEscenarioDelJuegoUnaNaveQuietaAguantaUnMinuto) {
    const tCorrida corrida = mCorrer({"--pasos", "1200", VORTEZA_COMUN});
    EXPECT_EQ(corrida.aEstado, 0) << corrida.aErrores;
    EXPECT_TRUE(EsNumero(EnergiaDelResumen(corrida.aSalida))) << corrida.aSalida;
}

TEST(EscenarioDelJuego, NingunaNaveEnemigaVeALaNavePropiaAlEmpezar) {
    tEscenario escenario = EscenarioVacio();
    cInformesMudos mudos;
    ASSERT_EQ(DesSerializarEscenario(VORTEZA_COMUN, escenario, mudos), eLecturaEscenario::kLeido);
    std::size_t enemigas = 0;
    for (const auto& objeto : *escenario.aObjetos) {
        if (objeto->mTipo() > cObjetoVolador::kNaveSuicida) continue;
        ++enemigas;
        EXPECT_FALSE(static_cast<const cNaveEnemiga&>(*objeto).mDetectar(*escenario.aNavePropia))
            << objeto->mNombreClase() << " a " << objeto->mDistancia(*escenario.aNavePropia);
    }
    EXPECT_GT(enemigas, 0u);
}
