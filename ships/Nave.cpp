// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ships/Nave.h"

#include "model/SerializacionUtils.h"

#include <optional>

namespace {

/// The velocity a ship starts with: never longer than its top speed.
std::optional<cVector> VelocidadLimitada(const cVector* velocidad, long double velmaxima) {
    if (!velocidad) return std::nullopt;
    // Works on a copy, since the caller's vector is const and may be shorter or longer than the
    // limit. With a top speed of 2, a velocity of (3, 4, 0) has length 5 and becomes (1.2, 1.6,
    // 0); one of length 2 or less passes unchanged.
    std::optional<cVector> limitada(std::in_place, *velocidad);
    if (limitada->mModulo() > velmaxima) limitada->mFijarModulo(velmaxima);
    return limitada;
}

}  // namespace

// The limited velocity is a temporary that lives until the delegated constructor has finished, so
// the pointer taken from it there stays valid while the base is built.
cNave::cNave(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
             std::int32_t energia, std::uint8_t misiles, std::uint8_t misilesdirigidos, long double velmaxima,
             long double retardolaser, long double retardomisil, long double retardomisdir)
    : cNave(posicion, VelocidadLimitada(velocidad, velmaxima), dimension, potencia, energia, misiles, misilesdirigidos,
            velmaxima, retardolaser, retardomisil, retardomisdir) {}

// The base is built before aVelMaxima is set, so the velocity has to arrive already limited. An
// empty optional reaches the base as a null pointer. The three running counters keep their initial
// 0.
cNave::cNave(const cVector* posicion, const std::optional<cVector>& velocidad, long double dimension,
             std::int32_t potencia, std::int32_t energia, std::uint8_t misiles, std::uint8_t misilesdirigidos,
             long double velmaxima, long double retardolaser, long double retardomisil, long double retardomisdir)
    : cObjetoVolador(posicion, velocidad ? &*velocidad : nullptr, dimension, potencia, energia),
      aMisiles(misiles),
      aMisilesDirigidos(misilesdirigidos),
      aVelMaxima(velmaxima),
      aRetardoLaser(retardolaser),
      aRetardoMisil(retardomisil),
      aRetardoMisDir(retardomisdir) {}

cObjetoVolador& cNave::mFijarVectorVelocidad(const cVector& w) {
    // A w within the limit goes to the base whole. A longer one gives only its direction, with the
    // speed set to the top; a NaN length fails the comparison and goes that way too.
    if (w.mModulo() <= aVelMaxima) return cObjetoVolador::mFijarVectorVelocidad(w);
    mFijarVelocidad(aVelMaxima);
    return mApuntarA(w);
}

// Laser and missile figures equal the weapons' own duration × speed: 3000 × 0.4 = 1200 and 5000 ×
// 0.3 = 1500. The guided missile's 2000 matches its lock area, not its flight of 20000 × 0.25 =
// 5000. These are separate constants, so a change to a weapon does not carry over here.
long double cNave::mAlcance(eTipo arma) {
    switch (arma) {
        case eTipo::kLaser: return 1200;
        case eTipo::kMisil: return 1500;
        case eTipo::kMisilDirigido: return 2000;
        default: return 0;
    }
}

bool cNave::mPuedeDispararLaser(const cObjetoVolador* objetivo) const {
    if (aRetardoLaserCont > 0) return false;
    // Without a target only the delay counts. The comparison is strict: a target at exactly 1200
    // is out of reach.
    return !objetivo || mDistancia(*objetivo) < mAlcance(eTipo::kLaser);
}

bool cNave::mPuedeDispararMisil(const cObjetoVolador* objetivo) const {
    // The stock test also protects the decrement in mDispararMisil, where an 8-bit 0 would wrap to
    // 255.
    if (aMisiles == 0 || aRetardoMisilCont > 0) return false;
    return !objetivo || mDistancia(*objetivo) < mAlcance(eTipo::kMisil);
}

bool cNave::mPuedeDispararMisilDirigido(const cObjetoVolador* objetivo) const {
    if (aMisilesDirigidos == 0 || aRetardoMisDirCont > 0) return false;
    return !objetivo || mDistancia(*objetivo) < mAlcance(eTipo::kMisilDirigido);
}

// A ship of dimension 10 fires from 15 units ahead.
cVector cNave::mDesplazamientoDeDisparo() const { return mI().mEscalar(1.5L * mDimension()); }

cVector cNave::mPuntoDeDisparo() const { return mPosicion().mSumar(mDesplazamientoDeDisparo()); }

