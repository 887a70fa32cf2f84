// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Everything that flies: position, speed along versor i, frame, size, power, energy;
// and the weak reference by which anything may point at a flying object that the
// space can destroy.

#include "model/Coordenadas.h"
#include "model/Vectores.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Slot + generation of a live flying object; reads as gone once the object is destroyed.
struct tManija {
    /// The slot the object took.
    std::uint32_t aRanura = 0;
    /// The slot's generation when it did.
    std::uint32_t aGeneracion = 0;
};

/// True while the object that `manija` was taken from is alive.
bool ManijaVigente(tManija manija) noexcept;

/// The kinds of flying object, one for each of the nine classes, as mTipo gives them. The enemies
/// come first and every kind up to kNavePropia is a ship or a meteor, so the step and the filters
/// tell a family by one comparison; the player's ship keeps its weapon in files by this number.
enum class eTipo : std::uint8_t {
    kNavePesada,
    kNaveLiviana,
    kNaveEspia,
    kNaveSuicida,
    kMeteorito,
    kNavePropia,
    kLaser,
    kMisil,
    kMisilDirigido
};

/// Base of every flying object: meteors, ships and weapons.
class cObjetoVolador : public cObjetoPersistente {
public:
    /// posicion and velocidad may be null (origin; at rest with the default frame).
    /// The speed becomes |velocidad| and the frame is aligned with it. Arguments are copied.
    cObjetoVolador(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
                   std::int32_t energia);
    /// Not copyable: weak references name one object.
    cObjetoVolador(const cObjetoVolador&) = delete;
    /// Not assignable, for the same reason.
    cObjetoVolador& operator=(const cObjetoVolador&) = delete;
    /// Every weak reference to this object reads as gone from here on.
    ~cObjetoVolador() override;

    /// The id, then position, speed, power, energy, size and frame.
    void mEscribirEn(std::string& salida) const override;
    /// Reads those elements; position and frame are read into the ones the object holds.
    void mDesSerializar(const cTextoSerial& texto) override;
    /// Advances the position by i · speed · dt (dt in ms).
    virtual void mMover(long double dt);
    /// Speed := |v|, frame aligned with v.
    virtual cObjetoVolador& mFijarVectorVelocidad(const cVector& v);
    /// Speed := x when x > 0, otherwise 0.
    virtual cObjetoVolador& mFijarVelocidad(long double x) { return mFijarVelocidadPropia(x); }
    /// The kinds, also by the class's name (cObjetoVolador::kLaser), as the whole game spells them.
    using enum eTipo;
    /// The kind of the concrete class.
    virtual eTipo mTipo() const = 0;
    /// How many 64-byte lines from an object's start hold all that a move reads (the kind, through
    /// the table of virtual functions, the position, the speed and versor i) and the whole frame,
    /// which ships and guided missiles turn in the same step, so that the step can ask for them
    /// ahead of the object's turn. mMover checks the layout against it.
    static constexpr int kLineasDelMovimiento = 6;

    /// A copy of the position.
    cVector mPosicion() const { return aPosicion; }
    /// The position itself, read only.
    const cVector& mPosicionActual() const { return aPosicion; }
    /// The position becomes a copy of v.
    cObjetoVolador& mFijarPosicion(const cVector& v);
    /// The speed along versor i.
    long double mVelocidad() const { return aVelocidad; }
    /// Versor i times the speed.
    cVector mVectorVelocidad() const;
    /// The size: the reach of the collision test.
    long double mDimension() const { return aDimension; }
    /// What a collision takes from the other object.
    std::int32_t mPotencia() const { return aPotencia; }
    /// What is left; 0 or less and the space removes the object.
    std::int32_t mEnergia() const { return aEnergia; }
    /// Energy := n.
    void mFijarEnergia(std::int32_t n) { aEnergia = n; }
    /// Energy − n; no lower bound, but it saturates at the ends of the 32-bit range instead of wrapping.
    void mRestarEnergia(std::int32_t n);
    /// |this position − other's position|.
    long double mDistancia(const cObjetoVolador& otro) const;
    /// True when the distance is at most the sum of both sizes (touching counts).
    bool mColisionaCon(const cObjetoVolador& otro) const;
    /// Aligns the frame with v; the speed stays.
    cObjetoVolador& mApuntarA(const cVector& v);
    /// Copy of versor i (forward).
    cVector mI() const { return aCoordenadas.mI(); }
    /// Copy of versor j (left).
    cVector mJ() const { return aCoordenadas.mJ(); }
    /// Copy of versor k (up).
    cVector mK() const { return aCoordenadas.mK(); }
    /// The frame, read only.
    const cCoordenadas& mCoordenadas() const { return aCoordenadas; }
    /// Rolls the frame by theta radians about versor i.
    cObjetoVolador& mRotarAlrededorDeI(long double theta);
    /// Pitches the frame by theta radians about versor j.
    cObjetoVolador& mRotarAlrededorDeJ(long double theta);
    /// Turns the frame by theta radians about versor k.
    cObjetoVolador& mRotarAlrededorDeK(long double theta);

