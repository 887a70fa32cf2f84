// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/FormasElemento.h"

#include "model/NumerosLeidos.h"
#include "model/Subcadenas.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kNo = std::string_view::npos;
/// The last closing tag of a text, before it has been looked for.
constexpr std::size_t kSinBuscar = kNo - 1;

/// One shape's pattern: the name of its opening's attribute (none for a plain "<t>"), what the
/// attribute's value or the element's first group holds, and how the search tells it apart.
struct tGrafia {
    tForma::eTipo aTipo;
    eValor aValor;
    const char* aAtributo;
    const char* aCuerpo;
};

/// The pattern of every shape, spelled here alone, in the order of eElemento.
constexpr tGrafia kGrafias[] = {
    {tForma::kReal, eValor::kPalabra, nullptr, "[+\\-]?\\d+(\\,\\d+)?([eE][+\\-]?\\d+)?"},
    {tForma::kEntero, eValor::kPalabra, nullptr, "[+\\-]?\\d+"},
    {tForma::kCuenta, eValor::kPalabra, nullptr, "\\d+"},
    {tForma::kId, eValor::kPalabra, nullptr, "[ABCDEFabcdef0-9]{6}"},
    {tForma::kAnidado, eValor::kPalabra, nullptr, ".+"},
    {tForma::kAtributo, eValor::kPalabra, "class", "[\\w\\d]+"},
    {tForma::kAtributo, eValor::kCifras, "total", "\\d+"},
};

/// Patterns of the same shapes spelled otherwise elsewhere, recognised too: an integer whose sign
/// class reads "[+-]" (a weapon's duration), and a version number as an attribute's value (the
/// envelope of the files).
constexpr tGrafia kOtrasGrafias[] = {
    {tForma::kEntero, eValor::kPalabra, nullptr, "[+-]?\\d+"},
    {tForma::kAtributo, eValor::kVersion, "", "\\d+[\\.\\d+]*"},
};

/// The pattern of `grafia` around `etiqueta`; `atributo` names the attribute of a shape that has one.
std::string Escribir(const tGrafia& grafia, std::string_view etiqueta, std::string_view atributo) {
    const std::string t(etiqueta);
    if (grafia.aTipo != tForma::kAtributo) return "<" + t + ">\\s*(" + grafia.aCuerpo + ")\\s*</" + t + ">";
    return "<" + t + "\\s+" + std::string(atributo) + "=(" + grafia.aCuerpo + ")\\s*>\\s*(.+)\\s*</" + t + ">";
}

bool TagValida(std::string_view etiqueta) {
    return !etiqueta.empty() && std::all_of(etiqueta.begin(), etiqueta.end(), [](char c) { return EsPalabra(c); });
}

/// A tag the shapes are searched for by hand: 1 to 64 name characters.
bool EtiquetaValida(std::string_view etiqueta) { return etiqueta.size() <= 64 && TagValida(etiqueta); }

bool PrimeroDelValor(eValor v, char c) { return v == eValor::kPalabra ? EsPalabra(c) : EsDigito(c); }
bool SigueElValor(eValor v, char c) {
    switch (v) {
        case eValor::kPalabra: return EsPalabra(c);
        case eValor::kCifras: return EsDigito(c);
        case eValor::kVersion: return EsDigito(c) || c == '.' || c == '+';
    }
    return false;
}

// The searches below give what the engine gives for each shape, by these facts of leftmost-first,
// greedy matching. The match starts at an occurrence of the literal opening, the first one at which
// the rest can match. Every "\s*" and every run of digits or name characters takes all it can, since
// giving characters back leaves one that what follows cannot take. A greedy "(.+)" followed by
// "\s*</t>" ends at the last "</t>" of the whole text, and the "\s*" before it gives back whitespace
// only when the group would otherwise be empty; when no "</t>" lies after the opening, no later
// opening can do better.

/// "(.+)\s*</t>" after an opening that ends at `a0`; `ultimo` is where the last "</t>" of the text starts.
bool HastaElUltimoCierre(std::string_view t, std::size_t largoCierre, std::size_t inicio, std::size_t a0,
                         std::size_t ultimo, tGrupos& g, int grupo) {
    if (ultimo == kNo || ultimo < a0 + 1) return false;
    const std::size_t blancos = SaltarBlancos(t, a0) - a0;
    const std::size_t desde = a0 + std::min(blancos, ultimo - a0 - 1);
    g.mFijar(grupo, desde, ultimo);
    g.mFijar(0, inicio, ultimo + largoCierre);
    return true;
}

