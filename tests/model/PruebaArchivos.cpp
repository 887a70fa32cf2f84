// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Scenario and game files: what is written, what every broken file says, what each
// failure leaves in place, that a failed write never spoils the earlier file, and what
// saving and opening do with links, FIFOs, devices and other files that are not plain.

#include "AyudasArchivos.h"
#include "Escenas.h"

#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Wraps `texto` as entry k of a list, with k in both the opening and the closing tag: Item(2,
// "cMeteorito", t) gives <objeto2 class=cMeteorito>t</objeto2>. Entries count from 0 and are
// looked up by that number, so a gap in the numbers is what makes an object missing.
std::string Item(int k, const std::string& clase, const std::string& texto) {
    const std::string n = std::to_string(k);
    return "<objeto" + n + " class=" + clase + ">" + texto + "</objeto" + n + ">";
}

// Expected both when the envelope cannot be found in the text and, as a second message, after a
// file that could not be read at all.
std::string NoHayEscenario(const fs::path& archivo) {
    return "No se encontr\u00f3 un escenario almacenado en el archivo \"" + archivo.string() + "\".";
}

std::string NoHayJuego(const fs::path& archivo) {
    return "No se encontr\u00f3 un juego almacenado en el archivo \"" + archivo.string() + "\".";
}

// `razon` is either the system's text for an errno or one of the game's own sentences about the
// kind or size of the file; the frame around it is the same.
std::string ErrorDeLectura(const fs::path& archivo, const std::string& razon) {
    return "Hubo un error al leer el archivo \"" + archivo.string() + "\": \r\n" + razon +
           "\r\nPor favor lea la Secci\u00f3n de Errores del Manual del Usuario para m\u00e1s informaci\u00f3n";
}

// Keeps the order of the list, so comparing two results checks order and number as well as
// identity.
std::vector<std::string> Ids(const tObjetos& objetos) {
    std::vector<std::string> ids;
    for (const auto& objeto : objetos) ids.push_back(objeto->mId());
    return ids;
}

/// Only printable ASCII: no line break, no byte above 126.
bool EsAsciiDeUnaLinea(const std::string& texto) {
    // The bytes are taken as unsigned, so the first byte of an accented letter in UTF-8 counts as
    // 195 and fails the upper bound. An empty text passes.
    for (const unsigned char c : texto)
        if (c < 32 || c > 126) return false;
    return true;
}

/// Every test works in a folder of its own, removed afterwards.
class Archivos : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six X at the end and overwrites them in place with the name it chose,
        // hence a modifiable string and data() rather than a constant.
        std::string plantilla = (fs::path(::testing::TempDir()) / "archivos-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        // Set only once the folder exists. A failed assertion above leaves SetUp early, and the
        // body of the test is then not run.
        aCarpeta = plantilla;
    }
    // Links are removed as links, without touching what they point to. One test leaves a subfolder
    // with mode 0555, but it runs only as the superuser, who can still empty it.
    void TearDown() override { fs::remove_all(aCarpeta); }

    fs::path aCarpeta;
    // Messages pile up over all the calls of a test, so a test that loops over cases clears them
    // before each read or save it checks.
    cInformesAnotados aInformes;
};

// Fixed pieces of hand-made files: a ship and three meteors with ids of their own, made on
// first use rather than before the program's own registrations have run.
const std::string& Nave() {
    static const std::string texto = TextoConId(cNavePropia(nullptr, nullptr), "00E100");
    return texto;
}
// The ids are 00E101, 00E102 and so on, which the expected lists spell out by hand. `n` must be a
// single digit to keep six characters; it also varies one constructor argument, so the meteors
// differ in more than their id.
std::string Meteoro(int n) {
    return TextoConId(cMeteorito(nullptr, nullptr, 4 + n, 5, 20), "00E10" + std::to_string(n));
}

// Cuts the first <Y>…</Y> pair, which is the position's; the 4 is the length of the closing tag.
// In <X>1</X><Y>2</Y> the pair opens at 8 and closes at 12, so 12 + 4 − 8 = 8 characters go. The
// text must contain the pair, since erase throws when given a start beyond the end.
std::string SinComponenteY(std::string texto) {
    const std::size_t y = texto.find("<Y>");
    return texto.erase(y, texto.find("</Y>") + 4 - y);
}

// The version goes in without quotes and is compared as text by the reader: the cases below expect
// "1" and "1.00" to be refused although their number is the same as 1.0.
std::string Escenario(const std::string& cuerpo, const std::string& version = "1.0") {
    return "<evz version=" + version + ">" + cuerpo + "</evz>";
}

// An empty `lista` gives a scenario that has a ship but no list of objects, a case of its own for
// the reader.
std::string ConNave(const std::string& lista) { return "<navepropia>" + Nave() + "</navepropia>" + lista; }

/// "No se encontro el objeto k" for every k from `desde` to `hasta` − 1, then `resto` unless empty.
std::vector<std::string> Faltan(int desde, int hasta, const std::string& resto = "") {
    // The range is half open: Faltan(1, 11, resto) names objects 1 to 10, ten messages, and then
    // adds `resto` as the eleventh.
    std::vector<std::string> mensajes;
    for (int k = desde; k < hasta; ++k) mensajes.push_back("No se encontro el objeto " + std::to_string(k));
    if (!resto.empty()) mensajes.push_back(resto);
    return mensajes;
}

/// Every name under `carpeta`, relative to it and sorted; links are listed, not followed.
std::vector<std::string> Nombres(const fs::path& carpeta) {
    std::vector<std::string> nombres;
    for (const auto& entrada : fs::recursive_directory_iterator(carpeta))
        nombres.push_back(entrada.path().lexically_relative(carpeta).string());
    // The system gives the entries of a folder in no particular order, so the tests could not
    // compare against a fixed list without sorting.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

/// What stands at `ruta` itself, a link being a link.
struct stat Datos(const fs::path& ruta) {
    // lstat instead of stat, so that a link or a FIFO put in place of a file is seen as what it
    // is. The check is an EXPECT because the fatal assertions need a function that returns void;
    // if it fails, the caller gets a zeroed structure.
    struct stat datos {};
    EXPECT_EQ(::lstat(ruta.c_str(), &datos), 0) << ruta;
    return datos;
}

/// A file of `tamano` bytes that takes no room on the disk: all of it is a hole.
void CrearDisperso(const fs::path& archivo, off_t tamano) {
    // Created empty and then stretched by ftruncate, so a file of more than 2 GiB costs neither
    // time nor disk space on file systems that support holes.
    const int fd = ::open(archivo.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, tamano), 0);
    ::close(fd);
}

