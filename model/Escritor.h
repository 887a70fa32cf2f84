// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writing one object's serial text, element by element: the counterpart of the reader
// (model/Lector.h), with the same vocabulary, so that a class's writer and its reader can be
// read side by side, field for field.
// Plain form: tests/comun/FormatoAnterior.h for the reals; compared in tests/model/PruebaNumerosEscritos.cpp.

#include "model/NumerosEscritos.h"
#include "model/ObjetoPersistente.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace escritura {

/// The longest tag whose element the writer gathers in its room: every tag of the game's files is
/// shorter, and a tag spelled in the code must be.
inline constexpr std::size_t kEtiquetaCorta = 32;

/// Copies `n` characters of `texto` (n <= kEtiquetaCorta) to `p` and returns the end: as two fixed
/// copies that overlap, reading nothing past the text, so that a tag of any length takes no call to
/// the C library, whose cost would exceed the copy's. A tag spelled in the code has its length known
/// where this is inlined, and the copies fold into a few stores.
inline char* Poner(char* p, const char* texto, std::size_t n) {
    if (n >= 16) {
        std::memcpy(p, texto, 16);
        std::memcpy(p + n - 16, texto + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(p, texto, 8);
        std::memcpy(p + n - 8, texto + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(p, texto, 4);
        std::memcpy(p + n - 4, texto + n - 4, 4);
    } else {
        for (std::size_t k = 0; k < n; ++k) p[k] = texto[k];
    }
    return p + n;
}

}  // namespace escritura

/// Appends the elements of one object's serial text to `salida`, each as "<tag>value</tag>". The
/// elements are gathered in the writer's own room and appended a run at a time: before a nested
/// object or a body that writes to `salida` itself, when the room fills, and when the writer ends.
/// `salida` holds the whole text once the writer is gone, and nothing else may append to it while
/// the writer lives. A tag spelled in the code takes the forms of a literal, whose copies are fixed
/// where they are written; any other tag, those of a string_view.
class cEscritor {
public:
    /// `salida` must outlive the writer.
    explicit cEscritor(std::string& salida) noexcept : aSalida(salida) {}
    cEscritor(const cEscritor&) = delete;
    cEscritor& operator=(const cEscritor&) = delete;
    /// Appends what is gathered still; not after a failure under the writer, when the text is left
    /// unfinished anyway and a second failure, while the first unwinds, would end the program.
    ~cEscritor() noexcept(false) {
        if (aLargo != kRoto) mVaciar();
    }

    /// The id element of `objeto`, as cObjetoPersistente::mEscribirEn appends it: for a class that
    /// writes its base's part with its own elements.
    void mId(const cObjetoPersistente& objeto) {
        if (aLargo > kLargoSala - 16) mVaciar();
        aLargo += objeto.mElementoId(aSala + aLargo);
    }
    /// A real element, in the format every reader of a real takes (AnexarReal). By reference, so that
    /// the writer reads a member's bits where they lie instead of a copy just stored.
    template <std::size_t N>
    void mReal(const char (&etiqueta)[N], const long double& valor) {
        mCorto<kLargoReal>(etiqueta, Largo<N>(), [&valor](char* p) { return EscribirReal(p, valor); });
    }
    /// mReal, for a tag of any length.
    void mReal(std::string_view etiqueta, const long double& valor);
    /// A signed integer element, in plain decimal digits.
    template <std::size_t N>
    void mEntero(const char (&etiqueta)[N], std::int64_t valor) {
        mCorto<kLargoEntero>(etiqueta, Largo<N>(), [valor](char* p) { return std::to_chars(p, p + 20, valor).ptr; });
    }
    /// mEntero, for a tag of any length.
    void mEntero(std::string_view etiqueta, std::int64_t valor);
    /// A count element: the digits of a value that is never negative.
    template <std::size_t N>
    void mCuenta(const char (&etiqueta)[N], std::uint64_t valor) {
        mCorto<kLargoEntero>(etiqueta, Largo<N>(), [valor](char* p) { return std::to_chars(p, p + 20, valor).ptr; });
    }
    /// mCuenta, for a tag of any length.
    void mCuenta(std::string_view etiqueta, std::uint64_t valor);
    /// A nested object: its complete serial text between the tags.
    template <std::size_t N>
    void mAnidado(const char (&etiqueta)[N], const cObjetoPersistente& objeto) {
        mElemento(etiqueta, [&objeto](std::string& s) { objeto.mEscribirEn(s); });
    }
    /// mAnidado, for a tag of any length.
    void mAnidado(std::string_view etiqueta, const cObjetoPersistente& objeto);
    /// A nested object whose text `escribir(escritor)` writes among this writer's own elements: for
    /// a member of a class known where it is written, which gives the same text as mAnidado.
    template <std::size_t N, typename F>
    void mDentro(const char (&etiqueta)[N], F&& escribir) {
        mEtiquetaCorta("<", 1, etiqueta, Largo<N>(), '>');
        escribir(*this);
        mEtiquetaCorta("</", 2, etiqueta, Largo<N>(), '>');
    }
    /// An element whose body `escribir(salida)` appends, for a body that is not one object's text.
    template <std::size_t N, typename F>
    void mElemento(const char (&etiqueta)[N], F&& escribir) {
        mEtiquetaCorta("<", 1, etiqueta, Largo<N>(), '>');
        mAjeno(escribir);
        mEtiquetaCorta("</", 2, etiqueta, Largo<N>(), '>');
    }
    /// mElemento, for a tag of any length.
    template <typename F>
    void mElemento(std::string_view etiqueta, F&& escribir) {
        mEtiqueta("<", etiqueta, '>');
        mAjeno(escribir);
        mEtiqueta("</", etiqueta, '>');
    }
    /// A reference "<tag class=C>text</tag>" to `objeto`, or "<tag class=0>nil</tag>" (AnexarReferencia).
    void mReferencia(std::string_view etiqueta, const cObjetoPersistente* objeto);

private:
    /// The writer's room: the elements of one class's part of an object and its members held by value,
    /// most of the time.
    static constexpr std::size_t kLargoSala = 1024;
    /// Twenty characters hold any 64-bit value with its sign.
    static constexpr std::size_t kLargoEntero = 20;
    /// aLargo while something that may fail runs: the room is then no longer appended.
    static constexpr std::size_t kRoto = ~std::size_t{0};

    template <std::size_t N>
    static constexpr std::size_t Largo() {
        static_assert(N >= 2 && N - 1 <= escritura::kEtiquetaCorta, "a short tag, spelled in the code");
        return N - 1;
    }

    /// "<tag>body</tag>" gathered in the room, the body written by `cuerpo(p)` (at most `kCuerpo`
    /// characters; it returns its end), for a tag of n <= kEtiquetaCorta characters.
    template <std::size_t kCuerpo, typename F>
    void mCorto(const char* etiqueta, std::size_t n, F&& cuerpo) {
        static_assert(2 * escritura::kEtiquetaCorta + 5 + kCuerpo <= kLargoSala);
        if (aLargo > kLargoSala - (2 * n + 5 + kCuerpo)) mVaciar();
        char* p = aSala + aLargo;
        aLargo = kRoto;
        *p++ = '<';
        p = escritura::Poner(p, etiqueta, n);
        *p++ = '>';
        p = cuerpo(p);
        *p++ = '<';
        *p++ = '/';
        p = escritura::Poner(p, etiqueta, n);
        *p++ = '>';
        aLargo = std::size_t(p - aSala);
    }
    /// `antes` (na <= 2 characters), a tag of n <= kEtiquetaCorta characters and `despues`, gathered
    /// in the room.
    void mEtiquetaCorta(const char* antes, std::size_t na, const char* etiqueta, std::size_t n, char despues) {
        if (aLargo > kLargoSala - (escritura::kEtiquetaCorta + 3)) mVaciar();
        char* p = aSala + aLargo;
        for (std::size_t k = 0; k < na; ++k) *p++ = antes[k];
        p = escritura::Poner(p, etiqueta, n);
        *p++ = despues;
        aLargo = std::size_t(p - aSala);
    }
    /// mEtiquetaCorta, for a tag of any length (`antes` of at most two characters).
    void mEtiqueta(std::string_view antes, std::string_view etiqueta, char despues);
    /// Runs `escribir(salida)` after appending the room, which stays empty while it runs.
    template <typename F>
    void mAjeno(F&& escribir) {
        mVaciar();
        aLargo = kRoto;
        escribir(aSalida);
        aLargo = 0;
    }
    /// Appends the room's characters to `salida` and empties the room.
    void mVaciar() {
        const std::size_t largo = aLargo;
        aLargo = kRoto;
        aSalida.append(aSala, largo);
        aLargo = 0;
    }
    /// The real, integer and count elements of a tag longer than kEtiquetaCorta: appended in pieces.
    template <typename F>
    void mLargo(std::string_view etiqueta, F&& cuerpo);

    std::string& aSalida;
    /// How many characters of the room are gathered, or kRoto.
    std::size_t aLargo = 0;
    char aSala[kLargoSala];
};
