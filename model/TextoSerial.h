// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A serial text as the readers take it: a view into a whole text, never a copy, that remembers how
// far its elements have been read. Each class reads its elements in the order it wrote them, so the
// search for the next element starts where the last one ended whenever nothing read so far could
// hold it; and the searches that run far are remembered across the pieces of the whole, so that
// tags edited to the end of a list, or missing from every item, are looked for once, not once an
// item.
// Plain form: each search over the whole text; compared in tests/model/PruebaLecturaRapida.cpp.

#include "model/Subcadenas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// The searches of tags already made in a whole text, for each tag a stretch of the text searched
/// and what was found in it: the last closing tag looked for from the end of a stretch, and the
/// first opening looked for from its start. A stretch that runs on past the last one searched costs
/// only the bytes it adds.
class cMemoriaBusquedas {
public:
    /// Where the last `cierre` that starts within [desde, hasta) starts, or npos; offsets into `todo`,
    /// the whole text every search of this memory is made in.
    std::size_t mUltimo(std::string_view todo, std::string_view cierre, std::size_t desde, std::size_t hasta);
    /// Where the first `apertura` that lies whole within [desde, hasta) starts, or npos.
    std::size_t mPrimero(std::string_view todo, std::string_view apertura, std::size_t desde, std::size_t hasta);

private:
    struct tTramo {
        std::string aEtiqueta;
        std::size_t aDesde = 0, aHasta = 0, aHallado = std::string_view::npos;
    };
    static constexpr std::size_t kTramos = 16;
    /// The stretch remembered for `etiqueta` among `tramos`, taken over from the oldest when new.
    static tTramo& Tramo(tTramo (&tramos)[kTramos], std::size_t& siguiente, std::string_view etiqueta);
    tTramo aCierres[kTramos];
    tTramo aAperturas[kTramos];
    std::size_t aSiguienteCierre = 0, aSiguienteApertura = 0;
};

/// What every reader of a serial text takes: a view of a whole text, with what has been read of it.
class cTextoSerial {
public:
    /// A whole text of its own: every reader also takes a plain string. `texto` must outlive this.
    cTextoSerial(const std::string& texto);  // NOLINT(google-explicit-constructor)
    /// A whole text of its own given as characters.
    cTextoSerial(const char* texto);  // NOLINT(google-explicit-constructor)
    /// A whole text of its own given as a view.
    explicit cTextoSerial(std::string_view texto);
    /// A piece of `entero`'s text (a nested element's group); `entero` must outlive it.
    cTextoSerial(const cTextoSerial& entero, std::string_view pieza);
    /// Not copyable: a piece is made from its whole by the constructor above.
    cTextoSerial(const cTextoSerial&) = delete;
    /// Not assignable.
    cTextoSerial& operator=(const cTextoSerial&) = delete;

    /// The text itself.
    std::string_view mVista() const { return aVista; }
    /// The whole text the view is a piece of (the view itself for a whole text).
    std::string_view mEntero() const { return aTodo; }

    /// Where a search for an element tagged `etiqueta` may start, as an offset into the view: past
    /// the elements read so far when none of them holds a tag of that name, otherwise 0.
    std::size_t mDesde(std::string_view etiqueta) const;
    /// True when the next element, blanks aside, opens with "<etiqueta>" at `apertura` and nothing read
    /// before it holds a tag of that name: then that is the first opening of the tag in the view.
    /// Always false for a tag that is not 1 to 64 name characters.
    bool mAlCursor(std::string_view etiqueta, std::size_t& apertura) const;
    /// An element of number shape tagged `etiqueta` was found at [inicio, fin) of the view.
    void mLeido(std::string_view etiqueta, std::size_t inicio, std::size_t fin) const;
    /// A nested element tagged `etiqueta` was found at [inicio, fin) of the view, and `pieza`, its
    /// group, has been read by its own readers.
    void mLeidoAnidado(std::string_view etiqueta, std::size_t inicio, std::size_t fin, const cTextoSerial& pieza) const;
    /// Where the last `cierre` of the view that starts at or after `desde` starts, or npos.
    std::size_t mUltimoCierre(std::string_view cierre, std::size_t desde) const;
    /// Where the first `apertura` of the view at or after `desde` starts, or npos.
    std::size_t mPrimeraApertura(std::string_view apertura, std::size_t desde) const;

