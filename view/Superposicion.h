// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the modern view draws over the space to tell the player where the fight is: a sight and a
// lead marker in the front camera, brackets on the enemy ships in view and on the locked target
// with its kind, distance and energy, arrows at the disc's rim toward those out of view, a radar
// scope, and the effects of the last steps (explosions, sparks, the side a hit came from).

#include "ships/NavePropia.h"
#include "view/Efectos.h"
#include "view/VistaModerna.h"

#include <cstdint>
#include <optional>
#include <string>

/// What the overlay of one modern frame is drawn from.
struct tEscenaSuperposicion {
    iSuperficie& aSuperficie;
    const tOjo& aOjo;
    /// The current camera's number, 0 to 7 (the sight and the lead marker belong to camera 0).
    int aCamara = 0;
    const cNavePropia& aNave;
    /// The player's ship's locked target, or null.
    const cObjetoVolador* aLockeado = nullptr;
    /// The player's ship where this frame draws it.
    tPose aPoseNave;
    const cRecuerdoDePaso& aRecuerdo;
    const cEfectos& aEfectos;
    /// The frame's place between the last step and the next (0 to 1), and the step in ms.
    double aMezcla = 1;
    double aPaso = 50;
};

/// The overlay.
class cSuperposicion {
public:
    /// Enemies this far from the player's ship show on the radar and get an arrow when out of view.
    static constexpr double kAlcanceRadar = 8000;
    /// The radar's radius and its gap to the disc's lower edge, in pixels.
    static constexpr double kRadioRadar = 45;
    static constexpr double kMargenRadar = 10;
    /// The radar plane seen from above at a slant: its forward axis drawn this much shorter, a
    /// height this much of its length.
    static constexpr double kAplanado = 0.55;
    static constexpr double kAlzado = 0.8;

    /// Draws the whole overlay over a frame whose objects are `objetos`.
    static void mDibujar(const tEscenaSuperposicion& escena, const tObjetos& objetos);

    /// The radar scope's centre for a disc of side `lado`.
    static tPuntoPlano mCentroRadar(double lado);
    /// Where the radar draws an object at `r` from the ship, in the ship's own i, j, k: its place on
    /// the ship's plane and, at the end of its stalk, its dot.
    static void mEnElRadar(double lado, const tPunto3& r, tPuntoPlano& plano, tPuntoPlano& punto);
    /// Where a laser fired now from the ship's nose `boca` meets a target at `blanco` moving with
    /// `velocidad` (per ms): the point to aim at; none when the laser can never reach it.
    static std::optional<tPunto3> mAdelanto(const tPunto3& boca, const tPunto3& blanco, const tPunto3& velocidad,
                                            double velocidadLaser);
    /// The locked target's label: its kind, its distance with a dot for thousands, and its energy.
    static std::string mRotulo(const cObjetoVolador& objeto, double distancia);
    /// The colour of the brackets, arrows and dots of an object of kind `tipo`, 0xAARRGGBB.
    static std::uint32_t mColorDe(eTipo tipo);
};
