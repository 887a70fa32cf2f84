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
    std::uint32_t aRanura = 0;
    std::uint32_t aGeneracion = 0;
};

/// True while the object that `manija` was taken from is alive.
bool ManijaVigente(tManija manija) noexcept;

/// Base of every flying object: meteors, ships and weapons.
class cObjetoVolador : public cObjetoPersistente {
public:
    /// posicion and velocidad may be null (origin; at rest with the default frame).
    /// The speed becomes |velocidad| and the frame is aligned with it. Arguments are copied.
    cObjetoVolador(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
                   std::int32_t energia);
    cObjetoVolador(const cObjetoVolador&) = delete;
    cObjetoVolador& operator=(const cObjetoVolador&) = delete;
    /// Every weak reference to this object reads as gone from here on.
    ~cObjetoVolador() override;

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const std::string& texto) override;
    /// Advances the position by i · speed · dt (dt in ms).
    virtual void mMover(long double dt);
    /// Speed := |v|, frame aligned with v.
    virtual cObjetoVolador& mFijarVectorVelocidad(const cVector& v);
    /// Speed := x when x > 0, otherwise 0.
    virtual cObjetoVolador& mFijarVelocidad(long double x);
    /// Kind code of the concrete class, 0 to 8.
    virtual std::uint8_t mTipo() const = 0;

    /// A copy of the position.
    cVector mPosicion() const { return aPosicion; }
    /// The position itself, read only.
    const cVector& mPosicionActual() const { return aPosicion; }
    /// The position becomes a copy of v.
    cObjetoVolador& mFijarPosicion(const cVector& v);
    long double mVelocidad() const { return aVelocidad; }
    /// Versor i times the speed.
    cVector mVectorVelocidad() const;
    long double mDimension() const { return aDimension; }
    std::int32_t mPotencia() const { return aPotencia; }
    std::int32_t mEnergia() const { return aEnergia; }
    void mFijarEnergia(std::int32_t n) { aEnergia = n; }
    /// Energy − n; no lower bound, but it saturates at the ends of the 32-bit range instead of wrapping.
    void mRestarEnergia(std::int32_t n);
    /// |this position − other's position|.
    long double mDistancia(const cObjetoVolador& otro) const;
    /// True when the distance is at most the sum of both sizes (touching counts).
    bool mColisionaCon(const cObjetoVolador& otro) const;
    /// Aligns the frame with v; the speed stays.
    cObjetoVolador& mApuntarA(const cVector& v);
    cVector mI() const { return aCoordenadas.mI(); }
    cVector mJ() const { return aCoordenadas.mJ(); }
    cVector mK() const { return aCoordenadas.mK(); }
    /// The frame, read only.
    const cCoordenadas& mCoordenadas() const { return aCoordenadas; }
    cObjetoVolador& mRotarAlrededorDeI(long double theta);
    cObjetoVolador& mRotarAlrededorDeJ(long double theta);
    cObjetoVolador& mRotarAlrededorDeK(long double theta);

    /// The weak handle of this object.
    tManija mManija() const noexcept { return aManija; }

protected:
    /// Empty object about to read its serial text: no position, no frame, all zero.
    explicit cObjetoVolador(tVacio);
    /// What this class's own mFijarVectorVelocidad does with the vector (x, y, z), with no vector
    /// made for it: for classes that do not override that operation.
    void mFijarVectorVelocidadPropia(long double x, long double y, long double z) {
        aVelocidad = std::sqrt(x * x + y * y + z * z);
        aCoordenadas.mAlinearCon(x, y, z);
    }

    /// Aligns the frame with the vector (x, y, z), as mApuntarA does, with no vector made for it.
    void mApuntarA(long double x, long double y, long double z) { aCoordenadas.mAlinearCon(x, y, z); }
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
