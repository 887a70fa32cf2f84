#include "model/Rejilla.h"

#include <algorithm>
#include <cmath>

namespace {

/// Larger objects, and any with a position or size that is not a plain finite number,
/// are tested against everything: they would make the cells too large or cannot be put in one.
constexpr long double kDimensionMaximaEnRejilla = 1000;
/// Cell coordinates beyond this are not converted to integers.
// Beyond a billion cells the rounding of the division could exceed the margin of the cell size.
constexpr long double kCeldaMaxima = 1e9L;

struct tCelda {
    std::int64_t x, y, z;
    bool operator==(const tCelda&) const = default;
};

std::uint64_t Dispersar(const tCelda& c) {
    std::uint64_t h = std::uint64_t(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= std::uint64_t(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h ^ (h >> 29);
}

/// Open-addressing table from a cell to the first object in it; objects chain through a `siguiente`
/// array. A slot holds 32 bits of the cell's hash beside the first object, so that building the table
/// costs one cache line per object. Two cells that share those bits share a chain, which costs only
/// extra exact tests. A bitmap of the hashes answers most "is this neighbour empty?" questions
/// without touching the table: in a sparse scene nearly every neighbour is.
class cTablaCeldas {
public:
    static constexpr std::uint32_t kVacio = 0xFFFFFFFFu;
    struct tRanura {
        std::uint32_t aMarca = 0;  // 0: free
        std::uint32_t aPrimero = kVacio;
    };
    /// Empties the table for `objetos` objects, keeping its memory from one step to the next.
    void mPreparar(std::size_t objetos) {
        std::size_t capacidad = 16;
        while (capacidad < objetos * 2) capacidad <<= 1;
        aRanuras.assign(capacidad, tRanura{});
        aMascara = capacidad - 1;
        aMapa.assign(std::max<std::size_t>(capacidad / 4, 1), 0);  // 16 bits for every object
        aMascaraMapa = aMapa.size() * 64 - 1;
        aOcupadas.clear();
    }
    /// Slot of `celda`, created when absent.
    tRanura& mCrear(const tCelda& celda) {
        const std::uint64_t h = Dispersar(celda);
        const std::uint32_t marca = std::uint32_t(h >> 32) | 1;
        aMapa[(h & aMascaraMapa) >> 6] |= std::uint64_t{1} << (h & 63);
        for (std::size_t i = h & aMascara;; i = (i + 1) & aMascara) {
            tRanura& r = aRanuras[i];
            if (r.aMarca == 0) {
                r.aMarca = marca;
                aOcupadas.push_back(std::uint32_t(i));
                return r;
            }
            if (r.aMarca == marca) return r;
        }
    }
    /// First object of `celda`, or kVacio.
    std::uint32_t mPrimero(const tCelda& celda) const {
        const std::uint64_t h = Dispersar(celda);
        if (!(aMapa[(h & aMascaraMapa) >> 6] & (std::uint64_t{1} << (h & 63)))) return kVacio;
        const std::uint32_t marca = std::uint32_t(h >> 32) | 1;
        for (std::size_t i = h & aMascara;; i = (i + 1) & aMascara) {
            const tRanura& r = aRanuras[i];
            if (r.aMarca == 0) return kVacio;
            if (r.aMarca == marca) return r.aPrimero;
        }
    }
    std::vector<tRanura> aRanuras;
    std::vector<std::uint32_t> aOcupadas;
    std::vector<std::uint64_t> aMapa;
    std::size_t aMascara = 0, aMascaraMapa = 0;
};

/// Where an object is and how far it reaches, copied once: the objects themselves lie all over the heap.
/// Doubles are enough to choose cells: the grid only has to be generous, and its margins of a
/// hundred-thousandth of a cell are far wider than the rounding to double of a coordinate within
/// a billion cells. The collision test itself stays in extended precision.
struct tMuestra {
    double x, y, z, dimension;
    bool mFinita() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(dimension); }
};

/// The margin of the cells, as a share of their side.
constexpr double kHolguraCelda = 1e-5;

void Muestrear(const tObjetos& objetos, std::vector<tMuestra>& muestras) {
    muestras.resize(objetos.size());
    constexpr std::size_t kAdelanto = 8;
    for (std::size_t i = 0; i < objetos.size(); ++i) {
        // Two hops to reach a position: ask for both early so the memory waits overlap.
        if (i + 2 * kAdelanto < objetos.size()) __builtin_prefetch(objetos[i + 2 * kAdelanto].get());
        if (i + kAdelanto < objetos.size()) __builtin_prefetch(&objetos[i + kAdelanto]->mPosicionActual());
        const cVector& p = objetos[i]->mPosicionActual();
        muestras[i] = {double(p.mX()), double(p.mY()), double(p.mZ()), double(objetos[i]->mDimension())};
    }
}

/// floor(q) as an integer, for |q| within the grid. Rounding to the nearest integer and stepping
/// down costs a fraction of floorl or of a truncating cast, which both switch the x87 rounding mode.
bool Piso(long double q, std::int64_t& entero) {
    if (!(std::fabs(q) <= kCeldaMaxima)) return false;
    entero = std::llrint(q);
    if ((long double)entero > q) --entero;
    return true;
}

bool Piso(double q, std::int64_t& entero) {
    if (!(std::fabs(q) <= double(kCeldaMaxima))) return false;
    entero = std::int64_t(std::floor(q));
    return true;
}

bool CeldaDe(const tMuestra& m, double lado, tCelda& celda) {
    return Piso(m.x / lado, celda.x) && Piso(m.y / lado, celda.y) && Piso(m.z / lado, celda.z);
}

/// What a search for pairs works with.
struct tTrabajo {
    std::vector<tMuestra> aMuestras;
    std::vector<std::uint32_t> aSiguiente;
    std::vector<tCelda> aCeldas;
    std::vector<bool> aEspecial;
    cTablaCeldas aTabla;
};

bool Finito(const cObjetoVolador& o) {
    const cVector& p = o.mPosicionActual();
    return std::isfinite(p.mX()) && std::isfinite(p.mY()) && std::isfinite(p.mZ()) && std::isfinite(o.mDimension());
}

void Probar(const tObjetos& objetos, std::uint32_t a, std::uint32_t b, std::vector<tPar>& pares) {
    if (a > b) std::swap(a, b);
    if (objetos[a]->mColisionaCon(*objetos[b])) pares.emplace_back(a, b);
}

/// The cell of `o`, or false when it cannot have one.
bool CeldaDe(const cObjetoVolador& o, double lado, tCelda& celda) {
    const cVector& p = o.mPosicionActual();
    return CeldaDe(tMuestra{double(p.mX()), double(p.mY()), double(p.mZ()), double(o.mDimension())}, lado, celda);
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
            if (!(adentro > alcance)) lados |= 1u << (2 * eje);
            if (!(aLado - adentro > alcance)) lados |= 1u << (2 * eje + 1);
        }
        return lados;
    }
};

}  // namespace

