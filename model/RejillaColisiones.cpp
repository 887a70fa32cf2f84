#include "model/RejillaColisiones.h"

#include "model/Celdas.h"

#include <algorithm>
#include <cmath>

using namespace celdas;

namespace {

/// Larger objects, and any with a position or size that is not a plain finite number,
/// are tested against everything: they would make the cells too large or cannot be put in one.
constexpr long double kDimensionMaximaEnRejilla = 1000;

void Muestrear(const tObjetos& objetos, std::vector<tMuestra>& muestras, std::vector<std::int32_t>* energias) {
    muestras.resize(objetos.size());
    if (energias) energias->resize(objetos.size());
    constexpr std::size_t kAdelanto = 32;
    for (std::size_t i = 0; i < objetos.size(); ++i) {
        if (i + kAdelanto < objetos.size()) AnticiparMuestra(*objetos[i + kAdelanto]);
        const cObjetoVolador& o = *objetos[i];
        muestras[i] = Muestra(o);
        if (energias) (*energias)[i] = o.mEnergia();
    }
}

bool CeldaDe(const tMuestra& m, double lado, tCelda& celda) { return CeldaDe(m.x, m.y, m.z, lado, celda); }

/// What a search for pairs works with.
struct tTrabajo {
    std::vector<std::uint32_t> aSiguiente;
    std::vector<tCelda> aCeldas;
    std::vector<bool> aEspecial;
    cTablaCeldas aTabla;
};

void Probar(const tObjetos& objetos, std::uint32_t a, std::uint32_t b, std::vector<tPar>& pares) {
    if (a > b) std::swap(a, b);
    if (objetos[a]->mColisionaCon(*objetos[b])) pares.emplace_back(a, b);
}

double Mayor(const tMuestra& m) { return std::max({std::fabs(m.x), std::fabs(m.y), std::fabs(m.z)}); }

/// True when the samples of two finite objects prove that they cannot pass the distance test, which
/// then need not touch them. A sample's coordinates and size are within a part in 2^53 of the real
/// ones, and so is each step of this distance; the margins, a million times wider, also cover sizes
/// whose sum nearly cancels, by counting the sizes' magnitudes rather than their sum.
bool Lejos(const tMuestra& a, const tMuestra& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const double distancia = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double magnitudes = std::fabs(a.dimension) + std::fabs(b.dimension) + Mayor(a) + Mayor(b);
    return distancia * (1 - 1e-10) > a.dimension + b.dimension + 1e-10 * magnitudes;
}

/// Probar for two objects of the grid, which the samples may already tell apart.
void ProbarEnRejilla(const tObjetos& objetos, const std::vector<tMuestra>& muestras, std::uint32_t a, std::uint32_t b,
                     std::vector<tPar>& pares) {
    if (!Lejos(muestras[a], muestras[b])) Probar(objetos, a, b, pares);
}

/// The side of a cell and which neighbours an object must look into. Cells are at least twice as wide
/// as the longest reach of a pair, so a partner lies at most in the next cell on each axis, and only
/// on the side of the faces the object is near: most objects look into no neighbour at all.
struct tVecindad {
    double aLado;
    double aAlcance;  // the largest size in the grid
    /// Bit 2·eje for the lower neighbour, 2·eje + 1 for the upper one.
    unsigned mLados(const tMuestra& m, const tCelda& c) const {
        // The margins cover the rounding of the distance test and of the cells.
        const double alcance = (std::max(m.dimension, 0.0) + aAlcance) * (1 + 1e-9) + 1e-6 + kHolguraCelda * aLado;
        const double coordenada[3] = {m.x, m.y, m.z};
        const std::int64_t celda[3] = {c.x, c.y, c.z};
        unsigned lados = 0;
        for (int eje = 0; eje < 3; ++eje) {
            const double adentro = coordenada[eje] - double(celda[eje]) * aLado;
            // Without branches: an object's side of a face is a coin toss that no predictor learns.
            lados |= unsigned(!(adentro > alcance)) << (2 * eje);
            lados |= unsigned(!(aLado - adentro > alcance)) << (2 * eje + 1);
        }
        return lados;
    }
};

/// The cell offsets that come after (0, 0, 0) in the order of x, then y, then z: half of the 26
/// neighbours. A pair in neighbouring cells lies across faces that both objects are near, so each
/// object of it would look toward the other; only the one for which the offset is in this half does.
struct tDireccion {
    int dx, dy, dz;
    unsigned lados;  // the bits of mLados this offset needs
};

std::vector<tDireccion> DireccionesPositivas() {
    std::vector<tDireccion> direcciones;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx < 0 || (dx == 0 && (dy < 0 || (dy == 0 && dz <= 0)))) continue;
                unsigned lados = 0;
                const int d[3] = {dx, dy, dz};
                for (int eje = 0; eje < 3; ++eje)
                    if (d[eje]) lados |= 1u << (2 * eje + (d[eje] > 0 ? 1 : 0));
                direcciones.push_back({dx, dy, dz, lados});
            }
    return direcciones;
}

