// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Grabacion.h"

#include "model/GrabacionComun.h"
#include "model/GrabacionEnSuLugar.h"
#include "model/GrabacionReemplazo.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

using grabacion::CarpetaDe;
using grabacion::eReemplazo;
using grabacion::GrabarEnSuLugar;
using grabacion::GrabarEnSuLugarConRespaldo;
using grabacion::ReemplazarEntero;
using grabacion::SePuedeReemplazarEnSuCarpeta;
using grabacion::tDestino;

/// Opening never waits on a FIFO or a device; once open, reading and writing must wait for them
/// rather than stop half-way.
bool QuitarNoBloqueante(int fd) {
    const int banderas = ::fcntl(fd, F_GETFL);
    return banderas >= 0 && ::fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK) == 0;
}

namespace {

/// The most symbolic links followed from the name given, the same bound the system keeps.
constexpr int kMaximoDeSaltos = 40;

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
