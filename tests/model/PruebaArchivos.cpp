// Scenario and game files: what is written, what every broken file says, what each
// failure leaves in place, and that a failed write never spoils the earlier file.

#include "Escenas.h"

#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// Keeps every message, in order, as the window's boxes would show them.
class cInformesAnotados : public iInformes {
public:
    void mInformar(const std::string& mensaje) override { aMensajes.push_back(mensaje); }
    std::vector<std::string> aMensajes;
};

void Grabar(const fs::path& archivo, const std::string& bytes) { std::ofstream(archivo, std::ios::binary) << bytes; }

std::string Contenido(const fs::path& archivo) {
    std::ifstream entrada(archivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

std::string Item(int k, const std::string& clase, const std::string& texto) {
    const std::string n = std::to_string(k);
    return "<objeto" + n + " class=" + clase + ">" + texto + "</objeto" + n + ">";
}

std::string NoHayEscenario(const fs::path& archivo) {
    return "No se encontr\u00f3 un escenario almacenado en el archivo \"" + archivo.string() + "\".";
}

std::string NoHayJuego(const fs::path& archivo) {
    return "No se encontr\u00f3 un juego almacenado en el archivo \"" + archivo.string() + "\".";
}

std::string ErrorDeLectura(const fs::path& archivo, int error) {
    return "Hubo un error al leer el archivo \"" + archivo.string() + "\": \r\n" + std::strerror(error) +
           "\r\nPor favor lea la Secci\u00f3n de Errores del Manual del Usuario para m\u00e1s informaci\u00f3n";
}

std::string ErrorDeGrabacion(const fs::path& archivo, int error) {
    return "Hubo un error al grabar el archivo \"" + archivo.string() + "\": \r\n" + std::strerror(error) +
           "\r\nPor favor lea la Secci\u00f3n de Errores del Manual del Usuario para m\u00e1s informaci\u00f3n";
}

std::vector<std::string> Ids(const tObjetos& objetos) {
    std::vector<std::string> ids;
    for (const auto& objeto : objetos) ids.push_back(objeto->mId());
    return ids;
}

/// Only printable ASCII: no line break, no byte above 126.
bool EsAsciiDeUnaLinea(const std::string& texto) {
    for (const unsigned char c : texto)
        if (c < 32 || c > 126) return false;
    return true;
}

/// Every test works in a folder of its own, removed afterwards.
class Archivos : public ::testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = (fs::path(::testing::TempDir()) / "archivos-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        aCarpeta = plantilla;
    }
    void TearDown() override { fs::remove_all(aCarpeta); }

    fs::path aCarpeta;
    cInformesAnotados aInformes;
};

// Fixed pieces of hand-made files: a ship and three meteors with ids of their own, made on
// first use rather than before the program's own registrations have run.
const std::string& Nave() {
    static const std::string texto = TextoConId(cNavePropia(nullptr, nullptr), "00E100");
    return texto;
}
std::string Meteoro(int n) {
    return TextoConId(cMeteorito(nullptr, nullptr, 4 + n, 5, 20), "00E10" + std::to_string(n));
}

std::string SinComponenteY(std::string texto) {
    const std::size_t y = texto.find("<Y>");
    return texto.erase(y, texto.find("</Y>") + 4 - y);
}

std::string Escenario(const std::string& cuerpo, const std::string& version = "1.0") {
    return "<evz version=" + version + ">" + cuerpo + "</evz>";
}

std::string ConNave(const std::string& lista) { return "<navepropia>" + Nave() + "</navepropia>" + lista; }

/// "No se encontro el objeto k" for every k from `desde` to `hasta` − 1, then `resto` unless empty.
std::vector<std::string> Faltan(int desde, int hasta, const std::string& resto = "") {
    std::vector<std::string> mensajes;
    for (int k = desde; k < hasta; ++k) mensajes.push_back("No se encontro el objeto " + std::to_string(k));
    if (!resto.empty()) mensajes.push_back(resto);
    return mensajes;
}

}  // namespace

// ---------------------------------------------------------------- round trips

