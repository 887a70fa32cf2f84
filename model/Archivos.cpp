#include "model/Archivos.h"

#include "model/Espacio.h"
#include "model/SerializacionUtils.h"
#include "ships/NavePropia.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

const std::string kPatronEscenario = "<evz\\s+version=(\\d+[\\.\\d+]*)\\s*>\\s*(.+)\\s*</evz>";
const std::string kPatronJuego = "<jvz\\s+version=(\\d+[\\.\\d+]*)\\s*>\\s*(.+)\\s*</jvz>";
const std::string kPatronNave = PatronElemento(eElemento::kAnidado, "navepropia");
const std::string kPatronLista = PatronElemento(eElemento::kLista, "objetos");

const std::string kVerManual =
    "Por favor lea la Secci\u00f3n de Errores del Manual del Usuario para m\u00e1s informaci\u00f3n";

std::string Comillas(const std::string& texto) { return "\"" + texto + "\""; }

/// What `hacer()` gives, or nothing when the memory ran out on the way: a text too large for what
/// is left raises bad_alloc, one past the longest string length_error, and both mean the same here.
template <typename F>
std::optional<bool> SinAgotarMemoria(F&& hacer) {
    try {
        return hacer();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return std::nullopt;
}

std::string RazonDelSistema(int error) { return std::strerror(error); }

// ---------------------------------------------------------------- reading files

/// The reason given for a file too large to hold: nothing of it is kept, since nothing could be
/// read from part of it either.
const char* const kSinMemoriaParaElTexto = "No hay memoria suficiente para guardar el texto del archivo";

/// Opening never waits on a FIFO or a device; once open, reading and writing must wait for them
/// rather than stop half-way.
bool QuitarNoBloqueante(int fd) {
    const int banderas = ::fcntl(fd, F_GETFL);
    return banderas >= 0 && ::fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK) == 0;
}

/// What stands where the player named a file, in the player's words.
std::string QueEs(mode_t modo) {
    if (S_ISDIR(modo)) return "una carpeta";
    if (S_ISFIFO(modo)) return "una tubería con nombre (FIFO)";
    if (S_ISCHR(modo)) return "un dispositivo de caracteres";
    if (S_ISBLK(modo)) return "un dispositivo de bloques";
    if (S_ISSOCK(modo)) return "un socket";
    return "algo de un tipo desconocido";
}

/// Only a common file within the size bound is read: a FIFO or a device may never end, a folder
/// holds no text, and a file past the bound could take all the memory there is while it is read.
bool SePuedeLeer(const struct stat& datos, std::string& razon) {
    if (!S_ISREG(datos.st_mode)) {
        razon = "No es un archivo común: es " + QueEs(datos.st_mode);
        return false;
    }
    if (std::uint64_t(datos.st_size) <= kMayorArchivoLegible) return true;
    razon = "El archivo tiene " + std::to_string(datos.st_size) + " bytes y el juego no lee archivos de más de " +
            std::to_string(kMayorArchivoLegible) + " bytes (" + std::to_string(kMayorArchivoLegible >> 30) + " GiB)";
    return false;
}

/// Reads `fd`, a file of `tamano` bytes, up to its end or the first byte 26.
bool LeerHastaElFin(int fd, std::size_t tamano, std::string& texto, std::string& razon) {
    char bloque[1 << 16];
    const std::optional<bool> leido = SinAgotarMemoria([&] {
        // Room for the whole file at once: the text does not grow by copies, and a file that
        // cannot be held at all is known before any of it is read.
        texto.reserve(tamano);
        for (;;) {
            const ssize_t leidos = ::read(fd, bloque, sizeof bloque);
            if (leidos < 0 && errno == EINTR) continue;
            if (leidos < 0) {
                razon = RazonDelSistema(errno);
                return false;
            }
            if (leidos == 0) return true;
            // Byte 26 ends a text file: what follows it is never part of the text.
            const void* fin = std::memchr(bloque, 26, std::size_t(leidos));
            const std::size_t utiles = fin ? std::size_t(static_cast<const char*>(fin) - bloque) : std::size_t(leidos);
            texto.append(bloque, utiles);
            if (fin) return true;
        }
    });
    if (leido) return *leido;
    // The text could not be held whole: nothing of it is kept.
    std::string().swap(texto);
    razon = kSinMemoriaParaElTexto;
    return false;
}

