// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/RejillaEnemigos.h"

#include "model/Celdas.h"
#include "ships/NaveEnemiga.h"

#include <algorithm>
#include <bit>
#include <cmath>

using namespace celdas;

namespace {

/// Wide cells: a spy's radar reaches 2000, so a report looks at a few cells around it.
constexpr long double kCeldaEnemigos = 2000;
/// A report that would need more cells than this on a side walks the list instead.
constexpr long double kCeldasPorLado = 8;

/// A ship's first fields, its missile counts and its top speed, follow the flying object's own: the
/// top speed ends within two extended reals of them.
constexpr std::size_t kBytesHastaLaVelocidadMaxima = sizeof(cObjetoVolador) + 2 * sizeof(long double);
static_assert(kBytesHastaLaVelocidadMaxima <= sizeof(cNave), "the top speed is among a ship's first fields");

bool Finito(const cObjetoVolador& o) {
    const cVector& p = o.mPosicionActual();
    return std::isfinite(p.mX()) && std::isfinite(p.mY()) && std::isfinite(p.mZ()) && std::isfinite(o.mDimension());
}

/// The cell of `o`, or false when it cannot have one.
bool CeldaDe(const cObjetoVolador& o, double lado, tCelda& celda) {
    const cVector& p = o.mPosicionActual();
    return CeldaDe(double(p.mX()), double(p.mY()), double(p.mZ()), lado, celda);
}

/// An enemy in the grid: where it stood when the grid was built, in doubles, so that a report can
/// leave out most enemies beyond its reach without touching them.
struct tEnemigo {
    double aX, aY, aZ;
    std::uint32_t aIndice;
};

/// An enemy being indexed, with its cell.
struct tEnemigoEnCelda {
    tEnemigo aEnemigo;
    tCelda aCelda;
};

/// A cell that holds enemies: where its run of them starts in the grid and how long it is. A slot
/// holding none is free.
struct tCeldaOcupada {
    tCelda aCelda;
    std::uint32_t aDesde = 0;
    std::uint32_t aCuantos = 0;
};

/// Open-addressing table of the occupied cells, keyed by the whole cell: a lookup compares cells
/// once per slot, never once per enemy. It grows with the cells, few even in a large game, so that
/// it stays within the caches.
class cCeldasOcupadas {
public:
    void mVaciar() {
        aRanuras.assign(64, tCeldaOcupada{});
        aOcupadas = 0;
    }
    /// The slot of `celda`, created (with no enemy) when absent.
    tCeldaOcupada& mCrear(const tCelda& celda) {
        if (2 * (aOcupadas + 1) > aRanuras.size()) mCrecer();
        tCeldaOcupada& r = aRanuras[mRanura(celda)];
        if (r.aCuantos == 0) {
            r.aCelda = celda;
            ++aOcupadas;
        }
        return r;
    }
    /// The slot of `celda`, or null when it holds no enemy.
    const tCeldaOcupada* mBuscar(const tCelda& celda) const {
        const tCeldaOcupada& r = aRanuras[mRanura(celda)];
        return r.aCuantos ? &r : nullptr;
    }
    /// The slot of `celda` itself, which holds enemies.
    tCeldaOcupada& mDe(const tCelda& celda) { return aRanuras[mRanura(celda)]; }
    std::vector<tCeldaOcupada>& mRanuras() { return aRanuras; }

private:
    std::size_t mRanura(const tCelda& celda) const {
        const std::size_t mascara = aRanuras.size() - 1;
        std::size_t i = Dispersar(celda) & mascara;
        while (aRanuras[i].aCuantos != 0 && !(aRanuras[i].aCelda == celda)) i = (i + 1) & mascara;
        return i;
    }
    void mCrecer() {
        std::vector<tCeldaOcupada> viejas(2 * aRanuras.size());
        viejas.swap(aRanuras);
        for (const tCeldaOcupada& r : viejas)
            if (r.aCuantos) aRanuras[mRanura(r.aCelda)] = r;
    }
    std::vector<tCeldaOcupada> aRanuras;
    std::size_t aOcupadas = 0;
};

}  // namespace

