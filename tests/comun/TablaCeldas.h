// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The open-addressing table of chains that both grids of the game first kept their cells in: the
// enemies' grid of chains still does.

#include "model/Celdas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace celdas {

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

}  // namespace celdas
