// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the modern view shows of what happens in a step: an explosion where a ship or a meteor is
// destroyed, a spark where a shot hits, and from which side the player's ship was hit. It listens to
// the space as the sound does, keeps only positions and times (no model object), and forgets each
// effect once it is over.

#include "model/Espacio.h"
#include "view/Interpolacion.h"

#include <cstdint>
#include <vector>

/// One effect: where and when it began, and how large it is.
struct tEfecto {
    enum class eClase : std::uint8_t { kExplosion, kChispa, kImpacto };
    eClase aClase = eClase::kExplosion;
    /// Where it happened (for a hit on the player's ship, the direction from the ship to what hit it).
    tPunto3 aLugar{};
    /// The size of what exploded; 0 for the others.
    double aDimension = 0;
    /// The step in which it happened, as counted by mNuevoPaso.
    std::uint64_t aPaso = 0;
};

/// The effects of the last steps, fed by the space's reports.
class cEfectos : public iObservadorEspacio {
public:
    /// How long an explosion lasts, in ms; a spark and a hit's flash last less.
    static constexpr double kDuracionExplosion = 600;
    static constexpr double kDuracionChispa = 200;
    static constexpr double kDuracionImpacto = 400;

    /// A step is about to run: what it reports belongs to it.
    void mNuevoPaso();
    /// Milliseconds since `efecto` began, for a frame `mezcla` of the way after the last step, with
    /// steps of `paso` ms.
    double mEdad(const tEfecto& efecto, double mezcla, double paso) const;
    /// The effects still going on.
    const std::vector<tEfecto>& mEfectos() const { return aEfectos; }

    /// A shot is only seen when it joins the space.
    void mDisparado(const cObjetoVolador&, const cObjetoVolador&) override {}
    /// A shot that hits leaves a spark; whatever hits the player's ship, a flash on that side.
    void mChocaron(const cObjetoVolador& a, const cObjetoVolador& b) override;
    /// A ship or a meteor explodes.
    void mDestruido(const cObjetoVolador& objeto) override;

private:
    void mImpactoEn(const cObjetoVolador& nave, const cObjetoVolador& otro);
    void mAgregar(tEfecto::eClase clase, const tPunto3& lugar, double dimension);

    std::uint64_t aPasos = 0;
    std::vector<tEfecto> aEfectos;
};

/// Tells several observers what the space reports, in the order they were given.
class cObservadoresEspacio : public iObservadorEspacio {
public:
    /// `observadores` are not owned; null ones are skipped.
    explicit cObservadoresEspacio(std::vector<iObservadorEspacio*> observadores)
        : aObservadores(std::move(observadores)) {}
    void mDisparado(const cObjetoVolador& arma, const cObjetoVolador& tirador) override;
    void mChocaron(const cObjetoVolador& a, const cObjetoVolador& b) override;
    void mDestruido(const cObjetoVolador& objeto) override;

private:
    std::vector<iObservadorEspacio*> aObservadores;
};
