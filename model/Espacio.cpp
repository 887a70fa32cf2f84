// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Espacio.h"

#include "model/SerializacionUtils.h"
#include "model/Vecinos.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <algorithm>
#include <cstdint>

namespace {

// The kind code tells the classes apart as exactly as a cast would, at a fraction of its cost:
// the step asks it of every object.
bool EsEnemiga(eTipo tipo) { return tipo <= cObjetoVolador::kNaveSuicida; }
bool EsEnemiga(const cObjetoVolador& objeto) { return EsEnemiga(objeto.mTipo()); }
bool EsEspia(const cObjetoVolador& objeto) { return objeto.mTipo() == cObjetoVolador::kNaveEspia; }
/// The spy flees faster than the player's ship can fly: the victory cannot wait for it.
bool CuentaParaLaVictoria(const cObjetoVolador& objeto) {
    const eTipo tipo = objeto.mTipo();
    return EsEnemiga(tipo) && tipo != cObjetoVolador::kNaveEspia;
}

/// Asks the memory for what a move reads of `objeto`: its kind, position, speed and versor i, and for
/// a ship's or a guided missile's turn the rest of its frame, all in the object's first lines.
[[gnu::always_inline]] inline void AnticiparMovimiento(const cObjetoVolador& objeto) {
    const char* bytes = reinterpret_cast<const char*>(&objeto);
    for (int linea = 0; linea < cObjetoVolador::kLineasDelMovimiento; ++linea) __builtin_prefetch(bytes + 64 * linea);
}

/// Asks the memory for the whole of what may be an enemy ship, which a report is about to read: its
/// kind, position, speed and frame, its top speed and, for a spy, its record of the player's ship.
void AnticiparEnemigo(const cObjetoVolador& objeto) {
    static_assert(sizeof(cNavePesada) <= 512 && sizeof(cNaveLiviana) <= 512 && sizeof(cNaveEspia) <= 512 &&
                      sizeof(cNaveSuicida) <= 512,
                  "an enemy ship no longer lies within the lines asked for");
    const char* bytes = reinterpret_cast<const char*>(&objeto);
    for (int b = 0; b < 512; b += 64) __builtin_prefetch(bytes + b);
    __builtin_prefetch(bytes + 511);  // the heap aligns objects to 16 bytes, not to a line
}

}  // namespace

cEspacio::cEspacio(std::unique_ptr<cNavePropia> nave, std::unique_ptr<tObjetos> objetos, long double deltat)
    : aObjetos(objetos ? std::move(objetos) : std::make_unique<tObjetos>()),
      aVecinos(std::make_unique<cVecinosEnRejilla>()) {
    if (!nave) nave = std::make_unique<cNavePropia>(nullptr, nullptr);
    aNavePropia = nave.get();
    aObjetos->push_back(std::move(nave));
    aDeltaT = deltat;
}

cEspacio::cEspacio(const cTextoSerial& texto)
    : cObjetoPersistente(tVacio{}), aVecinos(std::make_unique<cVecinosEnRejilla>()) {
    cEspacio::mDesSerializar(texto);
}

cEspacio::~cEspacio() {
    if (aObjetos) mVaciar();
}

void cEspacio::mVaciar() {
    // From the front, one by one, as the list was built.
    for (auto& objeto : *aObjetos) objeto.reset();
    aObjetos->clear();
    aNavePropia = nullptr;
}

std::size_t NavesParaLaVictoria(const tObjetos& objetos) {
    return std::size_t(
        std::count_if(objetos.begin(), objetos.end(), [](const auto& o) { return CuentaParaLaVictoria(*o); }));
}

std::size_t cEspacio::mNavesEnemigasRestantes() const { return NavesParaLaVictoria(*aObjetos); }

std::size_t cEspacio::mNavesEspiaRestantes() const {
    return std::size_t(std::count_if(aObjetos->begin(), aObjetos->end(), [](const auto& o) { return EsEspia(*o); }));
}

const char* cEspacio::mAvisoDeVictoria() const {
    return mNavesEspiaRestantes() == 0 ? "¡Victoria!" : "¡Victoria! La nave espía escapó.";
}

void cEspacio::mUsarVecinos(std::unique_ptr<iVecinos> vecinos) {
    aVecinos = std::move(vecinos);
    aInformesListos = false;
}

void cEspacio::mAgregarObjeto(std::unique_ptr<cObjetoVolador> objeto) { aObjetos->push_back(std::move(objeto)); }

void cEspacio::mEliminarObjeto(cObjetoVolador* objeto) {
    auto it = std::find_if(aObjetos->begin(), aObjetos->end(), [&](const auto& o) { return o.get() == objeto; });
    if (it == aObjetos->end()) return;
    std::unique_ptr<cObjetoVolador> eliminado = std::move(*it);
    aObjetos->erase(it);
    if (aObservador) aObservador->mDestruido(*eliminado);
    if (eliminado.get() == aNavePropia) aNavePropia = nullptr;
}