/// A FIFO or a device that blocks where it should not would hang the whole run: the alarm ends
/// it instead, as a failure.
class cPlazo {
public:
    // SIGALRM is not handled here, so its default action ends the program after 30 seconds. A
    // process has a single alarm: a second object alive at the same time would restart the count,
    // and the first one destroyed would cancel it for both.
    cPlazo() { ::alarm(30); }
    // A copy would cancel the alarm on its own destruction while the original still counts on it.
    cPlazo(const cPlazo&) = delete;
    cPlazo& operator=(const cPlazo&) = delete;
    ~cPlazo() { ::alarm(0); }
};

/// Runs `hijo` in a process of its own, whose exit status is what `hijo` returns, and gives how
/// that process ended, as waitpid tells it. For what must not happen to the test program itself:
/// being killed, or giving up the superuser.
int EnOtroProceso(const std::function<int()>& hijo) {
    // The child works on a copy of the memory, so nothing it changes or records reaches the
    // parent. The callers therefore keep the child's messages in a local object and give back only
    // a small exit code; an EXPECT that failed in the child would go unnoticed.
    const pid_t pid = ::fork();
    // _exit skips the exit handlers, the flushing of inherited stdio buffers and the destructors,
    // so the child neither repeats pending output nor removes the folder that the parent still
    // needs.
    if (pid == 0) ::_exit(hijo());
    int estado = -1;
    EXPECT_EQ(::waitpid(pid, &estado, 0), pid);
    return estado;
}

/// The user and group "nobody", who owns nothing of the test's.
constexpr uid_t kNadie = 65534;

// The order matters: dropping the extra groups and changing the group need the superuser's rights,
// which setuid gives up for good. The && stops at the first refusal, so true means that all three
// were done.
bool HacerseNadie() { return ::setgroups(0, nullptr) == 0 && ::setgid(kNadie) == 0 && ::setuid(kNadie) == 0; }

}  // namespace

// ---------------------------------------------------------------- round trips

TEST_F(Archivos, UnEscenarioEscritoYLeidoEsElMismo) {
    const cVector donde(10, -20, 30), rumbo(0, 1, 0);
    cNavePropia nave(&donde, &rumbo);
    // The ship is created first because the objects are built with a pointer to it, and it has to
    // outlive them.
    const auto objetos = ObjetosVariados(12, 3000, 3, &nave);
    const fs::path archivo = aCarpeta / "escenario.evz";
    ASSERT_TRUE(SerializarEscenario(archivo.string(), nave, *objetos, aInformes));

    const std::string escrito = Contenido(archivo);
    // The ship's lock filter writes a stand-in observer that draws a new id each time.
    EXPECT_EQ(NormalizarIds(escrito), NormalizarIds(TextoEscenario(nave, *objetos)));
    // Checked on the bytes themselves, since a comparison of two texts made by the same code would
    // not notice a line break or an accent in both.
    EXPECT_TRUE(EsAsciiDeUnaLinea(escrito));
    // rfind with position 0 can only match at the very start, so this asks whether the text begins
    // with the envelope and the ship.
    EXPECT_EQ(escrito.rfind("<evz version=1.0><navepropia><id>", 0), 0u);

    tEscenario leido = EscenarioVacio();
    EXPECT_EQ(DesSerializarEscenario(archivo.string(), leido, aInformes), eLecturaEscenario::kLeido);
    EXPECT_TRUE(aInformes.aMensajes.empty());
    EXPECT_EQ(leido.aNavePropia->mId(), nave.mId());
    EXPECT_EQ(Ids(*leido.aObjetos), Ids(*objetos));
    // Writing again what was read compares the whole saved state and not only the ids. The ids are
    // normalised because some of them are drawn anew on each writing.
    EXPECT_EQ(NormalizarIds(TextoEscenario(*leido.aNavePropia, *leido.aObjetos)), NormalizarIds(escrito));
}

TEST_F(Archivos, LosMisilesDirigidosDeUnEscenarioPersiguenALaNave) {
    // A target that is neither the ship nor in the saved list, so that finding the ship as the
    // target after reading can only come from the reading itself.
    cMeteorito otro(nullptr, nullptr, 5, 5, 20);
    auto objetos = std::make_unique<tObjetos>();
    const cVector donde(0, 500, 0);
    objetos->push_back(std::make_unique<cMisilDirigido>(&otro, &donde));
    const fs::path archivo = aCarpeta / "misil.evz";
    ASSERT_TRUE(SerializarEscenario(archivo.string(), cNavePropia(nullptr, nullptr), *objetos, aInformes));

    tEscenario leido = EscenarioVacio();
    DesSerializarEscenario(archivo.string(), leido, aInformes);
    // Fatal, because front() on an empty list below would be undefined behaviour.
    ASSERT_EQ(leido.aObjetos->size(), 1u);
    auto& misil = dynamic_cast<cMisilDirigido&>(*leido.aObjetos->front());
    EXPECT_EQ(misil.mObjetivo(), leido.aNavePropia.get());
}

