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
/// array. A bitmap of the occupied cells' hashes answers most "is this neighbour empty?" questions
/// without touching the table: in a sparse scene nearly every neighbour is.
class cTablaCeldas {
public:
    explicit cTablaCeldas(std::size_t objetos) {
        std::size_t capacidad = 16;
        while (capacidad < objetos * 2) capacidad <<= 1;
        aEntradas.resize(capacidad);
        aMascara = capacidad - 1;
        aMapa.assign(std::max<std::size_t>(capacidad / 4, 1), 0);  // 16 bits for every object
        aMascaraMapa = aMapa.size() * 64 - 1;
    }
    static constexpr std::uint32_t kVacio = 0xFFFFFFFFu;
    struct tEntrada {
        tCelda aCelda{};
        std::uint32_t aPrimero = kVacio;
    };
    /// Entry of `celda`, created when absent.
    tEntrada& mCrear(const tCelda& celda) {
        const std::uint64_t h = Dispersar(celda);
        aMapa[(h & aMascaraMapa) >> 6] |= std::uint64_t{1} << (h & 63);
        for (std::size_t i = h & aMascara;; i = (i + 1) & aMascara) {
            tEntrada& e = aEntradas[i];
            if (e.aPrimero == kVacio) {
                e.aCelda = celda;
                aOcupadas.push_back(i);
                return e;
            }
            if (e.aCelda == celda) return e;
        }
    }
    /// First object of `celda`, or kVacio.
    std::uint32_t mPrimero(const tCelda& celda) const {
        const std::uint64_t h = Dispersar(celda);
        if (!(aMapa[(h & aMascaraMapa) >> 6] & (std::uint64_t{1} << (h & 63)))) return kVacio;
        for (std::size_t i = h & aMascara;; i = (i + 1) & aMascara) {
            const tEntrada& e = aEntradas[i];
            if (e.aPrimero == kVacio || e.aCelda == celda) return e.aPrimero;
        }
    }
    std::vector<tEntrada> aEntradas;
    std::vector<std::size_t> aOcupadas;
    std::vector<std::uint64_t> aMapa;
    std::size_t aMascara = 0, aMascaraMapa = 0;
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
bool CeldaDe(const cObjetoVolador& o, long double lado, tCelda& celda) {
    const cVector& p = o.mPosicionActual();
    const long double x = std::floor(p.mX() / lado), y = std::floor(p.mY() / lado), z = std::floor(p.mZ() / lado);
    if (std::fabs(x) > kCeldaMaxima || std::fabs(y) > kCeldaMaxima || std::fabs(z) > kCeldaMaxima) return false;
    celda = {std::int64_t(x), std::int64_t(y), std::int64_t(z)};
    return true;
}

/// Half of the 26 neighbours: each pair of neighbouring cells is visited once.
constexpr int kVecinos[13][3] = {{1, 0, 0},  {-1, 1, 0}, {0, 1, 0},   {1, 1, 0},  {-1, -1, 1}, {0, -1, 1}, {1, -1, 1},
                                 {-1, 0, 1}, {0, 0, 1},  {1, 0, 1},   {-1, 1, 1}, {0, 1, 1},   {1, 1, 1}};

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
    long double alcance = 0;
    for (const auto& o : objetos)
        if (Finito(*o) && o->mDimension() <= kDimensionMaximaEnRejilla) alcance = std::max(alcance, o->mDimension());
    const long double lado = std::max(2 * alcance * (1 + 1e-9L) + 1e-6L, 1.0L);

    std::vector<std::uint32_t> especiales;
    std::vector<std::uint32_t> siguiente(n, cTablaCeldas::kVacio);
    cTablaCeldas tabla(n);
    for (std::uint32_t i = n; i-- > 0;) {
        const cObjetoVolador& o = *objetos[i];
        tCelda celda;
        if (!Finito(o) || o.mDimension() > kDimensionMaximaEnRejilla || !CeldaDe(o, lado, celda)) {
            especiales.push_back(i);
            continue;
        }
        cTablaCeldas::tEntrada& entrada = tabla.mCrear(celda);
        siguiente[i] = entrada.aPrimero;
        entrada.aPrimero = i;
    }

