// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Game controllers through SDL2's game-controller interface (its own mapping database, so any
// controller it knows has the same layout): plugged in and out at any time, read once per step.
// A controller gives the orders of the keys, nothing else: the sticks turn and roll, the triggers
// speed up and slow down, the face buttons fire, change the weapon, lock and change the camera,
// Back picks the map and Start presses the start button (PedidoDeBoton and tMando in Mando.cpp;
// the key help's rows in view/Teclas.cpp say the same to the player).
//
// An axis pushed all the way gives one order per step, as one key press per step would; less
// far, proportionally fewer (half way, one every second step); inside the dead zone, none.

#include "app/Sdl.h"
#include "view/Teclas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;

/// One axis turned into whole orders: its travel beyond the dead zone is added up step after
/// step, and every full deflection's worth gives one order. Integers only, so full deflection
/// for n steps is exactly n orders.
class cEje {
public:
    /// Below this magnitude (about a quarter of the travel) the axis is at rest.
    static constexpr int kZonaMuerta = 8191;
    /// The travel counted beyond the dead zone: full deflection adds this much per step.
    static constexpr int kRecorrido = 32767 - kZonaMuerta;

    /// One step with the axis at `valor` (SDL's range, −32768 to 32767): +1 for an order on
    /// the positive side, −1 on the negative side, 0 for none. At rest, or when the axis
    /// crosses to the other side, what was added up is dropped: a released stick leaves
    /// nothing pending.
    int mPaso(int valor);
    /// Drops what was added up.
    void mSoltar() { aAcumulado = 0; }

private:
    int aAcumulado = 0;
};

/// What a controller asks of the window.
enum class ePedido : std::uint8_t {
    kOrden,    ///< an order of the key map, for the game while it runs
    kMapa,     ///< Back: what "&Mapa" of "&Vista" does
    kIniciar,  ///< Start: what the start button does
};

/// One thing asked, with its order for kOrden.
struct tPedido {
    ePedido aPedido = ePedido::kOrden;  ///< what is asked
    eOrden aOrden = eOrden::kNinguna;   ///< the order, for kOrden
    /// Equal when both ask the same.
    bool operator==(const tPedido&) const = default;
};

/// Every controller connected to the machine, through SDL's game-controller subsystem, held
/// while the object lives. Without that subsystem there is simply no controller.
class cMandos {
public:
    /// Opens SDL's game-controller subsystem; controllers already plugged in are opened at the
    /// first reading. `dispositivos` is the folder where the system makes the input devices.
    explicit cMandos(const std::string& dispositivos = "/dev/input");
    /// Closes every controller and the subsystem.
    ~cMandos();
    /// Not copied: one object holds SDL's subsystem and the open controllers.
    cMandos(const cMandos&) = delete;
    /// Not copied.
    cMandos& operator=(const cMandos&) = delete;

    /// True when SDL's game-controller subsystem is open.
    bool mActivo() const { return aSdl.mActivo(); }
    /// How many controllers are open now.
    std::size_t mConectados() const;

    /// Takes every event since the last reading: controllers plugged in are opened, those
    /// pulled out closed, and the buttons pressed are asked in the order they were pressed.
    /// With `corriendo` (the game runs) the axes are read as they stand and asked too, first
    /// the sticks (so a shot of the same step leaves where they point), then the buttons, then
    /// the triggers. Otherwise only Start is asked and the axes rest.
    std::vector<tPedido> mLeer(bool corriendo);

    /// From the event loop, calls `aviso` whenever a device appears or changes in the devices
    /// folder, as a controller plugged in does: nothing needs to be read until then.
    void mAlEnchufar(std::function<void()> aviso);
    /// Whether readings are needed: a controller is open, or a device appeared (or the program
    /// started) within the last kLecturasDeGracia readings, which SDL may not have reported yet.
    bool mHayQueLeer() const { return !aMandos.empty() || aLecturasDeGracia > 0; }
    /// The readings given to a device that has just appeared before nothing is read again (a second).
    static constexpr int kLecturasDeGracia = 20;

private:
    struct tMando;
    /// Declared first, so it closes after every controller.
    cSubsistemaSdl aSdl;
    std::vector<std::unique_ptr<tMando>> aMandos;
    int aLecturasDeGracia = kLecturasDeGracia;
    /// The folder of the devices, watched (inotify) while someone is to be told of them.
    std::string aDispositivos;
    int aVigia = -1;
    std::unique_ptr<QSocketNotifier> aAviso;
};