std::vector<tPar> ParesEnColisionTodos(const tObjetos& objetos) {
    std::vector<tPar> pares;
    for (std::uint32_t a = 0; a < objetos.size(); ++a)
        for (std::uint32_t b = a + 1; b < objetos.size(); ++b)
            if (objetos[a]->mColisionaCon(*objetos[b])) pares.emplace_back(a, b);
    return pares;
}

std::vector<tPar> ParesEnColision(const tObjetos& objetos) {
    const std::uint32_t n = std::uint32_t(objetos.size());
    // Cells at least as wide as the largest pair of reaches: colliding objects are then
    // in the same or neighbouring cells. The margin covers the rounding of the division.
    // One work area for every step: fresh memory of this size would cost more in page faults than the search.
    thread_local tTrabajo trabajo;
    auto& [muestras, siguiente, celdas, especial, tabla] = trabajo;
    Muestrear(objetos, muestras);
    double alcance = 0;
    for (const tMuestra& m : muestras)
        if (m.mFinita() && m.dimension <= double(kDimensionMaximaEnRejilla)) alcance = std::max(alcance, m.dimension);
    // Eight reaches wide: an object near no face of its cell (about half of them) looks into no neighbour.
    const tVecindad vecindad{std::max(8 * alcance * (1 + 1e-6) + 1e-6, 1.0), alcance};

    std::vector<std::uint32_t> especiales;
    siguiente.assign(n, cTablaCeldas::kVacio);
    celdas.resize(n);
    especial.assign(n, false);
    tabla.mPreparar(n);
    for (std::uint32_t i = n; i-- > 0;) {
        const tMuestra& m = muestras[i];
        if (!m.mFinita() || m.dimension > double(kDimensionMaximaEnRejilla) || !CeldaDe(m, vecindad.aLado, celdas[i])) {
            especiales.push_back(i);
            especial[i] = true;
            continue;
        }
        cTablaCeldas::tRanura& ranura = tabla.mCrear(celdas[i]);
        siguiente[i] = ranura.aPrimero;
        ranura.aPrimero = i;
    }

    std::vector<tPar> pares;
    for (const std::uint32_t ranura : tabla.aOcupadas) {
        for (std::uint32_t a = tabla.aRanuras[ranura].aPrimero; a != cTablaCeldas::kVacio; a = siguiente[a])
            for (std::uint32_t b = siguiente[a]; b != cTablaCeldas::kVacio; b = siguiente[b]) Probar(objetos, a, b, pares);
    }
    bool repetidos = false;
    for (std::uint32_t a = 0; a < n; ++a) {
        if (especial[a]) continue;
        const tMuestra& m = muestras[a];
        const tCelda& c = celdas[a];
        const unsigned lados = vecindad.mLados(m, c);
        if (!lados) continue;
        // Every combination of the needed sides on each axis, the cell itself left out.
        const int desdeX = lados & 1 ? -1 : 0, hastaX = lados & 2 ? 1 : 0;
        const int desdeY = lados & 4 ? -1 : 0, hastaY = lados & 8 ? 1 : 0;
        const int desdeZ = lados & 16 ? -1 : 0, hastaZ = lados & 32 ? 1 : 0;
        for (int dx = desdeX; dx <= hastaX; ++dx)
            for (int dy = desdeY; dy <= hastaY; ++dy)
                for (int dz = desdeZ; dz <= hastaZ; ++dz) {
                    if (!dx && !dy && !dz) continue;
                    const std::uint32_t primero = tabla.mPrimero({c.x + dx, c.y + dy, c.z + dz});
                    for (std::uint32_t b = primero; b != cTablaCeldas::kVacio; b = siguiente[b]) {
                        if (b == a) continue;  // a neighbour that shares the hash of the object's own cell
                        Probar(objetos, a, b, pares);
                        repetidos = true;
                    }
                }
    }
    // Objects outside the grid meet everything, each pair once.
    for (std::uint32_t e : especiales)
        for (std::uint32_t otro = 0; otro < n; ++otro)
            if (otro != e && (!especial[otro] || otro > e)) Probar(objetos, e, otro, pares);
    // Both objects of a pair in neighbouring cells may have found it.
    std::sort(pares.begin(), pares.end());
    if (repetidos) pares.erase(std::unique(pares.begin(), pares.end()), pares.end());
    return pares;
}

