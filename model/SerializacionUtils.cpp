#include "model/SerializacionUtils.h"

#include "model/ObjetoVolador.h"

#include <re2/re2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace {

RE2::Options OpcionesDelMotor() {
    RE2::Options opciones;
    opciones.set_encoding(RE2::Options::EncodingLatin1);
    opciones.set_dot_nl(true);
    opciones.set_log_errors(false);
    opciones.set_max_mem(std::int64_t{256} << 20);
    return opciones;
}

/// Compiled patterns by their text. Item patterns carry an index, so the cache is
/// bounded and simply starts over when it grows too large.
const RE2& Compilado(const std::string& patron) {
    static std::unordered_map<std::string, std::unique_ptr<RE2>> cache;
    auto it = cache.find(patron);
    if (it != cache.end()) return *it->second;
    auto re = std::make_unique<RE2>(patron, OpcionesDelMotor());
    if (!re->ok()) throw ERegExpr(re->error());
    if (cache.size() > 4096) cache.clear();
    return *cache.emplace(patron, std::move(re)).first->second;
}

}  // namespace

void cExpresion::mFijar(const std::string& patron) {
    const RE2& re = Compilado(patron);
    aPatron = &re;
    aCantidad = std::min(re.NumberOfCapturingGroups() + 1, kGrupos);
}

bool cExpresion::mEjecutar(std::string_view texto) {
    const RE2& re = *static_cast<const RE2*>(aPatron);
    re2::StringPiece grupos[kGrupos];
    const re2::StringPiece entrada(texto.data(), texto.size());
    const bool hallado = re.Match(entrada, 0, entrada.size(), RE2::UNANCHORED, grupos, aCantidad);
    for (int n = 0; n < kGrupos; ++n)
        aGrupos[n] = hallado && grupos[n].data() ? std::string_view(grupos[n].data(), grupos[n].size())
                                                 : std::string_view();
    return hallado;
}

std::string_view cExpresion::mGrupo(int n) const {
    return n >= 0 && n < kGrupos ? aGrupos[n] : std::string_view();
}

// ---------------------------------------------------------------- numbers

std::string FormatearReal(long double valor, int digitos) {
    if (std::isnan(valor)) return "NAN";
    if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
    if (valor == 0) return "0";
    char crudo[64];
    std::snprintf(crudo, sizeof crudo, "%.*Le", digitos - 1, valor);
    // crudo is "[-]d.ddd...e[+-]xx"; the separator depends on the C locale, so read digits only.
    std::string cifras;
    const char* p = crudo;
    const bool negativo = *p == '-';
    if (negativo) ++p;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') cifras += *p;
    const int x = std::atoi(p + 1);  // value = d1.d2d3... x 10^x
    while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();

    std::string texto = negativo ? "-" : "";
    if (x >= -4 && x < digitos) {
        if (x < 0) {
            texto += "0,";
            texto.append(std::size_t(-x - 1), '0');
            texto += cifras;
        } else {
            const std::size_t enteros = std::size_t(x) + 1;
            if (cifras.size() <= enteros) {
                texto += cifras;
                texto.append(enteros - cifras.size(), '0');
            } else {
                texto.append(cifras, 0, enteros);
                texto += ',';
                texto.append(cifras, enteros);
            }
        }
        return texto;
    }
    texto += cifras[0];
    if (cifras.size() > 1) {
        texto += ',';
        texto.append(cifras, 1);
    }
    texto += 'E';
    texto += std::to_string(x);
    return texto;
}

void AnexarReal(std::string& salida, long double valor) { salida += FormatearReal(valor); }

long double ConvertirReal(std::string_view texto) {
    std::string limpio(texto.substr(!texto.empty() && texto[0] == '+' ? 1 : 0));
    for (char& c : limpio)
        if (c == ',') c = '.';
    long double valor = 0;
    const auto [fin, error] = std::from_chars(limpio.data(), limpio.data() + limpio.size(), valor);
    if (error != std::errc() || fin != limpio.data() + limpio.size())
        throw EConversion("\"" + std::string(texto) + "\" no es un valor real válido");
    return valor;
}

std::int32_t ConvertirEntero(std::string_view texto) {
    const std::string_view cifras = texto.substr(!texto.empty() && texto[0] == '+' ? 1 : 0);
    std::int32_t valor = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
    if (error != std::errc() || fin != cifras.data() + cifras.size())
        throw EConversion("\"" + std::string(texto) + "\" no es un valor entero válido");
    return valor;
}

std::string PatronReal(std::string_view etiqueta) {
    std::string patron = "<";
    patron += etiqueta;
    patron += ">\\s*([+\\-]?\\d+(\\,\\d+)?([eE][+\\-]?\\d+)?)\\s*</";
    patron += etiqueta;
    patron += '>';
    return patron;
}

// ---------------------------------------------------------------- reading

bool cLector::mIntentar(const std::string& patron, const char* palabras) {
    try {
        aExpresion.mFijar(patron);
        return aExpresion.mEjecutar(aTexto);
    } catch (const ERegExpr& e) {
        // Vectors report engine errors without naming the element.
        const std::string elemento = *palabras ? std::string("al extraer ") + palabras + " " : std::string();
        throw ESerializacion(std::string(aClase) + ": Error " + elemento +
                             "utilizando expresiones regulares: " + e.mMensaje());
    }
}

std::string_view cLector::mBuscar(const std::string& patron, const char* palabras, const std::string& noEncontrado) {
    if (!mIntentar(patron, palabras)) throw ESerializacion(noEncontrado);
    return mGrupo(1);
}

long double cLector::mReal(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    return ConvertirReal(mBuscar(PatronReal(etiqueta), palabras, noEncontrado));
}

std::int32_t cLector::mEntero(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    const std::string patron = "<" + std::string(etiqueta) + ">\\s*([+\\-]?\\d+)\\s*</" + std::string(etiqueta) + ">";
    return ConvertirEntero(mBuscar(patron, palabras, noEncontrado));
}

std::int32_t cLector::mCuenta(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    const std::string patron = "<" + std::string(etiqueta) + ">\\s*(\\d+)\\s*</" + std::string(etiqueta) + ">";
    return ConvertirEntero(mBuscar(patron, palabras, noEncontrado));
}

std::string cLector::mEnvolver(const char* palabras, const ESerializacion& interior) const {
    return std::string(aClase) + ": Error al deserializar " + palabras + ": " + interior.mMensaje();
}

std::string cLector::PatronAnidado(std::string_view etiqueta) {
    return "<" + std::string(etiqueta) + ">\\s*(.+)\\s*</" + std::string(etiqueta) + ">";
}

std::string cLector::PatronReferencia(std::string_view etiqueta) {
    return "<" + std::string(etiqueta) + "\\s+class=([\\w\\d]+)\\s*>\\s*(.+)\\s*</" + std::string(etiqueta) + ">";
}

// ---------------------------------------------------------------- factory

namespace {
std::map<std::string, tCreadorVolador, std::less<>>& Creadores() {
    static std::map<std::string, tCreadorVolador, std::less<>> creadores;
    return creadores;
}
}  // namespace

void RegistrarClaseVoladora(const char* nombre, tCreadorVolador creador) { Creadores()[nombre] = creador; }

std::unique_ptr<cObjetoVolador> CrearObjeto(std::string_view nombre, const std::string& texto) {
    const auto it = Creadores().find(nombre);
    if (it == Creadores().end())
        throw ESerializacion("No se puede crear un objeto de la clase \"" + std::string(nombre) +
                             "\". Clase Desconocida!");
    return it->second(texto);
}
