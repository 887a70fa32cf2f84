// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// SDL for the window's sound and controllers: each opens the subsystem it needs and holds it
// while it lives. SDL itself starts with the first subsystem and ends with the last one closed,
// whichever of the two that is.

#include <cstdint>
#include <initializer_list>
#include <utility>

/// One of SDL's subsystems (SDL_INIT_AUDIO, SDL_INIT_GAMECONTROLLER), open while the object lives.
/// Without it, or when SDL refuses it, the object says so and nothing else changes.
class cSubsistemaSdl {
public:
    /// A hint SDL reads when the subsystem opens: its name and value (SDL_SetHint).
    using tPista = std::pair<const char*, const char*>;

    /// Opens `subsistema` after giving SDL `pistas`. SDL never takes the process's signals for
    /// itself: Qt handles them.
    explicit cSubsistemaSdl(std::uint32_t subsistema, std::initializer_list<tPista> pistas = {});
    /// Closes the subsystem; the last one closed shuts SDL down.
    ~cSubsistemaSdl();
    /// Not copied: one object holds the subsystem once.
    cSubsistemaSdl(const cSubsistemaSdl&) = delete;
    /// Not copied.
    cSubsistemaSdl& operator=(const cSubsistemaSdl&) = delete;

    /// True when SDL opened the subsystem.
    bool mActivo() const { return aActivo; }

private:
    std::uint32_t aSubsistema;
    bool aActivo = false;
};
