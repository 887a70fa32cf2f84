// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the ways of saving a game file share (model/Grabacion.h decides among them): descriptors
// and folders held open, where a save lands, the random names of temporaries and backups, and
// whole writes and copies of a file's text.

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace grabacion {

/// How many hidden names are tried before giving up: each one is taken only by a rare coincidence.
inline constexpr int kIntentosDeNombre = 100;

/// The random letters that end a temporary's or a backup's name.
inline constexpr std::size_t kLetrasAlAzar = 6;

/// The longest name of one file in a folder.
inline constexpr std::size_t kNombreMasLargo = 255;

/// An open descriptor, closed when it goes; closing keeps errno, which may hold a failure to report.
class cDescriptor {
public:
    /// Holds `fd`; -1 holds none.
    explicit cDescriptor(int fd = -1) : aFd(fd) {}
    cDescriptor(const cDescriptor&) = delete;
    cDescriptor& operator=(const cDescriptor&) = delete;
    /// Closes the one it holds, errno kept.
    ~cDescriptor();
    /// The descriptor held, or -1.
    int mFd() const { return aFd; }
    /// Whether it holds one.
    bool mAbierto() const { return aFd >= 0; }
    /// Closes the one it held and holds `fd` instead.
    void mTomar(int fd);
    /// Gives the descriptor away: it is no longer closed here.
    int mSoltar() {
        const int fd = aFd;
        aFd = -1;
        return fd;
    }
    /// Closes it now, reporting its error: a failed close may mean lost data.
    bool mCerrar();

private:
    int aFd;
};

/// A folder held open, so that every name in it is short and relative, whatever its own path.
class cCarpeta {
public:
    /// Opens the folder `ruta`; one the process may enter and change but not list opens too.
    explicit cCarpeta(const std::string& ruta);
    /// Whether the folder could be opened.
    bool mAbierta() const { return aFd.mAbierto(); }
    /// Its descriptor, for the calls relative to it (openat, renameat, unlinkat).
    int mFd() const { return aFd.mFd(); }
    /// The path of `nombre` inside it, for the player.
    std::string mRutaDe(const std::string& nombre) const;
    /// Makes a rename or a removal in it durable; a folder that cannot be synced loses nothing already written.
    void mSincronizar() const;

private:
    std::string aRuta;
    cDescriptor aFd;
};

/// Where a save lands once the links of its name have been followed, and what is there.
struct tDestino {
    /// The path written to, the links of its last name followed.
    std::string aRuta;
    /// Whether something stands there; aDatos describes it.
    bool aExiste = false;
    /// Reached through a link of /proc that stands for an open file (/dev/stdout, /dev/fd/N): its
    /// text is no name, and the object itself is written in place, whatever it is.
    bool aDeDescriptor = false;
    /// What stands there: the file itself, not a link to it.
    struct stat aDatos {};
};

/// The folder that holds `ruta`; a bare name is in the current folder.
std::string CarpetaDe(const std::string& ruta);
/// The last name of `ruta`.
std::string NombreDe(const std::string& ruta);

/// kLetrasAlAzar letters or digits, different at each call, for a name that is taken only by a rare
/// coincidence.
std::string LetrasAlAzar();

/// Writes `tamano` bytes of `datos` at the file's current place; false with errno.
bool EscribirTodo(int fd, const char* datos, std::size_t tamano);
/// Writes the whole of `texto` at the file's current place; false with errno.
bool EscribirTodo(int fd, const std::string& texto);
/// Copies the whole of `origen` to the start of `destino`, whatever their current places; false with errno.
bool CopiarContenido(int origen, int destino);

}  // namespace grabacion
