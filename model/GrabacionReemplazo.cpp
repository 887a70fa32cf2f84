// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/GrabacionReemplazo.h"

#include "model/Grabacion.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace grabacion {

namespace {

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

/// Gives the new file the old one's owner, group, extended attributes, ACL and permissions, in that
/// order: changing the owner clears the set-id bits, and the permissions after the ACL leave its mask alone.
eReemplazo CopiarLoDelViejo(int fd, const tDestino& destino) {
    mode_t permisos = 0;
    if (!CopiarDueno(fd, destino.aDatos, permisos)) return eReemplazo::kFallo;
    if (!CopiarAtributos(fd, destino.aRuta)) return eReemplazo::kSinAtributos;
    return ::fchmod(fd, permisos) == 0 ? eReemplazo::kHecho : eReemplazo::kFallo;
}

}  // namespace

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

bool SePuedeReemplazarEnSuCarpeta(const std::string& carpeta, const struct stat& archivo) {
    struct stat datos {};
    if (::faccessat(AT_FDCWD, carpeta.c_str(), W_OK | X_OK, AT_EACCESS) != 0 || ::stat(carpeta.c_str(), &datos) != 0)
        return false;
    const uid_t yo = ::geteuid();
    return !(datos.st_mode & S_ISVTX) || yo == 0 || yo == datos.st_uid || yo == archivo.st_uid;
}

}  // namespace grabacion