TEST_F(Archivos, UnEscenarioEscritoYLeidoEsElMismo) {
    const cVector donde(10, -20, 30), rumbo(0, 1, 0);
    cNavePropia nave(&donde, &rumbo);
    const auto objetos = ObjetosVariados(12, 3000, 3, &nave);
    const fs::path archivo = aCarpeta / "escenario.evz";
    ASSERT_TRUE(SerializarEscenario(archivo.string(), nave, *objetos, aInformes));

    const std::string escrito = Contenido(archivo);
    // The ship's lock filter writes a stand-in observer that draws a new id each time.
    EXPECT_EQ(NormalizarIds(escrito), NormalizarIds(TextoEscenario(nave, *objetos)));
    EXPECT_TRUE(EsAsciiDeUnaLinea(escrito));
    EXPECT_EQ(escrito.rfind("<evz version=1.0><navepropia><id>", 0), 0u);

    tEscenario leido = EscenarioVacio();
    EXPECT_EQ(DesSerializarEscenario(archivo.string(), leido, aInformes), eLecturaEscenario::kLeido);
    EXPECT_TRUE(aInformes.aMensajes.empty());
    EXPECT_EQ(leido.aNavePropia->mId(), nave.mId());
    EXPECT_EQ(Ids(*leido.aObjetos), Ids(*objetos));
    EXPECT_EQ(NormalizarIds(TextoEscenario(*leido.aNavePropia, *leido.aObjetos)), NormalizarIds(escrito));
}

TEST_F(Archivos, LosMisilesDirigidosDeUnEscenarioPersiguenALaNave) {
    cMeteorito otro(nullptr, nullptr, 5, 5, 20);
    auto objetos = std::make_unique<tObjetos>();
    const cVector donde(0, 500, 0);
    objetos->push_back(std::make_unique<cMisilDirigido>(&otro, &donde));
    const fs::path archivo = aCarpeta / "misil.evz";
    ASSERT_TRUE(SerializarEscenario(archivo.string(), cNavePropia(nullptr, nullptr), *objetos, aInformes));

    tEscenario leido = EscenarioVacio();
    DesSerializarEscenario(archivo.string(), leido, aInformes);
    ASSERT_EQ(leido.aObjetos->size(), 1u);
    auto& misil = dynamic_cast<cMisilDirigido&>(*leido.aObjetos->front());
    EXPECT_EQ(misil.mObjetivo(), leido.aNavePropia.get());
}

TEST_F(Archivos, UnJuegoEscritoYLeidoEsElMismoYReemplazaAlAnterior) {
    auto original = EspacioVariado(18);
    for (int paso = 0; paso < 5; ++paso) original->mActualizar();
    const fs::path archivo = aCarpeta / "juego.jvz";
    ASSERT_TRUE(SerializarJuego(archivo.string(), *original, aInformes));
    const std::string escrito = Contenido(archivo);
    EXPECT_EQ(NormalizarIds(escrito), NormalizarIds(TextoJuego(*original)));
    EXPECT_TRUE(EsAsciiDeUnaLinea(escrito));
    EXPECT_EQ(escrito.rfind("<jvz version=1.0><id>", 0), 0u);

    std::unique_ptr<cEspacio> espacio = EspacioVariado(3);
    const cReferencia<cObjetoVolador> naveAnterior(espacio->mNavePropia());
    EXPECT_EQ(DesSerializarJuego(archivo.string(), espacio, aInformes), eLecturaJuego::kNuevoEspacio);
    EXPECT_TRUE(aInformes.aMensajes.empty());
    EXPECT_EQ(naveAnterior.mObjeto(), nullptr);
    ASSERT_NE(espacio, nullptr);
    EXPECT_EQ(NormalizarIds(TextoJuego(*espacio)), NormalizarIds(escrito));
}

// ---------------------------------------------------------------- reading scenarios