// ---------------------------------------------------------------- enemies near a spy

#include "ships/NaveEnemiga.h"

namespace {

/// Wide cells: a spy's radar reaches 2000, so a report looks at a few cells around it.
constexpr long double kCeldaEnemigos = 2000;
/// A report that would need more cells than this on a side walks the list instead.
constexpr long double kCeldasPorLado = 8;


}  // namespace

struct cRejillaEnemigos::tDatos {
    bool aValida = true;
    long double aDesplazamiento = 0;
    std::vector<std::uint32_t> aFueraDeRejilla;
    std::vector<std::uint32_t> aSiguiente;
    cTablaCeldas aTabla;
};

cRejillaEnemigos::cRejillaEnemigos() : aDatos(std::make_unique<tDatos>()) {}
cRejillaEnemigos::~cRejillaEnemigos() = default;

void cRejillaEnemigos::mConstruir(const tObjetos& objetos, std::size_t n, long double dt) {
    tDatos& d = *aDatos;
    d.aValida = std::isfinite(dt) && dt >= 0;
    d.aDesplazamiento = 0;
    d.aFueraDeRejilla.clear();
    d.aSiguiente.assign(n, cTablaCeldas::kVacio);
    d.aTabla.mPreparar(n / 2 + 1);
    if (!d.aValida) return;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (objetos[i]->mTipo() > 3) continue;  // enemies are kinds 0 to 3
        const auto* enemigo = static_cast<const cNaveEnemiga*>(objetos[i].get());
        d.aDesplazamiento = std::max(d.aDesplazamiento, std::max(enemigo->mVelocidad(), enemigo->mVelMaxima()) * dt);
        tCelda celda;
        if (!Finito(*enemigo) || !CeldaDe(*enemigo, kCeldaEnemigos, celda)) {
            d.aFueraDeRejilla.push_back(i);
            continue;
        }
        cTablaCeldas::tRanura& ranura = d.aTabla.mCrear(celda);
        d.aSiguiente[i] = ranura.aPrimero;
        ranura.aPrimero = i;
    }
    // Speeds read from an edited file may be anything: then nothing bounds the moves.
    if (!std::isfinite(d.aDesplazamiento)) d.aValida = false;
}

bool cRejillaEnemigos::mCandidatos(const cVector& centro, long double radio, std::vector<std::uint32_t>& indices) const {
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
    for (std::int64_t x = desde[0]; x <= hasta[0]; ++x)
        for (std::int64_t y = desde[1]; y <= hasta[1]; ++y)
            for (std::int64_t z = desde[2]; z <= hasta[2]; ++z)
                for (std::uint32_t i = d.aTabla.mPrimero({x, y, z}); i != cTablaCeldas::kVacio; i = d.aSiguiente[i])
                    indices.push_back(i);
    // Cells that share a hash give their enemies twice.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return true;
}
