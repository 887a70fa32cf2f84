// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Grabacion.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

/// The random letters that end a temporary's or a backup's name.
constexpr std::size_t kLetrasAlAzar = 6;

/// The longest name of one file in a folder.
constexpr std::size_t kNombreMasLargo = 255;

/// An open descriptor, closed when it goes; closing keeps errno, which may hold a failure to report.
class cDescriptor {
public:
    explicit cDescriptor(int fd = -1) : aFd(fd) {}
    cDescriptor(const cDescriptor&) = delete;
    cDescriptor& operator=(const cDescriptor&) = delete;
    ~cDescriptor() {
        const int error = errno;
        if (aFd >= 0) ::close(aFd);
        errno = error;
    }
    int mFd() const { return aFd; }
    bool mAbierto() const { return aFd >= 0; }
    /// Closes the one it held and holds `fd` instead.
    void mTomar(int fd) {
        if (aFd >= 0) ::close(aFd);
        aFd = fd;
    }
    /// Gives the descriptor away: it is no longer closed here.
    int mSoltar() {
        const int fd = aFd;
        aFd = -1;
        return fd;
    }
    /// Closes it now, reporting its error: a failed close may mean lost data.
    bool mCerrar() {
        const int fd = aFd;
        aFd = -1;
        return ::close(fd) == 0;
    }

private:
    int aFd;
};

/// Where a save lands once the links of its name have been followed, and what is there.
struct tDestino {
    std::string aRuta;
    bool aExiste = false;
    /// Reached through a link of /proc that stands for an open file (/dev/stdout, /dev/fd/N): its
    /// text is no name, and the object itself is written in place, whatever it is.
    bool aDeDescriptor = false;
    struct stat aDatos {};
};

/// The folder that holds `ruta`; a bare name is in the current folder.
std::string CarpetaDe(const std::string& ruta) {
    const std::string carpeta = std::filesystem::path(ruta).parent_path().string();
    return carpeta.empty() ? "." : carpeta;
}

std::string NombreDe(const std::string& ruta) { return std::filesystem::path(ruta).filename().string(); }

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

/// A link of /proc, such as /proc/self/fd/1, leads to an open file, a pipe or a deleted file, and
/// what it holds ("pipe:[N]", "... (deleted)") only describes it.
bool EsEnlaceDelSistema(const std::string& enlace) {
    struct statfs datos {};
    return ::statfs(CarpetaDe(enlace).c_str(), &datos) == 0 && datos.f_type == PROC_SUPER_MAGIC;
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
        if (EsEnlaceDelSistema(destino.aRuta)) {
            destino.aDeDescriptor = true;
            return ::stat(destino.aRuta.c_str(), &destino.aDatos) == 0;
        }
        if (saltos == kMaximoDeSaltos) {
            errno = ELOOP;
            return false;
        }
        if (!SeguirEnlace(destino.aRuta)) return false;
    }
}

/// Six letters or digits, different at each call, for a name that is taken only by a rare coincidence.
std::string LetrasAlAzar() {
    static std::atomic<std::uint64_t> cuenta{0};
    std::uint64_t x = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (std::uint64_t(::getpid()) << 40) ^ (cuenta++ * 0x9E3779B97F4A7C15u);
    // Mixes the bits so that names made close together differ in every letter.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    static constexpr char kLetras[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string letras;
    for (std::size_t i = 0; i < kLetrasAlAzar; ++i, x /= 62) letras += kLetras[x % 62];
    return letras;
}

/// A hidden name for a temporary, taken inside the target's folder so that the rename never crosses
/// file systems; short and relative to the folder, so that a target whose path is near the system's
/// length limit still leaves room for it.
std::string NombreOculto() { return kPrefijoTemporal + LetrasAlAzar(); }