struct cRejillaEnemigos::tDatos {
    bool aValida = true;
    long double aDesplazamiento = 0;
    std::vector<std::uint32_t> aFueraDeRejilla;
    /// The enemies in list order, as they are met.
    std::vector<tEnemigoEnCelda> aEnOrden;
    /// The same enemies cell by cell, in list order within each: a report reads each cell's run
    /// straight through, where chains would send it all over the grid's memory.
    std::vector<tEnemigo> aEnemigos;
    cCeldasOcupadas aCeldas;
    /// One bit for every index of the list the grid was built for, all clear between reports: a
    /// report marks its candidates here and reads them back in list order, where sorting them would
    /// cost far more.
    std::vector<std::uint64_t> aMarcas;
    /// One bit for every word of aMarcas, set when the word may hold a mark: a report of a large
    /// game reads back the few words its candidates fell in, not the whole list's.
    std::vector<std::uint64_t> aResumen;
};

cRejillaEnemigos::cRejillaEnemigos() : aDatos(std::make_unique<tDatos>()) {}
cRejillaEnemigos::~cRejillaEnemigos() = default;

void cRejillaEnemigos::mConstruir(const tObjetos& objetos, std::size_t n, long double dt) {
    tDatos& d = *aDatos;
    d.aValida = std::isfinite(dt) && dt >= 0;
    d.aDesplazamiento = 0;
    d.aFueraDeRejilla.clear();
    d.aEnOrden.clear();
    d.aEnemigos.clear();
    d.aCeldas.mVaciar();
    d.aMarcas.assign((n + 63) / 64, 0);
    d.aResumen.assign((d.aMarcas.size() + 63) / 64, 0);
    if (!d.aValida) return;
    mReunir(objetos, n, dt);
    // Speeds read from an edited file may be anything: then nothing bounds the moves.
    if (!std::isfinite(d.aDesplazamiento)) d.aValida = false;
    mOrdenarPorCeldas();
}

void cRejillaEnemigos::mReunir(const tObjetos& objetos, std::size_t n, long double dt) {
    tDatos& d = *aDatos;
    constexpr std::size_t kAdelanto = 32;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The kind is behind the object's first line (its table of virtual functions), then what every
        // grid reads, then an enemy's top speed.
        if (i + kAdelanto < n) {
            const cObjetoVolador& siguiente = *objetos[i + kAdelanto];
            __builtin_prefetch(&siguiente);
            AnticiparMuestra(siguiente);
            __builtin_prefetch(reinterpret_cast<const char*>(&siguiente) + kBytesHastaLaVelocidadMaxima - 1);
        }
        if (objetos[i]->mTipo() > cObjetoVolador::kNaveSuicida) continue;  // not an enemy
        const auto* enemigo = static_cast<const cNaveEnemiga*>(objetos[i].get());
        // A negative speed from an edited file flies the ship backwards, as far as its magnitude takes it.
        const long double rapidez = std::max(std::fabs(enemigo->mVelocidad()), std::fabs(enemigo->mVelMaxima()));
        d.aDesplazamiento = std::max(d.aDesplazamiento, rapidez * dt);
        tCelda celda;
        if (!Finito(*enemigo) || !CeldaDe(*enemigo, kCeldaEnemigos, celda)) {
            d.aFueraDeRejilla.push_back(i);
            continue;
        }
        const cVector& p = enemigo->mPosicionActual();
        d.aEnOrden.push_back({{double(p.mX()), double(p.mY()), double(p.mZ()), i}, celda});
    }
}

