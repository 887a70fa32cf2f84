// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vorteza-sim: the game without its window. Reads a scenario or a game file as the window
// does, starts it as the start button does, plays a number of steps (or, by default, until the
// last enemy ship is gone) with the keys read from a file, and writes the game as it stands at
// the end. It can also save the game and open it again every so many steps, as a player would,
// to run long games through the files. The same arguments always give the same bytes, so runs
// can be compared and replayed. Asked for a picture, it draws at the end the frame the window's
// view would show of the game, with the window's own drawing code on a surface of its client's
// size; only then does it start Qt, on the offscreen platform unless told otherwise.

#include "app/Rutas.h"
#include "app/SuperficieQt.h"
#include "model/Archivos.h"
#include "model/Espacio.h"
#include "ships/NavePropia.h"
#include "view/Presentacion.h"
#include "view/SuperficieMuda.h"
#include "view/Teclas.h"
#include "view/Vista.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>

#include <re2/re2.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const kUso =
    "Uso: vorteza-sim [--pasos N] [--teclas ARCHIVO] [--salida ARCHIVO] [--recargar-cada N]\n"
    "                 [--imagen ARCHIVO.png [--camara N] [--presentacion clasica|moderna]] ENTRADA\n"
    "Juega sin ventana el escenario (.evz) o el juego (.jvz) ENTRADA, con pasos de 50 ms.\n"
    "  --pasos N          pasos que se simulan; sin --pasos se juega hasta que no queda ninguna\n"
    "                     nave enemiga (\u00a1Victoria!), GAME OVER o 72000 pasos (una hora)\n"
    "  --teclas ARCHIVO   l\u00edneas \"PASO TECLA\": la tecla se pulsa justo antes de ese paso\n"
    "                     (contados desde 0), en el orden del archivo. Teclas: A I J K L O Q S T U W;\n"
    "                     las dem\u00e1s letras no hacen nada. Un # empieza un comentario hasta el fin de la "
    "l\u00ednea.\n"
    "  --salida ARCHIVO   graba el juego tal como queda al terminar (tras GAME OVER no se toca)\n"
    "  --recargar-cada N  cada N pasos graba el juego en el archivo de --salida y lo vuelve a abrir,\n"
    "                     como los comandos Guardar y Abrir de la ventana\n"
    "  --imagen ARCHIVO   graba en PNG, al terminar, el cuadro que la vista de la ventana dibujar\u00eda\n"
    "                     del juego tal como queda (el de GAME OVER si ya no est\u00e1 la nave propia)\n"
    "  --camara N         la c\u00e1mara de esa imagen, de 0 a 7 como en el men\u00fa Vista (0 si no se da;\n"
    "                     la 7, la del arma, existe solo tras un disparo)\n"
    "  --presentacion P   c\u00f3mo se dibuja esa imagen: moderna (la de la ventana, si no se da) o\n"
    "                     clasica (la de Vista > Presentaci\u00f3n cl\u00e1sica)\n"
    "  --                 lo que sigue es ENTRADA aunque empiece con -\n"
    "Estado de salida: 0 normal, 1 sin juego que jugar, salida o imagen no grabable o juego grabado\n"
    "que no se pudo abrir, 2 argumentos incorrectos, 3 GAME OVER, 4 otro error en un paso.\n";

/// Exit statuses: scripts tell the endings apart by them.
enum eEstado : int { kNormal = 0, kSinJuego = 1, kArgumentos = 2, kGameOver = 3, kErrorEnPaso = 4 };

/// The step the window's timer gives the space.
constexpr long double kDeltaT = 50;

/// Without --pasos a game is played for at most an hour of its time: one that nobody wins or
/// loses, a scenario with a spy that got away for instance, still ends.
constexpr std::uint64_t kPasosDeUnaHora = 72000;

/// The command line or the keys file is wrong: nothing has run yet.
class EArgumentos : public EJuego {
public:
    using EJuego::EJuego;
};

/// What the window would show in its message boxes goes to the error stream, one per line.
class cInformesAErrores : public iInformes {
public:
    void mInformar(const std::string& mensaje) override { std::cerr << mensaje << '\n'; }
};

