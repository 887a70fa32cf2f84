// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Referencia.h"

#include "model/Lector.h"

namespace {
thread_local int gReferenciasAbiertas = 0;
}

void AnexarReferencia(std::string& salida, const cObjetoPersistente* objeto) {
    if (!objeto || gReferenciasAbiertas >= kReferenciasEscritas) {
        salida += "0>nil";
        return;
    }
    salida += objeto->mNombreClase();
    salida += '>';
    struct tAbierta {
        tAbierta() { ++gReferenciasAbiertas; }
        ~tAbierta() { --gReferenciasAbiertas; }
        tAbierta(const tAbierta&) = delete;
        tAbierta& operator=(const tAbierta&) = delete;
    } abierta;
    objeto->mEscribirEn(salida);
}

// Each reference read takes two levels of nesting (the reference and the object it holds).
static_assert(2 * kReferenciasEscritas <= cLector::kProfundidadMaxima, "a written text must read back");
