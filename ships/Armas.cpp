// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ships/Armas.h"

#include "model/SerializacionUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
const tRegistroVolador<cLaser> kRegistroLaser("cLaser");
const tRegistroVolador<cMisil> kRegistroMisil("cMisil");
const tRegistroVolador<cMisilDirigido> kRegistroMisilDirigido("cMisilDirigido");
}  // namespace

cArma::cArma(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
             std::int32_t energia, long double duracion, long double velmaxima)
    : cObjetoVolador(posicion, velocidad, dimension, potencia, energia),
      aDuracion(duracion),
      aAlcance(duracion * velmaxima),
      aVelMaxima(velmaxima) {
    // The shooter's speed is not inherited: only the direction counts.
    mFijarVectorVelocidad(mVectorVelocidad().mFijarModulo(aVelMaxima));
}

void cArma::mMover(long double tiempo) {
    cObjetoVolador::mMover(tiempo);
    mDescontarDuracion(tiempo);
    if (!mActiva()) mFijarEnergia(-1);
}

namespace {

/// The duration is read back by a pattern of whole digits, with no comma and no exponent: it is
/// written so, even when a file's odd time step left a part of a millisecond in it or it is too
/// long for the plain real format. A part left counts as a whole millisecond, so the weapon
/// lives no shorter for having been saved.
void AnexarDuracion(std::string& salida, long double duracion) {
    const long double entera = ValorLegible(std::ceil(duracion));
    // A weapon lives some seconds: its whole milliseconds fit in 64 bits, whose digits are the very
    // ones the C library gives, without its costly general conversion. A negative zero keeps its sign
    // there.
    if (entera >= 0 && !std::signbit(entera) && entera < 18446744073709551616.0L) {
        char corto[20];
        salida.append(corto,
                      std::size_t(std::to_chars(corto, corto + sizeof corto, std::uint64_t(entera)).ptr - corto));
        return;
    }
    char cifras[5000];
    std::snprintf(cifras, sizeof cifras, "%.0Lf", entera);
    salida += cifras;
}

/// The whole milliseconds of a duration from zero to below 2^63 rounded up, as AnexarDuracion gives
/// them, from the bits of the extended real: the x87 rounding up changes the rounding mode twice,
/// which costs more than all the rest of a weapon's text. False for any other duration, which
/// AnexarDuracion then writes.
bool DuracionBreve(const long double& duracion, std::uint64_t& entera) {
    const tPartesReal partes = PartesDeReal(duracion);
    const std::uint64_t m = partes.aM;
    // Negative values, a negative zero among them, take the general way.
    if (partes.aNegativo) return false;
    if (partes.aSesgado == 0) {
        // Zero is zero; a subnormal, above zero and below one, rounds up to one.
        if (m >> 63) return false;
        entera = m != 0;
        return true;
    }
    // Not a normal value (an unnormal, NaN or an infinity), or at least 2^63.
    const int e2 = partes.mE2();
    if (!partes.mNormal() || e2 >= 0) return false;
    if (e2 < -63) {
        entera = 1;  // between zero and one
        return true;
    }
    entera = (m >> -e2) + ((m << (64 + e2)) != 0);
    return true;
}

}  // namespace

void cArma::mEscribirEn(std::string& salida) const {
    cObjetoVolador::mEscribirEn(salida);
    cEscritor escritor(salida);
    std::uint64_t entera;
    if (DuracionBreve(aDuracion, entera))
        escritor.mCuenta("duracion", entera);
    else
        escritor.mElemento("duracion", [&](std::string& s) { AnexarDuracion(s, aDuracion); });
    escritor.mReal("alcance", aAlcance);
    escritor.mReal("velmaxima", aVelMaxima);
}

void cArma::mDesSerializar(const cTextoSerial& texto) {
    cObjetoVolador::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    // Durations stay whole: they are read as integers, with no comma and no exponent, but may be
    // longer than any 32-bit integer, so their digits become a real.
    aDuracion =
        ConvertirReal(lector.mElemento(eElemento::kEntero, "duracion", "la duracion", "No se encontro la duracion"));
    aAlcance = lector.mReal("alcance", "el alcance", "No se encontro el alcance");
    aVelMaxima = lector.mReal("velmaxima", "la velocidad maxima", "No se encontro la velocidad maxima");
}

cLaser::cLaser(const cVector* posicion, const cVector* velocidad)
    : cArma(posicion, velocidad, 0.1L, 1, 1, 3000, kVelocidad) {}

cMisil::cMisil(const cVector* posicion, const cVector* velocidad)
    : cArma(posicion, velocidad, 0.5L, 20, 1, 5000, 0.3L) {}

cMisilDirigido::cMisilDirigido(cObjetoVolador* objetivo, const cVector* posicion)
    // No velocity reads exactly as a zero one: at rest, default frame.
    : cMisil(posicion, nullptr, 0.7L, 30, 1, 20000, 0.25L), aObjetivo(objetivo), aLockArea(2000) {
    mFijarAlcance(aLockArea);
    mPerseguirObjetivo();
}

void cMisilDirigido::mPerseguirObjetivo() {
    if (!aObjetivo.mAsignada()) return;
    const cObjetoVolador* objetivo = aObjetivo.mObjeto();
    if (!objetivo) {
        mFijarVelocidad(mVelMaxima());
        aObjetivo.mVaciar();
        return;
    }
    // The target's position minus this one, brought to the top speed, as a copy of it would be:
    // normalised first, then scaled. Every guided missile steers in every step, so no vector is made.
    const cVector& p = objetivo->mPosicionActual();
    const cVector& q = mPosicionActual();
    long double x = p.mX() - q.mX(), y = p.mY() - q.mY(), z = p.mZ() - q.mZ();
    const long double modulo = std::sqrt(x * x + y * y + z * z);
    if (modulo > 0) {
        const long double inverso = 1 / modulo;
        x *= inverso;
        y *= inverso;
        z *= inverso;
    }
    const long double rapidez = mVelMaxima();
    // No weapon overrides mFijarVectorVelocidad: the flying object's own is the one that runs.
    mFijarVectorVelocidadPropia(x * rapidez, y * rapidez, z * rapidez);
}

void cMisilDirigido::mMover(long double tiempo) {
    mPerseguirObjetivo();
    cArma::mMover(tiempo);
}

cObjetoVolador* cMisilDirigido::mObjetivo() {
    if (aObjetivo.mPerdida()) aObjetivo.mVaciar();
    return aObjetivo.mObjeto();
}

void cMisilDirigido::mFijarObjetivo(cObjetoVolador* objetivo) {
    aObjetivo = objetivo;
    if (aObjetivoLeido.get() != objetivo) aObjetivoLeido.reset();
}

void cMisilDirigido::mEscribirEn(std::string& salida) const {
    cArma::mEscribirEn(salida);
    const cObjetoVolador* objetivo = aObjetivo.mObjeto();
    if (!objetivo) aObjetivo.mVaciar();
    cEscritor escritor(salida);
    escritor.mReferencia("objetivo", objetivo);
    escritor.mReal("lockarea", aLockArea);
}

void cMisilDirigido::mDesSerializar(const cTextoSerial& texto) {
    cArma::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    lector.mReferencia("objetivo", "el objetivo", "No se encontro el objetivo",
                       [&](std::string_view clase, const cTextoSerial& texto_objetivo) {
                           LeerReferido(clase, texto_objetivo, aObjetivo, mObjetivo(), aObjetivoLeido);
                       });
    aLockArea = lector.mReal("lockarea", "el area de lockeo", "No se encontro el area de lockeo");
}
