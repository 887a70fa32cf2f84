// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How the space is shown: today's modern view, drawn at the screen's rate between steps, or the
// classic one, each object a picture inside the disc ten times a second.

#include <cstdint>
#include <string_view>

/// The two ways of showing the space.
enum class ePresentacion : std::uint8_t {
    /// A picture per visible object, sized by its scale, vertical coordinates drawn downward.
    kClasica,
    /// True sizes, the right way up, stars, dust and shots you can see, between two steps.
    kModerna
};

/// Reads "clasica" or "moderna", as the command lines spell them; false for anything else.
constexpr bool LeerPresentacion(std::string_view texto, ePresentacion& presentacion) {
    if (texto == "clasica") {
        presentacion = ePresentacion::kClasica;
        return true;
    }
    if (texto == "moderna") {
        presentacion = ePresentacion::kModerna;
        return true;
    }
    return false;
}
