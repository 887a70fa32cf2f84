// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The shapes of element the game writes: the one spelling of each shape's pattern, the recognition
// of those patterns in a pattern's text, and the search for a shape by hand, which gives what the
// pattern engine would give without running it.
// Plain form: the pattern engine (tests/comun/Oraculos.h); compared in tests/model/PruebaFormasElemento.cpp.

#include "model/NumerosLeidos.h"
#include "model/Subcadenas.h"
#include "model/TextoSerial.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The shapes of element the game writes, each read by a fixed pattern around its tag (PatronElemento).
enum class eElemento : std::uint8_t {
    kReal,        ///< a real: [+-]digits[,digits][(e|E)[+-]digits]
    kEntero,      ///< a signed integer: [+-]digits
    kCuenta,      ///< a count: digits only
    kId,          ///< an id: six hexadecimal digits
    kAnidado,     ///< a nested object: any text
    kReferencia,  ///< a reference: the attribute class= with a name, then the object's text
    kLista,       ///< a numbered list: the attribute total= with digits, then the items
};

/// The pattern that reads an element of shape `forma` with tag `etiqueta`: "<t>\s*(...)\s*</t>", or
/// "<t\s+a=(...)\s*>\s*(.+)\s*</t>" for the two shapes with an attribute.
std::string PatronElemento(eElemento forma, std::string_view etiqueta);

/// What the value of an attribute may hold: [\w\d]+, \d+, or \d+[\.\d+]* (a version number).
enum class eValor : std::uint8_t { kPalabra, kCifras, kVersion };

/// A pattern of one of the game's shapes, taken apart: "<t>" or "<t", the attribute "a=", "</t>".
/// The views look into whoever took the pattern apart.
struct tForma {
    /// The shapes as the search tells them apart: both shapes with an attribute search alike.
    enum eTipo : std::uint8_t { kReal, kEntero, kCuenta, kId, kAnidado, kAtributo };
    /// Which shape.
    eTipo aTipo = kReal;
    /// What the attribute's value may hold, for kAtributo.
    eValor aValor = eValor::kPalabra;
    /// The literal opening, the attribute with its "=", and the closing tag.
    std::string_view aApertura, aAtributo, aCierre;
    /// Groups the engine would count, the whole match included.
    int mGrupos() const { return aTipo == kReal ? 4 : aTipo == kAtributo ? 3 : 2; }
};

/// Where each group of a match lies: [inicio, fin) of the text, or npos when it took no part.
struct tGrupos {
    /// Where groups 0 (the whole match) to 3 begin and end.
    std::size_t aDesde[4] = {std::string_view::npos, std::string_view::npos, std::string_view::npos,
                             std::string_view::npos};
    /// One past where they end.
    std::size_t aHasta[4] = {std::string_view::npos, std::string_view::npos, std::string_view::npos,
                             std::string_view::npos};
    /// Group n lies in [desde, hasta).
    void mFijar(int n, std::size_t desde, std::size_t hasta) {
        aDesde[n] = desde;
        aHasta[n] = hasta;
    }
};

/// The shape of an element around a tag, its pieces kept in a buffer of its own: no allocation, since
/// every element read builds one.
class cFormaArmada {
public:
    /// An empty shape; mArmar fills it.
    cFormaArmada() = default;
    /// Not copyable: the shape's views look into this object's own buffer.
    cFormaArmada(const cFormaArmada&) = delete;
    /// Not assignable, for the same reason.
    cFormaArmada& operator=(const cFormaArmada&) = delete;
    /// The shape `elemento` around `etiqueta`; false for a tag of no name characters or too long.
    bool mArmar(eElemento elemento, std::string_view etiqueta);
    /// The shape, looking into this object.
    const tForma& mForma() const { return aForma; }

private:
    char aPiezas[160];
    tForma aForma;
};

/// A pattern's text recognised as one of the game's shapes, with the pieces its shape looks at.
class cFormaReconocida {
public:
    /// Nothing recognised yet.
    cFormaReconocida() = default;
    /// Not copyable: the shape's views look into this object's own strings.
    cFormaReconocida(const cFormaReconocida&) = delete;
    /// Not assignable, for the same reason.
    cFormaReconocida& operator=(const cFormaReconocida&) = delete;
    /// True when `patron` is exactly a pattern of one of the shapes; false for any other pattern.
    bool mReconocer(const std::string& patron);
    /// The shape recognised, looking into this object.
    const tForma& mForma() const { return aForma; }

private:
    std::string aApertura, aAtributo, aCierre;
    tForma aForma;
};

/// The leftmost match of the shape `f` in `t`, as the engine finds it.
bool BuscarForma(std::string_view t, const tForma& f, tGrupos& g);

