#include "model/Escritor.h"

#include "model/Numeros.h"
#include "model/Referencia.h"

#include <charconv>
#include <cstring>

namespace {

/// The longest tag whose element is gathered whole before it is appended: every tag of the game's
/// files is shorter.
constexpr std::size_t kEtiquetaCorta = 32;

/// Room for a short element: both tags, their brackets and a body of a real or of 64-bit digits.
constexpr std::size_t kLargoCorto = 2 * kEtiquetaCorta + 5 + kLargoReal;

/// Copies a tag of up to kEtiquetaCorta characters as two fixed copies that overlap, reading
/// nothing past its end: a tag's length changes at every element, and a call to copy a handful of
/// characters costs more than the copy.
char* Poner(char* p, std::string_view texto) {
    const char* s = texto.data();
    const std::size_t n = texto.size();
    if (n >= 16) {
        std::memcpy(p, s, 16);
        std::memcpy(p + n - 16, s + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(p, s, 8);
        std::memcpy(p + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(p, s, 4);
        std::memcpy(p + n - 4, s + n - 4, 4);
    } else {
        for (std::size_t k = 0; k < n; ++k) p[k] = s[k];
    }
    return p + n;
}

/// Appends `antes`, the tag and `despues` at once when the tag is short.
void AnexarEtiqueta(std::string& salida, std::string_view antes, std::string_view etiqueta, char despues) {
    if (etiqueta.size() > kEtiquetaCorta) {
        salida += antes;
        salida += etiqueta;
        salida += despues;
        return;
    }
    char texto[kEtiquetaCorta + 8];
    char* p = Poner(texto, antes);
    p = Poner(p, etiqueta);
    *p++ = despues;
    salida.append(texto, std::size_t(p - texto));
}

/// Appends "<tag>body</tag>" to `salida` at once, the body written by `cuerpo(p)` (which returns its
/// end), or in pieces for a long tag: one growth check and one copy per element, not seven.
template <typename F>
void AnexarCorto(std::string& salida, std::string_view etiqueta, F&& cuerpo) {
    if (etiqueta.size() > kEtiquetaCorta) {
        char texto[kLargoReal];
        salida += '<';
        salida += etiqueta;
        salida += '>';
        salida.append(texto, std::size_t(cuerpo(texto) - texto));
        salida += "</";
        salida += etiqueta;
        salida += '>';
        return;
    }
    char texto[kLargoCorto];
    char* p = texto;
    *p++ = '<';
    p = Poner(p, etiqueta);
    *p++ = '>';
    p = cuerpo(p);
    *p++ = '<';
    *p++ = '/';
    p = Poner(p, etiqueta);
    *p++ = '>';
    salida.append(texto, std::size_t(p - texto));
}

}  // namespace

void cEscritor::mAbrir(std::string_view etiqueta) { AnexarEtiqueta(aSalida, "<", etiqueta, '>'); }

void cEscritor::mCerrar(std::string_view etiqueta) { AnexarEtiqueta(aSalida, "</", etiqueta, '>'); }

void cEscritor::mReal(std::string_view etiqueta, const long double& valor) {
    AnexarCorto(aSalida, etiqueta, [&valor](char* p) { return EscribirReal(p, valor); });
}

void cEscritor::mEntero(std::string_view etiqueta, std::int64_t valor) {
    // Twenty characters hold any 64-bit value with its sign.
    AnexarCorto(aSalida, etiqueta, [valor](char* p) { return std::to_chars(p, p + 20, valor).ptr; });
}

void cEscritor::mCuenta(std::string_view etiqueta, std::uint64_t valor) {
    AnexarCorto(aSalida, etiqueta, [valor](char* p) { return std::to_chars(p, p + 20, valor).ptr; });
}

void cEscritor::mAnidado(std::string_view etiqueta, const cObjetoPersistente& objeto) {
    mAbrir(etiqueta);
    objeto.mEscribirEn(aSalida);
    mCerrar(etiqueta);
}

void cEscritor::mReferencia(std::string_view etiqueta, const cObjetoPersistente* objeto) {
    AnexarEtiqueta(aSalida, "<", etiqueta, ' ');
    aSalida += "class=";
    AnexarReferencia(aSalida, objeto);
    mCerrar(etiqueta);
}
