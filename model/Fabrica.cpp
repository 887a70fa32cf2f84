// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Fabrica.h"

#include "model/ObjetoVolador.h"

#include <map>

namespace {
// Maps class names to creator functions, filled by registration and consulted to build or reload
// referenced objects. The function-local static is built on first use, so registrations during
// static initialisation work in whatever order they run.
std::map<std::string, tCreadorVolador, std::less<>>& Creadores() {
    static std::map<std::string, tCreadorVolador, std::less<>> creadores;
    return creadores;
}
}  // namespace

// Registering a name again replaces its earlier creator.
void RegistrarClaseVoladora(const char* nombre, tCreadorVolador creador) { Creadores()[nombre] = creador; }

std::unique_ptr<cObjetoVolador> CrearObjeto(std::string_view nombre, const cTextoSerial& texto) {
    const auto it = Creadores().find(nombre);
    if (it == Creadores().end())
        throw ESerializacion("No se puede crear un objeto de la clase \"" + std::string(nombre) +
                             "\". Clase Desconocida!");
    return it->second(texto);
}

void LeerReferido(std::string_view clase, const cTextoSerial& texto, cReferencia<cObjetoVolador>& referencia,
                  cObjetoVolador* actual, std::unique_ptr<cObjetoVolador>& leido) {
    if (clase == "0") {
        referencia = nullptr;
        leido.reset();
    } else if (actual) {
        actual->mDesSerializar(texto);
    } else {
        // If creation throws, `referencia` and `leido` stay unchanged.
        auto copia = CrearObjeto(clase, texto);
        // The pointer is taken before the move, which leaves `copia` null.
        referencia = copia.get();
        leido = std::move(copia);
    }
}
