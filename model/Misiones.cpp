// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Misiones.h"

namespace {

// The lines of a briefing are kept short: they are written inside the disc, across its middle.
constexpr tMision kMisiones[] = {
    {"1-practica.evz", "Práctica entre rocas",
     "Rocas pequeñas para afinar la puntería: apunte\n"
     "con J, L, I y K y dispare con S. Al fondo espera\n"
     "una nave suicida: derríbela antes de que lo embista."},
    {"2-liviana.evz", "Una nave liviana",
     "Una nave liviana patrulla el sector. Es más rápida\n"
     "que usted y dispara láser: espérela de frente\n"
     "y no deje de disparar."},
    {"3-espia.evz", "La caza de la espía",
     "Una espía vigila entre rocas y avisa a dos livianas.\n"
     "Huye más rápido que usted: acérquese de modo\n"
     "que escape contra las rocas."},
    {"4-escolta.evz", "Pesada con escolta",
     "Una nave pesada con dos livianas de escolta.\n"
     "La pesada lanza misiles: fije el blanco con T\n"
     "y responda con sus misiles dirigidos."},
    {"5-enjambre.evz", "Enjambre suicida",
     "Un enjambre de naves suicidas se acerca en oleadas.\n"
     "Derríbelas de lejos: cada misil dirigido\n"
     "acaba con una."},
    {"6-batalla-final.evz", "La batalla final",
     "Todas las naves enemigas a la vez, entre rocas.\n"
     "Administre sus misiles: se gana cuando no queda\n"
     "ninguna pesada, liviana ni suicida."},
};

}  // namespace

// The span is built from the array itself, so its length, six here, follows the table: an entry
// added or removed needs no change in this function. Nothing is copied. The table and the literals
// its views point to have static storage, so a caller may keep the span, or a reference to an
// entry, for the whole run. The entries come in the order they are written above, so moving one
// changes its index for callers.
std::span<const tMision> Misiones() { return kMisiones; }