TEST_F(Archivos, UnJuegoEscritoYLeidoEsElMismoYReemplazaAlAnterior) {
    auto original = EspacioVariado(18);
    // A few steps move the game away from its initial state, so that the text holds values that a
    // newly built space would not have.
    for (int paso = 0; paso < 5; ++paso) original->mActualizar();
    const fs::path archivo = aCarpeta / "juego.jvz";
    ASSERT_TRUE(SerializarJuego(archivo.string(), *original, aInformes));
    const std::string escrito = Contenido(archivo);
    EXPECT_EQ(NormalizarIds(escrito), NormalizarIds(TextoJuego(*original)));
    EXPECT_TRUE(EsAsciiDeUnaLinea(escrito));
    EXPECT_EQ(escrito.rfind("<jvz version=1.0><id>", 0), 0u);

    std::unique_ptr<cEspacio> espacio = EspacioVariado(3);
    // Observes the ship of the game that is about to be replaced. The reference is expected to be
    // empty afterwards, which shows that the old space was really destroyed and not merely left
    // behind.
    const cReferencia<cObjetoVolador> naveAnterior(espacio->mNavePropia());
    EXPECT_EQ(DesSerializarJuego(archivo.string(), espacio, aInformes), eLecturaJuego::kNuevoEspacio);
    EXPECT_TRUE(aInformes.aMensajes.empty());
    EXPECT_EQ(naveAnterior.mObjeto(), nullptr);
    ASSERT_NE(espacio, nullptr);
    EXPECT_EQ(NormalizarIds(TextoJuego(*espacio)), NormalizarIds(escrito));
}

// ---------------------------------------------------------------- reading scenarios

TEST_F(Archivos, CadaFallaDeUnEscenarioDaSuMensajeYDejaLoQueCorresponde) {
    // What the scenario must hold after the reading. The ship is taken before the list, so a
    // missing list gives the middle state: the new ship with the earlier objects. Failures in the
    // envelope, the version or the ship come before any change and leave everything as it was.
    enum eQueda { kTodoIgual, kNaveNuevaObjetosPrevios, kNaveNuevaConIds };
    const fs::path archivo = aCarpeta / "e.evz";
    // The digit of the total stands at index 15, right after the 15 characters of "<objetos
    // total="; the case of the objects beyond the total relies on that when it replaces the
    // character at 15 by a 2. Changing how this text begins breaks that case.
    const std::string lista3 = "<objetos total=3>" + Item(0, "cMeteorito", Meteoro(1)) +
                               Item(1, "cMeteorito", Meteoro(2)) + Item(2, "cMeteorito", Meteoro(3)) + "</objetos>";
    // A broken object costs only itself and one message, and the rest of the list is still read.
    // Entries numbered at or above the total are ignored in silence. Byte 26 ends the text, so a
    // closing tag after it does not count and a second envelope after it is not seen.
    const struct {
        const char* aCaso;
        std::string aBytes;
        // The full list in the order given, so that a message too many or out of place fails the
        // case as well as one too few.
        std::vector<std::string> aMensajes;
        eLecturaEscenario aResultado;
        eQueda aQueda;
        // Looked at only with kNaveNuevaConIds; in the other two states the ids of the earlier
        // objects are expected and this stays empty.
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
             // Objects 0 and 2 are there, so the missing ones are 1 and those from 3 on. Ten of
             // them are named, 1 and 3 to 11, and the rest are counted: 2147483647 − 2 − 10 =
             // 2147483635. The reading must also not take time in proportion to the total that the
             // file claims.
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
             // None of the twelve can be created, so the ten named messages run out and two
             // objects are left for the closing count; the list ends up empty and yet the scenario
             // counts as read.
             std::string items;
             for (int k = 0; k < 12; ++k) items += Item(k, "cOvni", Meteoro(1));
             return Escenario(ConNave("<objetos total=12>" + items + "</objetos>"));
         }(),
         [] {
             std::vector<std::string> mensajes;
             for (int k = 0; k < 10; ++k)
                 mensajes.push_back("Error al deserializar el objeto " + std::to_string(k) +
                                    ": No se puede crear un objeto de la clase \"cOvni\". Clase Desconocida!");
             // Unreadable objects have a closing message of their own, different from the one for
             // missing objects.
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
        // Written in binary, so the carriage returns and byte 26 of the cases reach the reader
        // unchanged.
        Grabar(archivo, caso.aBytes);
        // A new scenario for each case, so that what one case loaded cannot pass for the earlier
        // content of the next.
        tEscenario escenario = EscenarioVacio();
        const cNavePropia* naveAnterior = escenario.aNavePropia.get();
        // One earlier object makes the difference visible between a list that was kept, one that
        // was emptied and one that was replaced.
        escenario.aObjetos->push_back(std::make_unique<cMeteorito>(nullptr, nullptr, 5, 5, 20));
        const std::vector<std::string> previos = Ids(*escenario.aObjetos);
        aInformes.aMensajes.clear();

        EXPECT_EQ(DesSerializarEscenario(archivo.string(), escenario, aInformes), caso.aResultado);
        EXPECT_EQ(aInformes.aMensajes, caso.aMensajes);
        if (caso.aQueda == kTodoIgual) {
            // The same address, and not just an equal ship: the earlier object itself must still
            // be in place.
            EXPECT_EQ(escenario.aNavePropia.get(), naveAnterior);
        } else {
            EXPECT_EQ(escenario.aNavePropia->mId(), "00E100");
        }
        // Two of the three states expect the earlier objects; only kNaveNuevaConIds expects a new
        // list, which may be an empty one.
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
    // The conversion of the total fails before the list is touched, so the exception passes
    // through the reader with no message recorded and the earlier objects still in the list.
    EXPECT_THROW(DesSerializarEscenario(archivo.string(), escenario, aInformes), EConversion);
    EXPECT_EQ(Ids(*escenario.aObjetos), previos);
    EXPECT_TRUE(aInformes.aMensajes.empty());
}

TEST_F(Archivos, UnArchivoQueNoSePuedeLeerDaDosMensajesYNoCambiaNada) {
    // Nobody writes to it, so a plain open for reading would wait forever. The reader has to
    // recognise the kind of file without waiting for the other end.
    const fs::path fifo = aCarpeta / "fifo.evz";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path enorme = aCarpeta / "enorme.jvz";
    // 2147483649 bytes, one more than the 2147483648 allowed. The shift is done in off_t because 2
    // to the 31st does not fit in a 32-bit int.
    CrearDisperso(enorme, (off_t(1) << 31) + 1);
    // Each path goes through both the scenario reader and the game reader, whatever its extension,
    // because the reason for the failure must be the same in both.
    const struct {
        const char* aCaso;
        fs::path aArchivo;
        std::string aRazon;
    } casos[] = {
        {"no existe", aCarpeta / "no-existe.evz", std::strerror(ENOENT)},
        {"es una carpeta", aCarpeta, "No es un archivo com\u00fan: es una carpeta"},
        {"es una FIFO sin nadie que escriba", fifo,
         "No es un archivo com\u00fan: es una tuber\u00eda con nombre (FIFO)"},
        {"es un dispositivo sin fin", "/dev/zero", "No es un archivo com\u00fan: es un dispositivo de caracteres"},
        {"pasa por un byte de 2 GiB", enorme,
         "El archivo tiene 2147483649 bytes y el juego no lee archivos de m\u00e1s de 2147483648 bytes (2 GiB)"},
    };
    // A single alarm covers all the cases together, in both readers, so the thirty seconds are for
    // the whole loop.
    const cPlazo plazo;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        aInformes.aMensajes.clear();
        tEscenario escenario = EscenarioVacio();
        const cNavePropia* nave = escenario.aNavePropia.get();
        escenario.aObjetos->push_back(std::make_unique<cMeteorito>(nullptr, nullptr, 5, 5, 20));
        const std::vector<std::string> objetos = Ids(*escenario.aObjetos);
        EXPECT_EQ(DesSerializarEscenario(caso.aArchivo.string(), escenario, aInformes),
                  eLecturaEscenario::kSinEscenario);
        // Two messages, in this order: first why the file could not be read, then that no scenario
        // was found, as with an empty text. The game reader below does the same with its own
        // second message.
        const std::vector<std::string> escenarioEsperado{ErrorDeLectura(caso.aArchivo, caso.aRazon),
                                                         NoHayEscenario(caso.aArchivo)};
        EXPECT_EQ(aInformes.aMensajes, escenarioEsperado);
        EXPECT_EQ(escenario.aNavePropia.get(), nave);
        EXPECT_EQ(Ids(*escenario.aObjetos), objetos);

        aInformes.aMensajes.clear();
        std::unique_ptr<cEspacio> espacio = EspacioVariado(2);
        const cEspacio* enJuego = espacio.get();
        EXPECT_EQ(DesSerializarJuego(caso.aArchivo.string(), espacio, aInformes), eLecturaJuego::kSinCambios);
        const std::vector<std::string> juegoEsperado{ErrorDeLectura(caso.aArchivo, caso.aRazon),
                                                     NoHayJuego(caso.aArchivo)};
        EXPECT_EQ(aInformes.aMensajes, juegoEsperado);
        EXPECT_EQ(espacio.get(), enJuego);
    }
    // Neither reader has removed the FIFO or put something else in its place.
    EXPECT_TRUE(S_ISFIFO(Datos(fifo).st_mode));
}

