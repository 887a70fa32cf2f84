// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/RejillaColisiones.h"

#include "model/Celdas.h"

#include <algorithm>
#include <bit>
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
    const double cuadrado = dx * dx + dy * dy + dz * dz;
    // A square below the doubles' normal range keeps only a few of its bits, as does a sample of so
    // small a coordinate or size: the distance of so close a pair is left to the real test.
    if (!(cuadrado >= 1e-290)) return false;
    const double distancia = std::sqrt(cuadrado);
    const double magnitudes = std::fabs(a.dimension) + std::fabs(b.dimension) + Mayor(a) + Mayor(b);
    return distancia * (1 - 1e-10) > a.dimension + b.dimension + 1e-10 * magnitudes;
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
        // Without branches: an object's side of a face is a coin toss that no predictor learns. Each
        // axis written out, as the step asks this of most objects.
        const auto lados = [&](double coordenada, std::int64_t celda) {
            const double adentro = coordenada - double(celda) * aLado;
            return unsigned(!(adentro > alcance)) | unsigned(!(aLado - adentro > alcance)) << 1;
        };
        return lados(m.x, c.x) | lados(m.y, c.y) << 2 | lados(m.z, c.z) << 4;
    }
};

/// The cells for a grid whose largest size is `alcance`: eight reaches wide, so that an object near
/// no face of its cell (about half of them) looks into no neighbour. The margin covers the rounding
/// of the division.
tVecindad Vecindad(double alcance) { return {std::max(8 * alcance * (1 + 1e-6) + 1e-6, 1.0), alcance}; }

/// The cell offsets that come after (0, 0, 0) in the order of x, then y, then z: half of the 26
/// neighbours. A pair in neighbouring cells lies across faces that both objects are near, so each
/// object of it would look toward the other; only the one for which the offset is in this half does.
struct tDireccion {
    std::uint8_t dx, dy, dz;  // the offset plus one on each axis
};

/// For every set of sides that mLados may give, the offsets whose sides are all in it.
struct tDireccionesPorLados {
    std::uint8_t aCuantas[64] = {};
    tDireccion aDirecciones[64][13] = {};
    tDireccionesPorLados() {
        for (unsigned lados = 0; lados < 64; ++lados)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        if (dx < 0 || (dx == 0 && (dy < 0 || (dy == 0 && dz <= 0)))) continue;
                        unsigned necesarios = 0;
                        const int d[3] = {dx, dy, dz};
                        for (int eje = 0; eje < 3; ++eje)
                            if (d[eje]) necesarios |= 1u << (2 * eje + (d[eje] > 0 ? 1 : 0));
                        if ((necesarios & lados) == necesarios)
                            aDirecciones[lados][aCuantas[lados]++] = {std::uint8_t(dx + 1), std::uint8_t(dy + 1),
                                                                      std::uint8_t(dz + 1)};
                    }
    }
};

/// The key of a cell: its coordinates modulo a power of two on each axis, x first. Cells a whole
/// period apart share a key, which costs only extra exact tests; in a crowd narrower than the
/// period none do.
struct tClaves {
    unsigned aBits;  // per axis
    /// The key of cell `c`.
    std::uint32_t mClave(const tCelda& c) const {
        const std::uint64_t m = (std::uint64_t{1} << aBits) - 1;
        return std::uint32_t((std::uint64_t(c.x) & m) << (2 * aBits) | (std::uint64_t(c.y) & m) << aBits |
                             (std::uint64_t(c.z) & m));
    }
    /// The key of the cell at offset `d` from the cell of key `clave`.
    std::uint32_t mVecina(std::uint32_t clave, tDireccion d) const {
        const std::uint32_t m = (std::uint32_t{1} << aBits) - 1;
        const std::uint32_t x = (clave >> (2 * aBits)) + d.dx - 1, y = (clave >> aBits) + d.dy - 1,
                            z = clave + d.dz - 1;
        return (x & m) << (2 * aBits) | (y & m) << aBits | (z & m);
    }
};