    /// Views whose part searched for a last closing tag is at most this many bytes are searched
    /// directly; longer ones through what the whole text remembers.
    static constexpr std::size_t kCercaDelFin = 4096;

private:
    /// The names of the openings in the read part, as bits of a filter: a name whose two bits are not
    /// both set is surely not there; one whose bits are set may be, and is then looked for from the
    /// start.
    struct tFiltro {
        std::uint64_t aPalabras[4] = {};
        static std::uint32_t Clave(std::string_view etiqueta);
        [[gnu::always_inline]] static bool Prendido(const std::uint64_t (&palabras)[4], std::uint32_t b) {
            return (palabras[b >> 6] >> (b & 63)) & 1u;
        }
        bool mPuede(std::string_view etiqueta) const { return mPuedeClave(Clave(etiqueta)); }
        [[gnu::always_inline]] bool mPuedeClave(std::uint32_t c) const {
            return Prendido(aPalabras, c >> 24) && Prendido(aPalabras, (c >> 16) & 255);
        }
        void mAgregar(std::string_view etiqueta) { mAgregarClave(Clave(etiqueta)); }
        [[gnu::always_inline]] void mAgregarClave(std::uint32_t c) {
            aPalabras[c >> 30] |= std::uint64_t{1} << ((c >> 24) & 63);
            aPalabras[(c >> 22) & 3] |= std::uint64_t{1} << ((c >> 16) & 63);
        }
        void mUnir(const tFiltro& otro) {
            for (int k = 0; k < 4; ++k) aPalabras[k] |= otro.aPalabras[k];
        }
    };
    /// Past the blanks and the closing tags at `p`: a nested element read only in part leaves the
    /// reading inside it, before its closing tag.
    std::size_t mSaltarCierres(std::size_t p) const;
    /// mSaltarCierres from a closing tag at `p`.
    std::size_t mSaltarCierresDesde(std::size_t p) const;
    /// The element just found starts where the read part ends (blanks aside).
    bool mSigueAlCursor(std::size_t inicio) const;

    std::string_view aVista;
    std::string_view aTodo;
    std::unique_ptr<cMemoriaBusquedas> aPropia;
    cMemoriaBusquedas* aMemoria = nullptr;
    // What has been read of the view, shared by the readers of every class that reads it: the view,
    // from its start to aCursor, holds nothing but the elements read, one after another, the openings
    // and read parts of nested elements read in part, and closing tags, so that the name of every
    // opening in that part has its bits in aNombres.
    mutable std::size_t aCursor = 0;
    mutable tFiltro aNombres;
    /// Where the last mAlCursor found its opening, while the cursor has not moved since; else npos;
    /// and the key of its name.
    mutable std::size_t aAbiertoAlCursor = std::string_view::npos;
    mutable std::uint32_t aClaveAlCursor = 0;
};

// The searches of every element ask these first: kept here, where the readers' calls can take them in.

inline std::uint32_t cTextoSerial::tFiltro::Clave(std::string_view etiqueta) {
    // The length and three letters tell the few dozen names of a game's texts well enough apart,
    // with two bits for each name.
    const std::size_t n = etiqueta.size();
    if (n == 0) return 0;
    const std::uint32_t clave = std::uint32_t(n) << 24 | std::uint32_t(std::uint8_t(etiqueta[0])) << 16 |
                                std::uint32_t(std::uint8_t(etiqueta[n / 2])) << 8 |
                                std::uint32_t(std::uint8_t(etiqueta[n - 1]));
    return clave * 2654435761u;
}

inline std::size_t cTextoSerial::mSaltarCierres(std::size_t p) const {
    p = SaltarBlancos(aVista, p);
    // Nearly always the next element's opening stands there.
    if (p + 3 < aVista.size() && aVista[p] == '<' && aVista[p + 1] == '/') return mSaltarCierresDesde(p);
    return p;
}

inline bool cTextoSerial::mSigueAlCursor(std::size_t inicio) const { return mSaltarCierres(aCursor) == inicio; }

inline std::size_t cTextoSerial::mDesde(std::string_view etiqueta) const {
    return aNombres.mPuede(etiqueta) ? 0 : aCursor;
}

// Taken into every reader's call: out of line, the call would cost as much as the test.
[[gnu::always_inline]] inline bool cTextoSerial::mAlCursor(std::string_view etiqueta, std::size_t& apertura) const {
    const std::size_t n = etiqueta.size();
    if (n == 0 || n > 64) return false;
    const std::uint32_t clave = tFiltro::Clave(etiqueta);
    if (aNombres.mPuedeClave(clave)) return false;
    const std::size_t p = mSaltarCierres(aCursor);
    if (p + n + 2 > aVista.size() || aVista[p] != '<' || aVista[p + n + 1] != '>') return false;
    // Only a tag of name characters is searched by hand at all.
    if (!IgualesCortos(aVista.data() + p + 1, etiqueta.data(), n) || !DePalabra(etiqueta.data(), n)) return false;
    apertura = aAbiertoAlCursor = p;
    aClaveAlCursor = clave;
    return true;
}

[[gnu::always_inline]] inline void cTextoSerial::mLeido(std::string_view etiqueta, std::size_t inicio,
                                                        std::size_t fin) const {
    // Between its tags a number holds no "<": the element adds its own name and nothing else.
    if (inicio == aAbiertoAlCursor)
        aNombres.mAgregarClave(aClaveAlCursor);
    else if (mSigueAlCursor(inicio))
        aNombres.mAgregar(etiqueta);
    else
        return;
    aCursor = fin;
    aAbiertoAlCursor = std::string_view::npos;
}
