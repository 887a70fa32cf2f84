// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the game's data is: the default scenario, the missions, the pictures and the sounds lie
// beside the program while it is built, and apart from it once it is installed. The window and
// the simulator both look for them this way.

#include <QString>
#include <string>

/// Where a data file of the game is: beside the program, else in ../share/games/vorteza (the
/// Debian games layout), else in ../share/vorteza (a plain prefix); beside the program when it is in none.
QString RutaDeDato(const QString& nombre);
/// The folder that holds the "bitmaps" folder, found as RutaDeDato finds files.
std::string CarpetaDeImagenes();
