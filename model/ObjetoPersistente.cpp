// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/ObjetoPersistente.h"

#include "model/FormasElemento.h"
#include "model/Lector.h"

#include <cstring>
#include <memory>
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
        if (mLeidos(n) == 0) mDesocupar(n);
    }
    void mTomarLeido(std::uint32_t n) {
        auto& pagina = aPaginasLeidos[n >> kBitsPagina];
        if (!pagina) pagina = std::make_unique<std::uint32_t[]>(std::size_t{1} << kBitsPagina);
        if (++pagina[n & kMascaraPagina] == 1) {
            ++aDistintosLeidos;
            mOcupar(n);
        }
    }
    void mSoltarLeido(std::uint32_t n) noexcept {
        const auto& pagina = aPaginasLeidos[n >> kBitsPagina];
        if (!pagina || pagina[n & kMascaraPagina] == 0 || --pagina[n & kMascaraPagina] != 0) return;
        --aDistintosLeidos;
        if (!(aDibujados[n >> 6] & Bit(n))) mDesocupar(n);
    }
    std::size_t mVivos() const {
        std::size_t dibujados = 0;
        for (std::uint64_t palabra : aDibujados) dibujados += std::size_t(__builtin_popcountll(palabra));
        return dibujados + aDistintosLeidos;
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
    // How many live objects hold each read id, in pages made when an id of theirs is first read: a
    // game of a hundred thousand objects reads six hundred thousand ids, which a hash map would
    // scatter over far more memory than the pages of counters they fall in.
    static constexpr unsigned kBitsPagina = 16;
    static constexpr std::uint32_t kMascaraPagina = (1u << kBitsPagina) - 1;
    std::uint32_t mLeidos(std::uint32_t n) const noexcept {
        const auto& pagina = aPaginasLeidos[n >> kBitsPagina];
        return pagina ? pagina[n & kMascaraPagina] : 0;
    }
    std::vector<std::unique_ptr<std::uint32_t[]>> aPaginasLeidos =
        std::vector<std::unique_ptr<std::uint32_t[]>>(kCantidadIds >> kBitsPagina);
    std::size_t aDistintosLeidos = 0;
};

/// Never destroyed: objects with static storage may still give their ids back at exit.
cRegistroIds& Registro() {
    static cRegistroIds& registro = *std::make_unique<cRegistroIds>().release();
    return registro;
}

}  // namespace

cObjetoPersistente::cObjetoPersistente() { mTomarIdDibujado(Registro().mDibujar()); }

cObjetoPersistente::cObjetoPersistente(const cObjetoPersistente&) : cObjetoPersistente() {}

void cObjetoPersistente::mTomarIdDibujado(std::uint32_t numero) noexcept {
    // Drawn ids are written in capitals: no digit is marked lower-case.
    aId = numero | (std::uint32_t{kDibujado} << 30);
}

void cObjetoPersistente::mRenovarId() {
    const std::uint32_t n = Registro().mDibujar();
    mSoltarId();
    mTomarIdDibujado(n);
}

cObjetoPersistente::~cObjetoPersistente() { mSoltarId(); }

void cObjetoPersistente::mSoltarId() noexcept {
    if (mEstado() == kDibujado) Registro().mSoltarDibujado(mNumero());
    if (mEstado() == kLeido) Registro().mSoltarLeido(mNumero());
    aId = 0;
}

void cObjetoPersistente::mTomarIdLeido(std::string_view id) {
    // Six hexadecimal digits, all at once in one word (the first in its low byte): a digit's value is
    // its low four bits, plus 9 for a letter, the only ones with bit 6; a lower-case letter alone
    // has bits 5 and 6 both.
    std::uint32_t cuatro;
    std::uint16_t dos;
    std::memcpy(&cuatro, id.data(), 4);
    std::memcpy(&dos, id.data() + 4, 2);
    const std::uint64_t w = cuatro | std::uint64_t{dos} << 32;
    constexpr std::uint64_t kUnos = 0x010101010101u;
    const std::uint64_t letras = (w >> 6) & kUnos;
    const std::uint64_t v = (w & (kUnos * 0x0F)) + letras * 9;
    // Bytes 2k and 2k+1 make one byte of the number, the first the high nibble.
    const std::uint64_t pares = ((v << 4) | (v >> 8)) & 0x00FF00FF00FFu;
    const std::uint32_t n = std::uint32_t((pares & 0xFF) << 16 | ((pares >> 16) & 0xFF) << 8 | ((pares >> 32) & 0xFF));
    std::uint32_t minusculas = 0;
    for (std::uint64_t m = (w & (w >> 1) & (kUnos * 0x20)); m; m &= m - 1)
        minusculas |= 1u << (unsigned(__builtin_ctzll(m)) / 8);
    Registro().mTomarLeido(n);
    mSoltarId();
    aId = n | (minusculas << 24) | (std::uint32_t{kLeido} << 30);
}