/// A neighbour cell to look into: the object and the hash of the cell.
struct tConsulta {
    std::uint32_t aObjeto;
    std::uint64_t aHash;
};

}  // namespace

std::vector<tPar> ParesEnColision(const tObjetos& objetos, std::vector<std::int32_t>* energias) {
    // The objects lie all over the heap: their samples are copied once, side by side.
    thread_local std::vector<tMuestra> muestras;
    Muestrear(objetos, muestras, energias);
    return ParesEnColision(objetos, muestras);
}

std::vector<tPar> ParesEnColision(const tObjetos& objetos, const std::vector<tMuestra>& muestras) {
    const std::uint32_t n = std::uint32_t(objetos.size());
    // Cells at least as wide as the largest pair of reaches: colliding objects are then
    // in the same or neighbouring cells. The margin covers the rounding of the division.
    // One work area for every step: fresh memory of this size would cost more in page faults than the search.
    thread_local tTrabajo trabajo;
    thread_local std::vector<std::uint64_t> hashes;
    thread_local std::vector<tConsulta> consultas;
    static const std::vector<tDireccion> kDirecciones = DireccionesPositivas();
    auto& [siguiente, celdas, especial, tabla] = trabajo;
    double alcance = 0;
    for (const tMuestra& m : muestras)
        if (m.mFinita() && m.dimension <= double(kDimensionMaximaEnRejilla)) alcance = std::max(alcance, m.dimension);
    // Eight reaches wide: an object near no face of its cell (about half of them) looks into no neighbour.
    const tVecindad vecindad{std::max(8 * alcance * (1 + 1e-6) + 1e-6, 1.0), alcance};

    std::vector<std::uint32_t> especiales;
    siguiente.assign(n, cTablaCeldas::kVacio);
    celdas.resize(n);
    hashes.resize(n);
    especial.assign(n, false);
    tabla.mPreparar(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const tMuestra& m = muestras[i];
        if (!m.mFinita() || m.dimension > double(kDimensionMaximaEnRejilla) || !CeldaDe(m, vecindad.aLado, celdas[i])) {
            especial[i] = true;
            continue;
        }
        hashes[i] = Dispersar(celdas[i]);
    }
    // From the last object to the first, so that every chain runs in ascending order. The table is
    // far larger than a cache: its slots are asked for ahead of their turn.
    constexpr std::uint32_t kAdelanto = 48;
    for (std::uint32_t i = n; i-- > 0;) {
        if (i >= kAdelanto && !especial[i - kAdelanto]) tabla.mAnticipar(hashes[i - kAdelanto]);
        if (especial[i]) {
            especiales.push_back(i);
            continue;
        }
        cTablaCeldas::tRanura& ranura = tabla.mCrear(hashes[i]);
        siguiente[i] = ranura.aPrimero;
        ranura.aPrimero = i;
    }

    // Every object with each one after it in its chain: the pairs within a cell, walked in the order
    // of the objects rather than of the table's slots, which lie all over it.
    std::vector<tPar> pares;
    for (std::uint32_t a = 0; a < n; ++a)
        for (std::uint32_t b = siguiente[a]; b != cTablaCeldas::kVacio; b = siguiente[b])
            ProbarEnRejilla(objetos, muestras, a, b, pares);
    consultas.clear();
    for (std::uint32_t a = 0; a < n; ++a) {
        if (especial[a]) continue;
        const unsigned lados = vecindad.mLados(muestras[a], celdas[a]);
        if (!lados) continue;
        const tCelda& c = celdas[a];
        for (const tDireccion& d : kDirecciones)
            if ((d.lados & lados) == d.lados) consultas.push_back({a, Dispersar({c.x + d.dx, c.y + d.dy, c.z + d.dz})});
    }
    // Nearly every neighbour is empty, which the bitmap tells. Its words are asked for well ahead;
    // a little later, while the word is at hand, the slot of a cell that may hold objects.
    for (std::size_t q = 0; q < consultas.size(); ++q) {
        if (q + 2 * kAdelanto < consultas.size()) tabla.mAnticiparMapa(consultas[q + 2 * kAdelanto].aHash);
        if (q + kAdelanto < consultas.size()) tabla.mAnticiparRanura(consultas[q + kAdelanto].aHash);
        const std::uint32_t a = consultas[q].aObjeto;
        for (std::uint32_t b = tabla.mPrimero(consultas[q].aHash); b != cTablaCeldas::kVacio; b = siguiente[b])
            if (b != a) ProbarEnRejilla(objetos, muestras, a, b, pares);  // b == a: a cell sharing the hash of a's own
    }
    // Objects outside the grid meet everything, each pair once.
    for (std::uint32_t e : especiales)
        for (std::uint32_t otro = 0; otro < n; ++otro)
            if (otro != e && (!especial[otro] || otro > e)) Probar(objetos, e, otro, pares);
    // Cells that share a hash may give a pair twice.
    std::sort(pares.begin(), pares.end());
    pares.erase(std::unique(pares.begin(), pares.end()), pares.end());
    return pares;
}