TEST_F(Archivos, LaLecturaSeDetieneEnElLimiteAunqueElArchivoCrezca) {
    // With a bound of 1000 bytes. A file of /proc says it is empty when it is opened and then gives
    // what it holds, several kilobytes here, as a file that grows while it is read would.
    constexpr std::uint64_t kLimite = 1000;
    // The limit is inclusive: exactly 1000 bytes are read whole, and 1001 are already refused from
    // the size known on opening. The third case shows no size on opening, so only a count kept
    // during the reading can stop it.
    Grabar(aCarpeta / "justo.jvz", std::string(kLimite, 'x'));
    Grabar(aCarpeta / "largo.jvz", std::string(kLimite + 1, 'x'));
    // Only the beginning of the sentence tells whether the excess was seen on opening or during
    // the reading; the bound is spelled out as 1000 and must follow kLimite if that changes.
    const auto masDe = [](const std::string& inicio) {
        return inicio + " y el juego no lee archivos de m\u00e1s de 1000 bytes";
    };
    const struct {
        const char* aCaso;
        fs::path aArchivo;
        std::string aRazon;  // empty: read whole
    } casos[] = {
        {"justo en el limite", aCarpeta / "justo.jvz", ""},
        {"un byte de mas al abrirlo", aCarpeta / "largo.jvz", masDe("El archivo tiene 1001 bytes")},
        {"crece mientras se lee", "/proc/self/maps", masDe("El archivo creci\u00f3 mientras se le\u00eda")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        aInformes.aMensajes.clear();
        // Filled beforehand to show that a failed reading empties the text, and leaves neither the
        // earlier content nor the part read up to the limit.
        std::string texto = "lo de antes";
        // An empty reason in the table stands for success, so the same field decides the expected
        // result and the checks that follow.
        EXPECT_EQ(LeerArchivo(caso.aArchivo.string(), texto, aInformes, kLimite), caso.aRazon.empty());
        if (caso.aRazon.empty()) {
            EXPECT_EQ(texto.size(), kLimite);
            EXPECT_TRUE(aInformes.aMensajes.empty());
        } else {
            EXPECT_EQ(texto, "");
            EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{ErrorDeLectura(caso.aArchivo, caso.aRazon)});
        }
    }
}

// ---------------------------------------------------------------- reading games