void cRejillaEnemigos::mOrdenarPorCeldas() {
    tDatos& d = *aDatos;
    for (const tEnemigoEnCelda& e : d.aEnOrden) ++d.aCeldas.mCrear(e.aCelda).aCuantos;
    // Each cell's run ends where the next one's starts; filled from the last enemy back to the first,
    // each run ends in list order and its start where it belongs.
    std::uint32_t fin = 0;
    for (tCeldaOcupada& r : d.aCeldas.mRanuras())
        if (r.aCuantos) r.aDesde = fin += r.aCuantos;
    d.aEnemigos.resize(d.aEnOrden.size());
    for (auto e = d.aEnOrden.rbegin(); e != d.aEnOrden.rend(); ++e)
        d.aEnemigos[--d.aCeldas.mDe(e->aCelda).aDesde] = e->aEnemigo;
}

bool cRejillaEnemigos::mCandidatos(const cVector& centro, long double radio,
                                   std::vector<std::uint32_t>& indices) const {
    const tDatos& d = *aDatos;
    // Margin for the rounding of the distance test and of the cells.
    const long double alcance = (radio + d.aDesplazamiento) * (1 + 1e-9L) + 1e-6L + kHolguraCelda * kCeldaEnemigos;
    if (!d.aValida || !std::isfinite(alcance) || alcance / kCeldaEnemigos > kCeldasPorLado) return false;
    indices = d.aFueraDeRejilla;
    if (alcance < 0) return true;
    const long double coordenadas[3] = {centro.mX(), centro.mY(), centro.mZ()};
    std::int64_t desde[3], hasta[3];
    for (int eje = 0; eje < 3; ++eje) {
        if (!Piso((coordenadas[eje] - alcance) / kCeldaEnemigos, desde[eje]) ||
            !Piso((coordenadas[eje] + alcance) / kCeldaEnemigos, hasta[eje]))
            return false;
    }
    // An enemy within reach now stood within reach plus one step's move when the grid was built. In
    // cells of at most a billion, doubles place an enemy and the centre within a thousandth, so a
    // margin of one unit keeps every enemy that the distance test could take.
    const double cx = double(coordenadas[0]), cy = double(coordenadas[1]), cz = double(coordenadas[2]);
    const double limite = double(alcance) * (1 + 1e-6) + 1;
    const double limite2 = limite * limite;
    // Scratch, clear again when the report returns.
    std::uint64_t* marcas = aDatos->aMarcas.data();
    std::uint64_t* resumen = aDatos->aResumen.data();
    auto marcar = [marcas, resumen](std::uint32_t i, bool si) {
        marcas[i >> 6] |= std::uint64_t(si) << (i & 63);
        resumen[i >> 12] |= std::uint64_t(si) << ((i >> 6) & 63);
    };
    for (const std::uint32_t i : indices) marcar(i, true);
    for (std::int64_t x = desde[0]; x <= hasta[0]; ++x)
        for (std::int64_t y = desde[1]; y <= hasta[1]; ++y)
            for (std::int64_t z = desde[2]; z <= hasta[2]; ++z) {
                const tCeldaOcupada* celda = d.aCeldas.mBuscar({x, y, z});
                if (!celda) continue;
                const tEnemigo* enemigo = d.aEnemigos.data() + celda->aDesde;
                // About one enemy in ten of the cells is within reach: marked without a branch to guess.
                for (const tEnemigo* fin = enemigo + celda->aCuantos; enemigo != fin; ++enemigo) {
                    const double dx = enemigo->aX - cx, dy = enemigo->aY - cy, dz = enemigo->aZ - cz;
                    marcar(enemigo->aIndice, dx * dx + dy * dy + dz * dz <= limite2);
                }
            }
    // In list order, as the walk over the whole list meets them; the marks are cleared as they are read.
    indices.clear();
    for (std::size_t grupo = 0; grupo < d.aResumen.size(); ++grupo) {
        for (std::uint64_t palabras = resumen[grupo]; palabras; palabras &= palabras - 1) {
            const std::size_t palabra = grupo * 64 + std::size_t(std::countr_zero(palabras));
            std::uint64_t bits = marcas[palabra];
            marcas[palabra] = 0;
            for (; bits; bits &= bits - 1)
                indices.push_back(std::uint32_t(palabra * 64 + std::size_t(std::countr_zero(bits))));
        }
        resumen[grupo] = 0;
    }
    return true;
}