    /// The weak handle of this object.
    tManija mManija() const noexcept { return aManija; }

protected:
    /// Empty object about to read its serial text: position and frame empty and without ids, all zero.
    explicit cObjetoVolador(tVacio);
    /// What this class's own mFijarVectorVelocidad does with the vector (x, y, z), with no vector
    /// made for it: for classes that do not override that operation.
    void mFijarVectorVelocidadPropia(long double x, long double y, long double z) {
        aVelocidad = std::sqrt(x * x + y * y + z * z);
        aCoordenadas.mAlinearCon(x, y, z);
    }

    /// What this class's own mFijarVelocidad does, for the classes that limit the speed first: kept
    /// where their calls can take it in, as every turn a spy reports sets the speed again.
    cObjetoVolador& mFijarVelocidadPropia(long double x) {
        aVelocidad = x > 0 ? x : 0;
        return *this;
    }
    /// Aligns the frame with p − q, as mApuntarA(p − q) does, with no vector made for it.
    void mApuntarDesde(const cVector& p, const cVector& q) { aCoordenadas.mAlinearDesde(p, q); }
    /// |versor i · speed|: the length of mVectorVelocidad, with no vector made for it.
    long double mModuloVelocidad() const {
        const cVector& i = aCoordenadas.mVersorI();
        const long double x = i.mX() * aVelocidad, y = i.mY() * aVelocidad, z = i.mZ() * aVelocidad;
        return std::sqrt(x * x + y * y + z * z);
    }

private:
    // Position and frame are held inside the object, the position first: the step reads position,
    // size and speed of every object, and all of them then lie in the object's first cache lines.
    // Each still has its own id, drawn in the order it always was: the frame's before the position's.
    cVector aPosicion{tVacio{}};
    long double aVelocidad = 0;
    std::int32_t aPotencia = 0;
    std::int32_t aEnergia = 0;
    long double aDimension = 0;
    tManija aManija;
    cCoordenadas aCoordenadas{tVacio{}};
};

/// Non-owning reference to a flying object that may be destroyed while the reference lives.
/// Every read checks first: a destroyed object is never touched, it just reads as none.
template <typename T>
class cReferencia {
public:
    /// Refers to no object.
    cReferencia() = default;
    /// Refers to `objeto` (null: none).
    cReferencia(T* objeto) : aObjeto(objeto) {  // NOLINT: implicit on purpose, reads like a pointer
        if (objeto) aManija = objeto->mManija();
    }
    /// The object, or null when there is none or it no longer exists.
    T* mObjeto() const noexcept { return aObjeto && ManijaVigente(aManija) ? aObjeto : nullptr; }
    /// True when the reference names an object (alive or not).
    bool mAsignada() const noexcept { return aObjeto != nullptr; }
    /// True when it names an object that was destroyed.
    bool mPerdida() const noexcept { return aObjeto && !ManijaVigente(aManija); }
    /// Forgets the object.
    void mVaciar() noexcept { aObjeto = nullptr; }

private:
    T* aObjeto = nullptr;
    tManija aManija;
};

/// The list the space and the scenario keep their flying objects in, in insertion order; it owns them.
using tObjetos = std::vector<std::unique_ptr<cObjetoVolador>>;
/// A list of flying objects that it does not own.
using tVistos = std::vector<cObjetoVolador*>;
