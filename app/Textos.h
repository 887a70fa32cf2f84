// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's longer texts: the key help, the about box, what the disc says before the start and
// under a notice, and the question asked before a game in progress is lost. The keys' words come
// from the key help's rows in the core (view/Teclas.h).

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

/// A UTF-8 text of the core as Qt's.
QString DeUtf8(std::string_view texto);

/// The whole key map, keys and controller, as "Ay&uda" › "&Teclas..." shows it: rich text whose
/// rows are those of a table, so that a long order wraps inside its own column.
QString TextoTeclas();
/// Name, version and the licences of what the game ships, as "&Acerca de Vorteza..." shows them.
QString TextoAcercaDe();
/// What a newcomer reads in the disc before the first start: how to start, the keys, the goal.
QString TextoAyudaInicial();
/// The disc before the start of the mission at `mision` in Misiones(): its name and briefing.
QString TextoMision(std::size_t mision);
/// Under the notice of a game won or lost: how to play it again.
QString TextoOfertaReintentar();
/// Asked before a game in progress is lost: by a new game, a mission, Reintentar or leaving.
QString TextoPerderElJuego();
