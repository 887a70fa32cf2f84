// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Saving by replacing a file whole: the text goes into a new file of the target's folder, nameless
// while the system allows it and locked while it lives, which is given the old file's owner, group,
// extended attributes, ACL and permissions and then renamed over it.

#include "model/GrabacionComun.h"

#include <sys/stat.h>

#include <string>

namespace grabacion {

/// How replacing a file whole ended.
enum class eReemplazo {
    kHecho,        ///< the new file took the old one's place
    kFallo,        ///< failed, errno tells why; the old file is as it was
    kSinAtributos  ///< the new file could not be given the old one's attributes: it must be written in place
};

/// Puts `texto` in a new file that takes the place of `destino` whole, or leaves `destino` as it
/// was. Removes first what killed saves left in its folder.
eReemplazo ReemplazarEntero(const tDestino& destino, const std::string& texto);

/// Whether a new file may take the place of `archivo` in `carpeta`: the process must be able to add
/// names there and, in a folder with the sticky bit such as /tmp, to take away a name of another user.
bool SePuedeReemplazarEnSuCarpeta(const std::string& carpeta, const struct stat& archivo);

}  // namespace grabacion
