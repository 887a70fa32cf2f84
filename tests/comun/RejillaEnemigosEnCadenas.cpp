// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The enemies' grid of chains, as the game first searched the spies' reports with it.

#include "RejillaEnemigosEnCadenas.h"

#include "TablaCeldas.h"
#include "model/Celdas.h"
#include "ships/NaveEnemiga.h"

#include <algorithm>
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
    std::uint32_t aSiguiente;
    tCelda aCelda;
};

}  // namespace

struct cRejillaEnemigosEnCadenas::tDatos {
    bool aValida = true;
    long double aDesplazamiento = 0;
    std::vector<std::uint32_t> aFueraDeRejilla;
    std::vector<tEnemigo> aEnemigos;
    cTablaCeldas aTabla;
};

cRejillaEnemigosEnCadenas::cRejillaEnemigosEnCadenas() : aDatos(std::make_unique<tDatos>()) {}
cRejillaEnemigosEnCadenas::~cRejillaEnemigosEnCadenas() = default;

void cRejillaEnemigosEnCadenas::mConstruir(const tObjetos& objetos, std::size_t n, long double dt) {
    tDatos& d = *aDatos;
    d.aValida = std::isfinite(dt) && dt >= 0;
    d.aDesplazamiento = 0;
    d.aFueraDeRejilla.clear();
    d.aEnemigos.clear();
    d.aTabla.mPreparar(n / 2 + 1);
    if (!d.aValida) return;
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
        cTablaCeldas::tRanura& ranura = d.aTabla.mCrear(celda);
        const cVector& p = enemigo->mPosicionActual();
        d.aEnemigos.push_back({double(p.mX()), double(p.mY()), double(p.mZ()), i, ranura.aPrimero, celda});
        ranura.aPrimero = std::uint32_t(d.aEnemigos.size() - 1);
    }
    // Speeds read from an edited file may be anything: then nothing bounds the moves.
    if (!std::isfinite(d.aDesplazamiento)) d.aValida = false;
}

bool cRejillaEnemigosEnCadenas::mCandidatos(const cVector& centro, long double radio,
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
    for (std::int64_t x = desde[0]; x <= hasta[0]; ++x)
        for (std::int64_t y = desde[1]; y <= hasta[1]; ++y)
            for (std::int64_t z = desde[2]; z <= hasta[2]; ++z) {
                const tCelda celda{x, y, z};
                for (std::uint32_t e = d.aTabla.mPrimero(celda); e != cTablaCeldas::kVacio;) {
                    const tEnemigo& enemigo = d.aEnemigos[e];
                    e = enemigo.aSiguiente;
                    // A cell that shares the hash of another gives only its own enemies: each once.
                    if (!(enemigo.aCelda == celda)) continue;
                    const double dx = enemigo.aX - cx, dy = enemigo.aY - cy, dz = enemigo.aZ - cz;
                    if (dx * dx + dy * dy + dz * dz <= limite2) indices.push_back(enemigo.aIndice);
                }
            }
    // In list order, as the walk over the whole list meets them.
    std::sort(indices.begin(), indices.end());
    return true;
}