/// Whether `nombre` is one that NombreOculto makes.
bool EsNombreOculto(std::string_view nombre) {
    const std::string_view prefijo = kPrefijoTemporal;
    if (nombre.size() != prefijo.size() + kLetrasAlAzar || !nombre.starts_with(prefijo)) return false;
    for (const char c : nombre.substr(prefijo.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

/// A folder held open, so that every name in it is short and relative, whatever its own path.
class cCarpeta {
public:
    explicit cCarpeta(const std::string& ruta)
        : aRuta(ruta), aFd(::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // A folder the process may enter and change but not list still takes names.
        if (!aFd.mAbierto() && errno == EACCES) aFd.mTomar(::open(ruta.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    bool mAbierta() const { return aFd.mAbierto(); }
    int mFd() const { return aFd.mFd(); }
    /// The path of `nombre` inside it, for the player.
    std::string mRutaDe(const std::string& nombre) const { return (std::filesystem::path(aRuta) / nombre).string(); }
    /// Makes a rename or a removal in it durable; a folder that cannot be synced loses nothing already written.
    void mSincronizar() const { ::fsync(aFd.mFd()); }

private:
    std::string aRuta;
    cDescriptor aFd;
};

/// A temporary of another save that was killed before it could remove it is of the game's own
/// pattern, the process's user's, and held by nobody: a live save keeps its temporary locked.
void QuitarSiAbandonado(const cCarpeta& carpeta, const char* nombre) {
    const cDescriptor fd(::openat(carpeta.mFd(), nombre, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat datos {};
    if (!fd.mAbierto() || ::fstat(fd.mFd(), &datos) != 0 || !S_ISREG(datos.st_mode) || datos.st_uid != ::geteuid())
        return;
    if (::flock(fd.mFd(), LOCK_EX | LOCK_NB) == 0) ::unlinkat(carpeta.mFd(), nombre, 0);
}

/// Where files without names cannot be made, a save killed in the middle leaves its hidden
/// temporary behind; the next save into the same folder removes what such saves left.
void QuitarTemporalesAbandonados(const cCarpeta& carpeta) {
    const int error = errno;
    const int fd = ::openat(carpeta.mFd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* lista = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!lista) {
        if (fd >= 0) ::close(fd);
        errno = error;
        return;
    }
    while (const dirent* entrada = ::readdir(lista))
        if (EsNombreOculto(entrada->d_name)) QuitarSiAbandonado(carpeta, entrada->d_name);
    ::closedir(lista);
    errno = error;
}

/// The file the text is written to before it takes the target's place. Where the system allows it,
/// it has no name until it is whole and synced, so that a save cut short, even by the game being
/// killed, leaves nothing behind; elsewhere it has a hidden name from the start and is removed
/// unless it takes the target's place. It stays locked while it lives, which tells it from one
/// that a killed save left.
class cTemporal {
public:
    explicit cTemporal(const cCarpeta& carpeta) : aCarpeta(carpeta) {}
    cTemporal(const cTemporal&) = delete;
    cTemporal& operator=(const cTemporal&) = delete;
    ~cTemporal() {
        const int error = errno;  // the failure that brought us here is still to be reported
        if (!aNombre.empty()) ::unlinkat(aCarpeta.mFd(), aNombre.c_str(), 0);
        errno = error;
    }
    /// Creates the file with `permisos` (less the umask); false with errno.
    bool mAbrir(mode_t permisos) { return mCrear(permisos) && ::flock(aFd.mFd(), LOCK_EX) == 0; }
    int mFd() const { return aFd.mFd(); }
    /// Gives a file without a name a hidden one, so that it can be renamed over the target.
    bool mNombrar() {
        if (!aNombre.empty()) return true;
        const std::string abierto = "/proc/self/fd/" + std::to_string(aFd.mFd());
        for (int intento = 0; intento < kIntentosDeNombre; ++intento) {
            std::string nombre = NombreOculto();
            if (::linkat(AT_FDCWD, abierto.c_str(), aCarpeta.mFd(), nombre.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                aNombre = std::move(nombre);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    /// Moves the named file over `destino` (a name in the folder), then closes it, reporting the
    /// close's error; from the move on it is no longer removed.
    bool mColocar(const std::string& destino) {
        if (::renameat(aCarpeta.mFd(), aNombre.c_str(), aCarpeta.mFd(), destino.c_str()) != 0) return false;
        aNombre.clear();
        return aFd.mCerrar();
    }

private:
    bool mCrear(mode_t permisos) {
#ifdef O_TMPFILE
        // A file without a name is given one later through /proc; without /proc it needs one now.
        if (::access("/proc/self/fd", X_OK) == 0) {
            aFd.mTomar(::openat(aCarpeta.mFd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, permisos));
            if (aFd.mAbierto()) return true;
            // What an old kernel, or a file system that cannot make unnamed files, answers.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
        }
#endif
        for (int intento = 0; intento < kIntentosDeNombre; ++intento) {
            std::string nombre = NombreOculto();
            const int fd = ::openat(aCarpeta.mFd(), nombre.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, permisos);
            if (fd >= 0) {
                aFd.mTomar(fd);
                aNombre = std::move(nombre);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    const cCarpeta& aCarpeta;
    std::string aNombre;
    cDescriptor aFd;
};

/// Writes `tamano` bytes of `datos` at the file's current place.
bool EscribirTodo(int fd, const char* datos, std::size_t tamano) {
    std::size_t escritos = 0;
    while (escritos < tamano) {
        const ssize_t n = ::write(fd, datos + escritos, tamano - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        escritos += std::size_t(n);
    }
    return true;
}

bool EscribirTodo(int fd, const std::string& texto) { return EscribirTodo(fd, texto.data(), texto.size()); }

/// Copies the whole of `origen` to the start of `destino`, whatever their current places.
bool CopiarContenido(int origen, int destino) {
    if (::lseek(origen, 0, SEEK_SET) != 0 || ::lseek(destino, 0, SEEK_SET) != 0) return false;
    std::vector<char> bloque(std::size_t(1) << 16);
    for (;;) {
        const ssize_t leidos = ::read(origen, bloque.data(), bloque.size());
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos < 0) return false;
        if (leidos == 0) return true;
        if (!EscribirTodo(destino, bloque.data(), std::size_t(leidos))) return false;
    }
}

/// An id the process may not give a file: another user's (EPERM), or one its user namespace lacks (EINVAL).
bool NoSePuedeDar(int error) { return error == EPERM || error == EINVAL; }

/// Gives the new file the owner and group of the one it replaces, as far as the process may. A
/// user cannot give a file away: the file is then the user's, and the set-user and set-group bits,
/// meant for an owner or group it no longer has, are taken from `permisos`, as writing into the
/// file would drop them.
bool CopiarDueno(int fd, const struct stat& viejo, mode_t& permisos) {
    permisos = viejo.st_mode & 07777;
    if (::fchown(fd, viejo.st_uid, viejo.st_gid) == 0) return true;
    if (!NoSePuedeDar(errno)) return false;
    permisos &= ~mode_t(S_ISUID);
    if (::fchown(fd, uid_t(-1), viejo.st_gid) == 0) return true;
    if (!NoSePuedeDar(errno)) return false;
    permisos &= ~mode_t(S_ISGID);
    return true;
}

/// The names of the extended attributes of `ruta`, its ACL among them; false with errno when
/// they cannot be listed.
bool ListarAtributos(const char* ruta, std::vector<std::string>& nombres) {
    nombres.clear();
    for (;;) {
        const ssize_t tamano = ::listxattr(ruta, nullptr, 0);
        if (tamano < 0) return errno == ENOTSUP;  // a file system without attributes has none to lose
        std::vector<char> lista(std::size_t(tamano) + 1);
        const ssize_t leido = ::listxattr(ruta, lista.data(), lista.size());
        if (leido < 0 && errno == ERANGE) continue;  // one was added meanwhile
        if (leido < 0) return false;
        for (std::size_t i = 0; i < std::size_t(leido); i += std::strlen(lista.data() + i) + 1)
            nombres.emplace_back(lista.data() + i);
        return true;
    }
}

/// The value of attribute `nombre` of `ruta`; false with errno.
bool LeerAtributo(const char* ruta, const std::string& nombre, std::string& valor) {
    for (;;) {
        const ssize_t tamano = ::getxattr(ruta, nombre.c_str(), nullptr, 0);
        if (tamano < 0) return false;
        valor.assign(std::size_t(tamano), '\0');
        const ssize_t leido = ::getxattr(ruta, nombre.c_str(), valor.data(), valor.size());
        if (leido < 0 && errno == ERANGE) continue;
        if (leido < 0) return false;
        valor.resize(std::size_t(leido));
        return true;
    }
}

/// Whether the open file `fd` already has attribute `nombre` with `valor` (one the system gives
/// every new file, such as a security label, need not and often may not be set again).
bool YaLoTiene(int fd, const std::string& nombre, const std::string& valor) {
    std::string actual(valor.size() + 1, '\0');
    const ssize_t leido = ::fgetxattr(fd, nombre.c_str(), actual.data(), actual.size());
    return leido >= 0 && std::size_t(leido) == valor.size() && actual.compare(0, valor.size(), valor) == 0;
}

/// The access ACL, kept as an extended attribute.
const char* const kAclDeAcceso = "system.posix_acl_access";

/// Gives the open file `fd` every extended attribute of `viejo`, its ACL among them, and no ACL
/// of its own when `viejo` had none (a folder's default ACL gives a new file one). Set before the
/// permissions, the ACL's mask stays the mask and the group keeps exactly what it had. False when
/// any of them could not be given: the file must then not take the old one's place.
bool CopiarAtributos(int fd, const std::string& viejo) {
    std::vector<std::string> nombres;
    if (!ListarAtributos(viejo.c_str(), nombres)) return false;
    bool conAcl = false;
    for (const std::string& nombre : nombres) {
        std::string valor;
        if (!LeerAtributo(viejo.c_str(), nombre, valor)) {
            if (errno == ENODATA) continue;  // removed meanwhile
            return false;
        }
        conAcl = conAcl || nombre == kAclDeAcceso;
        if (!YaLoTiene(fd, nombre, valor) && ::fsetxattr(fd, nombre.c_str(), valor.data(), valor.size(), 0) != 0)
            return false;
    }
    if (!conAcl && ::fremovexattr(fd, kAclDeAcceso) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
    return true;
}

/// How replacing a file whole ended.
enum class eReemplazo {
    kHecho,        ///< the new file took the old one's place
    kFallo,        ///< failed, errno tells why; the old file is as it was
    kSinAtributos  ///< the new file could not be given the old one's attributes: it must be written in place
};

/// Gives the new file the old one's owner, group, extended attributes, ACL and permissions, in that
/// order: changing the owner clears the set-id bits, and the permissions after the ACL leave its mask alone.
eReemplazo CopiarLoDelViejo(int fd, const tDestino& destino) {
    mode_t permisos = 0;
    if (!CopiarDueno(fd, destino.aDatos, permisos)) return eReemplazo::kFallo;
    if (!CopiarAtributos(fd, destino.aRuta)) return eReemplazo::kSinAtributos;
    return ::fchmod(fd, permisos) == 0 ? eReemplazo::kHecho : eReemplazo::kFallo;
}

/// Puts `texto` in a new file that takes the place of `destino` whole, or leaves `destino` as it was.
eReemplazo ReemplazarEntero(const tDestino& destino, const std::string& texto) {
    const cCarpeta carpeta(CarpetaDe(destino.aRuta));
    if (!carpeta.mAbierta()) return eReemplazo::kFallo;
    QuitarTemporalesAbandonados(carpeta);
    cTemporal temporal(carpeta);
    // A replacement stays private until it has the old file's owner and permissions.
    if (!temporal.mAbrir(destino.aExiste ? 0600 : 0666) || !EscribirTodo(temporal.mFd(), texto))
        return eReemplazo::kFallo;
    if (destino.aExiste) {
        const eReemplazo copiado = CopiarLoDelViejo(temporal.mFd(), destino);
        if (copiado != eReemplazo::kHecho) return copiado;
    }
    if (::fsync(temporal.mFd()) != 0 || !temporal.mNombrar() || !temporal.mColocar(NombreDe(destino.aRuta)))
        return eReemplazo::kFallo;
    carpeta.mSincronizar();
    return eReemplazo::kHecho;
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

/// Writes `texto` into `destino` itself, as a plain write does: what stands there (a device, a
/// FIFO) stays what it is. A failure may leave it partly written.
bool GrabarEnSuLugar(const std::string& destino, const std::string& texto) {
    // Without O_NONBLOCK a FIFO that nobody reads would hold the game in open() for ever; with it
    // the FIFO fails at once (ENXIO), and a device does not wait for its line.
    cDescriptor fd(::open(destino.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.mAbierto()) return false;
    bool bien = false;
    {
        const cSenalDeTuberiaRetenida retenida;
        bien = QuitarNoBloqueante(fd.mFd()) && EscribirTodo(fd.mFd(), texto) && Asentar(fd.mFd());
    }
    return fd.mCerrar() && bien;
}

/// The folder for a backup that cannot lie beside its file: the user's temporary folder.
std::string CarpetaTemporal() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

/// The copy of the old text of a file written in place, kept until the new text is whole: a save that
/// fails puts it back, and one cut short by the game's death leaves it for the player. It lies beside
/// the file, named after it, or in the temporary folder when that folder takes no new file.
class cRespaldo {
public:
    cRespaldo() = default;
    cRespaldo(const cRespaldo&) = delete;
    cRespaldo& operator=(const cRespaldo&) = delete;
    ~cRespaldo() {
        const int error = errno;
        if (!aConservar && aCarpeta) ::unlinkat(aCarpeta->mFd(), aNombre.c_str(), 0);
        errno = error;
    }
    /// Copies the whole of `viejo`, the file `archivo`, and makes the copy durable; false with errno.
    bool mCrear(int viejo, const std::string& archivo) {
        const int error = errno;
        if (mCrearEn(CarpetaDe(archivo), NombreDe(archivo), viejo)) return true;
        if (errno == ENOSPC || errno == EDQUOT || errno == EIO) return false;
        errno = error;
        return mCrearEn(CarpetaTemporal(), NombreDe(archivo), viejo);
    }
    /// Writes the old text back into `viejo`, which was `tamano` bytes long.
    bool mRestaurar(int viejo, off_t tamano) {
        return CopiarContenido(aFd.mFd(), viejo) && ::ftruncate(viejo, tamano) == 0 && ::fsync(viejo) == 0;
    }
    /// Keeps the copy: the old text is now only there.
    void mConservar() { aConservar = true; }
    /// Where the copy is, for the player.
    std::string mRuta() const { return aCarpeta ? aCarpeta->mRutaDe(aNombre) : std::string(); }

private:
    bool mCrearEn(const std::string& carpeta, std::string nombre, int viejo) {
        auto abierta = std::make_unique<cCarpeta>(carpeta);
        if (!abierta->mAbierta()) return false;
        // A name too long for the folder gives way to a plain one.
        if (nombre.size() + std::strlen(kSufijoRespaldo) + kLetrasAlAzar > kNombreMasLargo) nombre = "vorteza";
        for (int intento = 0; intento < kIntentosDeNombre; ++intento) {
            std::string candidato = nombre + kSufijoRespaldo + LetrasAlAzar();
            cDescriptor fd(::openat(abierta->mFd(), candidato.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
            if (!fd.mAbierto() && errno == EEXIST) continue;
            if (!fd.mAbierto()) return false;
            if (!CopiarContenido(viejo, fd.mFd()) || ::fsync(fd.mFd()) != 0) {
                const int error = errno;
                ::unlinkat(abierta->mFd(), candidato.c_str(), 0);
                errno = error;
                return false;
            }
            abierta->mSincronizar();
            aFd.mTomar(fd.mSoltar());
            aNombre = std::move(candidato);
            aCarpeta = std::move(abierta);
            return true;
        }
        return false;
    }

    std::unique_ptr<cCarpeta> aCarpeta;
    std::string aNombre;
    cDescriptor aFd;
    bool aConservar = false;
};

/// Room on the disk for `tamano` bytes of `fd`, taken before its old text is touched: a full disk
/// then fails here, not half-way. A file system that cannot reserve room goes without.
bool Reservar(int fd, std::size_t tamano) {
    if (tamano == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(tamano)) == 0) return true;
    return errno == EOPNOTSUPP || errno == ENOSYS;
}

/// Writes `texto` over the text of `fd` and cuts what the old text had beyond it.
bool Sobrescribir(int fd, const std::string& texto) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && EscribirTodo(fd, texto) && ::ftruncate(fd, off_t(texto.size())) == 0 &&
           ::fsync(fd) == 0;
}

/// Writes `texto` into the common file `destino` itself, so that it keeps all its names, its owner
/// and everything else it has. Its old text is copied aside first, and the room for the new one
/// reserved, so that a failure puts the old text back and a kill leaves it in the backup. False
/// with errno; `respaldo` then names the backup when the old text could not be put back.
bool GrabarEnSuLugarConRespaldo(const tDestino& destino, const std::string& texto, std::string& respaldo) {
    cDescriptor fd(::open(destino.aRuta.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A file the player may write but not read cannot be copied aside: only its room is reserved.
    const bool legible = fd.mAbierto();
    if (!legible && errno == EACCES)
        fd.mTomar(::open(destino.aRuta.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat datos {};
    if (!fd.mAbierto() || ::fstat(fd.mFd(), &datos) != 0 || !QuitarNoBloqueante(fd.mFd())) return false;
    const bool conCopia = legible && datos.st_size > 0;
    cRespaldo copia;
    if ((conCopia && !copia.mCrear(fd.mFd(), destino.aRuta)) || !Reservar(fd.mFd(), texto.size())) return false;
    if (Sobrescribir(fd.mFd(), texto)) return fd.mCerrar();
    const int error = errno;
    if (conCopia && !copia.mRestaurar(fd.mFd(), datos.st_size)) {
        copia.mConservar();
        respaldo = copia.mRuta();
    }
    errno = error;
    return false;
}

/// Saves into whatever `destino` is. A new file, or a common file with a single name in a folder
/// that lets it be replaced, is replaced whole. A common file that cannot be replaced is written in
/// place with a backup: a rename would leave the old text under its other names, drop an attribute
/// the new file cannot be given, or not be allowed in the folder at all. Anything else (a device, a
/// FIFO) is written in place.
bool GrabarEnDestino(const tDestino& destino, const std::string& texto, std::string& respaldo) {
    if (!destino.aExiste) return ReemplazarEntero(destino, texto) == eReemplazo::kHecho;
    if (!S_ISREG(destino.aDatos.st_mode)) return GrabarEnSuLugar(destino.aRuta, texto);
    // A file the player may not write is refused, whatever its folder allows.
    if (::faccessat(AT_FDCWD, destino.aRuta.c_str(), W_OK, AT_EACCESS) != 0) return false;
    if (!destino.aDeDescriptor && destino.aDatos.st_nlink == 1 &&
        SePuedeReemplazarEnSuCarpeta(CarpetaDe(destino.aRuta), destino.aDatos)) {
        const eReemplazo reemplazo = ReemplazarEntero(destino, texto);
        if (reemplazo != eReemplazo::kSinAtributos) return reemplazo == eReemplazo::kHecho;
    }
    return GrabarEnSuLugarConRespaldo(destino, texto, respaldo);
}

}  // namespace

bool GrabarEntero(const std::string& archivo, const std::string& texto, std::string& razon) {
    tDestino destino;
    std::string respaldo;
    if (BuscarDestino(archivo, destino) && GrabarEnDestino(destino, texto, respaldo)) return true;
    razon = std::strerror(errno);
    if (!respaldo.empty())
        razon +=
            "\r\nEl archivo qued\u00f3 a medio grabar; su texto anterior est\u00e1 entero en \"" + respaldo + "\".";
    return false;
}
