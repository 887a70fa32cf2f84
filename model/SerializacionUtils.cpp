#include "model/SerializacionUtils.h"

#include "model/ObjetoVolador.h"

#include <re2/re2.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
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
    static const locale_t kLocaleC = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string limpio(texto);
    for (char& c : limpio)
        if (c == ',') c = '.';
    // A hexadecimal form, "inf" or "nan" never gets here: the patterns let only digits through.
    char* fin = nullptr;
    errno = 0;
    const long double valor = strtold_l(limpio.c_str(), &fin, kLocaleC);
    const bool desborda = errno == ERANGE && std::isinf(valor);
    if (limpio.empty() || desborda || fin != limpio.c_str() + limpio.size())
        throw EConversion("\"" + std::string(texto) + "\" no es un valor real valido");
    // Below the smallest extended real the value fades to 0 or a subnormal, as it was written.
    return valor;
}

std::int32_t ConvertirEntero(std::string_view texto) {
    const std::string_view cifras = texto.substr(!texto.empty() && texto[0] == '+' ? 1 : 0);
    std::int32_t valor = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
    if (error != std::errc() || fin != cifras.data() + cifras.size())
        throw EConversion("\"" + std::string(texto) + "\" no es un valor entero valido");
    return valor;
}

bool EsNumeroValido(std::string_view texto) {
    cExpresion expresion;
    expresion.mFijar("^[+\\-]?\\d+(\\,\\d+)?([eE][+\\-]?\\d+)?$");
    return expresion.mEjecutar(texto);
}

namespace {
bool gFormasLlanas = false;
}

void FijarFormasLlanas(bool llanas) { gFormasLlanas = llanas; }
bool FormasLlanas() { return gFormasLlanas; }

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

namespace {
thread_local int gProfundidad = 0;
}

cLector::tNivel::tNivel() {
    if (gProfundidad >= kProfundidadMaxima)
        throw ESerializacion("Se excedio la profundidad maxima de objetos anidados (" +
                             std::to_string(kProfundidadMaxima) + ")");
    ++gProfundidad;
}

cLector::tNivel::~tNivel() { --gProfundidad; }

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

// ---------------------------------------------------------------- numbered lists

namespace {

/// The engine's "\\s": space, tab, line feed, carriage return, form feed.
bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool Palabra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool Digito(char c) { return c >= '0' && c <= '9'; }

/// The index written after "<objeto" or "</objeto" at `posicion`: decimal without leading zeros, as
/// the item patterns spell it. Advances `posicion` past the digits.
bool LeerIndice(std::string_view texto, std::size_t& posicion, std::uint32_t total, std::uint32_t& k) {
    const std::size_t inicio = posicion;
    std::uint64_t valor = 0;
    while (posicion < texto.size() && Digito(texto[posicion])) {
        valor = valor * 10 + std::uint64_t(texto[posicion] - '0');
        if (valor >= total) return false;
        ++posicion;
    }
    const std::size_t cifras = posicion - inicio;
    if (cifras == 0 || (cifras > 1 && texto[inicio] == '0')) return false;
    k = std::uint32_t(valor);
    return true;
}

}  // namespace

cIndiceObjetos::cIndiceObjetos(std::string_view cuerpo, std::uint32_t total) : aCuerpo(cuerpo), aTotal(total) {
    // Dense while the list is as long as the text could hold; sparse for absurd totals.
    if (total <= cuerpo.size() / 8 + 1) aDensos.resize(total);
    for (std::size_t p = cuerpo.find('<'); p != std::string_view::npos; p = cuerpo.find('<', p + 1)) {
        if (cuerpo.compare(p, 7, "<objeto") == 0)
            mAnotarApertura(p + 7);
        else if (cuerpo.compare(p, 8, "</objeto") == 0)
            mAnotarCierre(p);
    }
}