/// BuscarForma over the text of `texto`, whose tag is `etiqueta`: the same match, looked for from
/// where what has been read of the text allows, the last closing tag from what its whole remembers.
bool BuscarFormaEnTexto(const cTextoSerial& texto, std::string_view etiqueta, const tForma& f, tGrupos& g);

/// The match of a nested element tagged `etiqueta` whose opening "<etiqueta>" at `s` is the first
/// of the tag in the text, as BuscarFormaEnTexto gives it: the group runs to the text's last closing
/// tag, and when none lies past the opening no other opening can match either.
bool AnidadoAlAbrir(const cTextoSerial& texto, std::string_view etiqueta, std::size_t s, tGrupos& g);

/// A real element found at its opening, its number read on the way.
struct tRealAlAbrir {
    /// One past the element's closing tag.
    std::size_t aFin = 0;
    /// The number's text, the element's first group.
    std::string_view aTexto;
    /// The number, offsets into the whole text searched.
    tNumeroReal aNumero;
};

// The readers below are taken into each reader's call, where the tag is usually a literal: its
// closing tag is then compared as a constant, with branches of that element's own.

/// "</nombre>" stands at `c` of `t`.
[[gnu::always_inline]] inline bool CierreEn(std::string_view t, std::size_t c, std::string_view nombre) {
    const std::size_t largo = nombre.size();
    if (c + largo + 3 > t.size() || t[c] != '<' || t[c + 1] != '/' || t[c + 2 + largo] != '>') return false;
    return IgualesCortos(t.data() + c + 2, nombre.data(), largo);
}

/// The closing "</nombre>" after the blanks at `q` of `t`: one past where the element ends, or npos.
[[gnu::always_inline]] inline std::size_t FinDelElemento(std::string_view t, std::size_t q, std::string_view nombre) {
    const std::size_t c = SaltarBlancos(t, q);
    return CierreEn(t, c, nombre) ? c + nombre.size() + 3 : std::string_view::npos;
}

/// The match of a real element tagged `etiqueta` whose opening "<etiqueta>" stands at `s` of `t`,
/// as BuscarForma gives it when no earlier opening of the tag matches, with its number read in the
/// same walk; false when the rest does not match there. `t` lies inside `entero`, whose bytes the
/// reading of the number may look at (LeerNumeroReal).
[[gnu::always_inline]] inline bool RealAlAbrir(std::string_view t, std::string_view etiqueta, std::size_t s,
                                               tRealAlAbrir& real, std::string_view entero) {
    const std::size_t inicio = SaltarBlancos(t, s + etiqueta.size() + 2);
    if (!LeerNumeroReal(t, inicio, real.aNumero, entero)) return false;
    real.aFin = FinDelElemento(t, real.aNumero.aFin, etiqueta);
    if (real.aFin == std::string_view::npos) return false;
    real.aTexto = std::string_view(t.data() + inicio, real.aNumero.aFin - inicio);
    return true;
}

/// NumeroAlAbrir for the integer and id shapes (kEntero, kCuenta, kId).
[[gnu::always_inline]] inline bool CifrasAlAbrir(std::string_view t, eElemento forma, std::string_view etiqueta,
                                                 std::size_t s, tGrupos& g) {
    const std::size_t n = t.size();
    const std::size_t p = SaltarBlancos(t, s + etiqueta.size() + 2);
    std::size_t q = p;
    if (forma == eElemento::kId) {
        for (int k = 0; k < 6; ++k, ++q)
            if (q >= n || !EsHexadecimal(t[q])) return false;
    } else {
        if (forma != eElemento::kCuenta && q < n && (t[q] == '+' || t[q] == '-')) ++q;
        const std::size_t cifras = q;
        while (q < n && EsDigito(t[q])) ++q;
        if (q == cifras) return false;
    }
    const std::size_t fin = FinDelElemento(t, q, etiqueta);
    if (fin == std::string_view::npos) return false;
    g.mFijar(0, s, fin);
    g.mFijar(1, p, q);
    return true;
}

/// NumeroAlAbrir for a real element.
bool RealAlAbrirGrupos(std::string_view t, std::string_view etiqueta, std::size_t s, tGrupos& g);

/// The match of the number or id shape `forma` (kReal, kEntero, kCuenta or kId) of tag `etiqueta`
/// whose opening "<etiqueta>" stands at `s` of `t`, as BuscarForma gives it when no earlier
/// opening of the tag matches; false when the rest does not match there.
[[gnu::always_inline]] inline bool NumeroAlAbrir(std::string_view t, eElemento forma, std::string_view etiqueta,
                                                 std::size_t s, tGrupos& g) {
    if (forma == eElemento::kReal) return RealAlAbrirGrupos(t, etiqueta, s, g);
    return CifrasAlAbrir(t, forma, etiqueta, s, g);
}