namespace {

/// The six characters of the id `id` (number, lower-case marks and state, as cObjetoPersistente keeps
/// them) in the low six bytes of a word, the first in the lowest.
inline std::uint64_t CaracteresId(std::uint32_t id) noexcept {
    // The six digits at once, one a byte of a word: the number's three bytes into 16-bit lanes,
    // their halves into bytes, the last digit first, and the bytes turned to writing order. A
    // digit's character is its value plus '0', plus 7 more for a capital letter, plus 0x20 more for
    // a digit marked lower-case (only letters are marked).
    constexpr std::uint64_t kUnos = 0x010101010101u;
    const std::uint64_t n = id & 0xFFFFFFu;
    const std::uint64_t bytes = (n & 0xFF) | (n & 0xFF00) << 8 | (n & 0xFF0000) << 16;
    const std::uint64_t nibbles = (bytes & 0x000F000F000Fu) | (bytes & 0x00F000F000F0u) << 4;
    const std::uint64_t cifras = __builtin_bswap64(nibbles) >> 16;
    // 0x76 more carries a value of ten or more into the byte's top bit, never into the next byte.
    const std::uint64_t letras = ((cifras + kUnos * 0x76) >> 7) & kUnos;
    // Bit k of the marks to byte k: the product's terms land on distinct bits while k < 7.
    const std::uint64_t minusculas = ((id >> 24) & 0x3F) * 0x0002040810204081u & kUnos;
    return cifras + kUnos * '0' + (letras | minusculas) * 7 + minusculas * 0x20;
}

}  // namespace

void cObjetoPersistente::mTextoId(char* destino) const noexcept {
    const std::uint64_t texto = CaracteresId(aId);
    std::memcpy(destino, &texto, 6);
}

std::string cObjetoPersistente::mId() const {
    if (mEstado() == kSinId) return {};
    char texto[6];
    mTextoId(texto);
    return std::string(texto, 6);
}

bool cObjetoPersistente::mMismoId(const cObjetoPersistente& otro) const {
    // Number and letter case together are the text; the state is left out of the comparison.
    return mEstado() != kSinId && otro.mEstado() != kSinId && (aId & 0x3FFFFFFFu) == (otro.aId & 0x3FFFFFFFu);
}

std::uint64_t cObjetoPersistente::mClaveId() const noexcept {
    return mEstado() == kSinId ? 0 : std::uint64_t(aId & 0x3FFFFFFFu) + 1;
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

std::size_t cObjetoPersistente::mElementoId(char* destino) const noexcept {
    if (mEstado() == kSinId) {
        std::memcpy(destino, "<id></id>", 9);
        return 9;
    }
    // "<id>", the six characters and "</id>" made in two words and stored at once: the copy into the
    // text reads them back at once, and a read that spans several smaller stores just made would wait
    // for all of them to reach the cache.
    const std::uint64_t id = CaracteresId(aId);
    const std::uint64_t primeros = 0x3E64693Cu | id << 32;                       // "<id>" and four
    const std::uint64_t ultimos = id >> 32 | std::uint64_t{0x3E64692F3C} << 16;  // two and "</id>"
    using tDosPalabras = std::uint64_t __attribute__((vector_size(16)));
    const tDosPalabras ambos = {primeros, ultimos};
    std::memcpy(destino, &ambos, 16);
    return 15;
}

void cObjetoPersistente::mEscribirEn(std::string& salida) const {
    if (mEstado() == kSinId) {
        salida += "<id></id>";
        return;
    }
    char texto[16];
    mElementoId(texto);
    salida.append(texto, 15);
}

void cObjetoPersistente::mDesSerializar(const cTextoSerial& texto) {
    // The usual case: the id is the object's first element, where the reading stands; the match
    // is then the one the search below gives, and no reader is needed.
    std::size_t apertura;
    tGrupos g;
    if (texto.mAlCursor("id", apertura) && NumeroAlAbrir(texto.mVista(), eElemento::kId, "id", apertura, g)) {
        texto.mLeido("id", apertura, g.aHasta[0]);
        mTomarIdLeido(texto.mVista().substr(g.aDesde[1], 6));
        return;
    }
    cLector lector(texto, mNombreClase());
    // "<id>\s*([ABCDEFabcdef0-9]{6})\s*</id>"
    static const std::string kNoEncontrado = "No se encontro el ID del Objeto";
    mTomarIdLeido(lector.mElemento(eElemento::kId, "id", "el ID", kNoEncontrado));
}