TEST_F(Archivos, CadaFallaDeUnJuegoDaSuMensajeYDiceQueQuedo) {
    const fs::path archivo = aCarpeta / "j.jvz";
    // Everything a game needs except the ship: its only object is a meteor. The reading gets as
    // far as the objects and fails at the end, which is when a game in progress would be easiest
    // to lose.
    const std::string sinNave =
        "<id>00E0F0</id><deltat>50</deltat><objetos total=1>" + Item(0, "cMeteorito", Meteoro(1)) + "</objetos>";
    const std::string completo =
        "<id>00E0F0</id><deltat>50</deltat><objetos total=1>" + Item(0, "cNavePropia", Nave()) + "</objetos>";
    // Unlike a scenario, a game is all or nothing: the first object that fails stops the reading.
    // With the enormous total, object 0 is there and object 1 is the only one named, with no list
    // of ten and no closing count.
    const struct {
        const char* aCaso;
        std::string aBytes;
        // Some cases start with no game at all, so that the reader is also tried with a null
        // pointer, which must stay null after a failure.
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
         "Error al recuperar el juego: cEspacio: No se encontro la nave propia", eLecturaJuego::kSinCambios},
        {"espacio ilegible sin juego", "<jvz version=1.0>" + sinNave + "</jvz>", false,
         "Error al recuperar el juego: cEspacio: No se encontro la nave propia", eLecturaJuego::kSinCambios},
        {"total enorme",
         "<jvz version=1.0>" + std::string(completo).replace(completo.find("total=1"), 7, "total=2147483647") +
             "</jvz>",
         false, "Error al recuperar el juego: cEspacio: Error al deserializar el objeto 1: No se encontro el objeto 1",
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
        // Taken before the reading, because after a success the earlier space no longer exists to
        // be written.
        const std::string textoAnterior = espacio ? TextoJuego(*espacio) : "";

        EXPECT_EQ(DesSerializarJuego(archivo.string(), espacio, aInformes), caso.aResultado);
        const std::vector<std::string> esperados =
            caso.aMensaje.empty() ? std::vector<std::string>{} : std::vector<std::string>{caso.aMensaje};
        EXPECT_EQ(aInformes.aMensajes, esperados);
        if (caso.aResultado == eLecturaJuego::kNuevoEspacio) {
            // Fatal, since the next check goes through the pointer.
            ASSERT_NE(espacio, nullptr);
            EXPECT_EQ(espacio->mNavePropia()->mId(), "00E100");
        } else {
            // The game in progress is exactly as it was, every object of it still there.
            EXPECT_EQ(espacio.get(), anterior);
            // The address alone would not show a change inside the same space, so its text is
            // compared too; without a game both sides are empty.
            EXPECT_EQ(espacio ? TextoJuego(*espacio) : "", textoAnterior);
        }
    }
}

TEST_F(Archivos, UnErrorQueEscapaDeLaLecturaDejaElJuegoEnCursoComoEstaba) {
    // A total of objects beyond 32 bits is no message of the file: it escapes to the window's last-resort box.
    const fs::path archivo = aCarpeta / "j.jvz";
    // The ship is there as object 0 and the rest is well formed, so the total is the only thing
    // that can stop the reading.
    Grabar(archivo, "<jvz version=1.0><id>00E0F0</id><deltat>50</deltat><objetos total=99999999999>" +
                        Item(0, "cNavePropia", Nave()) + "</objetos></jvz>");
    std::unique_ptr<cEspacio> espacio = EspacioVariado(2);
    const cEspacio* anterior = espacio.get();
    const std::string textoAnterior = TextoJuego(*espacio);
    EXPECT_THROW(DesSerializarJuego(archivo.string(), espacio, aInformes), EConversion);
    // The pointer must be checked first: the text below is taken through it.
    ASSERT_EQ(espacio.get(), anterior);
    EXPECT_EQ(TextoJuego(*espacio), textoAnterior);
}

// ---------------------------------------------------------------- writing

TEST_F(Archivos, GrabarNoDejaNadaMasQueElArchivo) {
    const fs::path archivo = aCarpeta / "juego.jvz";
    // With a file already there, the save goes through the replacement of an earlier content and
    // not only through the creation of a new file.
    Grabar(archivo, "contenido anterior");
    const cEspacio espacio(nullptr, nullptr, 50);
    ASSERT_TRUE(SerializarJuego(archivo.string(), espacio, aInformes));
    EXPECT_EQ(NormalizarIds(Contenido(archivo)), NormalizarIds(TextoJuego(espacio)));
    // One entry in the folder, the game itself, so no temporary file is left beside it after a
    // save that went well.
    EXPECT_EQ(std::distance(fs::directory_iterator(aCarpeta), fs::directory_iterator()), 1);
}

TEST_F(Archivos, UnArchivoQueNoSePuedeCrearDaElMensajeYNoDejaNada) {
    Grabar(aCarpeta / "archivo", "no es una carpeta");
    fs::create_directory(aCarpeta / "carpeta");
    // The first path uses a plain file as if it were a folder, and the second names a folder as
    // the file to write. Both errors must come with the path that the caller gave, not with that
    // of some temporary.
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
        // The two entries made at the start and nothing else; the count is repeated in each case
        // so that a leftover is blamed on the case that made it.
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
    // Half of the text, so the writing starts well and fails on the way. Only the soft limit is
    // lowered, because a process without privileges could not raise the hard one again.
    limitado.rlim_cur = texto.size() / 2;
    // By default this signal kills the process that passes the limit. While it is ignored, the
    // write fails with EFBIG instead, which is the error the message must carry.
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limitado), 0);
    // The result is kept and checked only after the limit and the signal are back: the limit holds
    // for every file the process writes, including a report of the test run.
    const bool grabado = SerializarEscenario(archivo.string(), cNavePropia(nullptr, nullptr), *objetos, aInformes);
    ::setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, senal);

    EXPECT_FALSE(grabado);
    EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{ErrorDeGrabacion(archivo, EFBIG)});
    EXPECT_EQ(Contenido(archivo), "el escenario de antes");
    EXPECT_EQ(std::distance(fs::directory_iterator(aCarpeta), fs::directory_iterator()), 1);
}