std::unique_ptr<cArma> cNave::mDispararLaser() {
    aRetardoLaserCont = aRetardoLaser;
    // The offset doubles as the velocity argument: cArma rescales it to the laser's own speed, so
    // its length does not matter unless it is zero, which would leave the shot at rest.
    const cVector o = mDesplazamientoDeDisparo();
    const cVector p = mPosicion().mSumar(o);
    return std::make_unique<cLaser>(&p, &o);
}

std::unique_ptr<cArma> cNave::mDispararMisil() {
    --aMisiles;
    aRetardoMisilCont = aRetardoMisil;
    const cVector o = mDesplazamientoDeDisparo();
    const cVector p = mPosicion().mSumar(o);
    return std::make_unique<cMisil>(&p, &o);
}

std::unique_ptr<cMisilDirigido> cNave::mDispararMisilDirigido(cObjetoVolador* objetivo) {
    --aMisilesDirigidos;
    aRetardoMisDirCont = aRetardoMisDir;
    const cVector p = mPuntoDeDisparo();
    // No direction is passed: the missile takes its heading from the target, not from the ship.
    return std::make_unique<cMisilDirigido>(objetivo, &p);
}

void cNave::mDescontarRetardos(long double tiempo) {
    // With steps of 30, a counter of 100 goes 70, 40, 10, -20 and then stays. The overshoot is not
    // credited to the next delay, because firing assigns the full delay anew.
    if (aRetardoMisDirCont > 0) aRetardoMisDirCont -= tiempo;
    if (aRetardoMisilCont > 0) aRetardoMisilCont -= tiempo;
    if (aRetardoLaserCont > 0) aRetardoLaserCont -= tiempo;
}

std::unique_ptr<cArma> cNave::mDisparar(cObjetoVolador* objetivo, long double tiempo) {
    // Counting down comes first, so a delay that runs out in this step allows a shot in the same
    // step. The first ready weapon returns at once, and only its own counter restarts.
    mDescontarRetardos(tiempo);
    if (mPuedeDispararMisilDirigido(objetivo)) return mDispararMisilDirigido(objetivo);
    if (mPuedeDispararMisil(objetivo)) return mDispararMisil();
    if (mPuedeDispararLaser(objetivo)) return mDispararLaser();
    return nullptr;
}

void cNave::mEscribirEn(std::string& salida) const {
    cObjetoVolador::mEscribirEn(salida);
    cEscritor escritor(salida);
    escritor.mCuenta("misiles", aMisiles);
    escritor.mCuenta("misilesdirigidos", aMisilesDirigidos);
    escritor.mReal("velmaxima", aVelMaxima);
    escritor.mReal("retardolaser", aRetardoLaser);
    escritor.mReal("retardomisil", aRetardoMisil);
    escritor.mReal("retardomisdir", aRetardoMisDir);
    // The running counters are saved beside the full delays, so a ship read back goes on waiting
    // from where it was.
    escritor.mReal("retardolasercont", aRetardoLaserCont);
    escritor.mReal("retardomisilcont", aRetardoMisilCont);
    escritor.mReal("retardomisdircont", aRetardoMisDirCont);
}

void cNave::mDesSerializar(const cTextoSerial& texto) {
    // Each field is stored as soon as it is read: if a later read throws, the earlier ones keep
    // their new values.
    cObjetoVolador::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    // Counts above 255 keep their low 8 bits.
    aMisiles =
        std::uint8_t(lector.mCuenta("misiles", "la cantidad de misiles", "No se encontro la cantidad de misiles"));
    // Narrowed like the missile count: 256 becomes 0 and 300 becomes 44.
    aMisilesDirigidos = std::uint8_t(lector.mCuenta("misilesdirigidos", "la cantidad de misiles dirigidos",
                                                    "No se encontro la cantidad de misiles dirigidos"));
    aVelMaxima = lector.mReal("velmaxima", "la velocidad maxima", "No se encontro la velocidad maxima");
    aRetardoLaser = lector.mReal("retardolaser", "el retardo del laser", "No se encontro el retardo del laser");
    aRetardoMisil = lector.mReal("retardomisil", "el retardo del misil", "No se encontro el retardo del misil");
    aRetardoMisDir =
        lector.mReal("retardomisdir", "el retardo del misil dirigido", "No se encontro el retardo del misil dirigido");
    // Taken as written, negative values included; 0 or below means ready.
    aRetardoLaserCont = lector.mReal("retardolasercont", "el contador del retardo del laser",
                                     "No se encontro el contador del retardo del laser");
    aRetardoMisilCont = lector.mReal("retardomisilcont", "el contador del retardo del misil",
                                     "No se encontro el contador del retardo del misil");
    aRetardoMisDirCont = lector.mReal("retardomisdircont", "el contador del retardo del misil dirigido",
                                      "No se encontro el contador del retardo del misil dirigido");
}
