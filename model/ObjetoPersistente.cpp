#include "model/ObjetoPersistente.h"

#include "model/SerializacionUtils.h"

#include <unordered_map>
#include <vector>

namespace {

constexpr std::uint32_t kCantidadIds = 1u << 24;

/// Ids held by live objects. Drawn ids sit in a bitmap; ids read from texts may
/// repeat, so they are counted apart. The cursor makes drawing deterministic and
/// cheap: it only walks past ids still held, never the whole range.
class cRegistroIds {
public:
    std::uint32_t mDibujar() {
        if (aDibujados + aLeidos.size() >= kCantidadIds)
            throw EJuego("No quedan identificadores libres para un objeto nuevo");
        for (;;) {
            const std::uint32_t n = aCursor;
            aCursor = (aCursor + 1) & (kCantidadIds - 1);
            if (!mOcupado(n)) {
                aBits[n >> 6] |= std::uint64_t{1} << (n & 63);
                ++aDibujados;
                return n;
            }
        }
    }
    void mSoltarDibujado(std::uint32_t n) noexcept {
        aBits[n >> 6] &= ~(std::uint64_t{1} << (n & 63));
        --aDibujados;
    }
    void mTomarLeido(std::uint32_t n) { ++aLeidos[n]; }
    void mSoltarLeido(std::uint32_t n) noexcept {
        auto it = aLeidos.find(n);
        if (it != aLeidos.end() && --it->second == 0) aLeidos.erase(it);
    }
    std::size_t mVivos() const { return aDibujados + aLeidos.size(); }

private:
    bool mOcupado(std::uint32_t n) const {
        if (aBits[n >> 6] & (std::uint64_t{1} << (n & 63))) return true;
        return !aLeidos.empty() && aLeidos.count(n) != 0;
    }

    std::vector<std::uint64_t> aBits = std::vector<std::uint64_t>(kCantidadIds / 64);
    std::unordered_map<std::uint32_t, std::uint32_t> aLeidos;
    std::uint32_t aCursor = 0;
    std::size_t aDibujados = 0;
};

cRegistroIds& Registro() {
    static cRegistroIds registro;
    return registro;
}

constexpr char kHex[] = "0123456789ABCDEF";

std::uint32_t ValorHex(char c) {
    if (c >= '0' && c <= '9') return std::uint32_t(c - '0');
    if (c >= 'a' && c <= 'f') return std::uint32_t(c - 'a' + 10);
    return std::uint32_t(c - 'A' + 10);
}

}  // namespace

cObjetoPersistente::cObjetoPersistente() {
    aNumero = Registro().mDibujar();
    for (int k = 5; k >= 0; --k) aId[5 - k] = kHex[(aNumero >> (4 * k)) & 15];
    aEstado = kDibujado;
}

cObjetoPersistente::cObjetoPersistente(const cObjetoPersistente&) : cObjetoPersistente() {}

cObjetoPersistente::~cObjetoPersistente() { mSoltarId(); }

void cObjetoPersistente::mSoltarId() noexcept {
    if (aEstado == kDibujado) Registro().mSoltarDibujado(aNumero);
    if (aEstado == kLeido) Registro().mSoltarLeido(aNumero);
    aEstado = kSinId;
}

void cObjetoPersistente::mTomarIdLeido(std::string_view id) {
    std::uint32_t n = 0;
    for (char c : id) n = (n << 4) | ValorHex(c);
    Registro().mTomarLeido(n);
    mSoltarId();
    for (int k = 0; k < 6; ++k) aId[k] = id[std::size_t(k)];
    aNumero = n;
    aEstado = kLeido;
}

bool cObjetoPersistente::mMismoId(const cObjetoPersistente& otro) const {
    return aEstado != kSinId && otro.aEstado != kSinId &&
           std::string_view(aId, 6) == std::string_view(otro.aId, 6);
}

std::size_t cObjetoPersistente::mIdsVivos() { return Registro().mVivos(); }

void cObjetoPersistente::mSerializar(std::string& texto) const {
    texto.clear();
    mEscribirEn(texto);
}

std::string cObjetoPersistente::mSerializar() const {
    std::string texto;
    mEscribirEn(texto);
    return texto;
}

void cObjetoPersistente::mEscribirEn(std::string& salida) const {
    salida += "<id>";
    salida.append(aId, aEstado == kSinId ? 0 : 6);
    salida += "</id>";
}

void cObjetoPersistente::mDesSerializar(const std::string& texto) {
    cLector lector(texto, mNombreClase());
    const std::string_view id =
        lector.mBuscar("<id>\\s*([ABCDEFabcdef0-9]{6})\\s*</id>", "el ID", "No se encontro el ID del Objeto");
    mTomarIdLeido(id);
}