TEST_F(Archivos, CadaFallaDeUnEscenarioDaSuMensajeYDejaLoQueCorresponde) {
    enum eQueda { kTodoIgual, kNaveNuevaObjetosPrevios, kNaveNuevaConIds };
    const fs::path archivo = aCarpeta / "e.evz";
    const std::string lista3 = "<objetos total=3>" + Item(0, "cMeteorito", Meteoro(1)) +
                               Item(1, "cMeteorito", Meteoro(2)) + Item(2, "cMeteorito", Meteoro(3)) + "</objetos>";
    const struct {
        const char* aCaso;
        std::string aBytes;
        std::vector<std::string> aMensajes;
        eLecturaEscenario aResultado;
        eQueda aQueda;
        std::vector<std::string> aIds;
    } casos[] = {
        {"sin sobre",
         "<navepropia>" + Nave() + "</navepropia>",
         {NoHayEscenario(archivo)},
         eLecturaEscenario::kSinEscenario,
         kTodoIgual,
         {}},
        {"version 1.00",
         Escenario(ConNave(lista3), "1.00"),
         {"El escenario almacenado es de una versi\u00f3n incorrecta (1.00)."},
         eLecturaEscenario::kSinEscenario,
         kTodoIgual,
         {}},
        {"version 2.0",
         Escenario(ConNave(lista3), "2.0"),
         {"El escenario almacenado es de una versi\u00f3n incorrecta (2.0)."},
         eLecturaEscenario::kSinEscenario,
         kTodoIgual,
         {}},
        {"version 1",
         Escenario(ConNave(lista3), "1"),
         {"El escenario almacenado es de una versi\u00f3n incorrecta (1)."},
         eLecturaEscenario::kSinEscenario,
         kTodoIgual,
         {}},
        {"sin nave", Escenario(lista3), {"No se encontro la nave propia"}, eLecturaEscenario::kSinNave, kTodoIgual, {}},
        {"nave ilegible",
         Escenario("<navepropia><id>00E100</id></navepropia>" + lista3),
         {"Error al recuperar la nave propia: cNavePropia: Error al deserializar la posicion: "
          "No se encontro la posicion"},
         eLecturaEscenario::kSinNave,
         kTodoIgual,
         {}},
        {"sin lista",
         Escenario(ConNave("")),
         {"No se encontro la cantidad total de objetos"},
         eLecturaEscenario::kSinLista,
         kNaveNuevaObjetosPrevios,
         {}},
        {"total mayor que los objetos",
         Escenario(ConNave("<objetos total=4>" + Item(0, "cMeteorito", Meteoro(1)) + Item(2, "cMeteorito", Meteoro(3)) +
                           "</objetos>")),
         {"No se encontro el objeto 1", "No se encontro el objeto 3"},
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {"00E101", "00E103"}},
        {"total muy por encima de los objetos",
         Escenario(ConNave("<objetos total=2147483647>" + Item(0, "cMeteorito", Meteoro(1)) +
                           Item(2, "cMeteorito", Meteoro(3)) + "</objetos>")),
         [] {
             auto mensajes = Faltan(1, 2);
             for (const auto& m : Faltan(3, 12, "No se encontraron otros 2147483635 objetos")) mensajes.push_back(m);
             return mensajes;
         }(),
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {"00E101", "00E103"}},
        {"once objetos que faltan",
         Escenario(ConNave("<objetos total=12>" + Item(0, "cMeteorito", Meteoro(1)) + "</objetos>")),
         Faltan(1, 11, "No se encontro otro objeto"),
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {"00E101"}},
        {"doce objetos ilegibles",
         [] {
             std::string items;
             for (int k = 0; k < 12; ++k) items += Item(k, "cOvni", Meteoro(1));
             return Escenario(ConNave("<objetos total=12>" + items + "</objetos>"));
         }(),
         [] {
             std::vector<std::string> mensajes;
             for (int k = 0; k < 10; ++k)
                 mensajes.push_back("Error al deserializar el objeto " + std::to_string(k) +
                                    ": No se puede crear un objeto de la clase \"cOvni\". Clase Desconocida!");
             mensajes.push_back("No se pudieron leer otros 2 objetos");
             return mensajes;
         }(),
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {}},
        {"objetos fuera del total",
         Escenario(ConNave(std::string(lista3).replace(15, 1, "2"))),
         {},
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {"00E101", "00E102"}},
        {"total cero",
         Escenario(ConNave("<objetos total=0>-</objetos>")),
         {},
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {}},
        {"objetos ilegibles",
         Escenario(ConNave("<objetos total=3>" + Item(0, "cOvni", Meteoro(1)) +
                           Item(1, "cMeteorito", SinComponenteY(Meteoro(2))) + Item(2, "cMeteorito", Meteoro(3)) +
                           "</objetos>")),
         {"Error al deserializar el objeto 0: No se puede crear un objeto de la clase \"cOvni\". Clase Desconocida!",
          "Error al deserializar el objeto 1: cMeteorito: Error al deserializar la posicion: "
          "No se encontro la componente en Y"},
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {"00E103"}},
        {"texto alrededor del sobre",
         "antes</evz>" + Escenario(ConNave(lista3)) + "despues",
         {},
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {"00E101", "00E102", "00E103"}},
        {"espacios y saltos de linea",
         "<evz  version=1.0 >\r\n<navepropia>\n" + Nave() + "\n</navepropia>\r\n<objetos total=1 >\n" +
             Item(0, "cMeteorito", Meteoro(1)) + "\n</objetos>\n</evz>\r\n",
         {},
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {"00E101"}},
        {"byte 26 tras el texto",
         Escenario(ConNave(lista3)) + "\x1a" + "<evz version=2.0>",
         {},
         eLecturaEscenario::kLeido,
         kNaveNuevaConIds,
         {"00E101", "00E102", "00E103"}},
        {"byte 26 antes del cierre",
         "<evz version=1.0>" + ConNave(lista3) + "\x1a</evz>",
         {NoHayEscenario(archivo)},
         eLecturaEscenario::kSinEscenario,
         kTodoIgual,
         {}},
        {"archivo vacio", "", {NoHayEscenario(archivo)}, eLecturaEscenario::kSinEscenario, kTodoIgual, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        Grabar(archivo, caso.aBytes);
        tEscenario escenario = EscenarioVacio();
        const cNavePropia* naveAnterior = escenario.aNavePropia.get();
        escenario.aObjetos->push_back(std::make_unique<cMeteorito>(nullptr, nullptr, 5, 5, 20));
        const std::vector<std::string> previos = Ids(*escenario.aObjetos);
        aInformes.aMensajes.clear();

        EXPECT_EQ(DesSerializarEscenario(archivo.string(), escenario, aInformes), caso.aResultado);
        EXPECT_EQ(aInformes.aMensajes, caso.aMensajes);
        if (caso.aQueda == kTodoIgual) {
            EXPECT_EQ(escenario.aNavePropia.get(), naveAnterior);
        } else {
            EXPECT_EQ(escenario.aNavePropia->mId(), "00E100");
        }
        EXPECT_EQ(Ids(*escenario.aObjetos), caso.aQueda == kNaveNuevaConIds ? caso.aIds : previos);
    }
}

TEST_F(Archivos, UnTotalQueNoCabeEnTreintaYDosBitsNoEsUnErrorDeLecturaYNoSueltaNada) {
    const fs::path archivo = aCarpeta / "grande.evz";
    Grabar(archivo,
           Escenario(ConNave("<objetos total=99999999999>" + Item(0, "cMeteorito", Meteoro(1)) + "</objetos>")));
    tEscenario escenario = EscenarioVacio();
    escenario.aObjetos->push_back(std::make_unique<cMeteorito>(nullptr, nullptr, 5, 5, 20));
    const std::vector<std::string> previos = Ids(*escenario.aObjetos);
    EXPECT_THROW(DesSerializarEscenario(archivo.string(), escenario, aInformes), EConversion);
    EXPECT_EQ(Ids(*escenario.aObjetos), previos);
    EXPECT_TRUE(aInformes.aMensajes.empty());
}

TEST_F(Archivos, UnArchivoQueNoSePuedeLeerDaDosMensajes) {
    const struct {
        const char* aCaso;
        fs::path aArchivo;
        int aError;
    } casos[] = {
        {"no existe", aCarpeta / "no-existe.evz", ENOENT},
        {"es una carpeta", aCarpeta, EISDIR},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        aInformes.aMensajes.clear();
        tEscenario escenario = EscenarioVacio();
        EXPECT_EQ(DesSerializarEscenario(caso.aArchivo.string(), escenario, aInformes),
                  eLecturaEscenario::kSinEscenario);
        const std::vector<std::string> escenarioEsperado{ErrorDeLectura(caso.aArchivo, caso.aError),
                                                         NoHayEscenario(caso.aArchivo)};
        EXPECT_EQ(aInformes.aMensajes, escenarioEsperado);

        aInformes.aMensajes.clear();
        std::unique_ptr<cEspacio> espacio;
        EXPECT_EQ(DesSerializarJuego(caso.aArchivo.string(), espacio, aInformes), eLecturaJuego::kSinCambios);
        const std::vector<std::string> juegoEsperado{ErrorDeLectura(caso.aArchivo, caso.aError),
                                                     NoHayJuego(caso.aArchivo)};
        EXPECT_EQ(aInformes.aMensajes, juegoEsperado);
    }
}

// ---------------------------------------------------------------- reading games

TEST_F(Archivos, CadaFallaDeUnJuegoDaSuMensajeYDiceQueQuedo) {
    const fs::path archivo = aCarpeta / "j.jvz";
    const std::string sinNave =
        "<id>00E0F0</id><deltat>50</deltat><objetos total=1>" + Item(0, "cMeteorito", Meteoro(1)) + "</objetos>";
    const std::string completo =
        "<id>00E0F0</id><deltat>50</deltat><objetos total=1>" + Item(0, "cNavePropia", Nave()) + "</objetos>";
    const struct {
        const char* aCaso;
        std::string aBytes;
        bool aHabiaJuego;
        std::string aMensaje;
        eLecturaJuego aResultado;
    } casos[] = {
        {"sin sobre", completo, true, NoHayJuego(archivo), eLecturaJuego::kSinCambios},
        {"un escenario", Escenario(ConNave("<objetos total=0>-</objetos>")), false, NoHayJuego(archivo),
         eLecturaJuego::kSinCambios},
        {"version 1.00", "<jvz version=1.00>" + completo + "</jvz>", true,
         "El juego almacenado es de una versi\u00f3n incorrecta (1.00).", eLecturaJuego::kSinCambios},
        {"version 2.0", "<jvz version=2.0>" + completo + "</jvz>", true,
         "El juego almacenado es de una versi\u00f3n incorrecta (2.0).", eLecturaJuego::kSinCambios},
        {"version 1", "<jvz version=1>" + completo + "</jvz>", false,
         "El juego almacenado es de una versi\u00f3n incorrecta (1).", eLecturaJuego::kSinCambios},
        {"espacio ilegible tras un juego", "<jvz version=1.0>" + sinNave + "</jvz>", true,
         "Error al recuperar el juego: cEspacio: No se encontro la nave propia", eLecturaJuego::kEspacioPerdido},
        {"espacio ilegible sin juego", "<jvz version=1.0>" + sinNave + "</jvz>", false,
         "Error al recuperar el juego: cEspacio: No se encontro la nave propia", eLecturaJuego::kSinCambios},
        {"total enorme",
         "<jvz version=1.0>" + std::string(completo).replace(completo.find("total=1"), 7, "total=2147483647") +
             "</jvz>",
         false,
         "Error al recuperar el juego: cEspacio: Error al deserializar el objeto 1: No se encontro el objeto 1",
         eLecturaJuego::kSinCambios},
        {"texto alrededor y byte 26", "x<jvz version=1.0>" + completo + "</jvz>y\x1a</jvz>", false, "",
         eLecturaJuego::kNuevoEspacio},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        Grabar(archivo, caso.aBytes);
        aInformes.aMensajes.clear();
        std::unique_ptr<cEspacio> espacio = caso.aHabiaJuego ? EspacioVariado(2) : nullptr;
        const cEspacio* anterior = espacio.get();

        EXPECT_EQ(DesSerializarJuego(archivo.string(), espacio, aInformes), caso.aResultado);
        const std::vector<std::string> esperados =
            caso.aMensaje.empty() ? std::vector<std::string>{} : std::vector<std::string>{caso.aMensaje};
        EXPECT_EQ(aInformes.aMensajes, esperados);
        if (caso.aResultado == eLecturaJuego::kNuevoEspacio) {
            ASSERT_NE(espacio, nullptr);
            EXPECT_EQ(espacio->mNavePropia()->mId(), "00E100");
        } else if (caso.aResultado == eLecturaJuego::kEspacioPerdido) {
            EXPECT_EQ(espacio, nullptr);
        } else {
            EXPECT_EQ(espacio.get(), anterior);
        }
    }
}

// ---------------------------------------------------------------- writing

TEST_F(Archivos, GrabarNoDejaNadaMasQueElArchivo) {
    const fs::path archivo = aCarpeta / "juego.jvz";
    Grabar(archivo, "contenido anterior");
    const cEspacio espacio(nullptr, nullptr, 50);
    ASSERT_TRUE(SerializarJuego(archivo.string(), espacio, aInformes));
    EXPECT_EQ(NormalizarIds(Contenido(archivo)), NormalizarIds(TextoJuego(espacio)));
    EXPECT_EQ(std::distance(fs::directory_iterator(aCarpeta), fs::directory_iterator()), 1);
}

TEST_F(Archivos, UnArchivoQueNoSePuedeCrearDaElMensajeYNoDejaNada) {
    Grabar(aCarpeta / "archivo", "no es una carpeta");
    fs::create_directory(aCarpeta / "carpeta");
    const struct {
        const char* aCaso;
        fs::path aArchivo;
        int aError;
    } casos[] = {
        {"dentro de un archivo", aCarpeta / "archivo" / "juego.jvz", ENOTDIR},
        {"sobre una carpeta", aCarpeta / "carpeta", EISDIR},
    };
    const cEspacio espacio(nullptr, nullptr, 50);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        aInformes.aMensajes.clear();
        EXPECT_FALSE(SerializarJuego(caso.aArchivo.string(), espacio, aInformes));
        EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{ErrorDeGrabacion(caso.aArchivo, caso.aError)});
        EXPECT_EQ(std::distance(fs::directory_iterator(aCarpeta), fs::directory_iterator()), 2);
    }
    EXPECT_TRUE(fs::is_directory(aCarpeta / "carpeta"));
    EXPECT_EQ(Contenido(aCarpeta / "archivo"), "no es una carpeta");
}

