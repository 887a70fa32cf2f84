#pragma once
// The cells of the game's two grids, the collision grid and the enemies' grid: a cell of space by
// its integer coordinates, hashed into an open-addressing table of chains.

#include "model/ObjetoVolador.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace celdas {

/// Cell coordinates beyond this are not converted to integers: beyond a billion cells the rounding
/// of the division could exceed the margin of the cell size.
constexpr long double kCeldaMaxima = 1e9L;

/// A cell by its coordinates, in units of the grid's side.
struct tCelda {
    /// The cell's coordinates.
    std::int64_t x, y, z;
    /// The same cell.
    bool operator==(const tCelda&) const = default;
};

/// The hash of a cell.
inline std::uint64_t Dispersar(const tCelda& c) {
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
    /// No object: the end of a chain.
    static constexpr std::uint32_t kVacio = 0xFFFFFFFFu;
    /// One cell's slot: 32 bits of its hash (0: a free slot) and the first object of its chain.
    struct tRanura {
        std::uint32_t aMarca = 0;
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
        if (aMapa[(h & aMascaraMapa) >> 6] & (std::uint64_t{1} << (h & 63)))
            __builtin_prefetch(&aRanuras[h & aMascara]);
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

private:
    std::vector<tRanura> aRanuras;
    std::vector<std::uint64_t> aMapa;
    std::size_t aMascara = 0, aMascaraMapa = 0;
};

/// The margin of the cells, as a share of their side.
constexpr double kHolguraCelda = 1e-5;

/// floor(q) as an integer, for |q| within the grid. Rounding to the nearest integer and stepping
/// down costs a fraction of floorl or of a truncating cast, which both switch the x87 rounding mode.
inline bool Piso(long double q, std::int64_t& entero) {
    if (!(std::fabs(q) <= kCeldaMaxima)) return false;
    entero = std::llrint(q);
    if ((long double)entero > q) --entero;
    return true;
}

/// floor(q) as an integer, for |q| within the grid.
inline bool Piso(double q, std::int64_t& entero) {
    if (!(std::fabs(q) <= double(kCeldaMaxima))) return false;
    entero = std::int64_t(std::floor(q));
    return true;
}

/// How many bytes from its position on hold what the grids read of a flying object: its fields are
/// declared position, speed, power and energy, size, so the size ends within three extended reals
/// after the position. The grids ask for these bytes ahead of their turn.
constexpr std::size_t kBytesDesdeLaPosicion = sizeof(cVector) + 3 * sizeof(long double);
static_assert(sizeof(cObjetoPersistente) + kBytesDesdeLaPosicion <= sizeof(cObjetoVolador),
              "the position, the speed, the power, the energy and the size are a flying object's first fields");

/// Asks the memory for the bytes of `objeto` that the grids read, which will be wanted soon.
inline void AnticiparMuestra(const cObjetoVolador& objeto) {
    const char* posicion = reinterpret_cast<const char*>(&objeto.mPosicionActual());
    for (std::size_t b = 0; b < kBytesDesdeLaPosicion; b += 64) __builtin_prefetch(posicion + b);
    __builtin_prefetch(posicion + kBytesDesdeLaPosicion - 1);
}

/// The cell of the point (x, y, z) in a grid of side `lado`; false when it lies beyond the grid.
inline bool CeldaDe(double x, double y, double z, double lado, tCelda& celda) {
    return Piso(x / lado, celda.x) && Piso(y / lado, celda.y) && Piso(z / lado, celda.z);
}

}  // namespace celdas
