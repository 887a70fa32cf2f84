// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ships/NavePropia.h"

#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"

#include <algorithm>
#include <optional>

namespace {

const tRegistroVolador<cNavePropia> kRegistro("cNavePropia");

constexpr long double kVelMaxima = 0.17L;

/// The player's ship starts at rest or at exactly its top speed, never in between.
std::optional<cVector> VelocidadInicial(const cVector* velocidad) {
    if (!velocidad) return std::nullopt;
    std::optional<cVector> inicial(std::in_place, *velocidad);
    inicial->mFijarModulo(kVelMaxima);
    return inicial;
}

const cVector* Puntero(const std::optional<cVector>& v) { return v ? &*v : nullptr; }

}  // namespace

cNavePropia::cNavePropia(const cVector* posicion, const cVector* velocidad)
    : cNave(posicion, Puntero(VelocidadInicial(velocidad)), 15, 5, 100, 10, 5, kVelMaxima, 50, 1000, 2500),
      aArmaSelec(kLaser),
      aLockFiltro(std::make_unique<cFiltroLock>(this, 0.8L, 2000, -1)) {}

cNavePropia::cNavePropia(const cTextoSerial& texto) : cNave(tVacio{}) { cNavePropia::mDesSerializar(texto); }

cNavePropia::~cNavePropia() = default;

void cNavePropia::mAcelerar(long double d) {
    const long double nueva = mVelocidad() + d;
    if (nueva > mVelMaxima()) return;
    mFijarVelocidad(nueva);
}

void cNavePropia::mDesacelerar(long double d) { mFijarVelocidad(mVelocidad() - d); }

cObjetoVolador* cNavePropia::mLockeado() {
    if (aLockeado.mPerdida()) aLockeado.mVaciar();
    return aLockeado.mObjeto();
}

void cNavePropia::mFijarLockeado(cObjetoVolador* objetivo) {
    aLockeado = objetivo;
    if (aLockeadoLeido.get() != objetivo) aLockeadoLeido.reset();
}

cArma* cNavePropia::mDispararArma() {
    if (aArmaDisparada) return nullptr;
    std::unique_ptr<cArma> arma;
    switch (aArmaSelec) {
        case kLaser:
            if (mPuedeDispararLaser(nullptr)) arma = mDispararLaser();
            break;
        case kMisil:
            if (mPuedeDispararMisil(nullptr)) arma = mDispararMisil();
            break;
        case kMisilDirigido: {
            cObjetoVolador* objetivo = mLockeado();
            if (!mPuedeDispararMisilDirigido(objetivo)) break;
            arma = mDispararMisilDirigido(objetivo);
            // Without a target the missile stands at rest: point it where the ship points.
            if (!objetivo) arma->mApuntarA(mI());
            break;
        }
        default: break;
    }
    aArmaDisparada = std::move(arma);
    return aArmaDisparada.get();
}

std::unique_ptr<cArma> cNavePropia::mDisparar(cObjetoVolador*, long double tiempo) {
    mDescontarRetardos(tiempo);
    return std::move(aArmaDisparada);
}

void cNavePropia::mCambiarArma() {
    switch (aArmaSelec) {
        case kLaser:
            if (mMisiles() > 0)
                aArmaSelec = kMisil;
            else if (mMisilesDirigidos() > 0)
                aArmaSelec = kMisilDirigido;
            break;
        case kMisil: aArmaSelec = mMisilesDirigidos() > 0 ? kMisilDirigido : kLaser; break;
        case kMisilDirigido: aArmaSelec = kLaser; break;
        default: break;
    }
}

void cNavePropia::mLockearSiguiente(const tObjetos& objetos) {
    const tVistos lockeables = aLockFiltro->mFiltrar(objetos);
    if (lockeables.empty()) {
        mFijarLockeado(nullptr);
        return;
    }
    const cObjetoVolador* actual = mLockeado();
    if (!actual) {
        mFijarLockeado(lockeables.front());
        return;
    }
    auto it = std::find(lockeables.begin(), lockeables.end(), actual);
    if (it == lockeables.end() || std::next(it) == lockeables.end())
        mFijarLockeado(lockeables.front());
    else
        mFijarLockeado(*std::next(it));
}

void cNavePropia::mEscribirEn(std::string& salida) const {
    const cObjetoVolador* lockeado = aLockeado.mObjeto();
    if (!lockeado) aLockeado.mVaciar();
    // The filter's observer is this very ship, whose text would then hold itself:
    // a stand-in meteor takes its place while the filter is written. A ship that a file made
    // lock itself (or lock what hunts it) is written again inside its own text; each level puts
    // back the stand-in of the level around it, so that only the outermost gets the ship again.
    cObjetoVolador* const observador = aLockFiltro->mObservador();
    cMeteorito suplente(nullptr, nullptr, 5, 5, 20);
    aLockFiltro->mFijarObservador(&suplente);
    struct tRestaurar {
        cFiltroLock& aFiltro;
        cObjetoVolador* aObservador;
        ~tRestaurar() { aFiltro.mFijarObservador(aObservador); }
    } restaurar{*aLockFiltro, observador ? observador : const_cast<cNavePropia*>(this)};
    cNave::mEscribirEn(salida);
    cEscritor escritor(salida);
    escritor.mReferencia("lockeado", lockeado);
    escritor.mCuenta("armaselec", std::uint8_t(aArmaSelec));
    escritor.mAnidado("lockfiltro", *aLockFiltro);
}

void cNavePropia::mDesSerializar(const cTextoSerial& texto) {
    cNave::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    lector.mReferencia("lockeado", "el objetivo lockeado", "No se encontro el objetivo lockeado",
                       [&](std::string_view clase, const cTextoSerial& texto_objetivo) {
                           LeerReferido(clase, texto_objetivo, aLockeado, mLockeado(), aLockeadoLeido);
                       });
    aArmaSelec =
        eTipo(std::uint8_t(lector.mCuenta("armaselec", "el arma seleccionada", "No se encontro el arma seleccionada")));
    lector.mAnidado("lockfiltro", "el filtro de lockeo",
                    std::string(mNombreClase()) + ": No se pudieron extraer el filtro de lockeo",
                    [&](const cTextoSerial& t) {
                        if (!aLockFiltro) {
                            aLockFiltro = std::make_unique<cFiltroLock>(t);
                            return;
                        }
                        // The text names the stand-in meteor as observer: with the ship still observing,
                        // the filter would read the meteor's text into the ship itself.
                        aLockFiltro->mFijarObservador(nullptr);
                        try {
                            aLockFiltro->mDesSerializar(t);
                        } catch (...) {
                            aLockFiltro->mFijarObservador(this);
                            throw;
                        }
                    });
    // The filter read a stand-in as its observer; it goes, and the ship takes its place.
    aLockFiltro->mFijarObservador(this);
}
