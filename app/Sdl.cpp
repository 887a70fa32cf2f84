// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Sdl.h"

#include <SDL2/SDL.h>

cSubsistemaSdl::cSubsistemaSdl(std::uint32_t subsistema, std::initializer_list<tPista> pistas)
    : aSubsistema(subsistema) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (const auto& [nombre, valor] : pistas) SDL_SetHint(nombre, valor);
    aActivo = SDL_InitSubSystem(aSubsistema) == 0;
}

cSubsistemaSdl::~cSubsistemaSdl() {
    if (aActivo) SDL_QuitSubSystem(aSubsistema);
    // Another subsystem may still hold SDL; the last user to leave frees the rest of it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