struct tOpciones {
    std::uint64_t aPasos = kPasosDeUnaHora;
    /// No --pasos: the game stops at the step that leaves no enemy ship.
    bool aHastaLaVictoria = true;
    std::uint64_t aRecargarCada = 0;  ///< 0: never
    std::optional<std::string> aTeclas;
    std::optional<std::string> aSalida;
    /// Where the last frame goes, as PNG; none: no picture, and Qt is never started.
    std::optional<std::string> aImagen;
    /// The camera of that picture, 0 to 7.
    std::uint64_t aCamara = 0;
    /// How that picture shows the space: as the window does by default.
    ePresentacion aPresentacion = ePresentacion::kModerna;
    std::string aEntrada;
};

/// The cameras of the window's "Vista" menu: 0 to 7.
constexpr std::uint64_t kUltimaCamara = 7;

/// One key press: the letter, pressed just before step aPaso.
struct tTecla {
    std::uint64_t aPaso = 0;
    char aLetra = 0;
};

bool LeerNumero(std::string_view texto, std::uint64_t& valor) {
    if (texto.empty() || !std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return error == std::errc() && fin == texto.data() + texto.size();
}

/// The value after option `nombre`, which must be there and be given once.
std::string ValorDe(int& i, int argc, char** argv, bool yaDado) {
    const std::string nombre = argv[i];
    if (yaDado) throw EArgumentos("la opci\u00f3n " + nombre + " se dio m\u00e1s de una vez");
    if (++i >= argc) throw EArgumentos("falta el valor de " + nombre);
    return argv[i];
}

/// Whether `a` and `b` name one file: the same device and inode when both exist, else the same path.
bool MismoArchivo(const std::string& a, const std::string& b) {
    struct stat datosA {
    }, datosB{};
    if (::stat(a.c_str(), &datosA) == 0 && ::stat(b.c_str(), &datosB) == 0)
        return datosA.st_dev == datosB.st_dev && datosA.st_ino == datosB.st_ino;
    std::error_code error;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

/// The picture is written last, over whatever its file holds: it must not be the game read or written.
void NoPisarConLaImagen(const tOpciones& opciones) {
    if (!opciones.aImagen) return;
    if (MismoArchivo(*opciones.aImagen, opciones.aEntrada))
        throw EArgumentos("--imagen no puede ser el archivo de ENTRADA: " + *opciones.aImagen);
    if (opciones.aSalida && MismoArchivo(*opciones.aImagen, *opciones.aSalida))
        throw EArgumentos("--imagen no puede ser el archivo de --salida: " + *opciones.aImagen);
}

tOpciones LeerOpciones(int argc, char** argv) {
    tOpciones opciones;
    bool pasosDados = false, recargaDada = false, entradaDada = false, camaraDada = false, presentacionDada = false;
    bool soloEntrada = false;  // after "--" every argument is a file name, whatever it starts with
    for (int i = 1; i < argc; ++i) {
        const std::string argumento = argv[i];
        if (!soloEntrada && argumento == "--") {
            soloEntrada = true;
        } else if (soloEntrada) {
            if (entradaDada) throw EArgumentos("sobra el argumento " + argumento + ": se juega una sola ENTRADA");
            opciones.aEntrada = argumento;
            entradaDada = true;
        } else if (argumento == "--pasos") {
            const std::string valor = ValorDe(i, argc, argv, pasosDados);
            if (!LeerNumero(valor, opciones.aPasos))
                throw EArgumentos("--pasos necesita un entero sin signo: " + valor);
            pasosDados = true;
            opciones.aHastaLaVictoria = false;
        } else if (argumento == "--recargar-cada") {
            const std::string valor = ValorDe(i, argc, argv, recargaDada);
            if (!LeerNumero(valor, opciones.aRecargarCada) || opciones.aRecargarCada == 0)
                throw EArgumentos("--recargar-cada necesita un entero positivo: " + valor);
            recargaDada = true;
        } else if (argumento == "--teclas") {
            opciones.aTeclas = ValorDe(i, argc, argv, opciones.aTeclas.has_value());
        } else if (argumento == "--salida") {
            opciones.aSalida = ValorDe(i, argc, argv, opciones.aSalida.has_value());
        } else if (argumento == "--imagen") {
            opciones.aImagen = ValorDe(i, argc, argv, opciones.aImagen.has_value());
        } else if (argumento == "--camara") {
            const std::string valor = ValorDe(i, argc, argv, camaraDada);
            if (!LeerNumero(valor, opciones.aCamara) || opciones.aCamara > kUltimaCamara)
                throw EArgumentos("--camara necesita un n\u00famero de c\u00e1mara de 0 a 7: " + valor);
            camaraDada = true;
        } else if (argumento == "--presentacion") {
            const std::string valor = ValorDe(i, argc, argv, presentacionDada);
            if (!LeerPresentacion(valor, opciones.aPresentacion))
                throw EArgumentos("--presentacion necesita clasica o moderna: " + valor);
            presentacionDada = true;
        } else if (argumento.size() > 1 && argumento[0] == '-') {
            throw EArgumentos("opci\u00f3n desconocida: " + argumento);
        } else {
            if (entradaDada) throw EArgumentos("sobra el argumento " + argumento + ": se juega una sola ENTRADA");
            opciones.aEntrada = argumento;
            entradaDada = true;
        }
    }
    if (!entradaDada) throw EArgumentos("falta ENTRADA");
    if (recargaDada && !opciones.aSalida)
        throw EArgumentos("--recargar-cada necesita --salida, donde se graba el juego");
    if (camaraDada && !opciones.aImagen) throw EArgumentos("--camara necesita --imagen, la imagen de esa c\u00e1mara");
    if (presentacionDada && !opciones.aImagen)
        throw EArgumentos("--presentacion necesita --imagen, la imagen que se dibuja as\u00ed");
    NoPisarConLaImagen(opciones);
    return opciones;
}

/// The words of a line, split at spaces and tabs.
std::vector<std::string> Palabras(const std::string& linea) {
    std::istringstream entrada(linea);
    std::vector<std::string> palabras;
    for (std::string palabra; entrada >> palabra;) palabras.push_back(palabra);
    return palabras;
}

/// One line of the keys file; false for a blank line or a comment. Throws EArgumentos when malformed.
bool LeerLineaDeTecla(std::string linea, const std::string& archivo, std::size_t numero, tTecla& tecla) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();  // a file written with CR LF
    // A # starts a comment, at the start of a line or after a key, to the end of the line.
    const std::vector<std::string> palabras = Palabras(linea.substr(0, linea.find('#')));
    if (palabras.empty()) return false;
    const bool letra =
        palabras.size() == 2 && palabras[1].size() == 1 && std::isalpha(static_cast<unsigned char>(palabras[1][0]));
    if (!letra || !LeerNumero(palabras[0], tecla.aPaso))
        throw EArgumentos("el archivo de teclas \"" + archivo + "\", l\u00ednea " + std::to_string(numero) +
                          ", no tiene la forma \"PASO TECLA\": " + linea);
    // The window gets the upper-case code of a letter key whatever the shift state.
    tecla.aLetra = char(std::toupper(static_cast<unsigned char>(palabras[1][0])));
    return true;
}

/// The largest keys file read: a line a key, an hour of play pressing several keys every step.
constexpr std::uint64_t kMayorArchivoDeTeclas = std::uint64_t{16} << 20;

/// Why the keys file `archivo` was not read, in the player's words.
std::string PorQueNoSeLeyeron(const std::string& archivo) {
    const std::string nombre = "el archivo de teclas \"" + archivo + "\"";
    struct stat datos {};
    if (::stat(archivo.c_str(), &datos) != 0) return "no se pudo abrir " + nombre;
    if (!S_ISREG(datos.st_mode)) return nombre + " no es un archivo com\u00fan";
    if (std::uint64_t(datos.st_size) > kMayorArchivoDeTeclas)
        return nombre + " tiene m\u00e1s de " + std::to_string(kMayorArchivoDeTeclas) + " bytes";
    return "no se pudo leer " + nombre;
}

/// Every key press of the file, in step order and, within a step, in file order. Only a common
/// file of a bounded size is read: a FIFO would wait for ever and /dev/zero never end.
std::vector<tTecla> LeerTeclas(const std::string& archivo) {
    std::string texto;
    if (!LeerDatos(archivo, texto, kMayorArchivoDeTeclas)) throw EArgumentos(PorQueNoSeLeyeron(archivo));
    std::istringstream entrada(texto);
    std::vector<tTecla> teclas;
    std::size_t numero = 0;
    for (std::string linea; std::getline(entrada, linea);) {
        tTecla tecla;
        if (LeerLineaDeTecla(linea, archivo, ++numero, tecla)) teclas.push_back(tecla);
    }
    std::stable_sort(teclas.begin(), teclas.end(), [](const tTecla& a, const tTecla& b) { return a.aPaso < b.aPaso; });
    return teclas;
}

/// A game as the window holds it: the space and the view on it. The view's cameras are objects of
/// the game as well (they draw ids), so the simulator keeps one, made and replaced when the window
/// makes and replaces its own. It draws only once, at the end, when a picture is asked for: then it
/// lives on the window's kind of surface with the window's pictures, else on one that shows nothing.
struct tPartida {
    /// The surface that shows nothing, for a run without a picture.
    cSuperficieMuda aMuda;
    /// The window's surface, of its client's size; only for a picture.
    std::unique_ptr<cSuperficieQt> aSuperficieQt;
    /// Where the window finds its pictures; nothing for the surface that loads none.
    std::string aCarpetaImagenes;
    std::unique_ptr<cEspacio> aEspacio;
    /// Declared after the space so it goes first: its cameras look at the space's objects.
    std::unique_ptr<cVista> aVista;

    /// The window's view on the player's ship `nave`.
    void mNuevaVista(cNavePropia* nave) {
        iSuperficie& superficie = aSuperficieQt ? static_cast<iSuperficie&>(*aSuperficieQt) : aMuda;
        aVista = std::make_unique<cVista>(superficie, nave, true, aCarpetaImagenes);
    }
    /// For a picture the view follows the game as the window's does: what stood where before each
    /// step, and what the space reports in it (the picture shows the last step's explosions).
    void mAntesDelPaso() {
        if (!aSuperficieQt) return;
        aEspacio->mFijarObservador(&aVista->mObservador());
        aVista->mRecordarPaso(*aEspacio);
    }
};

/// Whether `texto`, read from `archivo`, is a game: the envelope that opens first in it says so, not
/// a "<jvz" anywhere (a scenario's note may hold one). A text without either envelope is taken by
/// the name's extension, so that its message names the kind of file the player meant.
bool EsJuego(const std::string& texto, const std::string& archivo) {
    static const RE2 kSobre("<(jvz|evz)\\s+version=");
    re2::StringPiece tipo;
    if (RE2::PartialMatch(texto, kSobre, &tipo)) return tipo == "jvz";
    return std::filesystem::path(archivo).extension() == ".jvz";
}

/// A game file is read as the window's game menu reads it; anything else as its scenario menu reads
/// it into a fresh default scenario, which is then started as the start button does. False when
/// there is no game to play (everything that went wrong has been reported).
bool PrepararJuego(const std::string& entrada, tPartida& partida, iInformes& informes) {
    std::string texto;
    // As in the window, a file that could not be read is searched all the same, for its second message.
    LeerArchivo(entrada, texto, informes);
    try {
        if (EsJuego(texto, entrada)) {
            if (LeerJuego(texto, entrada, partida.aEspacio, informes) != eLecturaJuego::kNuevoEspacio) return false;
            partida.mNuevaVista(partida.aEspacio->mNavePropia());
            return true;
        }
        tEscenario escenario = EscenarioVacio();
        try {
            if (LeerEscenario(texto, entrada, escenario, informes) == eLecturaEscenario::kSinEscenario) return false;
        } catch (const std::exception& e) {
            // The window's last-resort box: the scenario keeps what was applied and the program goes on.
            informes.mInformar(e.what());
        }
        // The start button makes the view before the space.
        partida.mNuevaVista(escenario.aNavePropia.get());
        partida.aEspacio =
            std::make_unique<cEspacio>(std::move(escenario.aNavePropia), std::move(escenario.aObjetos), kDeltaT);
        return true;
    } catch (const std::exception& e) {
        informes.mInformar(e.what());
        return false;
    }
}

struct tFinal {
    std::uint64_t aPasos = 0;  ///< steps run, the one that ended the game included
    eEstado aEstado = kNormal;
};

/// Saves the game to `archivo` and opens it again, as the window's game menu does: the old view
/// stays until the new space is read. False (reported) when it could not be written or read back;
/// the space is then null if it was released.
bool Recargar(tPartida& partida, const std::string& archivo, iInformes& informes) {
    if (!SerializarJuego(archivo, *partida.aEspacio, informes)) return false;
    try {
        if (DesSerializarJuego(archivo, partida.aEspacio, informes) != eLecturaJuego::kNuevoEspacio) return false;
        partida.aVista.reset();
        partida.mNuevaVista(partida.aEspacio->mNavePropia());
        return true;
    } catch (const std::exception& e) {
        informes.mInformar(e.what());  // the window's last-resort box
        return false;
    }
}

/// When the game is played to the victory and no heavy, light or suicide ship is left, tells
/// "¡Victoria!", or "¡Victoria! La nave espía escapó." while a spy lives, and answers true.
bool AnunciarVictoria(const tOpciones& opciones, const cEspacio& espacio) {
    if (!opciones.aHastaLaVictoria || espacio.mNavesEnemigasRestantes() != 0) return false;
    std::cout << espacio.mAvisoDeVictoria() << '\n';
    return true;
}

/// Presses the keys of each step and runs it, until the steps of `opciones` have run, one fails or,
/// played to the victory, no enemy ship is left; every so many steps of `opciones` the game goes
/// through the output file and back.
tFinal Jugar(tPartida& partida, const tOpciones& opciones, const std::vector<tTecla>& teclas, iInformes& informes) {
    const std::uint64_t pasos = opciones.aPasos, recargarCada = opciones.aRecargarCada;
    if (AnunciarVictoria(opciones, *partida.aEspacio)) return {0, kNormal};
    auto tecla = teclas.begin();
    for (std::uint64_t paso = 0; paso < pasos; ++paso) {
        for (; tecla != teclas.end() && tecla->aPaso == paso; ++tecla) {
            try {
                Ordenar(OrdenDeTecla(tecla->aLetra), *partida.aEspacio, partida.aVista.get());
            } catch (const std::exception& e) {
                informes.mInformar(e.what());  // the window's last-resort box; the game goes on
            }
        }
        try {
            partida.mAntesDelPaso();
            partida.aEspacio->mActualizar();
        } catch (const ENavePropiaDestruida&) {
            std::cout << "GAME OVER!!!\n";
            return {paso + 1, kGameOver};
        } catch (const std::exception& e) {
            informes.mInformar(std::string("ERROR: ") + e.what());
            return {paso + 1, kErrorEnPaso};
        }
        if (AnunciarVictoria(opciones, *partida.aEspacio)) return {paso + 1, kNormal};
        const bool recargar = recargarCada != 0 && (paso + 1) % recargarCada == 0 && paso + 1 < pasos;
        if (recargar && !Recargar(partida, opciones.aSalida.value_or(""), informes)) return {paso + 1, kSinJuego};
    }
    return {pasos, kNormal};
}

/// Qt's own notes (a missing runtime folder, say) are no message of the game: only its serious
/// complaints reach the error stream, where the game's messages go.
void SoloLoGrave(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::cerr << texto.toStdString() << '\n';
}

/// Draws the frame the window's view would draw now, with camera `camara` picked as the window's
/// "Vista" menu picks it, and writes it to `archivo` as PNG. False (reported) when it was not written.
bool GrabarImagen(tPartida& partida, const tOpciones& opciones, iInformes& informes) {
    const std::string& archivo = *opciones.aImagen;
    const std::uint64_t camara = opciones.aCamara;
    cSuperficieQt& superficie = *partida.aSuperficieQt;
    // The frame drawn exactly at the last step: the one the window shows at that instant.
    partida.aVista->mFijarPresentacion(opciones.aPresentacion);
    // Around the disc, the window's own colour, as its client area has it when a game is opened.
    superficie.mLimpiar(QGuiApplication::palette().color(QPalette::Window));
    partida.aVista->mFijarCamara(int(camara));
    try {
        try {
            partida.aVista->mDibujar(*partida.aEspacio);
        } catch (const ENavePropiaDestruida&) {
            // The view has drawn its game-over picture.
        }
        // Without the player's ship the game is over, and the picture says so even when the
        // camera, carried by that ship, had nothing left to see.
        if (!partida.aEspacio->mNavePropia()) partida.aVista->mDibujarGameOver();
    } catch (const std::exception& e) {
        // The window tells it in a box and still shows what was drawn.
        informes.mInformar(std::string("ERROR: ") + e.what());
    }
    // Qt holds back the last bytes of a small picture until the file is closed, and says nothing of
    // a write that fails then: the file is closed here, and its error asked.
    QFile salida(QString::fromStdString(archivo));
    const bool escrita = salida.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         superficie.mImagen().save(&salida, "PNG") && salida.flush();
    salida.close();
    if (!escrita || salida.error() != QFileDevice::NoError) {
        informes.mInformar("No se pudo grabar la imagen en \"" + archivo + "\".");
        return false;
    }
    return true;
}

std::string Resumen(const cEspacio& espacio, std::uint64_t pasos) {
    const cNavePropia* nave = espacio.mNavePropia();
    return "pasos=" + std::to_string(pasos) + " objetos=" + std::to_string(espacio.mObjetos().size()) +
           " energia=" + (nave ? std::to_string(nave->mEnergia()) : std::string("-"));
}

}  // namespace

