// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A rock that flies straight at constant speed and never acts.

#include "model/ObjetoVolador.h"

/// Meteor: a flying object with nothing of its own. Kind code 4.
class cMeteorito : public cObjetoVolador {
public:
    /// Same arguments as any flying object.
    cMeteorito(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
               std::int32_t energia)
        : cObjetoVolador(posicion, velocidad, dimension, potencia, energia) {}
    /// Reads a meteor from its serial text; throws ESerializacion.
    explicit cMeteorito(const cTextoSerial& texto) : cObjetoVolador(tVacio{}) { cMeteorito::mDesSerializar(texto); }

    const char* mNombreClase() const override { return "cMeteorito"; }
    eTipo mTipo() const override { return kMeteorito; }
};
