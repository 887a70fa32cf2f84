// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The player's key map: which letter gives which order to the player's ship or to the view,
// and by how much. The window, the simulator and the fuzz targets all press keys through it,
// so a game played with the same keys at the same steps is the same game everywhere. Beside the
// map, the rows of the key help as the player reads them: the window's "Teclas..." box and the
// disc's first hint are written from them, keys and game controller alike.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class cEspacio;
class cVista;

/// What one key press orders.
enum class eOrden : std::uint8_t {
    kNinguna,          ///< a key outside the map: nothing happens
    kAcelerar,         ///< Q: the ship's speed up by kPasoVelocidad, refused above its top speed
    kDesacelerar,      ///< A: the ship's speed down by kPasoVelocidad, not below 0
    kGirarArriba,      ///< I: the nose up, about the ship's own j axis by +kPasoGiro
    kGirarAbajo,       ///< K: the nose down, about j by −kPasoGiro
    kGirarIzquierda,   ///< J: the nose to the left, about the ship's own k axis by +kPasoGiro
    kGirarDerecha,     ///< L: the nose to the right, about k by −kPasoGiro
    kRotarDerecha,     ///< U: roll to the right, about the ship's own i axis by +kPasoGiro
    kRotarIzquierda,   ///< O: roll to the left, about i by −kPasoGiro
    kDisparar,         ///< S: fire the selected weapon; the view's weapon camera rides it
    kLockear,          ///< T: lock the next target among the space's objects
    kCambiarArma,      ///< W: select the next weapon
    kSiguienteCamara,  ///< C: the view's next camera
};

/// What one press of Q or A changes the speed by, in length units per ms.
inline constexpr long double kPasoVelocidad = 0.005L;
/// What one press of a turning key turns the ship by, in radians.
inline constexpr long double kPasoGiro = 0.0087L;

/// The order of a key, given as the code of its upper-case letter ('A' is 65, as Qt's key codes
/// and ASCII both give it); kNinguna for any other code, lower-case letters included.
eOrden OrdenDeTecla(int tecla);

/// Carries out `orden` on the player's ship of `espacio` and, for the view's orders, on `vista`.
/// Without a view (null) the view's orders do nothing and a fired weapon is only held by the ship.
/// Nothing happens when the space has no player's ship any more.
void Ordenar(eOrden orden, cEspacio& espacio, cVista* vista);

/// Where a row of the key help is pressed.
enum class eDispositivo : std::uint8_t {
    kTeclado,  ///< the keyboard, while the game runs
    kMando,    ///< a game controller
};

/// How a keyboard row shows in the disc's hint before the first start: whole, on a line of its
/// own or side by side with the next, or only its keys, joined to the next row's keys.
enum class eEnElDisco : std::uint8_t {
    kNo,                   ///< not in the hint
    kLinea,                ///< "keys: words", and the line ends
    kAlLado,               ///< "keys: words", then the next row four spaces on, on the same line
    kParConLaSiguiente,    ///< its keys, " / ", then the next row: "Q / A: ..."
    kListaConLaSiguiente,  ///< its keys, ", ", then the next row: "C, F1 a F7, M: ..."
};

/// One row of the key help: what to press, what it does, and how the disc's hint says it.
struct tFilaDeTeclas {
    eDispositivo aDispositivo;                ///< keyboard or controller
    std::string_view aTeclas;                 ///< what to press, UTF-8: "I / K", "Palanca izquierda"
    std::string_view aOrden;                  ///< what it does, as the key help says it, UTF-8
    eEnElDisco aEnElDisco = eEnElDisco::kNo;  ///< how the disc's hint tells it (keyboard rows only)
    std::string_view aBreve = {};             ///< the hint's words when they are fewer than aOrden's
};

/// Every row of the key help: the keyboard's, then the controller's, each in the order shown.
std::span<const tFilaDeTeclas> FilasDeTeclas();

/// The keys' lines of the disc's hint before the first start, UTF-8, without a final line break.
std::string TeclasDelDisco();