void cEspacio::mActualizar() {
    const std::size_t n = mPrepararPaso();
    for (std::size_t indice = 0; indice < n; ++indice) mTurno(indice, n);
    const std::vector<tPar> pares = mBuscarColisiones();
    mAplicarDanos(pares);
    mRetirarDestruidos();
    mComprobarDerrota();
}

std::size_t cEspacio::mPrepararPaso() {
    const std::size_t n = aObjetos->size();
    aInformesListos = false;  // readied again when a spy first reports in this step
    aMuestras.resize(n);
    aEnergias.resize(n);
    return n;
}

[[gnu::always_inline]] inline void cEspacio::mTurno(std::size_t indice, std::size_t n) {
    // The objects lie all over the heap: each one is asked for a few turns ahead of its own.
    constexpr std::size_t kAdelanto = 8;
    if (indice + kAdelanto < n) AnticiparMovimiento(*(*aObjetos)[indice + kAdelanto]);
    cObjetoVolador& objeto = *(*aObjetos)[indice];
    // The kind, asked once: each question of it is a call through the object's table.
    const eTipo tipo = objeto.mTipo();
    const bool enemiga = EsEnemiga(tipo);
    if (enemiga) {
        mReaccionarEnemigo(static_cast<cNaveEnemiga&>(objeto));
        if (tipo == cObjetoVolador::kNaveEspia) mInformarDesdeEspia(static_cast<const cNaveEspia&>(objeto));
    }
    objeto.mMover(aDeltaT);
    mMuestrear(indice, objeto);
    if (enemiga || tipo == cObjetoVolador::kNavePropia) mDispararDesde(static_cast<cNave&>(objeto), enemiga);
}

void cEspacio::mReaccionarEnemigo(cNaveEnemiga& enemigo) {
    if (!aNavePropia) throw ENavePropiaDestruida();
    if (enemigo.mDetectar(*aNavePropia)) enemigo.mReaccionar(*aNavePropia);
}

[[gnu::always_inline]] inline void cEspacio::mInformarDesdeEspia(const cNaveEspia& espia) {
    // After its own reaction: a spy that has just spotted the player's ship passes it on at once.
    if (espia.mTienePosicionEnemiga()) mDifundirPosicionEnemiga(espia, aObjetos->size());
}

[[gnu::always_inline]] inline void cEspacio::mMuestrear(std::size_t indice, const cObjetoVolador& objeto) {
    // While the object is at hand: nothing later in the step moves it or changes its energy, and
    // fetching it again from the heap would cost a miss for each.
    aMuestras[indice] = Muestra(objeto);
    aEnergias[indice] = objeto.mEnergia();
}

[[gnu::always_inline]] inline void cEspacio::mDispararDesde(cNave& nave, bool enemiga) {
    cObjetoVolador* objetivo = enemiga ? aNavePropia : nullptr;
    if (auto arma = nave.mDisparar(objetivo, aDeltaT)) {
        if (aObservador) aObservador->mDisparado(*arma, nave);
        mAgregarObjeto(std::move(arma));
    }
}

void cEspacio::mDifundirPosicionEnemiga(const cNaveEspia& espia, std::size_t cantidad) {
    if (!aInformesListos) aVecinos->mPrepararInformes(*aObjetos, cantidad, aDeltaT);
    aInformesListos = true;
    std::vector<std::uint32_t>& candidatos = aCandidatos;
    if (aVecinos->mEnemigosCerca(espia.mPosicionActual(), espia.mCampoRadar(), candidatos)) {
        // Nearly every candidate is turned, which reads most of its lines: they are asked for a few
        // candidates ahead, as the enemies lie all over the heap.
        constexpr std::size_t kAdelanto = 4;
        const std::size_t cuantos = candidatos.size();
        for (std::size_t k = 0; k < cuantos; ++k) {
            if (k + kAdelanto < cuantos) AnticiparEnemigo(*(*aObjetos)[candidatos[k + kAdelanto]]);
            // The grid holds enemies only: no need to ask each one's kind again.
            mInformarAEnemiga(espia, static_cast<cNaveEnemiga&>(*(*aObjetos)[candidatos[k]]));
        }
        return;
    }
    for (std::size_t indice = 0; indice < cantidad; ++indice) mInformarA(espia, (*aObjetos)[indice].get());
}

void cEspacio::mInformarA(const cNaveEspia& espia, cObjetoVolador* objeto) {
    if (EsEnemiga(*objeto)) mInformarAEnemiga(espia, static_cast<cNaveEnemiga&>(*objeto));
}