cIndiceObjetos::tItem* cIndiceObjetos::mItem(std::uint32_t k, bool crear) {
    if (!aDensos.empty() || aTotal == 0) return k < aDensos.size() ? &aDensos[k] : nullptr;
    auto it = aDispersos.find(k);
    if (it != aDispersos.end()) return &it->second;
    return crear ? &aDispersos[k] : nullptr;
}

const cIndiceObjetos::tItem* cIndiceObjetos::mItem(std::uint32_t k) const {
    return const_cast<cIndiceObjetos*>(this)->mItem(k, false);
}

void cIndiceObjetos::mAnotarApertura(std::size_t p) {
    // The opening tag the pattern wants: digits, \s+, "class=", [\w\d]+, \s*, ">".
    std::uint32_t k;
    if (!LeerIndice(aCuerpo, p, aTotal, k)) return;
    const std::size_t blancos = p;
    while (p < aCuerpo.size() && Blanco(aCuerpo[p])) ++p;
    if (p == blancos || aCuerpo.compare(p, 6, "class=") != 0) return;
    p += 6;
    const std::size_t clase = p;
    while (p < aCuerpo.size() && Palabra(aCuerpo[p])) ++p;
    const std::size_t largo = p - clase;
    while (p < aCuerpo.size() && Blanco(aCuerpo[p])) ++p;
    if (largo == 0 || p >= aCuerpo.size() || aCuerpo[p] != '>') return;
    tItem* item = mItem(k, true);
    if (!item || item->aAbierto) return;  // the leftmost opening is the one that counts
    item->aAbierto = true;
    item->aClase = clase;
    item->aLargoClase = largo;
    item->aTrasApertura = p + 1;
}

void cIndiceObjetos::mAnotarCierre(std::size_t p) {
    std::size_t q = p + 8;
    std::uint32_t k;
    if (!LeerIndice(aCuerpo, q, aTotal, k) || q >= aCuerpo.size() || aCuerpo[q] != '>') return;
    // The greedy group reaches the last closing tag: later ones replace earlier ones.
    tItem* item = mItem(k, true);
    if (!item) return;
    item->aCerrado = true;
    item->aCierre = p;
}

bool cIndiceObjetos::mBuscar(std::uint32_t k, std::string_view& clase, std::string_view& texto) const {
    const tItem* item = mItem(k);
    // The group needs one character at least between the opening and the last closing tag.
    if (!item || !item->aAbierto || !item->aCerrado || item->aCierre < item->aTrasApertura + 1) return false;
    std::size_t inicio = item->aTrasApertura;
    while (inicio + 1 < item->aCierre && Blanco(aCuerpo[inicio])) ++inicio;
    clase = aCuerpo.substr(item->aClase, item->aLargoClase);
    texto = aCuerpo.substr(inicio, item->aCierre - inicio);
    return true;
}

std::vector<std::uint32_t> cIndiceObjetos::mPresentes() const {
    std::vector<std::uint32_t> presentes;
    std::string_view clase, texto;
    if (!aDensos.empty()) {
        for (std::uint32_t k = 0; k < aDensos.size(); ++k)
            if (mBuscar(k, clase, texto)) presentes.push_back(k);
        return presentes;
    }
    for (const auto& [k, item] : aDispersos)
        if (mBuscar(k, clase, texto)) presentes.push_back(k);
    std::sort(presentes.begin(), presentes.end());
    return presentes;
}

bool BuscarObjetoNumerado(std::string_view cuerpo, std::uint32_t k, const cIndiceObjetos* indice,
                          std::string_view& clase, std::string_view& texto) {
    if (indice && !FormasLlanas()) return indice->mBuscar(k, clase, texto);
    const std::string numero = std::to_string(k);
    cExpresion expresion;
    expresion.mFijar("<objeto" + numero + "\\s+class=([\\w\\d]+)\\s*>\\s*(.+)\\s*</objeto" + numero + ">");
    if (!expresion.mEjecutar(cuerpo)) return false;
    clase = expresion.mGrupo(1);
    texto = expresion.mGrupo(2);
    return true;
}
