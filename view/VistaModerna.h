// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The modern presentation of the view: every object at its true projected size, the right way up,
// placed between the last two steps; a field of stars at infinity and dust near the ship, so that
// turning and speed show in empty space; lasers as streaks and missiles with glowing trails.
// It draws through the same cameras, with the same plane distance and half-width, as the classic.

#include "view/Camara.h"
#include "view/Efectos.h"
#include "view/Interpolacion.h"
#include "view/Vista.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

/// `color` (0xAARRGGBB) with its alpha multiplied by `k`, from 0 (clear) to 1 (as it was).
inline std::uint32_t ConAlfa(std::uint32_t color, double k) {
    const auto alfa = std::uint32_t(std::lround(double(color >> 24) * std::clamp(k, 0.0, 1.0)));
    return (alfa << 24) | (color & 0xFFFFFFu);
}

/// A camera as one frame sees through it: the eye point, the axis and the screen's right and up in
/// the space's frame, and the scale from the picture plane to pixels.
struct tOjo {
    tPunto3 aOjo{};
    tPunto3 aEje{};
    /// The screen's right: the camera's horizontal direction, turned round where drawing it upward
    /// would show a mirror image, so that right, up and the axis keep the hand of the space.
    tPunto3 aDerecha{};
    /// The screen's up: the camera's vertical direction.
    tPunto3 aArriba{};
    /// The camera's plane distance and half-width, as its projection has them.
    double aPlano = 1;
    double aSemiAncho = 1;
    /// Nearer than this to the eye nothing is drawn (the carrier's own size, the camera's near radius).
    double aCerca = 0;
    /// The disc's side in pixels, and so its centre at (lado / 2, lado / 2).
    double aLado = 0;

    /// Where a point at depth `profundidad` along the axis meets the screen; false behind the eye.
    bool mProyectar(const tPunto3& punto, tPuntoPlano& pantalla, double& profundidad) const;
    /// Where a direction at infinity meets the screen; false when it points away from the axis.
    bool mProyectarDireccion(const tPunto3& direccion, tPuntoPlano& pantalla) const;
    /// The side in pixels of a sphere of radius `radio` at depth `profundidad`: its true size.
    double mLadoVerdadero(double radio, double profundidad) const;
    /// Pixels per unit of the picture plane.
    double mEscalaPlano() const { return aLado / 2 / aSemiAncho; }
};

/// The eye of `camara` on a carrier at `portador`.
tOjo OjoDe(const cCamara& camara, const tPose& portador, int lado);

/// The stars: a seeded, always identical set of directions in a few brightness levels.
class cCampoEstelar {
public:
    static constexpr int kEstrellas = 2000;
    static constexpr int kNiveles = 4;
    cCampoEstelar();
    /// The unit directions of brightness level `nivel` (0 the dimmest).
    const std::vector<tPunto3>& mNivel(int nivel) const { return aNiveles[std::size_t(nivel)]; }
    /// The colour of that level, 0xAARRGGBB.
    static std::uint32_t mColor(int nivel);
    /// The side in pixels of a star of that level.
    static double mLado(int nivel);

private:
    std::array<std::vector<tPunto3>, kNiveles> aNiveles;
};

/// What a modern frame draws with, lent by the view.
struct tEscenaModerna {
    iSuperficie& aSuperficie;
    const iRegion& aRegion;
    const cCamara& aCamara;
    const std::array<std::unique_ptr<iImagen>, 9>& aImagenes;
    const std::array<std::unique_ptr<iImagen>, 9>& aImagenesLockeado;
    /// The player's ship's locked target, or null.
    const cObjetoVolador* aLockeado = nullptr;
    int aLado = 0;
    /// How far the frame is from the last step toward the next: 0 to 1, 1 the step itself.
    double aMezcla = 1;
    /// The player's ship, whose sight, targets and radar the overlay shows.
    const cNavePropia* aNave = nullptr;
    /// The current camera's number, 0 to 7.
    int aNumeroCamara = 0;
    /// The step in ms.
    double aPaso = 50;
};

/// The modern frame of a space; keeps the poses of the step before, the stars and the dust.
class cVistaModerna {
public:
    /// Smallest side, in pixels, a picture is drawn at: enough to tell it is there.
    static constexpr double kLadoMinimo = 3;
    /// Farthest an object is drawn from the eye.
    static constexpr double kLejos = 20000;
    /// Narrowest and shortest a laser's streak is drawn, in pixels.
    static constexpr double kAnchoLaser = 2;
    static constexpr double kLargoLaser = 6;

    /// Remembers where everything stands just before a step, whose reports begin its effects.
    void mRecordarPaso(const tObjetos& objetos) {
        aRecuerdo.mRecordar(objetos);
        aEfectos.mNuevoPaso();
    }
    /// Listens to the space for the effects it draws: explosions, sparks, hits.
    cEfectos& mEfectos() { return aEfectos; }
    /// The stars.
    const cCampoEstelar& mEstrellas() const { return aEstrellas; }
    /// Draws stars, dust and every object of `objetos` seen by the scene's camera, after the black
    /// disc. The camera's carrier must exist.
    void mDibujar(const tEscenaModerna& escena, const tObjetos& objetos) const;

private:
    /// One object as a frame draws it.
    struct tDibujable {
        const cObjetoVolador* aObjeto = nullptr;
        tPunto3 aPosicion{};
        double aDistancia2 = 0;
        tPuntoPlano aPantalla;
        double aLado = 0;
        const iImagen* aImagen = nullptr;
        eTipo aTipo = eTipo::kMeteorito;
    };
    void mDibujarEstrellas(const tEscenaModerna& escena, const tOjo& ojo) const;
    void mDibujarPolvo(const tEscenaModerna& escena, const tOjo& ojo, const tPunto3& velocidad) const;
    void mReunir(const tEscenaModerna& escena, const tOjo& ojo, const tObjetos& objetos,
                 std::vector<tDibujable>& dibujables) const;
    void mDibujarObjeto(const tEscenaModerna& escena, const tOjo& ojo, const tDibujable& dibujable) const;
    void mDibujarLaser(const tEscenaModerna& escena, const tOjo& ojo, const tDibujable& dibujable) const;
    void mDibujarEstela(const tEscenaModerna& escena, const tOjo& ojo, const tDibujable& dibujable) const;

    cRecuerdoDePaso aRecuerdo;
    cEfectos aEfectos;
    cCampoEstelar aEstrellas;
    // Reused from frame to frame: a frame of thousands of objects allocates nothing.
    mutable std::vector<tPuntoPlano> aPuntos;
    mutable std::vector<tTrazo> aTrazos;
    mutable std::vector<tDibujable> aDibujables;
};
