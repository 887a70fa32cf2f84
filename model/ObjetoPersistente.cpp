#include "model/ObjetoPersistente.h"

#include "model/SerializacionUtils.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::uint32_t kCantidadIds = 1u << 24;

/// Ids held by live objects. A drawn id is always the lowest one that no live object holds,
/// so drawing never depends on how many short-lived vectors came and went before: the same
/// game draws the same ids. Three levels of bitmaps find that id in a few word operations.
class cRegistroIds {
public:
    std::uint32_t mDibujar() {
        for (std::size_t i2 = 0; i2 < aLlenos2.size(); ++i2) {
            if (aLlenos2[i2] == kLleno) continue;
            const std::size_t w1 = i2 * 64 + std::size_t(__builtin_ctzll(~aLlenos2[i2]));
            const std::size_t w0 = w1 * 64 + std::size_t(__builtin_ctzll(~aLlenos1[w1]));
            const auto n = std::uint32_t(w0 * 64 + std::size_t(__builtin_ctzll(~aOcupados[w0])));
            aDibujados[n >> 6] |= Bit(n);
            mOcupar(n);
            return n;
        }
        throw EJuego("No quedan identificadores libres para un objeto nuevo");
    }
    void mSoltarDibujado(std::uint32_t n) noexcept {
        aDibujados[n >> 6] &= ~Bit(n);
        if (aLeidos.empty() || !aLeidos.count(n)) mDesocupar(n);
    }
    void mTomarLeido(std::uint32_t n) {
        if (++aLeidos[n] == 1) mOcupar(n);
    }
    void mSoltarLeido(std::uint32_t n) noexcept {
        auto it = aLeidos.find(n);
        if (it == aLeidos.end() || --it->second != 0) return;
        aLeidos.erase(it);
        if (!(aDibujados[n >> 6] & Bit(n))) mDesocupar(n);
    }
    std::size_t mVivos() const {
        std::size_t dibujados = 0;
        for (std::uint64_t palabra : aDibujados) dibujados += std::size_t(__builtin_popcountll(palabra));
        return dibujados + aLeidos.size();
    }

private:
    static constexpr std::uint64_t kLleno = ~std::uint64_t{0};
    static std::uint64_t Bit(std::size_t n) { return std::uint64_t{1} << (n & 63); }

    void mOcupar(std::uint32_t n) {
        const std::size_t w0 = n >> 6, w1 = w0 >> 6, w2 = w1 >> 6;
        aOcupados[w0] |= Bit(n);
        if (aOcupados[w0] != kLleno) return;
        aLlenos1[w1] |= Bit(w0);
        if (aLlenos1[w1] == kLleno) aLlenos2[w2] |= Bit(w1);
    }
    void mDesocupar(std::uint32_t n) noexcept {
        const std::size_t w0 = n >> 6, w1 = w0 >> 6, w2 = w1 >> 6;
        aOcupados[w0] &= ~Bit(n);
        aLlenos1[w1] &= ~Bit(w0);
        aLlenos2[w2] &= ~Bit(w1);
    }

    std::vector<std::uint64_t> aDibujados = std::vector<std::uint64_t>(kCantidadIds / 64);
    std::vector<std::uint64_t> aOcupados = std::vector<std::uint64_t>(kCantidadIds / 64);
    std::vector<std::uint64_t> aLlenos1 = std::vector<std::uint64_t>(kCantidadIds / 64 / 64);
    std::vector<std::uint64_t> aLlenos2 = std::vector<std::uint64_t>(kCantidadIds / 64 / 64 / 64);
    std::unordered_map<std::uint32_t, std::uint32_t> aLeidos;
};

/// Never destroyed: objects with static storage may still give their ids back at exit.
cRegistroIds& Registro() {
    static cRegistroIds& registro = *std::make_unique<cRegistroIds>().release();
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

void cObjetoPersistente::mRenovarId() {
    const std::uint32_t n = Registro().mDibujar();
    mSoltarId();
    aNumero = n;
    for (int k = 5; k >= 0; --k) aId[5 - k] = kHex[(aNumero >> (4 * k)) & 15];
    aEstado = kDibujado;
}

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

std::uint64_t cObjetoPersistente::mClaveId() const noexcept {
    if (aEstado == kSinId) return 0;
    std::uint64_t clave = 1;  // a leading 1 keeps every id away from 0
    for (char c : aId) clave = (clave << 8) | std::uint8_t(c);
    return clave;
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