/// Reads the open file `fd` if it is one the game reads; nothing of it otherwise.
bool LeerDescriptor(int fd, std::string& texto, std::string& razon) {
    struct stat datos {};
    if (::fstat(fd, &datos) != 0 || !QuitarNoBloqueante(fd)) {
        razon = RazonDelSistema(errno);
        return false;
    }
    return SePuedeLeer(datos, razon) && LeerHastaElFin(fd, std::size_t(datos.st_size), texto, razon);
}

/// Reads the bytes of `archivo` up to its end or the first byte 26; false with the reason on a failure.
bool LeerBytes(const std::string& archivo, std::string& texto, std::string& razon) {
    // Without O_NONBLOCK a FIFO that nobody writes would hold the game in open() for ever.
    const int fd = ::open(archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        razon = RazonDelSistema(errno);
        return false;
    }
    const bool bien = LeerDescriptor(fd, texto, razon);
    if (::close(fd) != 0 && bien) {
        razon = RazonDelSistema(errno);
        return false;
    }
    return bien;
}

// ---------------------------------------------------------------- saving files

/// The most symbolic links followed from the name given, the same bound the system keeps.
constexpr int kMaximoDeSaltos = 40;

/// How many hidden names are tried before giving up: each one is taken only by a rare coincidence.
constexpr int kIntentosDeNombre = 100;

/// Where a save lands once the links of its name have been followed, and what is there.
struct tDestino {
    std::string aRuta;
    bool aExiste = false;
    struct stat aDatos {};
};

/// The folder that holds `ruta`; a bare name is in the current folder.
std::string CarpetaDe(const std::string& ruta) {
    const std::string carpeta = std::filesystem::path(ruta).parent_path().string();
    return carpeta.empty() ? "." : carpeta;
}

/// Replaces `ruta`, a symbolic link, by the name it holds; a relative one counts from the link's folder.
bool SeguirEnlace(std::string& ruta) {
    std::error_code error;
    const std::filesystem::path apunta = std::filesystem::read_symlink(ruta, error);
    if (error) {
        errno = error.value();
        return false;
    }
    ruta = (std::filesystem::path(ruta).parent_path() / apunta).string();
    return true;
}

/// Follows the links of the last name of `archivo` as opening it for writing would, so that a
/// link stays a link and the file it leads to (made when missing) gets the text. False with errno:
/// ELOOP for a loop or a chain longer than kMaximoDeSaltos.
bool BuscarDestino(const std::string& archivo, tDestino& destino) {
    destino.aRuta = archivo;
    for (int saltos = 0;; ++saltos) {
        destino.aExiste = ::lstat(destino.aRuta.c_str(), &destino.aDatos) == 0;
        if (!destino.aExiste) return errno == ENOENT;
        if (!S_ISLNK(destino.aDatos.st_mode)) return true;
        if (saltos == kMaximoDeSaltos) {
            errno = ELOOP;
            return false;
        }
        if (!SeguirEnlace(destino.aRuta)) return false;
    }
}

/// A hidden name in `carpeta`, the target's folder, so that the rename never crosses file systems;
/// a different one at each call, and short, so that a target name near the length limit still
/// leaves room for it. A name already taken is met by trying another.
std::string NombreOculto(const std::string& carpeta) {
    static std::atomic<std::uint64_t> cuenta{0};
    std::uint64_t x = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (std::uint64_t(::getpid()) << 40) ^ (cuenta++ * 0x9E3779B97F4A7C15u);
    // Mixes the bits so that names made close together differ in every letter.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    static constexpr char kLetras[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string nombre = ".vorteza-";
    for (int i = 0; i < 6; ++i, x /= 62) nombre += kLetras[x % 62];
    return (std::filesystem::path(carpeta) / nombre).string();
}