TEST_F(Archivos, UnArchivoDeSoloLecturaNoSeReemplaza) {
    // The folder would let anyone put a new file in its place; the superuser, whom permissions do
    // not stop, saves as nobody.
    ASSERT_EQ(::chmod(aCarpeta.c_str(), 0777), 0);
    const fs::path archivo = aCarpeta / "fijo.evz";
    Grabar(archivo, "fijo");
    ASSERT_EQ(::chmod(archivo.c_str(), 0444), 0);
    // The exit code tells the outcomes apart: 0 when the save was refused with the right message,
    // 1 when it was not, and 2 when the process could not become nobody, so that a problem of the
    // environment is not taken for one of the save.
    const int estado = EnOtroProceso([&] {
        // A user without privileges already meets the read-only permission and goes on as it is.
        if (::geteuid() == 0 && !HacerseNadie()) return 2;
        cInformesAnotados informes;
        const bool grabado = SerializarEscenario(archivo.string(), cNavePropia(nullptr, nullptr), tObjetos{}, informes);
        // The conditional binds last, so 0 needs both the refusal and exactly the one message
        // expected.
        return !grabado && informes.aMensajes == std::vector<std::string>{ErrorDeGrabacion(archivo, EACCES)} ? 0 : 1;
    });
    // WEXITSTATUS means something only for a process that ended by itself, hence the WIFEXITED
    // before it; the raw status is printed for the other cases.
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "estado " << estado;
    EXPECT_EQ(Contenido(archivo), "fijo");
    EXPECT_EQ(Nombres(aCarpeta), std::vector<std::string>{"fijo.evz"});
}

// ---------------------------------------------------------------- saving to what is not a plain file

TEST_F(Archivos, UnSegundoNombreDelArchivoVeElTextoNuevo) {
    // Two names for the same file. Renaming a new file over the first would leave the second with
    // the old text and the link count at 1, so the save has to write into the existing file here.
    const fs::path archivo = aCarpeta / "juego.jvz", otroNombre = aCarpeta / "copia.jvz";
    Grabar(archivo, "antes");
    fs::create_hard_link(archivo, otroNombre);
    ASSERT_TRUE(EscribirArchivo(archivo.string(), "<jvz version=1.0>nuevo</jvz>", aInformes));
    EXPECT_TRUE(aInformes.aMensajes.empty());
    EXPECT_EQ(Contenido(otroNombre), "<jvz version=1.0>nuevo</jvz>");
    // Still two names for one file, which shows that the link was not broken and made again as a
    // copy.
    EXPECT_EQ(fs::hard_link_count(archivo), 2u);
    EXPECT_EQ(Nombres(aCarpeta), (std::vector<std::string>{"copia.jvz", "juego.jvz"}));
}

TEST_F(Archivos, UnArchivoReemplazadoConservaSusPermisos) {
    // Modes that a newly created file would hardly get by itself. The last one carries the
    // set-group-ID bit, which is why the check below masks with 07777 and not with 0777.
    for (const mode_t permisos : {mode_t(0604), mode_t(0640), mode_t(0755), mode_t(02711)}) {
        SCOPED_TRACE(permisos);
        // to_string writes the mode in decimal, so 0604 gives permisos-388.evz; the names only
        // need to differ from one case to the next.
        const fs::path archivo = aCarpeta / ("permisos-" + std::to_string(permisos) + ".evz");
        Grabar(archivo, "antes");
        // Set with chmod after writing, because the umask would take bits away from a mode asked
        // for on creation.
        ASSERT_EQ(::chmod(archivo.c_str(), permisos), 0);
        ASSERT_TRUE(EscribirArchivo(archivo.string(), "nuevo", aInformes));
        EXPECT_EQ(Contenido(archivo), "nuevo");
        EXPECT_EQ(Datos(archivo).st_mode & 07777, permisos);
    }
}

TEST_F(Archivos, UnArchivoReemplazadoConservaSuDuenoYSuGrupo) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
    const fs::path archivo = aCarpeta / "ajeno.evz";
    Grabar(archivo, "antes");
    // The superuser saves a file that belongs to somebody else: a new file put in its place would
    // belong to the superuser unless the owner and the group were given back.
    ASSERT_EQ(::chown(archivo.c_str(), kNadie, kNadie), 0);
    ASSERT_EQ(::chmod(archivo.c_str(), 0644), 0);
    ASSERT_TRUE(EscribirArchivo(archivo.string(), "nuevo", aInformes));
    EXPECT_EQ(Contenido(archivo), "nuevo");
    const struct stat datos = Datos(archivo);
    EXPECT_EQ(datos.st_uid, kNadie);
    EXPECT_EQ(datos.st_gid, kNadie);
    EXPECT_EQ(datos.st_mode & 07777, 0644u);
}

TEST_F(Archivos, UnArchivoEscribibleEnUnaCarpetaQueNoSePuedeModificarSeGrabaEnSuLugar) {
    if (::geteuid() != 0) GTEST_SKIP() << "the test gives the saving process to another user";
    // The folder of each case belongs to the superuser and the save runs as nobody, who may write
    // the file but may neither add a name to the folder nor rename over the file.
    ASSERT_EQ(::chmod(aCarpeta.c_str(), 0755), 0);
    // With 0555 nobody cannot create a temporary file next to the scenario. With 01777 a new name
    // can be created, but the sticky bit forbids renaming it over a file of another user, so that
    // failure comes later in the save and must be overcome without leaving the temporary behind.
    const struct {
        const char* aCaso;
        mode_t aPermisosCarpeta;
    } casos[] = {
        {"carpeta de solo lectura", 0555},
        {"carpeta de todos con el bit pegajoso", 01777},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        // The name is the mode in decimal, 365 and 1023, which gives each case a folder of its
        // own.
        const fs::path carpeta = aCarpeta / std::to_string(caso.aPermisosCarpeta);
        const fs::path archivo = carpeta / "escenario.evz";
        fs::create_directory(carpeta);
        Grabar(archivo, "antes");
        // Nobody is neither the owner nor in the group here, so the right to write comes from the
        // last digit of the mode.
        ASSERT_EQ(::chmod(archivo.c_str(), 0666), 0);
        ASSERT_EQ(::chmod(carpeta.c_str(), caso.aPermisosCarpeta), 0);

        const int estado = EnOtroProceso([&] {
            if (!HacerseNadie()) return 2;
            cInformesAnotados informes;
            return EscribirArchivo(archivo.string(), "nuevo", informes) && informes.aMensajes.empty() ? 0 : 1;
        });
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "estado " << estado;
        EXPECT_EQ(Contenido(archivo), "nuevo");
        EXPECT_EQ(Nombres(carpeta), std::vector<std::string>{"escenario.evz"});
        const struct stat datos = Datos(archivo);
        // Still the superuser's file: one created by the saving process and put in its place would
        // belong to nobody.
        EXPECT_EQ(datos.st_uid, 0u);
        EXPECT_EQ(datos.st_mode & 07777, 0666u);
    }
}

