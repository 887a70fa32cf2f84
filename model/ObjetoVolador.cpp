// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/ObjetoVolador.h"

#include "model/SerializacionUtils.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

/// Generation counter of every slot; a slot freed by a destroyed object is reused
/// with the next generation, so old handles to it read as gone. Freed slots are
/// reused last-in first-out, which keeps handles deterministic.
class cRanuras {
public:
    tManija mTomar() {
        std::uint32_t ranura;
        if (!aLibres.empty()) {
            ranura = aLibres.back();
            aLibres.pop_back();
        } else {
            ranura = std::uint32_t(aGeneraciones.size());
            aGeneraciones.push_back(1);
        }
        return {ranura, aGeneraciones[ranura]};
    }
    void mLiberar(tManija manija) noexcept {
        ++aGeneraciones[manija.aRanura];
        aLibres.push_back(manija.aRanura);
    }
    bool mVigente(tManija manija) const noexcept {
        return manija.aRanura < aGeneraciones.size() && aGeneraciones[manija.aRanura] == manija.aGeneracion;
    }

private:
    std::vector<std::uint32_t> aGeneraciones;
    std::vector<std::uint32_t> aLibres;
};

/// Never destroyed: objects with static storage may still be released at exit.
cRanuras& Ranuras() {
    static cRanuras& ranuras = *std::make_unique<cRanuras>().release();
    return ranuras;
}

}  // namespace

bool ManijaVigente(tManija manija) noexcept { return Ranuras().mVigente(manija); }

cObjetoVolador::cObjetoVolador(const cVector* posicion, const cVector* velocidad, long double dimension,
                               std::int32_t potencia, std::int32_t energia)
    : aPotencia(potencia), aEnergia(energia), aDimension(dimension), aManija(Ranuras().mTomar()), aCoordenadas() {
    // The frame has drawn its ids; the position takes its own now, after them.
    aPosicion.mRenovarId();
    if (posicion) aPosicion.mAsignar(*posicion);
    if (velocidad) {
        aVelocidad = velocidad->mModulo();
        aCoordenadas.mAlinearCon(*velocidad);
    }
}

cObjetoVolador::cObjetoVolador(tVacio) : cObjetoPersistente(tVacio{}), aManija(Ranuras().mTomar()) {}

cObjetoVolador::~cObjetoVolador() { Ranuras().mLiberar(aManija); }

void cObjetoVolador::mMover(long double dt) {
    // The offsets of a class with virtual functions are the compiler's own, and it knows them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(cObjetoVolador, aPosicion) + sizeof(cVector) <= 64 * kLineasDelMovimiento &&
                      offsetof(cObjetoVolador, aVelocidad) + sizeof(long double) <= 64 * kLineasDelMovimiento &&
                      offsetof(cObjetoVolador, aCoordenadas) + sizeof(cCoordenadas) <= 64 * kLineasDelMovimiento,
                  "what a move and a turn read no longer lies in the lines the step asks for ahead");
#pragma GCC diagnostic pop
    // w = i · speed, then position + w · dt, component by component; written out so that the
    // move of every object in every step needs no temporary vector.
    const cVector& i = aCoordenadas.mVersorI();
    const long double wx = i.mX() * aVelocidad, wy = i.mY() * aVelocidad, wz = i.mZ() * aVelocidad;
    aPosicion.mFijar(aPosicion.mX() + wx * dt, aPosicion.mY() + wy * dt, aPosicion.mZ() + wz * dt);
}

cObjetoVolador& cObjetoVolador::mFijarVectorVelocidad(const cVector& v) {
    aVelocidad = v.mModulo();
    aCoordenadas.mAlinearCon(v);
    return *this;
}

cObjetoVolador& cObjetoVolador::mFijarPosicion(const cVector& v) {
    // A new position with a new id, as a fresh copy of v would be, kept in the same place.
    aPosicion.mRenovarId();
    aPosicion.mAsignar(v);
    return *this;
}

cVector cObjetoVolador::mVectorVelocidad() const { return cVector(aCoordenadas.mVersorI()).mEscalar(aVelocidad); }

void cObjetoVolador::mRestarEnergia(std::int32_t n) {
    std::int32_t resultado;
    if (__builtin_sub_overflow(aEnergia, n, &resultado))
        resultado = n > 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    aEnergia = resultado;
}

long double cObjetoVolador::mDistancia(const cObjetoVolador& otro) const {
    // The same arithmetic as a copy of this position minus the other's, without the copy:
    // radar and collision tests call this for many pairs in every step.
    const long double x = aPosicion.mX() - otro.aPosicion.mX();
    const long double y = aPosicion.mY() - otro.aPosicion.mY();
    const long double z = aPosicion.mZ() - otro.aPosicion.mZ();
    return std::sqrt(x * x + y * y + z * z);
}

bool cObjetoVolador::mColisionaCon(const cObjetoVolador& otro) const {
    return mDistancia(otro) <= otro.aDimension + aDimension;
}

cObjetoVolador& cObjetoVolador::mApuntarA(const cVector& v) {
    aCoordenadas.mAlinearCon(v);
    return *this;
}

cObjetoVolador& cObjetoVolador::mRotarAlrededorDeI(long double theta) {
    aCoordenadas.mRotarAlrededorDeI(theta);
    return *this;
}

cObjetoVolador& cObjetoVolador::mRotarAlrededorDeJ(long double theta) {
    aCoordenadas.mRotarAlrededorDeJ(theta);
    return *this;
}

cObjetoVolador& cObjetoVolador::mRotarAlrededorDeK(long double theta) {
    aCoordenadas.mRotarAlrededorDeK(theta);
    return *this;
}

void cObjetoVolador::mEscribirEn(std::string& salida) const {
    // The base's part, the id, among the writer's own elements.
    cEscritor escritor(salida);
    escritor.mId(*this);
    // The position and the frame are held by value: their text goes among the writer's elements.
    escritor.mDentro("posicion", [this](cEscritor& e) { aPosicion.mEscribirCon(e); });
    escritor.mReal("velocidad", aVelocidad);
    // Power and energy are whole numbers written in the real format, which gives their very
    // digits, as files have always had them.
    escritor.mReal("potencia", aPotencia);
    escritor.mReal("energia", aEnergia);
    escritor.mReal("dimension", aDimension);
    escritor.mDentro("coordenadas", [this](cEscritor& e) { aCoordenadas.mEscribirCon(e); });
}

void cObjetoVolador::mDesSerializar(const cTextoSerial& texto) {
    cObjetoPersistente::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    // Position and frame are read in place: an object built from a text holds them empty until then,
    // and one whose reading fails is discarded whole.
    lector.mAnidado("posicion", "la posicion", "No se encontro la posicion",
                    [&](const cTextoSerial& t) { aPosicion.mDesSerializar(t); });
    aVelocidad = lector.mReal("velocidad", "la velocidad", "No se encontro la velocidad");
    aPotencia = lector.mEntero("potencia", "la potencia", "No se encontro la potencia");
    aEnergia = lector.mEntero("energia", "la energia", "No se encontro la energia");
    aDimension = lector.mReal("dimension", "la dimension", "No se encontro la dimension");
    lector.mAnidado(
        "coordenadas", "las coordenadas",
        [this] { return std::string(mNombreClase()) + ": No se pudieron extraer las coordenadas"; },
        [&](const cTextoSerial& t) { aCoordenadas.mDesSerializar(t); });
}
