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
    }
    /// Slot of `celda`, created when absent.
    tRanura& mCrear(const tCelda& celda) { return mCrear(Dispersar(celda)); }
    /// Slot of the cell whose hash is `h`, created when absent.
    tRanura& mCrear(std::uint64_t h) {
        const std::uint32_t marca = std::uint32_t(h >> 32) | 1;
        aMapa[(h & aMascaraMapa) >> 6] |= std::uint64_t{1} << (h & 63);
        for (std::size_t i = h & aMascara;; i = (i + 1) & aMascara) {
            tRanura& r = aRanuras[i];
            if (r.aMarca == 0) {
                r.aMarca = marca;
                return r;
            }
            if (r.aMarca == marca) return r;
        }
    }
    /// Asks the memory for the slot and the bitmap word of hash `h`, which will be wanted soon.
    void mAnticipar(std::uint64_t h) const {
        __builtin_prefetch(&aRanuras[h & aMascara]);
        mAnticiparMapa(h);
    }
    /// Asks the memory for the bitmap word of hash `h`.
    void mAnticiparMapa(std::uint64_t h) const { __builtin_prefetch(&aMapa[(h & aMascaraMapa) >> 6]); }
    /// Asks the memory for the slot of hash `h` when the bitmap says the cell may be there.
    void mAnticiparRanura(std::uint64_t h) const {
        if (aMapa[(h & aMascaraMapa) >> 6] & (std::uint64_t{1} << (h & 63))) __builtin_prefetch(&aRanuras[h & aMascara]);
    }
    /// First object of `celda`, or kVacio.
    std::uint32_t mPrimero(const tCelda& celda) const { return mPrimero(Dispersar(celda)); }
    /// First object of the cell whose hash is `h`, or kVacio.
    std::uint32_t mPrimero(std::uint64_t h) const {
        if (!(aMapa[(h & aMascaraMapa) >> 6] & (std::uint64_t{1} << (h & 63)))) return kVacio;
        const std::uint32_t marca = std::uint32_t(h >> 32) | 1;
        for (std::size_t i = h & aMascara;; i = (i + 1) & aMascara) {
            const tRanura& r = aRanuras[i];
            if (r.aMarca == 0) return kVacio;
            if (r.aMarca == marca) return r.aPrimero;
        }
    }
    std::vector<tRanura> aRanuras;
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

void Muestrear(const tObjetos& objetos, std::vector<tMuestra>& muestras, std::vector<std::int32_t>* energias) {
    muestras.resize(objetos.size());
    if (energias) energias->resize(objetos.size());
    constexpr std::size_t kAdelanto = 32;
    for (std::size_t i = 0; i < objetos.size(); ++i) {
        // Position, energy and size come first in the object: two or three cache lines from the position on.
        if (i + kAdelanto < objetos.size()) {
            const char* posicion = reinterpret_cast<const char*>(&objetos[i + kAdelanto]->mPosicionActual());
            __builtin_prefetch(posicion);
            __builtin_prefetch(posicion + 56);
            __builtin_prefetch(posicion + 111);
        }
        const cObjetoVolador& o = *objetos[i];
        const cVector& p = o.mPosicionActual();
        muestras[i] = {double(p.mX()), double(p.mY()), double(p.mZ()), double(o.mDimension())};
        if (energias) (*energias)[i] = o.mEnergia();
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
void ProbarEnRejilla(const tObjetos& objetos, const std::vector<tMuestra>& muestras, std::uint32_t a,
                     std::uint32_t b, std::vector<tPar>& pares) {
    if (!Lejos(muestras[a], muestras[b])) Probar(objetos, a, b, pares);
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

namespace {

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
    const std::uint32_t n = std::uint32_t(objetos.size());
    // Cells at least as wide as the largest pair of reaches: colliding objects are then
    // in the same or neighbouring cells. The margin covers the rounding of the division.
    // One work area for every step: fresh memory of this size would cost more in page faults than the search.
    thread_local tTrabajo trabajo;
    thread_local std::vector<std::uint64_t> hashes;
    thread_local std::vector<tConsulta> consultas;
    static const std::vector<tDireccion> kDirecciones = DireccionesPositivas();
    auto& [muestras, siguiente, celdas, especial, tabla] = trabajo;
    Muestrear(objetos, muestras, energias);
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

// ---------------------------------------------------------------- enemies near a spy

#include "ships/NaveEnemiga.h"

namespace {

/// Wide cells: a spy's radar reaches 2000, so a report looks at a few cells around it.
constexpr long double kCeldaEnemigos = 2000;
/// A report that would need more cells than this on a side walks the list instead.
constexpr long double kCeldasPorLado = 8;


}  // namespace

/// An enemy in the grid: where it stood when the grid was built, in doubles, so that a report can
/// leave out most enemies beyond its reach without touching them.
struct tEnemigo {
    double aX, aY, aZ;
    std::uint32_t aIndice;
    std::uint32_t aSiguiente;
    tCelda aCelda;
};

struct cRejillaEnemigos::tDatos {
    bool aValida = true;
    long double aDesplazamiento = 0;
    std::vector<std::uint32_t> aFueraDeRejilla;
    std::vector<tEnemigo> aEnemigos;
    cTablaCeldas aTabla;
};

cRejillaEnemigos::cRejillaEnemigos() : aDatos(std::make_unique<tDatos>()) {}
cRejillaEnemigos::~cRejillaEnemigos() = default;

void cRejillaEnemigos::mConstruir(const tObjetos& objetos, std::size_t n, long double dt) {
    tDatos& d = *aDatos;
    d.aValida = std::isfinite(dt) && dt >= 0;
    d.aDesplazamiento = 0;
    d.aFueraDeRejilla.clear();
    d.aEnemigos.clear();
    d.aTabla.mPreparar(n / 2 + 1);
    if (!d.aValida) return;
    constexpr std::size_t kAdelanto = 32;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The kind is behind the object's first line, position, speed and size in the next one or two,
        // an enemy's top speed just past the flying object's own fields.
        if (i + kAdelanto < n) {
            const char* siguiente = reinterpret_cast<const char*>(objetos[i + kAdelanto].get());
            __builtin_prefetch(siguiente);
            __builtin_prefetch(siguiente + 64);
            __builtin_prefetch(siguiente + 127);
            __builtin_prefetch(siguiente + sizeof(cObjetoVolador) + 16);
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