TEST_F(Archivos, UnaGrabacionCortadaPorLaMuerteDelJuegoNoDejaTemporales) {
    // The file size limit kills the saving process at its first write past 4096 bytes, with no
    // chance to clean up after itself.
    const int sinNombre = ::open(aCarpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (sinNombre < 0) GTEST_SKIP() << "the file system of the test folder has no files without names";
    ::close(sinNombre);
    const fs::path archivo = aCarpeta / "escenario.evz";
    Grabar(archivo, "antes");
    const int estado = EnOtroProceso([&] {
        // With a core limit of zero the death by signal leaves no core file. Both limits are set
        // in the child alone, so there is nothing to restore, and the hard limit can go down as
        // well.
        const rlimit sinVolcado{0, 0}, limitado{4096, 4096};
        if (::setrlimit(RLIMIT_CORE, &sinVolcado) != 0 || ::setrlimit(RLIMIT_FSIZE, &limitado) != 0) return 2;
        // The child inherits the way its parent treats signals; if this one came ignored, the
        // write would only fail and the process would survive.
        std::signal(SIGXFSZ, SIG_DFL);
        cInformesAnotados informes;
        // 300 × 1024 = 307200 bytes, far past the limit of 4096, so the save cannot reach its end.
        EscribirArchivo(archivo.string(), std::string(std::size_t(300) << 10, 'x'), informes);
        // Reached only if the process outlived the save, which the check of the signal below turns
        // into a failure.
        return 1;
    });
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGXFSZ) << "estado " << estado;
    EXPECT_EQ(Nombres(aCarpeta), std::vector<std::string>{"escenario.evz"});
    EXPECT_EQ(Contenido(archivo), "antes");
}

// A destination that is not a plain file: the file type bits and the device number as mknod takes
// them, zero for a FIFO, and the errno that the save must report. The name also becomes part of
// the test's name, so it may hold only letters, digits and underscores.
struct tDestinoRaro {
    const char* aNombre;
    mode_t aTipo;
    dev_t aDispositivo;
    int aError;
};

// GoogleTest finds this function by the type of its argument, so it must stay in the same
// namespace as the structure; otherwise the parameter would be printed as raw bytes.
void PrintTo(const tDestinoRaro& caso, std::ostream* salida) { *salida << caso.aNombre; }

class ArchivosRaros : public Archivos, public ::testing::WithParamInterface<tDestinoRaro> {};

TEST_P(ArchivosRaros, SigueSiendoLoQueEraYLaGrabacionDaElError) {
    const tDestinoRaro& caso = GetParam();
    const fs::path archivo = aCarpeta / "destino.jvz";
    // Making a device needs privileges that even the superuser of a container may lack, so EPERM
    // skips the case. Another error is a real failure of the preparation.
    if (::mknod(archivo.c_str(), caso.aTipo | 0666, caso.aDispositivo) != 0) {
        if (errno == EPERM) GTEST_SKIP() << "devices cannot be made here";
        FAIL() << std::strerror(errno);
    }
    // A plain open of a FIFO for writing waits until someone reads it. The ENXIO expected in that
    // case is what Linux gives to an open that refuses to wait.
    const cPlazo plazo;
    EXPECT_FALSE(EscribirArchivo(archivo.string(), "<jvz version=1.0>x</jvz>", aInformes));
    EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{ErrorDeGrabacion(archivo, caso.aError)});
    const struct stat datos = Datos(archivo);
    // The type and the device number are both checked, so a plain file, or another device left
    // under the same name, would be noticed.
    EXPECT_EQ(datos.st_mode & S_IFMT, caso.aTipo);
    EXPECT_EQ(datos.st_rdev, caso.aDispositivo);
    EXPECT_EQ(Nombres(aCarpeta), std::vector<std::string>{"destino.jvz"});
}

// Character device 1, 7 is the one Linux calls /dev/full, which takes the open and answers ENOSPC
// to every write. The cases thus fail at different moments: one while writing and the other
// already on opening.
INSTANTIATE_TEST_SUITE_P(Destinos, ArchivosRaros,
                         ::testing::Values(tDestinoRaro{"CopiaDeDevFull", S_IFCHR, makedev(1, 7), ENOSPC},
                                           tDestinoRaro{"FifoSinLector", S_IFIFO, 0, ENXIO}),
                         [](const ::testing::TestParamInfo<tDestinoRaro>& info) { return info.param.aNombre; });

TEST_F(Archivos, UnaFifoConLectorRecibeElTexto) {
    const fs::path fifo = aCarpeta / "fifo.jvz";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened without waiting, since a plain open for reading would block until a writer came, and
    // the writer is this same thread further down. It stays open during the save, so the FIFO has
    // a reader from the start.
    const int lector = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(lector, 0);
    const std::string texto = "<jvz version=1.0>por la tuber\u00eda</jvz>";
    {
        // The text is small enough for the FIFO to hold it whole, so the save can end before
        // anything is read. The alarm is only for a save that waits instead.
        const cPlazo plazo;
        EXPECT_TRUE(EscribirArchivo(fifo.string(), texto, aInformes));
    }
    EXPECT_TRUE(aInformes.aMensajes.empty());
    char recibido[256];
    // One read is enough: the whole text is already in the FIFO and is shorter than the 256 bytes
    // of the buffer.
    const ssize_t leidos = ::read(lector, recibido, sizeof recibido);
    ::close(lector);
    // A failed read gives −1, which max turns into an empty text so that the comparison fails
    // instead of asking for a string of enormous length.
    EXPECT_EQ(std::string(recibido, std::size_t(std::max<ssize_t>(leidos, 0))), texto);
    EXPECT_TRUE(S_ISFIFO(Datos(fifo).st_mode));
    EXPECT_EQ(Nombres(aCarpeta), std::vector<std::string>{"fifo.jvz"});
}

