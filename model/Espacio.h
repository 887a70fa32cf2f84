// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The world of a game: every flying object, the player's ship and the simulation step.
// Plain form of the relinking: mBuscarPorId for each reference; compared in tests/model/PruebaEspacio.cpp.

#include "model/ObjetoVolador.h"
#include "model/RejillaColisiones.h"

#include <memory>
#include <string>
#include <vector>

class cNave;
class cNavePropia;
class cNaveEnemiga;
class cNaveEspia;
class iVecinos;

/// The player's ship is gone: the game is over.
class ENavePropiaDestruida : public EJuego {
public:
    /// Always "La Nave Propia fue destruida.".
    ENavePropiaDestruida() : EJuego("La Nave Propia fue destruida.") {}
};

/// Told by the space what happens in a step, as it happens: what is fired, what collides, what
/// is destroyed. The sound of the game follows it. An observer only looks: it changes nothing
/// and keeps no model object alive (an id it held would change the ids drawn after it).
class iObservadorEspacio {
public:
    /// Observers are destroyed through this interface.
    virtual ~iObservadorEspacio() = default;
    /// `arma` was fired by `tirador` and is about to join the space.
    virtual void mDisparado(const cObjetoVolador& arma, const cObjetoVolador& tirador) = 0;
    /// `a` and `b` collided: each is about to lose the other's power.
    virtual void mChocaron(const cObjetoVolador& a, const cObjetoVolador& b) = 0;
    /// `objeto` has left the list and is about to be destroyed.
    virtual void mDestruido(const cObjetoVolador& objeto) = 0;
};

/// How many of `objetos` the victory needs destroyed: the heavy, light and suicide ships (a spy
/// flees faster than the player's ship flies, and only escapes).
std::size_t NavesParaLaVictoria(const tObjetos& objetos);

/// The space owns the object list, every object in it and the player's ship.
class cEspacio : public cObjetoPersistente {
public:
    /// Takes `nave` (a new default ship when null) and `objetos` (a new empty list when null);
    /// the ship is appended at the end of the list. `deltat` is the step in ms.
    cEspacio(std::unique_ptr<cNavePropia> nave, std::unique_ptr<tObjetos> objetos, long double deltat);
    /// Reads a space from its serial text and relinks its references; throws ESerializacion.
    explicit cEspacio(const cTextoSerial& texto);
    /// Destroys every object it still holds, from the front.
    ~cEspacio() override;
    /// "cEspacio".
    const char* mNombreClase() const override { return "cEspacio"; }

    /// The id, the time step and the numbered list of every object in full.
    void mEscribirEn(std::string& salida) const override;
    /// Empties the space, reads the time step and the list, and relinks the references.
    void mDesSerializar(const cTextoSerial& texto) override;

