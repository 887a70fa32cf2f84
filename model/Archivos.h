// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Scenario files (.evz) and game files (.jvz): their envelopes, writing a file whole or
// not at all, and reading one back piece by piece. Every problem is told to the player
// through an iInformes, one message at a time, so the window can show each in a box and
// the simulator can print it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ObjetoVolador.h"

class cEspacio;
class cNavePropia;

/// Where the file operations send what the player must be told: one call per message.
class iInformes {
public:
    /// Nothing to release here; the implementations decide where messages go.
    virtual ~iInformes() = default;
    /// Shows one message, exactly as given.
    virtual void mInformar(const std::string& mensaje) = 0;
};

/// What is prepared before a game: the player's ship and the other flying objects, both owned.
struct tEscenario {
    /// The player's ship; never null in a scenario made by EscenarioVacio.
    std::unique_ptr<cNavePropia> aNavePropia;
    /// The other flying objects, in their order; never null in a scenario made by EscenarioVacio.
    std::unique_ptr<tObjetos> aObjetos;
};

/// A new default scenario: a player's ship at the origin, at rest, and no objects.
tEscenario EscenarioVacio();

/// The only version written and accepted, in both kinds of file.
inline constexpr std::string_view kVersionArchivo = "1.0";

/// The whole scenario file text: envelope, the ship's serial text and the numbered objects.
std::string TextoEscenario(const cNavePropia& nave, const tObjetos& objetos);
/// The whole game file text: envelope around the space's serial text.
std::string TextoJuego(const cEspacio& espacio);

/// "Hubo un error al leer el archivo ..." with the system's reason and the pointer to the manual.
std::string MensajeErrorLectura(const std::string& archivo, const std::string& razon);
/// "Hubo un error al grabar el archivo ..." with the system's reason and the pointer to the manual.
std::string MensajeErrorGrabacion(const std::string& archivo, const std::string& razon);

/// "El archivo ... es demasiado grande": what was read of a file could not be held while it was read.
std::string MensajeSinMemoria(const std::string& archivo);

/// The largest file read, in bytes (2 GiB): a larger one is refused before any of it is read, and
/// one that grows past it while it is read is refused there.
inline constexpr std::uint64_t kMayorArchivoLegible = std::uint64_t{1} << 31;

/// Reads the file as bytes into `texto`; the text ends at the end of the file or before the first
/// byte 26. Only a common file of at most `limite` bytes is read: a folder, a FIFO, a device or a
/// larger file is refused at once, without waiting for a writer, with the read-error message and a
/// reason saying what it is, and the reading stops at `limite` however the file grows meanwhile. On
/// a failure the read-error message is reported, `texto` keeps what was read so far (nothing when
/// the file could not be opened, was refused, went past the bound, or could not be held whole) and
/// the result is false. The bound is kMayorArchivoLegible but for tests, which show it with less.
bool LeerArchivo(const std::string& archivo, std::string& texto, iInformes& informes,
                 std::uint64_t limite = kMayorArchivoLegible);
/// The largest picture or sound the game loads, in bytes.
inline constexpr std::uint64_t kMayorDatoLegible = std::uint64_t{64} << 20;

/// Reads the whole of `archivo` as bytes (a picture, a sound) into `datos`, only when the open file
/// is a common one of at most `limite` bytes: a FIFO, a device or a folder is refused at once,
/// without waiting for a writer. False, with `datos` empty, when it was refused or could not be read.
bool LeerDatos(const std::string& archivo, std::string& datos, std::uint64_t limite = kMayorDatoLegible);
/// Puts exactly `texto` into the file. Symbolic links of the name are followed (at most 40; a loop
/// is ELOOP) and stay links; a missing file they lead to is made; a link of /proc that stands for an
/// open descriptor (/dev/stdout, /dev/fd/N) is written to what it is, a pipe or a deleted file. A new
/// file, or a common file with a single name in a folder where it may be replaced, is replaced whole
/// or not at all: the text goes to a temporary file in the same folder, is synced, and only then
/// takes the target's place, with the old file's owner and group (as far as the process may give
/// them), extended attributes, ACL and permissions; where the system allows it the temporary has no
/// name until then, and elsewhere the temporaries that killed saves left are removed by the next
/// save into the folder. Any other common file (one with other names, in a folder that may not be
/// changed, or whose attributes a new file could not be given) is written in place, with its room
/// reserved first and its old text copied beside it (or in the temporary folder) until the new text
/// is whole; a failure puts the old text back. A device or a FIFO is written in place, and a FIFO
/// nobody reads fails at once. A common file that may not be written is refused. On a failure the
/// write-error message is reported and the result is false; it names the backup if the old text
/// could not be put back.
bool EscribirArchivo(const std::string& archivo, const std::string& texto, iInformes& informes);

/// Writes the scenario file `archivo`; false (already reported) when it could not be written.
bool SerializarEscenario(const std::string& archivo, const cNavePropia& nave, const tObjetos& objetos,
                         iInformes& informes);
/// Writes the game file `archivo`; false (already reported) when it could not be written.
bool SerializarJuego(const std::string& archivo, const cEspacio& espacio, iInformes& informes);

/// How far a scenario reading got; what it applied stays applied in every case.
enum class eLecturaEscenario {
    kSinEscenario,  ///< no envelope or a wrong version: the scenario is unchanged
    kSinNave,       ///< the ship was missing or unreadable: the scenario is unchanged
    kSinLista,      ///< the new ship is in place, the previous objects stay
    kLeido,         ///< ship and list read; objects that failed were reported and left out
};

/// Reads a scenario text (as read from `archivo`, named in the messages) into `escenario`, piece by
/// piece: the ship replaces the previous one once it has been read whole, then the previous objects
/// are released and each numbered object is read on its own. Guided missiles are aimed at the ship.
/// A total beyond 32 bits raises EConversion before any object is released. Past the first ten, missing
/// and unreadable objects are counted in one message each at the end. A text too large to read within
/// the memory there is ends the reading with MensajeSinMemoria; what was applied stays.
eLecturaEscenario LeerEscenario(const std::string& texto, const std::string& archivo, tEscenario& escenario,
                                iInformes& informes);
/// LeerArchivo and then LeerEscenario.
eLecturaEscenario DesSerializarEscenario(const std::string& archivo, tEscenario& escenario, iInformes& informes);

/// How a game reading ended, so the window knows what it holds.
enum class eLecturaJuego {
    kSinCambios,    ///< refused or broken: `espacio` is exactly as it was
    kNuevoEspacio,  ///< `espacio` holds the game read; a scenario the caller held is to be released
};

/// Reads a game text (as read from `archivo`) into `espacio`. The new space is built first, and the
/// previous one (if any) is released only once the new one was read whole, so a failed reading leaves
/// the game in progress as it was. An error outside the messages of the file (EConversion) escapes
/// with `espacio` untouched. Running out of memory while the space is built is reported with
/// MensajeSinMemoria.
eLecturaJuego LeerJuego(const std::string& texto, const std::string& archivo, std::unique_ptr<cEspacio>& espacio,
                        iInformes& informes);
/// LeerArchivo and then LeerJuego.
eLecturaJuego DesSerializarJuego(const std::string& archivo, std::unique_ptr<cEspacio>& espacio, iInformes& informes);
