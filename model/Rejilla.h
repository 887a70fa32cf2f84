#pragma once
// Which objects of a list touch each other, found without testing every pair:
// a hashed uniform grid skips only pairs that cannot pass the collision test.

#include "model/ObjetoVolador.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

/// A pair of list indexes, the lower first.
using tPar = std::pair<std::uint32_t, std::uint32_t>;

/// Every pair (a, b), a < b, for which objetos[a].mColisionaCon(objetos[b]), in the order
/// (0,1), (0,2), ..., (1,2), ... of the all-pairs pass. When `energias` is given it receives every
/// object's energy, read in the same pass over the objects.
std::vector<tPar> ParesEnColision(const tObjetos& objetos, std::vector<std::int32_t>* energias = nullptr);

/// The enemy ships of a space within reach of a spy's report, during one step: a superset of the
/// enemies within the radar range, from a grid built once, that later moves of the step cannot outrun.
class cRejillaEnemigos {
public:
    /// An empty grid; mConstruir fills it.
    cRejillaEnemigos();
    /// Releases the grid's memory.
    ~cRejillaEnemigos();
    /// Indexes the enemies among objetos[0, n) where they stand now. A step of `dt` ms moves each of
    /// them once at most, at no more than the larger magnitude of its speed now and its top speed
    /// (either may be negative in an edited file).
    /// The memory of the previous step is reused.
    void mConstruir(const tObjetos& objetos, std::size_t n, long double dt);
    /// The indexes, ascending, of every enemy that may be within `radio` of `centro`;
    /// false when the grid cannot tell (the caller then walks the whole list).
    bool mCandidatos(const cVector& centro, long double radio, std::vector<std::uint32_t>& indices) const;

private:
    struct tDatos;
    std::unique_ptr<tDatos> aDatos;
};

/// What a step asks of where its objects stand: which pairs collide, and which enemies a spy's report
/// may reach. A space searches with the grids above; the checks give one a search of every pair and
/// of the whole list, to compare the games both play.
class iVecinos {
public:
    /// Nothing to release here.
    virtual ~iVecinos() = default;
    /// The pairs ParesEnColision gives; `energias` receives every object's energy before the pairs meet.
    virtual std::vector<tPar> mParesEnColision(const tObjetos& objetos, std::vector<std::int32_t>& energias) = 0;
    /// Readies the reports of one step for objetos[0, n), as cRejillaEnemigos::mConstruir.
    virtual void mPrepararInformes(const tObjetos& objetos, std::size_t n, long double dt) = 0;
    /// The indexes, ascending, of every enemy that may be within `radio` of `centro`; false when the
    /// report must walk the whole list.
    virtual bool mEnemigosCerca(const cVector& centro, long double radio, std::vector<std::uint32_t>& indices) const = 0;
};

/// The game's search: the collision grid and the enemies' grid.
class cVecinosEnRejilla final : public iVecinos {
public:
    /// ParesEnColision.
    std::vector<tPar> mParesEnColision(const tObjetos& objetos, std::vector<std::int32_t>& energias) override {
        return ParesEnColision(objetos, &energias);
    }
    /// Builds the enemies' grid.
    void mPrepararInformes(const tObjetos& objetos, std::size_t n, long double dt) override {
        aEnemigos.mConstruir(objetos, n, dt);
    }
    /// Asks the enemies' grid.
    bool mEnemigosCerca(const cVector& centro, long double radio, std::vector<std::uint32_t>& indices) const override {
        return aEnemigos.mCandidatos(centro, radio, indices);
    }

private:
    cRejillaEnemigos aEnemigos;
};