int main(int argc, char** argv) {
    // Under a file-size limit (ulimit -f) a save past it fails with its message, the old file
    // kept, instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc == 2 && (std::string_view(argv[1]) == "--ayuda" || std::string_view(argv[1]) == "--help")) {
        std::cout << kUso;
        return kNormal;
    }
    tOpciones opciones;
    std::vector<tTecla> teclas;
    try {
        opciones = LeerOpciones(argc, argv);
        if (opciones.aTeclas) teclas = LeerTeclas(*opciones.aTeclas);
    } catch (const EArgumentos& e) {
        std::cerr << "vorteza-sim: " << e.what() << '\n' << kUso;
        return kArgumentos;
    }
    cInformesAErrores informes;
    tPartida partida;
    // Qt only for a picture, with no display needed: a run without one never starts it.
    int argcQt = 1;
    std::optional<QGuiApplication> aplicacion;
    if (opciones.aImagen) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(SoloLoGrave);
        aplicacion.emplace(argcQt, argv);
        partida.aSuperficieQt = std::make_unique<cSuperficieQt>(kAnchoCliente, kAltoCliente);
        partida.aCarpetaImagenes = CarpetaDeImagenes();
    }
    if (!PrepararJuego(opciones.aEntrada, partida, informes)) return kSinJuego;
    const tFinal final = Jugar(partida, opciones, teclas, informes);
    // A game that could not be opened again is gone: there is nothing left to write or tell.
    if (!partida.aEspacio) return kSinJuego;
    int estado = final.aEstado;
    if (opciones.aSalida && estado == kGameOver) {
        // A game without the player's ship would never open again; what the file held stays.
        informes.mInformar("El juego termin\u00f3 sin la nave propia: no se graba en \"" + *opciones.aSalida +
                           "\", que queda como estaba.");
    } else if (opciones.aSalida && !SerializarJuego(*opciones.aSalida, *partida.aEspacio, informes)) {
        estado = kSinJuego;
    }
    if (opciones.aImagen && !GrabarImagen(partida, opciones, informes)) estado = kSinJuego;
    std::cout << Resumen(*partida.aEspacio, final.aPasos) << '\n';
    return estado;
}