    std::vector<tPar> pares;
    for (const std::size_t ranura : tabla.aOcupadas) {
        const cTablaCeldas::tEntrada& entrada = tabla.aEntradas[ranura];
        const tCelda c = entrada.aCelda;
        for (std::uint32_t a = entrada.aPrimero; a != cTablaCeldas::kVacio; a = siguiente[a])
            for (std::uint32_t b = siguiente[a]; b != cTablaCeldas::kVacio; b = siguiente[b]) Probar(objetos, a, b, pares);
        for (const auto& d : kVecinos) {
            const std::uint32_t primero = tabla.mPrimero({c.x + d[0], c.y + d[1], c.z + d[2]});
            for (std::uint32_t a = entrada.aPrimero; primero != cTablaCeldas::kVacio && a != cTablaCeldas::kVacio;
                 a = siguiente[a])
                for (std::uint32_t b = primero; b != cTablaCeldas::kVacio; b = siguiente[b]) Probar(objetos, a, b, pares);
        }
    }
    // Objects outside the grid meet everything, each pair once.
    std::vector<bool> especial(n, false);
    for (std::uint32_t e : especiales) especial[e] = true;
    for (std::uint32_t e : especiales)
        for (std::uint32_t otro = 0; otro < n; ++otro)
            if (otro != e && (!especial[otro] || otro > e)) Probar(objetos, e, otro, pares);
    std::sort(pares.begin(), pares.end());
    return pares;
}

// ---------------------------------------------------------------- enemies near a spy

#include "ships/NaveEnemiga.h"

namespace {

/// Wide cells: a spy's radar reaches 2000, so a report looks at a few cells around it.
constexpr long double kCeldaEnemigos = 2000;
/// A report that would need more cells than this on a side walks the list instead.
constexpr long double kCeldasPorLado = 8;

std::uint64_t ClaveDe(std::int64_t x, std::int64_t y, std::int64_t z) { return Dispersar({x, y, z}); }

}  // namespace

cRejillaEnemigos::cRejillaEnemigos(const tObjetos& objetos, std::size_t n, long double dt) {
    if (!std::isfinite(dt) || dt < 0) {
        aValida = false;
        return;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        if (objetos[i]->mTipo() > 3) continue;  // enemies are kinds 0 to 3
        const auto* enemigo = static_cast<const cNaveEnemiga*>(objetos[i].get());
        aDesplazamiento =
            std::max(aDesplazamiento, std::max(enemigo->mVelocidad(), enemigo->mVelMaxima()) * dt);
        tCelda celda;
        if (!Finito(*enemigo) || !CeldaDe(*enemigo, kCeldaEnemigos, celda))
            aFueraDeRejilla.push_back(i);
        else
            aCeldas.emplace_back(ClaveDe(celda.x, celda.y, celda.z), i);
    }
    // Speeds read from an edited file may be anything: then nothing bounds the moves.
    if (!std::isfinite(aDesplazamiento)) aValida = false;
    std::sort(aCeldas.begin(), aCeldas.end());
}

bool cRejillaEnemigos::mCandidatos(const cVector& centro, long double radio, std::vector<std::uint32_t>& indices) const {
    // Margin for the rounding of the distance test and of the cell division.
    const long double alcance = (radio + aDesplazamiento) * (1 + 1e-9L) + 1e-6L;
    if (!aValida || !std::isfinite(alcance) || alcance / kCeldaEnemigos > kCeldasPorLado) return false;
    if (alcance < 0) {
        indices = aFueraDeRejilla;
        return true;
    }
    const long double coordenadas[3] = {centro.mX(), centro.mY(), centro.mZ()};
    std::int64_t desde[3], hasta[3];
    for (int eje = 0; eje < 3; ++eje) {
        const long double bajo = std::floor((coordenadas[eje] - alcance) / kCeldaEnemigos);
        const long double alto = std::floor((coordenadas[eje] + alcance) / kCeldaEnemigos);
        if (!std::isfinite(bajo) || !std::isfinite(alto) || std::fabs(bajo) > kCeldaMaxima ||
            std::fabs(alto) > kCeldaMaxima)
            return false;
        desde[eje] = std::int64_t(bajo);
        hasta[eje] = std::int64_t(alto);
    }
    indices = aFueraDeRejilla;
    for (std::int64_t x = desde[0]; x <= hasta[0]; ++x)
        for (std::int64_t y = desde[1]; y <= hasta[1]; ++y)
            for (std::int64_t z = desde[2]; z <= hasta[2]; ++z) {
                const std::uint64_t clave = ClaveDe(x, y, z);
                auto it = std::lower_bound(aCeldas.begin(), aCeldas.end(), std::make_pair(clave, std::uint32_t{0}));
                for (; it != aCeldas.end() && it->first == clave; ++it) indices.push_back(it->second);
            }
    // Cells that share a key give their enemies twice.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return true;
}