void cEspacio::mInformarAEnemiga(const cNaveEspia& espia, cNaveEnemiga& enemigo) {
    if (&enemigo == &espia) return;
    if (EsEspia(enemigo) && static_cast<const cNaveEspia&>(enemigo).mTienePosicionEnemiga()) return;
    // The spy's own record of the position: a copy would be the same numbers under a passing id.
    if (espia.mDetectar(enemigo)) enemigo.mDirigirA(espia.mPosicionEnemigaActual());
}

std::vector<tPar> cEspacio::mBuscarColisiones() {
    const tObjetos& objetos = *aObjetos;
    // The weapons fired in this step were not sampled with the moves.
    for (std::size_t indice = aMuestras.size(); indice < objetos.size(); ++indice) {
        aMuestras.push_back(Muestra(*objetos[indice]));
        aEnergias.push_back(objetos[indice]->mEnergia());
    }
    // The energies as the step left them: only the pairs change them.
    return aVecinos->mParesEnColision(objetos, aMuestras, aEnergias);
}

void cEspacio::mAplicarDanos(const std::vector<tPar>& pares) {
    tObjetos& objetos = *aObjetos;
    // In the order of the all-pairs pass: a saturating subtraction depends on it.
    for (const auto& [a, b] : pares) {
        cObjetoVolador& A = *objetos[a];
        cObjetoVolador& B = *objetos[b];
        if (aObservador) aObservador->mChocaron(A, B);
        A.mRestarEnergia(B.mPotencia());
        B.mRestarEnergia(A.mPotencia());
    }
    // The removals read the energies as the pairs left them.
    for (const auto& [a, b] : pares) {
        aEnergias[a] = objetos[a]->mEnergia();
        aEnergias[b] = objetos[b]->mEnergia();
    }
}

void cEspacio::mRetirarDestruidos() {
    tObjetos& objetos = *aObjetos;
    const std::size_t n = objetos.size();
    std::vector<std::int32_t>& energias = aEnergias;
    // An object's energy is final once its own pairs are done, so deciding after all of them is the same.
    // The objects before the first doomed one stay where they are.
    const auto primero = std::find_if(energias.begin(), energias.begin() + std::ptrdiff_t(n),
                                      [](std::int32_t energia) { return energia <= 0; });
    if (primero == energias.begin() + std::ptrdiff_t(n)) return;
    // Out of the list in one pass; destroyed afterwards, first doomed to last.
    std::vector<std::unique_ptr<cObjetoVolador>> eliminados;
    std::size_t destino = std::size_t(primero - energias.begin());
    for (std::size_t indice = destino; indice < n; ++indice) {
        if (energias[indice] <= 0)
            eliminados.push_back(std::move(objetos[indice]));
        else
            objetos[destino++] = std::move(objetos[indice]);
    }
    objetos.resize(destino);
    for (auto& eliminado : eliminados) {
        // Told before the player's ship reads as gone, so the observer still hears where it was.
        if (aObservador) aObservador->mDestruido(*eliminado);
        if (eliminado.get() == aNavePropia) aNavePropia = nullptr;
        eliminado.reset();
    }
}

void cEspacio::mComprobarDerrota() const {
    if (!aNavePropia) throw ENavePropiaDestruida();
}

cObjetoVolador* cEspacio::mBuscarPorId(const cObjetoVolador* objeto) const {
    if (!objeto) return nullptr;
    for (auto it = aObjetos->rbegin(); it != aObjetos->rend(); ++it)
        if ((*it)->mMismoId(*objeto)) return it->get();
    return nullptr;
}

namespace {

/// The last object of the list with each id, for relinking a whole list at once: asking
/// mBuscarPorId for every reference walks the list once per reference.
class cUltimoPorId {
public:
    /// From the ids (mClaveId) of the objects of the list, in list order.
    cUltimoPorId(const std::vector<std::uint64_t>& claves, const tObjetos& objetos) {
        std::size_t capacidad = 16;
        while (capacidad < claves.size() * 2) capacidad <<= 1;
        aRanuras.assign(capacidad, {0, nullptr});
        aMascara = capacidad - 1;
        // In list order: a later object with the same id takes the slot, as the last match wins.
        for (std::size_t i = 0; i < claves.size(); ++i)
            if (claves[i]) mRanura(claves[i]) = {claves[i], objetos[i].get()};
    }
    cObjetoVolador* mBuscar(const cObjetoVolador* objeto) {
        if (!objeto) return nullptr;
        const std::uint64_t clave = objeto->mClaveId();
        return clave ? mRanura(clave).second : nullptr;
    }

private:
    std::pair<std::uint64_t, cObjetoVolador*>& mRanura(std::uint64_t clave) {
        std::size_t i = std::size_t((clave * 0x9E3779B97F4A7C15ull) >> 20) & aMascara;
        while (aRanuras[i].first != 0 && aRanuras[i].first != clave) i = (i + 1) & aMascara;
        return aRanuras[i];
    }
    std::vector<std::pair<std::uint64_t, cObjetoVolador*>> aRanuras;
    std::size_t aMascara = 0;
};

/// The only classes that hold references to relink.
bool TieneReferencias(eTipo tipo) {
    return tipo == cObjetoVolador::kNavePropia || tipo == cObjetoVolador::kMisilDirigido;
}

}  // namespace