    /// One step of aDeltaT ms: every object present at its start takes its turn (an enemy reacts, a
    /// spy reports, the object moves, a ship fires), then the collisions take their energy and the
    /// objects left with none are removed. Throws ENavePropiaDestruida when the player's ship is gone.
    void mActualizar();
    /// Appends `objeto`; the space owns it from then on.
    void mAgregarObjeto(std::unique_ptr<cObjetoVolador> objeto);
    /// Removes `objeto` from the list and destroys it (the player's ship too, leaving none).
    void mEliminarObjeto(cObjetoVolador* objeto);
    /// The player's ship, or null once destroyed.
    cNavePropia* mNavePropia() const { return aNavePropia; }
    /// The list itself.
    const tObjetos& mObjetos() const { return *aObjetos; }
    /// The list itself, to change.
    tObjetos& mObjetos() { return *aObjetos; }
    /// The last object of the list whose id is `objeto`'s id; null for null or no match.
    cObjetoVolador* mBuscarPorId(const cObjetoVolador* objeto) const;
    /// After reading: swaps the read copies of locked targets and missile targets for the space's objects.
    void mReenlazarReferencias();
    /// The time step in ms.
    long double mDeltaT() const { return aDeltaT; }
    /// How many heavy, light and suicide ships the list holds now: the ships a victory needs gone.
    /// A spy, which is faster than the player's ship and flees it, does not count.
    std::size_t mNavesEnemigasRestantes() const;
    /// How many spies the list holds now: at the victory, those that escaped.
    std::size_t mNavesEspiaRestantes() const;
    /// What a won fight tells the player: "¡Victoria!", or "¡Victoria! La nave espía escapó." while
    /// a spy still lives.
    const char* mAvisoDeVictoria() const;
    /// Searches the steps with `vecinos` instead of the grids: the checks play the same game with a
    /// search of every pair and of the whole list, and compare.
    void mUsarVecinos(std::unique_ptr<iVecinos> vecinos);
    /// Who is told of shots, collisions and destructions (not owned; null: nobody).
    void mFijarObservador(iObservadorEspacio* observador) { aObservador = observador; }

private:
    // The phases of a step, in the order mActualizar calls them.
    /// Readies a step over the objects present now and returns how many they are: the spies'
    /// reports are readied afresh, and each of those objects gets room for its sample and energy.
    std::size_t mPrepararPaso();
    /// The turn of object `indice` of the `n` the step visits: an enemy reacts and a spy reports,
    /// then the object moves, its sample is taken, and a ship fires.
    void mTurno(std::size_t indice, std::size_t n);
    /// The pairs of objects that collide where the moves left them, in the order of the all-pairs
    /// pass; the weapons fired in this step are sampled first.
    std::vector<tPar> mBuscarColisiones();
    /// Each pair, in order, takes from each of its objects the other's power.
    void mAplicarDanos(const std::vector<tPar>& pares);
    /// The objects with energy 0 or less leave the list, the others keeping their order, and are
    /// destroyed first to last; the player's ship among them leaves none.
    void mRetirarDestruidos();
    /// Throws ENavePropiaDestruida when the player's ship is gone.
    void mComprobarDerrota() const;

    // The parts of a turn.
    /// An enemy reacts to the player's ship when its radar detects it; throws ENavePropiaDestruida
    /// when the ship is gone.
    void mReaccionarEnemigo(cNaveEnemiga& enemigo);
    /// A spy that holds the player's last seen position passes it to the enemies within its radar.
    void mInformarDesdeEspia(const cNaveEspia& espia);
    /// Notes what the collisions read of `objeto`, just moved, as sample and energy `indice`.
    void mMuestrear(std::size_t indice, const cObjetoVolador& objeto);
    /// The turn of `nave` to fire, an enemy at the player's ship and the player's ship at nothing;
    /// what it fires joins the list.
    void mDispararDesde(cNave& nave, bool enemiga);
    /// The spy's report to the enemies among the first `cantidad` objects of the list.
    void mDifundirPosicionEnemiga(const cNaveEspia& espia, std::size_t cantidad);
    /// One object's share of a spy's report: an enemy within the spy's radar turns toward the position.
    void mInformarA(const cNaveEspia& espia, cObjetoVolador* objeto);
    /// mInformarA for an object known to be an enemy.
    void mInformarAEnemiga(const cNaveEspia& espia, cNaveEnemiga& enemigo);
    /// Destroys every object, from the front, and leaves no player's ship.
    void mVaciar();
    /// mReenlazarReferencias given what it needs of the list: every object's mClaveId, in list order,
    /// and the indexes, ascending, of the objects whose kind holds references.
    void mReenlazar(const std::vector<std::uint64_t>& claves, const std::vector<std::uint32_t>& conReferencias);

    long double aDeltaT = 0;
    cNavePropia* aNavePropia = nullptr;
    std::unique_ptr<tObjetos> aObjetos;
    /// Which objects collide, and where the enemies stand for the spies' reports of the current step.
    std::unique_ptr<iVecinos> aVecinos;
    bool aInformesListos = false;
    /// The enemies a spy's report may reach, kept from one report to the next for its memory.
    std::vector<std::uint32_t> aCandidatos;
    /// Every object's sample and energy for the collisions, gathered by the moves of the current step.
    std::vector<tMuestra> aMuestras;
    std::vector<std::int32_t> aEnergias;
    iObservadorEspacio* aObservador = nullptr;
};
