#include "model/Grabacion.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

/// Opening never waits on a FIFO or a device; once open, reading and writing must wait for them
/// rather than stop half-way.
bool QuitarNoBloqueante(int fd) {
    const int banderas = ::fcntl(fd, F_GETFL);
    return banderas >= 0 && ::fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK) == 0;
}

namespace {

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
            while (sigtimedwait(&aTuberia, nullptr, &sinEspera) < 0 && errno == EINTR) {}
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

}  // namespace

bool GrabarEntero(const std::string& archivo, const std::string& texto, std::string& razon) {
    tDestino destino;
    if (BuscarDestino(archivo, destino) && GrabarEnDestino(destino, texto)) return true;
    razon = std::strerror(errno);
    return false;
}