TEST_F(Archivos, UnaFifoCuyoLectorSeVaAMitadDaElErrorYElJuegoSigue) {
    const fs::path fifo = aCarpeta / "fifo.jvz";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int lector = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(lector, 0);
    // The reader takes the first bytes and leaves while the rest still waits to go in; the
    // writer then meets a FIFO without readers, whose signal would end the game.
    std::thread lectura([lector] {
        // The wait ends when data arrives or after ten seconds, well before the alarm, so a save
        // that never opens the FIFO does not leave the thread waiting forever.
        pollfd espera{lector, POLLIN, 0};
        char bloque[4096];
        // Leaves the loop as soon as one read brings something, at most 4096 bytes; an empty or
        // failed read goes back to waiting.
        while (::poll(&espera, 1, 10000) > 0 && ::read(lector, bloque, sizeof bloque) <= 0) {}
        ::close(lector);
    });
    bool grabado = true;
    {
        const cPlazo plazo;
        // 4 MiB, many times what a FIFO holds by default on Linux, so the writer is still waiting
        // for room when the reader closes its end.
        grabado = EscribirArchivo(fifo.string(), std::string(std::size_t(4) << 20, 'x'), aInformes);
    }
    // Joined before the checks, since destroying a thread that has not been joined ends the
    // program.
    lectura.join();
    EXPECT_FALSE(grabado);
    EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{ErrorDeGrabacion(fifo, EPIPE)});
    sigset_t pendientes;
    // Surviving the save is not enough: a SIGPIPE that was held back and left pending would end
    // the game later, as soon as it was let through.
    sigpending(&pendientes);
    EXPECT_EQ(sigismember(&pendientes, SIGPIPE), 0);
    EXPECT_TRUE(S_ISFIFO(Datos(fifo).st_mode));
}

TEST_F(Archivos, UnEnlaceSeSigueHastaSuArchivoYQuedaComoEstaba) {
    using tEnlaces = std::vector<std::pair<std::string, std::string>>;  // name, what it points to
    // Builds a chain in which each link points to the next and the last one to the file: cadena(2)
    // gives e0 to e1 and e1 to destino.evz, two jumps.
    const auto cadena = [](int enlaces) {
        tEnlaces lista;
        for (int k = 0; k < enlaces; ++k)
            lista.emplace_back("e" + std::to_string(k), k + 1 < enlaces ? "e" + std::to_string(k + 1) : "destino.evz");
        return lista;
    };
    // A relative target counts from the folder of its own link, so ../destino.evz inside sub leads
    // back to the folder of the case. Linux follows at most 40 links in one path, and the save
    // keeps to that: 40 jumps work, and the 41st gives ELOOP as a cycle does. A link to a file
    // that does not exist yet creates it.
    const struct {
        const char* aCaso;
        tEnlaces aEnlaces;  // the save goes through the first
        bool aDestinoExiste;
        int aError;  // 0: saved
    } casos[] = {
        {"colgante", {{"enlace.evz", "destino.evz"}}, false, 0},
        {"relativos entre carpetas", {{"enlace.evz", "sub/medio"}, {"sub/medio", "../destino.evz"}}, true, 0},
        {"absoluto", {{"enlace.evz", (aCarpeta / "absoluto" / "destino.evz").string()}}, true, 0},
        {"cuarenta saltos", cadena(40), true, 0},
        {"cuarenta y un saltos", cadena(41), true, ELOOP},
        {"a s\u00ed mismo", {{"enlace.evz", "enlace.evz"}}, false, ELOOP},
        {"ciclo de dos", {{"enlace.evz", "sub/medio"}, {"sub/medio", "../enlace.evz"}}, false, ELOOP},
    };
    const std::string texto = "<evz version=1.0>nuevo</evz>";
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        // The folder takes its name from the case, and the case with the absolute link writes that
        // name into its target; renaming that case means changing both.
        const fs::path carpeta = aCarpeta / caso.aCaso;
        fs::create_directories(carpeta / "sub");
        std::vector<std::string> nombres{"sub"};
        for (const auto& [nombre, apunta] : caso.aEnlaces) {
            // The target is stored as the text given and need not exist, which lets the links be
            // made before their targets and also form cycles.
            fs::create_symlink(apunta, carpeta / nombre);
            nombres.push_back(nombre);
        }
        if (caso.aDestinoExiste) Grabar(carpeta / "destino.evz", "antes");
        // The file is there in the end if it was there before or if the save created it; in the
        // cycles there is none.
        if (caso.aDestinoExiste || caso.aError == 0) nombres.push_back("destino.evz");
        std::sort(nombres.begin(), nombres.end());
        aInformes.aMensajes.clear();

        const fs::path primero = carpeta / caso.aEnlaces.front().first;
        EXPECT_EQ(EscribirArchivo(primero.string(), texto, aInformes), caso.aError == 0);
        // The message names the path that was asked for, not the file at the end of the links.
        const std::vector<std::string> esperados =
            caso.aError == 0 ? std::vector<std::string>{}
                             : std::vector<std::string>{ErrorDeGrabacion(primero, caso.aError)};
        EXPECT_EQ(aInformes.aMensajes, esperados);
        for (const auto& [nombre, apunta] : caso.aEnlaces) {
            std::error_code error;
            // A link replaced by a plain file gives an error and an empty path here, which differs
            // from the target expected. The form with an error code reports that as a failed check
            // instead of an exception.
            EXPECT_EQ(fs::read_symlink(carpeta / nombre, error), apunta) << nombre << ": " << error.message();
        }
        EXPECT_EQ(Nombres(carpeta), nombres);
        if (caso.aError == 0) {
            EXPECT_EQ(Contenido(carpeta / "destino.evz"), texto);
            // Datos does not follow links, so this also rules out that the text ended up behind a
            // new link with that name.
            EXPECT_TRUE(S_ISREG(Datos(carpeta / "destino.evz").st_mode));
        } else if (caso.aDestinoExiste) {
            // Following too many links must fail before the file is touched, so the earlier
            // content is still whole.
            EXPECT_EQ(Contenido(carpeta / "destino.evz"), "antes");
        }
    }
}
