// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The missions shipped with the game: six scenarios of rising difficulty, each with a name and a
// short briefing for the player. All of them are open from the start, as the game keeps no record
// of what was played.

#include <span>
#include <string_view>

/// One mission: its scenario file, its name and what the player is told before it starts.
struct tMision {
    /// The scenario's file name within the missions' folder, plain ASCII: "1-practica.evz".
    std::string_view aArchivo;
    /// The name the list of missions shows.
    std::string_view aNombre;
    /// Two or three short lines, joined by '\n', for the disc before the start.
    std::string_view aResumen;
};

/// The folder, among the game's data beside comun.evz, that holds the missions' scenario files.
inline constexpr std::string_view kCarpetaMisiones = "misiones";

/// Every mission, easiest first.
std::span<const tMision> Misiones();
