// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/GrabacionEnSuLugar.h"

#include "model/Grabacion.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace grabacion {

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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

}  // namespace grabacion