/// A number or an id of the shape `tipo` between the tags named `nombre`, at the opening "<nombre>"
/// at `s`; false when the rest does not match there.
static_assert(int(tForma::kReal) == int(eElemento::kReal) && int(tForma::kEntero) == int(eElemento::kEntero) &&
              int(tForma::kCuenta) == int(eElemento::kCuenta) && int(tForma::kId) == int(eElemento::kId));
bool NumeroEn(std::string_view t, tForma::eTipo tipo, std::string_view nombre, std::size_t s, tGrupos& g) {
    // The number shapes are the first four of both enumerations, in the same order.
    const auto forma = eElemento(tipo);
    return forma == eElemento::kReal ? RealAlAbrirGrupos(t, nombre, s, g) : CifrasAlAbrir(t, forma, nombre, s, g);
}

}  // namespace

std::string PatronElemento(eElemento forma, std::string_view etiqueta) {
    const tGrafia& grafia = kGrafias[std::size_t(forma)];
    return Escribir(grafia, etiqueta, grafia.aAtributo ? grafia.aAtributo : "");
}

bool cFormaArmada::mArmar(eElemento elemento, std::string_view etiqueta) {
    if (!EtiquetaValida(etiqueta)) return false;
    const tGrafia& grafia = kGrafias[std::size_t(elemento)];
    char* p = aPiezas;
    // The pieces are a few characters each: copied by hand, without a call per piece.
    auto poner = [&p](std::string_view pieza) {
        for (const char c : pieza) *p++ = c;
    };
    const char* apertura = p;
    poner("<");
    poner(etiqueta);
    if (!grafia.aAtributo) poner(">");
    aForma.aApertura = std::string_view(apertura, std::size_t(p - apertura));
    const char* atributo = p;
    if (grafia.aAtributo) {
        poner(grafia.aAtributo);
        poner("=");
    }
    aForma.aAtributo = std::string_view(atributo, std::size_t(p - atributo));
    const char* cierre = p;
    poner("</");
    poner(etiqueta);
    poner(">");
    aForma.aCierre = std::string_view(cierre, std::size_t(p - cierre));
    aForma.aTipo = grafia.aTipo;
    aForma.aValor = grafia.aValor;
    return true;
}

bool cFormaReconocida::mReconocer(const std::string& p) {
    if (p.size() < 3 || p[0] != '<') return false;
    std::size_t i = 1;
    while (i < p.size() && EsPalabra(p[i])) ++i;
    if (i == 1) return false;
    const std::string etiqueta = p.substr(1, i - 1);
    // The attribute's name, when an opening "<t\s+name=" starts the pattern.
    std::string atributo;
    if (p.compare(i, 3, "\\s+") == 0) {
        std::size_t j = i + 3;
        while (j < p.size() && EsPalabra(p[j])) ++j;
        atributo = p.substr(i + 3, j - i - 3);
    }
    auto reconocer = [&](const tGrafia& grafia) {
        if (grafia.aTipo == tForma::kAtributo && atributo.empty()) return false;
        if (p != Escribir(grafia, etiqueta, atributo)) return false;
        aForma.aTipo = grafia.aTipo;
        aForma.aValor = grafia.aValor;
        if (grafia.aTipo == tForma::kAtributo) {
            aApertura = "<" + etiqueta;
            aAtributo = atributo + "=";
        } else {
            aApertura = "<" + etiqueta + ">";
        }
        return true;
    };
    bool reconocido = false;
    for (const tGrafia& grafia : kGrafias) reconocido = reconocido || reconocer(grafia);
    for (const tGrafia& grafia : kOtrasGrafias) reconocido = reconocido || reconocer(grafia);
    if (!reconocido) return false;
    aCierre = "</" + etiqueta + ">";
    aForma.aApertura = aApertura;
    aForma.aAtributo = aAtributo;
    aForma.aCierre = aCierre;
    return true;
}

