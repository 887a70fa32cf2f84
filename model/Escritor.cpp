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

char* Poner(char* p, std::string_view texto) {
    std::memcpy(p, texto.data(), texto.size());
    return p + texto.size();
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

void cEscritor::mAbrir(std::string_view etiqueta) {
    aSalida += '<';
    aSalida += etiqueta;
    aSalida += '>';
}

void cEscritor::mCerrar(std::string_view etiqueta) {
    aSalida += "</";
    aSalida += etiqueta;
    aSalida += '>';
}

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
    aSalida += '<';
    aSalida += etiqueta;
    aSalida += " class=";
    AnexarReferencia(aSalida, objeto);
    mCerrar(etiqueta);
}