/// The file the text is written to before it takes the target's place. Where the system allows it,
/// it has no name until it is whole and synced, so that a save cut short, even by the game being
/// killed, leaves nothing behind; elsewhere it has a hidden name from the start and is removed
/// unless it takes the target's place.
class cTemporal {
public:
    cTemporal() = default;
    cTemporal(const cTemporal&) = delete;
    cTemporal& operator=(const cTemporal&) = delete;
    ~cTemporal() {
        const int error = errno;  // the failure that brought us here is still to be reported
        if (aFd >= 0) ::close(aFd);
        if (!aNombre.empty()) ::unlink(aNombre.c_str());
        errno = error;
    }
    /// Creates the file in `carpeta` with `permisos` (less the umask); false with errno.
    bool mAbrir(const std::string& carpeta, mode_t permisos) {
#ifdef O_TMPFILE
        // A file without a name is given one later through /proc; without /proc it needs one now.
        if (::access("/proc/self/fd", X_OK) == 0) {
            aFd = ::open(carpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permisos);
            if (aFd >= 0) return true;
            // What an old kernel, or a file system that cannot make unnamed files, answers.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
        }
#endif
        for (int intento = 0; intento < kIntentosDeNombre; ++intento) {
            std::string nombre = NombreOculto(carpeta);
            aFd = ::open(nombre.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, permisos);
            if (aFd >= 0) {
                aNombre = std::move(nombre);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    int mFd() const { return aFd; }
    /// Gives a file without a name a hidden one in `carpeta`, so that it can be renamed over the target.
    bool mNombrar(const std::string& carpeta) {
        if (!aNombre.empty()) return true;
        const std::string abierto = "/proc/self/fd/" + std::to_string(aFd);
        for (int intento = 0; intento < kIntentosDeNombre; ++intento) {
            std::string nombre = NombreOculto(carpeta);
            if (::linkat(AT_FDCWD, abierto.c_str(), AT_FDCWD, nombre.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                aNombre = std::move(nombre);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    /// Closes the descriptor, reporting its error: a failed close may mean lost data.
    bool mCerrar() {
        const int fd = aFd;
        aFd = -1;
        return ::close(fd) == 0;
    }
    /// Moves the named, closed file over `destino`; from then on it is no longer removed.
    bool mColocar(const std::string& destino) {
        if (::rename(aNombre.c_str(), destino.c_str()) != 0) return false;
        aNombre.clear();
        return true;
    }

private:
    std::string aNombre;
    int aFd = -1;
};

bool EscribirTodo(int fd, const std::string& texto) {
    std::size_t escritos = 0;
    while (escritos < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + escritos, texto.size() - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        escritos += std::size_t(n);
    }
    return true;
}

/// An id the process may not give a file: another user's (EPERM), or one its user namespace lacks (EINVAL).
bool NoSePuedeDar(int error) { return error == EPERM || error == EINVAL; }

/// Gives the new file the owner, group and permissions of the one it replaces, as far as the
/// process may. A user cannot give a file away: the file is then the user's, and the set-user and
/// set-group bits, meant for an owner or group it no longer has, go, as writing into it would drop them.
bool CopiarDuenoYPermisos(int fd, const struct stat& viejo) {
    mode_t permisos = viejo.st_mode & 07777;
    if (::fchown(fd, viejo.st_uid, viejo.st_gid) != 0) {
        if (!NoSePuedeDar(errno)) return false;
        permisos &= ~mode_t(S_ISUID);
        if (::fchown(fd, uid_t(-1), viejo.st_gid) != 0) {
            if (!NoSePuedeDar(errno)) return false;
            permisos &= ~mode_t(S_ISGID);
        }
    }
    // After the owner, since changing it clears the set-id bits.
    return ::fchmod(fd, permisos) == 0;
}

/// Makes the rename itself durable; a folder that cannot be synced loses nothing already written.
void SincronizarCarpeta(const std::string& carpeta) {
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// Puts `texto` in a new file that takes the place of `destino` whole, or leaves `destino` as it was.
bool ReemplazarEntero(const tDestino& destino, const std::string& texto) {
    const std::string carpeta = CarpetaDe(destino.aRuta);
    cTemporal temporal;
    // A replacement stays private until it has the old file's owner and permissions.
    const bool bien = temporal.mAbrir(carpeta, destino.aExiste ? 0600 : 0666) && EscribirTodo(temporal.mFd(), texto) &&
                      (!destino.aExiste || CopiarDuenoYPermisos(temporal.mFd(), destino.aDatos)) &&
                      ::fsync(temporal.mFd()) == 0 && temporal.mNombrar(carpeta) && temporal.mCerrar() &&
                      temporal.mColocar(destino.aRuta);
    if (bien) SincronizarCarpeta(carpeta);
    return bien;
}

/// Whether a new file may take the place of `archivo` in `carpeta`: the process must be able to add
/// names there and, in a folder with the sticky bit such as /tmp, to take away a name of another user.
bool SePuedeReemplazarEnSuCarpeta(const std::string& carpeta, const struct stat& archivo) {
    struct stat datos {};
    if (::faccessat(AT_FDCWD, carpeta.c_str(), W_OK | X_OK, AT_EACCESS) != 0 || ::stat(carpeta.c_str(), &datos) != 0)
        return false;
    const uid_t yo = ::geteuid();
    return !(datos.st_mode & S_ISVTX) || yo == 0 || yo == datos.st_uid || yo == archivo.st_uid;
}

/// A reader of a FIFO that goes away in the middle of a save raises a signal that would end the
/// game on the spot. While a file is written in place that signal is held and then dropped, so
/// the write fails with EPIPE and the player is told.
class cSenalDeTuberiaRetenida {
public:
    cSenalDeTuberiaRetenida() {
        sigemptyset(&aTuberia);
        sigaddset(&aTuberia, SIGPIPE);
        sigset_t pendientes;
        aYaPendiente = sigpending(&pendientes) == 0 && sigismember(&pendientes, SIGPIPE) == 1;
        aRetenida = pthread_sigmask(SIG_BLOCK, &aTuberia, &aAnterior) == 0;
    }
    cSenalDeTuberiaRetenida(const cSenalDeTuberiaRetenida&) = delete;
    cSenalDeTuberiaRetenida& operator=(const cSenalDeTuberiaRetenida&) = delete;
    ~cSenalDeTuberiaRetenida() {
        if (!aRetenida) return;
        const int error = errno;
        sigset_t pendientes;
        // One held before the save was not raised by it, and is left to whoever held it.
        if (!aYaPendiente && sigpending(&pendientes) == 0 && sigismember(&pendientes, SIGPIPE) == 1) {
            const timespec sinEspera{};
            while (sigtimedwait(&aTuberia, nullptr, &sinEspera) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &aAnterior, nullptr);
        errno = error;
    }

private:
    sigset_t aTuberia{};
    sigset_t aAnterior{};
    bool aYaPendiente = false;
    bool aRetenida = false;
};

/// Syncs what was written. A FIFO or a device has nothing to sync and says so: the text has been handed over.
bool Asentar(int fd) {
    if (::fsync(fd) == 0) return true;
    const int error = errno;
    struct stat datos {};
    const bool nadaQueAsentar = (error == EINVAL || error == EROFS || error == EOPNOTSUPP) &&
                                ::fstat(fd, &datos) == 0 && !S_ISREG(datos.st_mode);
    errno = error;
    return nadaQueAsentar;
}

/// Writes `texto` into `destino` itself, as a plain write does: what stands there stays what it
/// is, with all its names and its owner. A failure may leave it partly written.
bool GrabarEnSuLugar(const std::string& destino, const std::string& texto) {
    // Without O_NONBLOCK a FIFO that nobody reads would hold the game in open() for ever; with it
    // the FIFO fails at once (ENXIO), and a device does not wait for its line.
    const int fd = ::open(destino.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool bien = false;
    {
        const cSenalDeTuberiaRetenida retenida;
        bien = QuitarNoBloqueante(fd) && EscribirTodo(fd, texto) && Asentar(fd);
    }
    const int error = errno;
    const bool cerrado = ::close(fd) == 0;
    if (!bien) errno = error;
    return bien && cerrado;
}

/// Saves into whatever `destino` is. A new file, or a common file with a single name in a folder
/// that lets it be replaced, is replaced whole. Anything else is written in place: a rename would
/// turn a device or a FIFO into a common file, leave the old text under a file's other names, or
/// not be allowed in the folder at all.
bool GrabarEnDestino(const tDestino& destino, const std::string& texto) {
    if (!destino.aExiste) return ReemplazarEntero(destino, texto);
    if (S_ISREG(destino.aDatos.st_mode)) {
        // A file the player may not write is refused, whatever its folder allows.
        if (::faccessat(AT_FDCWD, destino.aRuta.c_str(), W_OK, AT_EACCESS) != 0) return false;
        if (destino.aDatos.st_nlink == 1 && SePuedeReemplazarEnSuCarpeta(CarpetaDe(destino.aRuta), destino.aDatos))
            return ReemplazarEntero(destino, texto);
    }
    return GrabarEnSuLugar(destino.aRuta, texto);
}

bool GrabarEntero(const std::string& archivo, const std::string& texto, std::string& razon) {
    tDestino destino;
    if (BuscarDestino(archivo, destino) && GrabarEnDestino(destino, texto)) return true;
    razon = RazonDelSistema(errno);
    return false;
}

// ---------------------------------------------------------------- reading texts

/// Version and body of the envelope found in `texto`, with the messages of each kind of file.
struct tSobre {
    const std::string& aPatron;
    const char* aNoEncontrado;  // before the quoted file name
    const char* aVersionMala;   // before the version
    const char* aErrorPatron;
};

const tSobre kSobreEscenario{kPatronEscenario, "No se encontr\u00f3 un escenario almacenado en el archivo ",
                             "El escenario almacenado es de una versi\u00f3n incorrecta (",
                             "Error al recuperar el escenario utilizando expresiones regulares: "};
const tSobre kSobreJuego{kPatronJuego, "No se encontr\u00f3 un juego almacenado en el archivo ",
                         "El juego almacenado es de una versi\u00f3n incorrecta (",
                         "Error al recuperar el juego utilizando expresiones regulares: "};

/// Finds the envelope and checks its version; the body is left in group 2 of `expresion`.
bool AbrirSobre(const tSobre& sobre, const std::string& texto, const std::string& archivo, cExpresion& expresion,
                iInformes& informes) {
    try {
        expresion.mFijar(sobre.aPatron);
        if (!expresion.mEjecutar(texto)) {
            informes.mInformar(sobre.aNoEncontrado + Comillas(archivo) + ".");
            return false;
        }
    } catch (const ERegExpr& e) {
        informes.mInformar(sobre.aErrorPatron + e.mMensaje());
        return false;
    }
    const std::string_view version = expresion.mGrupo(1);
    if (version == kVersionArchivo) return true;
    informes.mInformar(sobre.aVersionMala + std::string(version) + ").");
    return false;
}

/// Replaces the scenario's ship by the one in `cuerpo` once it has been read whole.
bool LeerNave(std::string_view cuerpo, tEscenario& escenario, iInformes& informes) {
    cExpresion expresion;
    try {
        expresion.mFijar(kPatronNave);
        if (!expresion.mEjecutar(cuerpo)) {
            informes.mInformar("No se encontro la nave propia");
            return false;
        }
        auto nave = std::make_unique<cNavePropia>(std::string(expresion.mGrupo(1)));
        escenario.aNavePropia = std::move(nave);
        return true;
    } catch (const ESerializacion& e) {
        informes.mInformar("Error al recuperar la nave propia: " + e.mMensaje());
    } catch (const ERegExpr& e) {
        informes.mInformar("Error al recuperar la nave propia utilizando expresiones regulares: " + e.mMensaje());
    }
    return false;
}

/// The total and the items' text of the numbered list in `cuerpo`; EConversion when the total
/// does not fit in 32 bits.
bool BuscarLista(std::string_view cuerpo, std::int32_t& total, std::string_view& items, iInformes& informes) {
    cExpresion expresion;
    try {
        expresion.mFijar(kPatronLista);
        if (!expresion.mEjecutar(cuerpo)) {
            informes.mInformar("No se encontro la cantidad total de objetos");
            return false;
        }
    } catch (const ERegExpr& e) {
        informes.mInformar("Error al extraer la cantidad total de objetos utilizando expresiones regulares: " +
                           e.mMensaje());
        return false;
    }
    total = ConvertirEntero(expresion.mGrupo(1));
    items = expresion.mGrupo(2);
    return true;
}

/// The messages about the items of a list. A hand-edited total may run far past the items that are
/// there, and a file may hold millions of broken items: the player reads the first few of each kind
/// one by one, and how many more there were in one message at the end.
class cAvisosDeObjetos {
public:
    explicit cAvisosDeObjetos(iInformes& informes) : aInformes(informes) {}
    cAvisosDeObjetos(const cAvisosDeObjetos&) = delete;
    cAvisosDeObjetos& operator=(const cAvisosDeObjetos&) = delete;

    /// Items `desde` to `hasta` − 1 are not in the text.
    void mFaltan(std::uint32_t desde, std::uint32_t hasta) {
        std::uint32_t k = desde;
        for (; k < hasta && aFaltantes < kAvisosPorClase; ++k, ++aFaltantes)
            aInformes.mInformar("No se encontro el objeto " + std::to_string(k));
        aFaltantes += hasta - k;
    }
    /// An item that is there could not be read; `mensaje` says why.
    void mIlegible(const std::string& mensaje) {
        if (aIlegibles++ < kAvisosPorClase) aInformes.mInformar(mensaje);
    }
    /// The counts of what was not told one by one.
    void mCerrar() {
        if (aFaltantes > kAvisosPorClase) {
            const std::uint64_t otros = aFaltantes - kAvisosPorClase;
            aInformes.mInformar(otros == 1 ? std::string("No se encontro otro objeto")
                                           : "No se encontraron otros " + std::to_string(otros) + " objetos");
        }
        if (aIlegibles > kAvisosPorClase) {
            const std::uint64_t otros = aIlegibles - kAvisosPorClase;
            aInformes.mInformar(otros == 1 ? std::string("No se pudo leer otro objeto")
                                           : "No se pudieron leer otros " + std::to_string(otros) + " objetos");
        }
    }

private:
    static constexpr std::uint64_t kAvisosPorClase = 10;
    iInformes& aInformes;
    std::uint64_t aFaltantes = 0;
    std::uint64_t aIlegibles = 0;
};

/// Reads item `k` of the list into the scenario; a failure is reported and the item left out.
void LeerObjeto(std::uint32_t k, const cIndiceObjetos& indice, tEscenario& escenario, cAvisosDeObjetos& avisos) {
    try {
        std::string_view clase, texto;
        if (!indice.mBuscar(k, clase, texto)) {
            avisos.mFaltan(k, k + 1);
            return;
        }
        auto objeto = CrearObjeto(clase, std::string(texto));
        // Every guided missile of a scenario hunts the player; the copy of the target it read goes.
        if (auto* misil = dynamic_cast<cMisilDirigido*>(objeto.get()))
            misil->mFijarObjetivo(escenario.aNavePropia.get());
        escenario.aObjetos->push_back(std::move(objeto));
    } catch (const ESerializacion& e) {
        avisos.mIlegible("Error al deserializar el objeto " + std::to_string(k) + ": " + e.mMensaje());
    }
}

/// The whole numbered list of a scenario, in index order. One pass over the text tells which items
/// are there, so the time goes with the text and not with the total, however large the total is.
void LeerObjetosDeEscenario(std::string_view items, std::int32_t total, tEscenario& escenario, iInformes& informes) {
    tObjetos& objetos = *escenario.aObjetos;
    for (auto& objeto : objetos) objeto.reset();
    objetos.clear();
    const auto cantidad = std::uint32_t(std::max(total, 0));
    const cIndiceObjetos indice(items, cantidad);
    cAvisosDeObjetos avisos(informes);
    std::uint32_t siguiente = 0;
    for (const std::uint32_t k : indice.mPresentes()) {
        avisos.mFaltan(siguiente, k);
        LeerObjeto(k, indice, escenario, avisos);
        siguiente = k + 1;
    }
    avisos.mFaltan(siguiente, cantidad);
    avisos.mCerrar();
}

}  // namespace

tEscenario EscenarioVacio() { return {std::make_unique<cNavePropia>(nullptr, nullptr), std::make_unique<tObjetos>()}; }

std::string TextoEscenario(const cNavePropia& nave, const tObjetos& objetos) {
    std::string texto = "<evz version=" + std::string(kVersionArchivo) + "><navepropia>";
    nave.mEscribirEn(texto);
    texto += "</navepropia>";
    AnexarListaNumerada(texto, objetos);
    texto += "</evz>";
    return texto;
}

std::string TextoJuego(const cEspacio& espacio) {
    std::string texto = "<jvz version=" + std::string(kVersionArchivo) + ">";
    espacio.mEscribirEn(texto);
    texto += "</jvz>";
    return texto;
}

std::string MensajeErrorLectura(const std::string& archivo, const std::string& razon) {
    return "Hubo un error al leer el archivo " + Comillas(archivo) + ": \r\n" + razon + "\r\n" + kVerManual;
}

std::string MensajeErrorGrabacion(const std::string& archivo, const std::string& razon) {
    return "Hubo un error al grabar el archivo " + Comillas(archivo) + ": \r\n" + razon + "\r\n" + kVerManual;
}

std::string MensajeSinMemoria(const std::string& archivo) {
    return "El archivo " + Comillas(archivo) + " es demasiado grande: no hay memoria suficiente para leerlo.";
}

bool LeerArchivo(const std::string& archivo, std::string& texto, iInformes& informes) {
    texto.clear();
    std::string razon;
    if (LeerBytes(archivo, texto, razon)) return true;
    informes.mInformar(MensajeErrorLectura(archivo, razon));
    return false;
}

bool EscribirArchivo(const std::string& archivo, const std::string& texto, iInformes& informes) {
    std::string razon;
    if (GrabarEntero(archivo, texto, razon)) return true;
    informes.mInformar(MensajeErrorGrabacion(archivo, razon));
    return false;
}

bool SerializarEscenario(const std::string& archivo, const cNavePropia& nave, const tObjetos& objetos,
                         iInformes& informes) {
    return EscribirArchivo(archivo, TextoEscenario(nave, objetos), informes);
}

bool SerializarJuego(const std::string& archivo, const cEspacio& espacio, iInformes& informes) {
    return EscribirArchivo(archivo, TextoJuego(espacio), informes);
}

eLecturaEscenario LeerEscenario(const std::string& texto, const std::string& archivo, tEscenario& escenario,
                                iInformes& informes) {
    eLecturaEscenario etapa = eLecturaEscenario::kSinEscenario;
    const std::optional<bool> leido = SinAgotarMemoria([&] {
        cExpresion sobre;
        if (!AbrirSobre(kSobreEscenario, texto, archivo, sobre, informes)) return false;
        const std::string_view cuerpo = sobre.mGrupo(2);
        etapa = eLecturaEscenario::kSinNave;
        if (!LeerNave(cuerpo, escenario, informes)) return false;
        etapa = eLecturaEscenario::kSinLista;
        std::int32_t total = 0;
        std::string_view items;
        if (!BuscarLista(cuerpo, total, items, informes)) return false;
        if (!escenario.aObjetos) escenario.aObjetos = std::make_unique<tObjetos>();
        etapa = eLecturaEscenario::kLeido;
        LeerObjetosDeEscenario(items, total, escenario, informes);
        return true;
    });
    // What was applied stays, as after any other failure of a piece.
    if (!leido) informes.mInformar(MensajeSinMemoria(archivo));
    return etapa;
}

eLecturaEscenario DesSerializarEscenario(const std::string& archivo, tEscenario& escenario, iInformes& informes) {
    std::string texto;
    LeerArchivo(archivo, texto, informes);  // a failure was reported; the text read so far is still searched
    return LeerEscenario(texto, archivo, escenario, informes);
}

eLecturaJuego LeerJuego(const std::string& texto, const std::string& archivo, std::unique_ptr<cEspacio>& espacio,
                        iInformes& informes) {
    cExpresion sobre;
    if (!AbrirSobre(kSobreJuego, texto, archivo, sobre, informes)) return eLecturaJuego::kSinCambios;
    const bool habiaEspacio = espacio != nullptr;
    // The previous game goes first, with everything in it, before the new one is built.
    espacio.reset();
    // Every engine error while the space reads comes out of its readers as an ESerializacion.
    const std::optional<bool> leido = SinAgotarMemoria([&] {
        try {
            espacio = std::make_unique<cEspacio>(std::string(sobre.mGrupo(2)));
            return true;
        } catch (const ESerializacion& e) {
            informes.mInformar("Error al recuperar el juego: " + e.mMensaje());
            return false;
        }
    });
    if (!leido) informes.mInformar(MensajeSinMemoria(archivo));
    if (leido.value_or(false)) return eLecturaJuego::kNuevoEspacio;
    return habiaEspacio ? eLecturaJuego::kEspacioPerdido : eLecturaJuego::kSinCambios;
}

eLecturaJuego DesSerializarJuego(const std::string& archivo, std::unique_ptr<cEspacio>& espacio, iInformes& informes) {
    std::string texto;
    LeerArchivo(archivo, texto, informes);  // a failure was reported; the text read so far is still searched
    return LeerJuego(texto, archivo, espacio, informes);
}
