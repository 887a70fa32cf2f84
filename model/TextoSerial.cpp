#include "model/TextoSerial.h"

#include "model/Subcadenas.h"

#include <cstring>
#include <limits>

namespace {

/// The hash of a name as the scan meets it, one character at a time.
constexpr std::uint64_t kSemilla = 14695981039346656037ull;
inline std::uint64_t Sumar(std::uint64_t hash, char c) { return (hash ^ std::uint8_t(c)) * 1099511628211ull; }

std::uint64_t Hash(std::string_view nombre) {
    std::uint64_t hash = kSemilla;
    for (const char c : nombre) hash = Sumar(hash, c);
    return hash;
}

bool Cubierto(std::string_view nombre) {
    return !nombre.empty() && nombre.size() <= cIndiceEtiquetas::kLargoMaximo && !EsDigito(nombre.back());
}

}  // namespace

cIndiceEtiquetas::cIndiceEtiquetas(std::string_view texto) : aTexto(texto), aRanuras(64) {
    const char* const datos = texto.data();
    const std::size_t n = texto.size();
    // Every "<" starts at most one tag: "<" or "</", a run of name characters, and what follows
    // the run tells an opening, an opening with an attribute or a closing. Tags of any other
    // shape are of no element the game reads.
    for (const char* p = static_cast<const char*>(std::memchr(datos, '<', n)); p;
         p = static_cast<const char*>(std::memchr(p + 1, '<', n - std::size_t(p + 1 - datos)))) {
        const std::size_t inicio = std::size_t(p - datos);
        std::size_t q = inicio + 1;
        const bool cierre = q < n && datos[q] == '/';
        if (cierre) ++q;
        const std::size_t nombre = q;
        std::uint64_t hash = kSemilla;
        for (; q < n && EsPalabra(datos[q]); ++q) hash = Sumar(hash, datos[q]);
        if (q == nombre || q >= n) continue;
        const char tras = datos[q];
        std::vector<std::uint32_t> tApariciones::*lista;
        if (tras == '>')
            lista = cierre ? &tApariciones::aCierres : &tApariciones::aAperturas;
        else if (!cierre && EsBlanco(tras))
            lista = &tApariciones::aAperturasConAtributo;
        else
            continue;
        const std::string_view etiqueta(datos + nombre, q - nombre);
        if (!Cubierto(etiqueta)) continue;
        if (tApariciones* apariciones = mAnotar(etiqueta, hash)) (apariciones->*lista).push_back(std::uint32_t(inicio));
        // The scan goes on from the next "<": no "<" lies in a name.
        p = datos + q - 1;
    }
}

std::size_t cIndiceEtiquetas::mRanura(std::string_view nombre, std::uint64_t hash) const {
    const std::size_t mascara = aRanuras.size() - 1;
    for (std::size_t r = std::size_t(hash) & mascara;; r = (r + 1) & mascara)
        if (aRanuras[r].aNombre.empty() || aRanuras[r].aNombre == nombre) return r;
}

tApariciones* cIndiceEtiquetas::mAnotar(std::string_view nombre, std::uint64_t hash) {
    std::size_t r = mRanura(nombre, hash);
    if (!aRanuras[r].aNombre.empty()) return &aListas[aRanuras[r].aLista];
    if (aListas.size() >= kNombresMaximos) {
        aCompleto = false;
        return nullptr;
    }
    // At most half full, so that a name not there is told after a probe or two.
    if (2 * (aListas.size() + 1) > aRanuras.size()) {
        mCrecer();
        r = mRanura(nombre, hash);
    }
    aRanuras[r] = {nombre, std::uint32_t(aListas.size())};
    aListas.emplace_back();
    return &aListas.back();
}

void cIndiceEtiquetas::mCrecer() {
    std::vector<tRanura> viejas(aRanuras.size() * 2);
    viejas.swap(aRanuras);
    for (const tRanura& ranura : viejas)
        if (!ranura.aNombre.empty()) aRanuras[mRanura(ranura.aNombre, Hash(ranura.aNombre))] = ranura;
}

bool cIndiceEtiquetas::mCubre(std::string_view etiqueta) const {
    if (!Cubierto(etiqueta)) return false;
    for (const char c : etiqueta)
        if (!EsPalabra(c)) return false;
    // Once the names ran out, only those already met are known whole.
    return aCompleto || mBuscar(etiqueta) != nullptr;
}

const tApariciones* cIndiceEtiquetas::mBuscar(std::string_view etiqueta) const {
    if (etiqueta.empty()) return nullptr;
    const tRanura& ranura = aRanuras[mRanura(etiqueta, Hash(etiqueta))];
    return ranura.aNombre.empty() ? nullptr : &aListas[ranura.aLista];
}

namespace {
std::unique_ptr<const cIndiceEtiquetas> Indexar(std::string_view texto) {
    // Offsets are kept in 32 bits; a larger text is searched whole, element by element.
    if (texto.size() >= std::numeric_limits<std::uint32_t>::max()) return nullptr;
    return std::make_unique<const cIndiceEtiquetas>(texto);
}
}  // namespace

cTextoSerial::cTextoSerial(const std::string& texto) : cTextoSerial(std::string_view(texto)) {}

cTextoSerial::cTextoSerial(const char* texto) : cTextoSerial(std::string_view(texto)) {}

cTextoSerial::cTextoSerial(std::string_view texto) : aVista(texto), aPropio(Indexar(texto)), aIndice(aPropio.get()) {}

cTextoSerial::cTextoSerial(const cTextoSerial& entero, std::string_view pieza)
    : aVista(pieza), aIndice(entero.aIndice) {}