TEST_F(Archivos, UnaGrabacionQueFallaAMitadDejaEnteroElArchivoAnterior) {
    // A file size limit makes the writing itself fail, whoever runs the test.
    const fs::path archivo = aCarpeta / "escenario.evz";
    Grabar(archivo, "el escenario de antes");
    const auto objetos = ObjetosVariados(40);
    const std::string texto = TextoEscenario(cNavePropia(nullptr, nullptr), *objetos);
    rlimit anterior{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &anterior), 0);
    rlimit limitado = anterior;
    limitado.rlim_cur = texto.size() / 2;
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limitado), 0);
    const bool grabado = SerializarEscenario(archivo.string(), cNavePropia(nullptr, nullptr), *objetos, aInformes);
    ::setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, senal);

    EXPECT_FALSE(grabado);
    EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{ErrorDeGrabacion(archivo, EFBIG)});
    EXPECT_EQ(Contenido(archivo), "el escenario de antes");
    EXPECT_EQ(std::distance(fs::directory_iterator(aCarpeta), fs::directory_iterator()), 1);
}

TEST_F(Archivos, UnArchivoDeSoloLecturaNoSeReemplaza) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    const fs::path archivo = aCarpeta / "fijo.evz";
    Grabar(archivo, "fijo");
    fs::permissions(archivo, fs::perms::owner_read);
    EXPECT_FALSE(SerializarEscenario(archivo.string(), cNavePropia(nullptr, nullptr), tObjetos{}, aInformes));
    EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{ErrorDeGrabacion(archivo, EACCES)});
    EXPECT_EQ(Contenido(archivo), "fijo");
}