namespace {

/// What the rest of a shape gives at one occurrence of its literal opening.
enum class eCandidato : std::uint8_t { kHallado, kSiguiente, kNinguno };

/// The rest of the shape `f` at the opening `s` of `t`. `ultimo(a0)` gives where the last closing
/// tag of the text lies, once, when a greedy group needs it.
template <typename tUltimo>
eCandidato EnApertura(std::string_view t, const tForma& f, std::size_t s, tUltimo&& ultimo, tGrupos& g) {
    switch (f.aTipo) {
        case tForma::kAnidado:
            return HastaElUltimoCierre(t, f.aCierre.size(), s, s + f.aApertura.size(), ultimo(), g, 1)
                       ? eCandidato::kHallado
                       : eCandidato::kNinguno;
        case tForma::kAtributo: {
            std::size_t q = s + f.aApertura.size();
            const std::size_t blancos = q;
            q = SaltarBlancos(t, q);
            if (q == blancos || t.compare(q, f.aAtributo.size(), f.aAtributo) != 0) return eCandidato::kSiguiente;
            q += f.aAtributo.size();
            const std::size_t valor = q;
            if (q >= t.size() || !PrimeroDelValor(f.aValor, t[q])) return eCandidato::kSiguiente;
            for (++q; q < t.size() && SigueElValor(f.aValor, t[q]);) ++q;
            const std::size_t finValor = q;
            q = SaltarBlancos(t, q);
            if (q >= t.size() || t[q] != '>') return eCandidato::kSiguiente;
            // The opening holds no "<" past its first byte, so a later one lies past this ">".
            if (!HastaElUltimoCierre(t, f.aCierre.size(), s, q + 1, ultimo(), g, 2)) return eCandidato::kNinguno;
            g.mFijar(1, valor, finValor);
            return eCandidato::kHallado;
        }
        default: {
            // The closing tag "</t>" holds the name between its "</" and its ">".
            const std::string_view nombre = f.aCierre.substr(2, f.aCierre.size() - 3);
            return NumeroEn(t, f.aTipo, nombre, s, g) ? eCandidato::kHallado : eCandidato::kSiguiente;
        }
    }
}

/// Remembers where the last closing tag lies once it has been looked for.
template <typename tBuscar>
struct tUltimoCierre {
    tBuscar aBuscar;
    std::size_t aUltimo = kSinBuscar;
    std::size_t operator()() {
        if (aUltimo == kSinBuscar) aUltimo = aBuscar();
        return aUltimo;
    }
};
template <typename tBuscar>
tUltimoCierre(tBuscar) -> tUltimoCierre<tBuscar>;

}  // namespace

bool BuscarForma(std::string_view t, const tForma& f, tGrupos& g) {
    tUltimoCierre ultimo{[&] { return UltimaAparicion(t, f.aCierre); }};
    for (std::size_t s = PrimeraAparicion(t, f.aApertura, 0); s != kNo; s = PrimeraAparicion(t, f.aApertura, s + 1)) {
        const eCandidato candidato = EnApertura(t, f, s, ultimo, g);
        if (candidato != eCandidato::kSiguiente) return candidato == eCandidato::kHallado;
    }
    return false;
}

bool BuscarFormaEnTexto(const cTextoSerial& texto, std::string_view etiqueta, const tForma& f, tGrupos& g) {
    const std::string_view t = texto.mVista();
    tUltimoCierre ultimo{[&] { return texto.mUltimoCierre(f.aCierre, 0); }};
    // No opening of the tag lies before where the text says the search may start, and blanks hold
    // none: an opening right past them, where the element read next usually stands, is the first.
    const std::size_t desde = SaltarBlancos(t, texto.mDesde(etiqueta));
    const std::string_view apertura = f.aApertura;
    const bool alli = t.size() - desde >= apertura.size() &&
                      std::equal(apertura.begin(), apertura.end(), t.begin() + std::ptrdiff_t(desde));
    for (std::size_t s = alli ? desde : texto.mPrimeraApertura(apertura, desde); s != kNo;
         s = texto.mPrimeraApertura(apertura, s + 1)) {
        const eCandidato candidato = EnApertura(t, f, s, ultimo, g);
        if (candidato != eCandidato::kSiguiente) return candidato == eCandidato::kHallado;
    }
    return false;
}

bool RealAlAbrirGrupos(std::string_view t, std::string_view etiqueta, std::size_t s, tGrupos& g) {
    tRealAlAbrir real;
    if (!RealAlAbrir(t, etiqueta, s, real, t)) return false;
    const tNumeroReal& numero = real.aNumero;
    g.mFijar(0, s, real.aFin);
    g.mFijar(1, std::size_t(real.aTexto.data() - t.data()), numero.aFin);
    g.mFijar(2, numero.aComa, numero.aFinComa);
    g.mFijar(3, numero.aExponente, numero.aFinExponente);
    return true;
}

bool AnidadoAlAbrir(const cTextoSerial& texto, std::string_view etiqueta, std::size_t s, tGrupos& g) {
    // The tag is 1 to 64 name characters, as the opening at `s` was checked to be.
    char cierre[68] = {'<', '/'};
    std::copy(etiqueta.begin(), etiqueta.end(), cierre + 2);
    cierre[etiqueta.size() + 2] = '>';
    const std::size_t largo = etiqueta.size() + 3;
    const std::size_t ultimo = texto.mUltimoCierre(std::string_view(cierre, largo), 0);
    return HastaElUltimoCierre(texto.mVista(), largo, s, s + etiqueta.size() + 2, ultimo, g, 1);
}