void cEspacio::mReenlazarReferencias() {
    std::vector<std::uint64_t> claves;
    std::vector<std::uint32_t> conReferencias;
    claves.reserve(aObjetos->size());
    for (std::uint32_t i = 0; i < aObjetos->size(); ++i) {
        claves.push_back((*aObjetos)[i]->mClaveId());
        if (TieneReferencias((*aObjetos)[i]->mTipo())) conReferencias.push_back(i);
    }
    mReenlazar(claves, conReferencias);
}

void cEspacio::mReenlazar(const std::vector<std::uint64_t>& claves, const std::vector<std::uint32_t>& conReferencias) {
    std::unique_ptr<cUltimoPorId> indice;  // built at the first reference
    auto buscar = [&](const cObjetoVolador* copia) -> cObjetoVolador* {
        if (!indice) indice = std::make_unique<cUltimoPorId>(claves, *aObjetos);
        return indice->mBuscar(copia);
    };
    // The objects with references, in list order; the cast confirms what the kind code says.
    for (const std::uint32_t i : conReferencias) {
        cObjetoVolador* objeto = (*aObjetos)[i].get();
        if (auto* nave = dynamic_cast<cNavePropia*>(objeto)) {
            nave->mFijarLockeado(buscar(nave->mLockeado()));
        } else if (auto* misil = dynamic_cast<cMisilDirigido*>(objeto)) {
            misil->mFijarObjetivo(buscar(misil->mObjetivo()));
        }
    }
}

void cEspacio::mEscribirEn(std::string& salida) const {
    cObjetoPersistente::mEscribirEn(salida);
    cEscritor(salida).mReal("deltat", aDeltaT);
    AnexarListaNumerada(salida, *aObjetos);
}

void cEspacio::mDesSerializar(const cTextoSerial& texto) {
    if (!aObjetos) aObjetos = std::make_unique<tObjetos>();
    mVaciar();
    cObjetoPersistente::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    aDeltaT = lector.mReal("deltat", "el intervalo de actualizacion", "No se encontro el intervalo de actualizacion");
    lector.mElemento(eElemento::kLista, "objetos", "la cantidad total de objetos",
                     "No se encontro la cantidad total de objetos");
    const std::int32_t total = ConvertirEntero(lector.mGrupo(1));
    // A view into the text: the body is nearly all of it, and the text outlives the reading; each
    // item reads a piece of it.
    const std::string_view cuerpo = lector.mGrupo(2);
    const cIndiceObjetos indice(cuerpo, std::uint32_t(std::max(total, 0)));
    // What relinking needs of each object, noted while the object is at hand: a large game's objects
    // are spread over far more memory than the caches hold, and walking them again costs a miss each.
    std::vector<std::uint64_t> claves;
    std::vector<std::uint32_t> conReferencias;
    // The total is the file's word: an edited one may promise billions of objects in a few bytes.
    // No item is shorter than sixteen characters, so the text bounds what can really come.
    claves.reserve(std::min(std::size_t(std::max(total, 0)), cuerpo.size() / 16 + 1));
    for (std::int32_t k = 0; k < total; ++k) {
        auto palabras = [k] { return "el objeto " + std::to_string(k); };
        std::string_view clase, texto_objeto;
        const bool hallado = indice.mBuscar(std::uint32_t(k), clase, texto_objeto);
        try {
            if (!hallado) throw ESerializacion("No se encontro el objeto " + std::to_string(k));
            auto objeto = CrearObjeto(clase, cTextoSerial(texto, texto_objeto));
            const eTipo tipo = objeto->mTipo();
            if (tipo == cObjetoVolador::kNavePropia)
                if (auto* nave = dynamic_cast<cNavePropia*>(objeto.get())) aNavePropia = nave;
            claves.push_back(objeto->mClaveId());
            if (TieneReferencias(tipo)) conReferencias.push_back(std::uint32_t(aObjetos->size()));
            aObjetos->push_back(std::move(objeto));
        } catch (const ESerializacion& e) {
            throw ESerializacion(lector.mEnvolver(palabras().c_str(), e));
        }
    }
    mReenlazar(claves, conReferencias);
    if (!aNavePropia) throw ESerializacion(std::string(mNombreClase()) + ": No se encontro la nave propia");
}
