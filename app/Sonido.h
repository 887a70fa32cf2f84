// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's sound: the effects of assets/sonidos played through SDL2_mixer, several at once,
// and the listener that turns what the space reports into effects, louder the nearer they
// happen to the player's ship. Without an audio device the game is simply silent.

#include "model/Espacio.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

/// The effects, each a file "<name>.wav" of the sounds folder.
enum class eSonido : std::uint8_t {
    kLaser,          ///< "laser": a laser shot joins the space
    kMisil,          ///< "misil": a missile joins the space
    kMisilDirigido,  ///< "misildirigido": a guided missile joins the space
    kImpacto,        ///< "impacto": something hits the player's ship
    kExplosion,      ///< "explosion": the space destroys a ship or a meteor
    kLockeo,         ///< "lockeo": the player locks a target
    kCambioDeArma,   ///< "cambioarma": the player selects another weapon
    kGameOver,       ///< "gameover": the player's ship is lost
    kVictoria,       ///< "victoria": the last enemy ship is gone
};

/// How many effects there are.
inline constexpr std::size_t kCantidadSonidos = std::size_t(eSonido::kVictoria) + 1;

/// The file name of an effect, without the folder ("laser.wav").
const char* ArchivoDeSonido(eSonido sonido);

/// The loudest volume SDL2_mixer knows.
inline constexpr int kVolumenMaximo = 128;

/// How loud something heard `distancia` away from the player's ship is played, 0 to
/// kVolumenMaximo: full within kDistanciaPlena, then inversely to the distance (twice as far,
/// half as loud); 0, not played, once it would round to nothing.
int VolumenPorDistancia(long double distancia);
/// Within this distance of the player's ship an effect plays at full volume.
inline constexpr long double kDistanciaPlena = 200;

/// The audio device and the effects loaded from a folder. Without a device, without SDL's audio
/// or with a file missing, it plays nothing and says so only through mActivo. The device is opened
/// by mAbrir, or at the latest when it is first needed: looking for one may take a tenth of a second.
class cSonido {
public:
    /// The sound of the effects in `carpeta`; nothing is opened yet.
    explicit cSonido(const std::string& carpeta);
    /// Stops every effect and closes the device.
    ~cSonido();
    /// Not copied: one object holds the device and the effects.
    cSonido(const cSonido&) = delete;
    /// Not copied.
    cSonido& operator=(const cSonido&) = delete;

    /// Opens the default audio device and loads every effect, once; later calls do nothing.
    void mAbrir();
    /// True when a device is open and every effect was loaded (opened first if it was not yet).
    bool mActivo();
    /// Plays `sonido` at `volumen` (0 to kVolumenMaximo) on a free channel, beside whatever
    /// plays already; nothing when muted, inactive, at volume 0 or with every channel busy.
    void mTocar(eSonido sonido, int volumen = kVolumenMaximo);
    /// Muted, nothing plays: what was playing stops at once.
    void mFijarMudo(bool mudo);
    /// True while muted.
    bool mMudo() const { return aMudo; }
    /// How many times `sonido` has started playing since the device was opened.
    std::size_t mTocados(eSonido sonido) const { return aTocados[std::size_t(sonido)]; }

private:
    struct tAudio;
    /// The open device and the loaded effects; null when there is no sound.
    std::unique_ptr<tAudio> aAudio;
    std::string aCarpeta;
    bool aAbierto = false;  ///< mAbrir has run, whatever it found
    bool aMudo = false;
    std::array<std::size_t, kCantidadSonidos> aTocados{};
};

/// Hears what the space reports and plays it: shots, hits on the player's ship, and ships and
/// meteors destroyed, each as loud as its distance from the player's ship allows. It keeps no
/// model object of its own, only the last place of the player's ship in plain numbers, for what
/// happens in the step that destroys the ship.
class cOyenteSonoro : public iObservadorEspacio {
public:
    /// Plays through `sonido`; the player's ship is that of `espacio`.
    cOyenteSonoro(cSonido& sonido, const cEspacio& espacio);
    /// A laser, a missile or a guided missile joins the space.
    void mDisparado(const cObjetoVolador& arma, const cObjetoVolador& tirador) override;
    /// A hit when one of the two is the player's ship.
    void mChocaron(const cObjetoVolador& a, const cObjetoVolador& b) override;
    /// An explosion when a ship or a meteor is destroyed.
    void mDestruido(const cObjetoVolador& objeto) override;

private:
    int mVolumen(const cObjetoVolador& objeto);

    cSonido& aSonido;
    const cEspacio& aEspacio;
    /// Where the player's ship was last seen.
    long double aOyenteX = 0, aOyenteY = 0, aOyenteZ = 0;
};
