// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/GrabacionComun.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace grabacion {

// Supplies the pieces both ways of saving are built on. Descriptors pass through an owner that
// closes them once, and folders are held open on top of it so that names are resolved relative to
// them. The write and copy loops report failure through errno, which the cleanup here preserves so
// that the caller's first error survives.
cDescriptor::~cDescriptor() {
    const int error = errno;
    if (aFd >= 0) ::close(aFd);
    errno = error;
}

void cDescriptor::mTomar(int fd) {
    if (aFd >= 0) ::close(aFd);
    aFd = fd;
}

// The number is forgotten before closing, so the destructor cannot close it again, even after an
// error, when another thread may already have been given the same number.
bool cDescriptor::mCerrar() {
    const int fd = aFd;
    aFd = -1;
    return ::close(fd) == 0;
}

cCarpeta::cCarpeta(const std::string& ruta)
    : aRuta(ruta), aFd(::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // A folder the process may enter and change but not list still takes names.
    if (!aFd.mAbierto() && errno == EACCES) aFd.mTomar(::open(ruta.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

std::string cCarpeta::mRutaDe(const std::string& nombre) const {
    return (std::filesystem::path(aRuta) / nombre).string();
}

// The result is dropped on purpose: a folder opened with O_PATH cannot be synced and fails here
// with EBADF.
void cCarpeta::mSincronizar() const { ::fsync(aFd.mFd()); }

std::string CarpetaDe(const std::string& ruta) {
    const std::string carpeta = std::filesystem::path(ruta).parent_path().string();
    return carpeta.empty() ? "." : carpeta;
}

std::string NombreDe(const std::string& ruta) { return std::filesystem::path(ruta).filename().string(); }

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
    // Takes base-62 digits, lowest first: a mixed value of 196 gives 'a' (196 % 62 = 10), then
    // '3', then four '0'.
    for (std::size_t i = 0; i < kLetrasAlAzar; ++i, x /= 62) letras += kLetras[x % 62];
    return letras;
}

bool EscribirTodo(int fd, const char* datos, std::size_t tamano) {
    std::size_t escritos = 0;
    while (escritos < tamano) {
        const ssize_t n = ::write(fd, datos + escritos, tamano - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A short write is resumed: if 4 of 10 bytes go out, the next call sends 6 from offset 4.
        escritos += std::size_t(n);
    }
    return true;
}

bool EscribirTodo(int fd, const std::string& texto) { return EscribirTodo(fd, texto.data(), texto.size()); }

// Never shortens the target, so mRestaurar cuts any longer remainder itself.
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

}  // namespace grabacion