/// The keys in use, and those whose objects the search looks at (marked): two bitmaps. Most cells
/// hold one object and nearly every neighbour is empty: the bitmaps, a few bits for each object,
/// stay in the cache and answer most questions. The rank of a marked key numbers its group of
/// objects without a table of slots.
class cClavesOcupadas {
public:
    /// Empties the maps for keys below 2^bits.
    void mPreparar(unsigned bits) {
        const std::size_t palabras = std::max<std::size_t>((std::size_t{1} << bits) / 64, 1);
        aOcupadas.assign(palabras, 0);
        aMarcadas.assign(palabras, 0);
    }
    /// Puts a cell's key in use; true when it was in use already.
    bool mOcupar(std::uint32_t clave) {
        std::uint64_t& palabra = aOcupadas[clave >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (clave & 63);
        const bool ya = palabra & bit;
        palabra |= bit;
        return ya;
    }
    /// Asks the memory for the word of `clave`, which will be wanted soon.
    void mAnticipar(std::uint32_t clave) const { __builtin_prefetch(&aOcupadas[clave >> 6]); }
    /// Marks `clave`, in use or not.
    void mMarcar(std::uint32_t clave) { aMarcadas[clave >> 6] |= std::uint64_t{1} << (clave & 63); }
    /// True when `clave` is in use.
    bool mOcupada(std::uint32_t clave) const { return aOcupadas[clave >> 6] >> (clave & 63) & 1; }
    /// True when `clave` is marked.
    bool mMarcada(std::uint32_t clave) const { return aMarcadas[clave >> 6] >> (clave & 63) & 1; }
    /// Once every key is marked: numbers the marked keys; returns how many there are.
    std::uint32_t mNumerar() {
        aAntes.resize(aMarcadas.size());
        std::uint32_t cuenta = 0;
        for (std::size_t w = 0; w < aMarcadas.size(); ++w) {
            aAntes[w] = cuenta;
            cuenta += std::uint32_t(std::popcount(aMarcadas[w]));
        }
        return cuenta;
    }
    /// The number of a marked key: how many marked keys are below it.
    std::uint32_t mRango(std::uint32_t clave) const {
        const std::uint64_t debajo = (std::uint64_t{1} << (clave & 63)) - 1;
        return aAntes[clave >> 6] + std::uint32_t(std::popcount(aMarcadas[clave >> 6] & debajo));
    }

private:
    std::vector<std::uint64_t> aOcupadas, aMarcadas;
    std::vector<std::uint32_t> aAntes;
};

/// An object of the grid that looks into a neighbour: its index, its key and the sides of mLados. One
/// near lower faces only looks into none: the neighbours there look toward it.
struct tCercano {
    std::uint32_t aObjeto;
    std::uint32_t aClave;
    std::uint32_t aLados;
};

/// An object and a key: the object looks into the cells of that key.
struct tConsulta {
    std::uint32_t aObjeto;
    std::uint32_t aClave;
};

/// What a search for pairs works with, kept from one step to the next: fresh memory of this size
/// would cost more in page faults than the search.
struct tTrabajo {
    /// Each object's key; kFuera for the objects outside the grid.
    std::vector<std::uint32_t> aClave;
    /// The objects that look into a neighbour.
    std::vector<tCercano> aCercanos;
    /// The neighbours' keys in use that objects look into.
    std::vector<tConsulta> aConsultas;
    /// The objects of marked keys; then grouped by the keys' numbers, group r being
    /// aGrupos[aInicio[r], aInicio[r + 1]), in the order of the list, their samples beside them.
    std::vector<tConsulta> aMarcados;
    std::vector<std::uint32_t> aGrupos;
    std::vector<tMuestra> aDeLosGrupos;
    std::vector<std::uint32_t> aInicio;
    /// The keys that more than one object put in use.
    std::vector<std::uint32_t> aRepetidas;
    std::vector<std::uint32_t> aEspeciales;
    cClavesOcupadas aClaves;
    /// The largest size in the grid at the last search; none before the first.
    double aAlcance = -1;
};

constexpr std::uint32_t kFuera = 0xFFFFFFFFu;

/// Makes room for `cuantos` in a buffer whose items are all written before they are read: it only
/// grows, as writing it over to every new size would cost as much as the search.
template <typename T>
void AlMenos(std::vector<T>& bufer, std::size_t cuantos) {
    if (bufer.size() < cuantos) bufer.resize(cuantos);
}

}  // namespace

