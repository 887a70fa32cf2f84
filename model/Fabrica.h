// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The factory of flying objects: every flying class registers itself under its class name at
// program start, and a list item is built by the name it was written with.

#include "model/TextoSerial.h"

#include <memory>
#include <string>
#include <string_view>

class cObjetoVolador;
template <typename T>
class cReferencia;

/// Builds a flying object of the named class from its serial text.
using tCreadorVolador = std::unique_ptr<cObjetoVolador> (*)(const cTextoSerial& texto);

/// Makes a flying class known to CrearObjeto under its exact class name.
void RegistrarClaseVoladora(const char* nombre, tCreadorVolador creador);

/// A new flying object of class `nombre` (compared exactly) read from `texto`; the caller owns it.
/// An unknown name raises ESerializacion "No se puede crear un objeto de la clase "...
std::unique_ptr<cObjetoVolador> CrearObjeto(std::string_view nombre, const cTextoSerial& texto);

/// Reads the object a reference element names, class name `clase` and text `texto`, into
/// `referencia`, whose object is `actual` now. Class "0" names none: the reference and `leido`
/// are emptied. An object already there reads the text itself, so whatever points at it still
/// does after a reload; otherwise a new object of that class is built, and `leido` owns it while
/// the reference points at it (a space relinks such copies to its own objects afterwards).
void LeerReferido(std::string_view clase, const cTextoSerial& texto, cReferencia<cObjetoVolador>& referencia,
                  cObjetoVolador* actual, std::unique_ptr<cObjetoVolador>& leido);

/// Registers class T (which must have a constructor from a serial text) at program start.
template <typename T>
struct tRegistroVolador {
    explicit tRegistroVolador(const char* nombre) {
        RegistrarClaseVoladora(nombre, [](const cTextoSerial& texto) -> std::unique_ptr<cObjetoVolador> {
            return std::make_unique<T>(texto);
        });
    }
};