std::vector<tPar> ParesEnColision(const tObjetos& objetos, std::vector<std::int32_t>* energias) {
    // The objects lie all over the heap: their samples are copied once, side by side.
    thread_local std::vector<tMuestra> muestras;
    Muestrear(objetos, muestras, energias);
    return ParesEnColision(objetos, muestras);
}

std::vector<tPar> ParesEnColision(const tObjetos& objetos, const std::vector<tMuestra>& muestras) {
    const std::uint32_t n = std::uint32_t(objetos.size());
    thread_local tTrabajo trabajo;
    static const tDireccionesPorLados kPorLados;
    auto& [clave, cercanos, consultas, marcados, grupos, deLosGrupos, inicio, repetidas, especiales, usadas, previo] =
        trabajo;
    // About sixteen keys for every object, so that a crowd of even density shares none.
    tClaves claves{2};
    while (claves.aBits < 10 && (std::uint64_t{1} << (3 * claves.aBits)) < 16 * std::uint64_t(n)) ++claves.aBits;

    // Every object's key, and which faces of its cell it is near. Cells are at least as wide as the
    // largest pair of reaches: colliding objects are then in the same or neighbouring cells. The
    // largest size is most likely the last search's: the cells are drawn with it while the pass finds
    // the real one, and drawn again when they differ, so that the samples are read once.
    clave.resize(n);
    AlMenos(cercanos, n);
    std::size_t cuantosCercanos = 0, cuantasConsultas = 0;
    tCercano* const cercano = cercanos.data();
    std::uint32_t* const claveDe = clave.data();
    double alcance = previo;
    tVecindad vecindad;
    for (;;) {
        vecindad = Vecindad(alcance);
        especiales.clear();
        cuantosCercanos = cuantasConsultas = 0;
        double mayor = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const tMuestra& m = muestras[i];
            const bool medible = m.mFinita() && m.dimension <= double(kDimensionMaximaEnRejilla);
            if (medible) mayor = std::max(mayor, m.dimension);
            tCelda c;
            if (!medible || !CeldaDe(m, vecindad.aLado, c)) {
                claveDe[i] = kFuera;
                especiales.push_back(i);
                continue;
            }
            claveDe[i] = claves.mClave(c);
            // Kept without a branch: an object's side of a face is a coin toss that no predictor learns.
            const unsigned lados = vecindad.mLados(m, c);
            cercano[cuantosCercanos] = {i, claveDe[i], lados};
            cuantosCercanos += kPorLados.aCuantas[lados] != 0;
            cuantasConsultas += kPorLados.aCuantas[lados];
        }
        if (mayor == alcance) break;
        alcance = mayor;
    }
    previo = alcance;
    usadas.mPreparar(3 * claves.aBits);
    // The keys put in use, in a pass of their own: the bitmap's words lie all over it, and are asked
    // for ahead.
    AlMenos(repetidas, n);
    std::size_t cuantasRepetidas = 0;
    constexpr std::uint32_t kAdelanto = 16;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (i + kAdelanto < n && claveDe[i + kAdelanto] != kFuera) usadas.mAnticipar(claveDe[i + kAdelanto]);
        if (claveDe[i] == kFuera) continue;
        // A key in use already gives pairs within it: noted without a branch, as few are.
        repetidas[cuantasRepetidas] = claveDe[i];
        cuantasRepetidas += usadas.mOcupar(claveDe[i]);
    }
    for (std::size_t k = 0; k < cuantasRepetidas; ++k) usadas.mMarcar(repetidas[k]);
    // The neighbours in use that objects look into, and then their keys marked. Most objects near a
    // face are near one only: the number of neighbours is nearly always one.
    AlMenos(consultas, cuantasConsultas);
    std::size_t aciertos = 0;
    for (std::size_t k = 0; k < cuantosCercanos; ++k) {
        const tCercano& o = cercano[k];
        const tDireccion* d = kPorLados.aDirecciones[o.aLados];
        for (unsigned j = 0; j < kPorLados.aCuantas[o.aLados]; ++j) {
            const std::uint32_t vecina = claves.mVecina(o.aClave, d[j]);
            consultas[aciertos] = {o.aObjeto, vecina};
            aciertos += usadas.mOcupada(vecina);
        }
    }
    for (std::size_t k = 0; k < aciertos; ++k) usadas.mMarcar(consultas[k].aClave);
    // The objects of marked keys, grouped by key, each group in the order of the list: a counting sort
    // by the keys' numbers.
    AlMenos(marcados, n);
    std::size_t cuantosMarcados = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        marcados[cuantosMarcados] = {i, claveDe[i]};
        cuantosMarcados += claveDe[i] != kFuera && usadas.mMarcada(claveDe[i]);
    }
    const std::uint32_t cuantosGrupos = usadas.mNumerar();
    inicio.assign(std::size_t(cuantosGrupos) + 2, 0);
    for (std::size_t k = 0; k < cuantosMarcados; ++k)
        ++inicio[(marcados[k].aClave = usadas.mRango(marcados[k].aClave)) + 2];
    for (std::size_t r = 2; r < inicio.size(); ++r) inicio[r] += inicio[r - 1];
    // With their samples: read in the order of the list, they are then at hand group by group.
    grupos.resize(cuantosMarcados);
    deLosGrupos.resize(cuantosMarcados);
    for (std::size_t k = 0; k < cuantosMarcados; ++k) {
        const std::uint32_t lugar = inicio[marcados[k].aClave + 1]++;
        grupos[lugar] = marcados[k].aObjeto;
        deLosGrupos[lugar] = muestras[marcados[k].aObjeto];
    }

    // Every pair within a key, then every object with the objects of the neighbours it looks into.
    std::vector<tPar> pares;
    for (std::uint32_t r = 0; r < cuantosGrupos; ++r)
        for (std::uint32_t p = inicio[r]; p + 1 < inicio[r + 1]; ++p)
            for (std::uint32_t q = p + 1; q < inicio[r + 1]; ++q)
                if (!Lejos(deLosGrupos[p], deLosGrupos[q])) Probar(objetos, grupos[p], grupos[q], pares);
    // The neighbours' groups by number. Both samples of a test lie all over memory: they are asked
    // for a few tests ahead.
    for (std::size_t k = 0; k < aciertos; ++k) consultas[k].aClave = usadas.mRango(consultas[k].aClave);
    constexpr std::size_t kAdelantoPares = 8;
    for (std::size_t k = 0; k < aciertos; ++k) {
        if (k + kAdelantoPares < aciertos) {
            const tConsulta& siguiente = consultas[k + kAdelantoPares];
            __builtin_prefetch(&muestras[siguiente.aObjeto]);
            __builtin_prefetch(&deLosGrupos[inicio[siguiente.aClave]]);
        }
        const auto [a, r] = consultas[k];
        for (std::uint32_t p = inicio[r]; p < inicio[r + 1]; ++p)
            // b == a: a neighbour that shares the key of a's own cell.
            if (grupos[p] != a && !Lejos(muestras[a], deLosGrupos[p])) Probar(objetos, a, grupos[p], pares);
    }
    // Objects outside the grid meet everything, each pair once.
    for (std::uint32_t e : especiales)
        for (std::uint32_t otro = 0; otro < n; ++otro)
            if (otro != e && (clave[otro] != kFuera || otro > e)) Probar(objetos, e, otro, pares);
    // Keys that cells share may give a pair twice.
    std::sort(pares.begin(), pares.end());
    pares.erase(std::unique(pares.begin(), pares.end()), pares.end());
    return pares;
}
