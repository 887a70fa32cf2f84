#include "model/SerializacionUtils.h"

#include "model/ObjetoVolador.h"

#include <re2/re2.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <limits>
#include <cfenv>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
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

/// The engine's "\s": space, tab, line feed, carriage return, form feed (not the vertical tab).
bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool Palabra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool Digito(char c) { return c >= '0' && c <= '9'; }
bool Hexadecimal(char c) { return Digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

constexpr std::size_t kNo = std::string_view::npos;

std::size_t SaltarBlancos(std::string_view t, std::size_t p) {
    while (p < t.size() && Blanco(t[p])) ++p;
    return p;
}

// The searches below look for a tag: a short needle among many other tags, in texts of a few
// hundred bytes (an object) to many megabytes (a whole game). Sixteen bytes at a time, they keep
// the places where the needle's last two bytes stand (a tag's last letter and ">" are far rarer
// than its "<"), and compare the whole needle only there.

/// First occurrence of `aguja` at or after `desde`.
std::size_t Primera(std::string_view t, std::string_view aguja, std::size_t desde) {
    const std::size_t n = t.size(), m = aguja.size();
    if (desde > n || m > n - desde) return kNo;
    if (m < 2) return t.find(aguja, desde);
    const char* datos = t.data();
    std::size_t p = desde;
#ifdef __SSE2__
    const __m128i penultimo = _mm_set1_epi8(aguja[m - 2]), ultimo = _mm_set1_epi8(aguja[m - 1]);
    // Blocks of 16 candidate starts, while the block's last candidate still fits in the text.
    for (; p + 15 + m <= n; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + p + m - 2));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + p + m - 1));
        unsigned marcas = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, penultimo), _mm_cmpeq_epi8(b, ultimo))));
        for (; marcas; marcas &= marcas - 1) {
            const std::size_t q = p + std::size_t(__builtin_ctz(marcas));
            if (std::memcmp(datos + q, aguja.data(), m - 2) == 0) return q;
        }
    }
#endif
    for (; p + m <= n; ++p)
        if (datos[p + m - 1] == aguja[m - 1] && std::memcmp(datos + p, aguja.data(), m) == 0) return p;
    return kNo;
}

/// Last occurrence of `aguja`: the closing tag of a nested element is looked for from the end.
std::size_t Ultima(std::string_view t, std::string_view aguja) {
    const std::size_t n = t.size(), m = aguja.size();
    if (m == 0 || m > n) return m == 0 ? n : kNo;
    if (m < 2) return t.rfind(aguja);
    const char* datos = t.data();
    // Candidate starts from n − m down to 0; `fin` is one past the highest not yet looked at.
    std::size_t fin = n - m + 1;
#ifdef __SSE2__
    const __m128i penultimo = _mm_set1_epi8(aguja[m - 2]), ultimo = _mm_set1_epi8(aguja[m - 1]);
    for (; fin >= 16; fin -= 16) {
        const std::size_t p = fin - 16;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + p + m - 2));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + p + m - 1));
        unsigned marcas = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, penultimo), _mm_cmpeq_epi8(b, ultimo))));
        while (marcas) {
            const int mayor = 31 - __builtin_clz(marcas);
            const std::size_t q = p + std::size_t(mayor);
            if (std::memcmp(datos + q, aguja.data(), m - 2) == 0) return q;
            marcas &= ~(1u << mayor);
        }
    }
#endif
    while (fin-- > 0)
        if (datos[fin + m - 1] == aguja[m - 1] && std::memcmp(datos + fin, aguja.data(), m) == 0) return fin;
    return kNo;
}

/// What the value of an attribute may hold: [\w\d]+, \d+, or \d+[\.\d+]* (a version number).
enum class eValor : std::uint8_t { kPalabra, kCifras, kVersion };

bool PrimeroDelValor(eValor v, char c) { return v == eValor::kPalabra ? Palabra(c) : Digito(c); }
bool SigueElValor(eValor v, char c) {
    switch (v) {
        case eValor::kPalabra: return Palabra(c);
        case eValor::kCifras: return Digito(c);
        case eValor::kVersion: return Digito(c) || c == '.' || c == '+';
    }
    return false;
}

/// A pattern of one of the game's shapes, taken apart: "<t>" or "<t", the attribute "a=", "</t>".
struct tForma {
    enum eTipo : std::uint8_t { kReal, kEntero, kCuenta, kId, kAnidado, kAtributo } aTipo = kReal;
    eValor aValor = eValor::kPalabra;
    std::string_view aApertura, aAtributo, aCierre;
    /// Groups the engine would count, the whole match included.
    int mGrupos() const { return aTipo == kReal ? 4 : aTipo == kAtributo ? 3 : 2; }
};

/// Where each group of a match lies: [inicio, fin) of the text, or kNo when it took no part.
struct tGrupos {
    std::size_t aDesde[4] = {kNo, kNo, kNo, kNo};
    std::size_t aHasta[4] = {kNo, kNo, kNo, kNo};
    void mFijar(int n, std::size_t desde, std::size_t hasta) {
        aDesde[n] = desde;
        aHasta[n] = hasta;
    }
};

// The searches below give what the engine gives for each shape, by these facts of leftmost-first,
// greedy matching. The match starts at an occurrence of the literal opening, the first one at which
// the rest can match. Every "\s*" and every run of digits or name characters takes all it can, since
// giving characters back leaves one that what follows cannot take. A greedy "(.+)" followed by
// "\s*</t>" ends at the last "</t>" of the whole text, and the "\s*" before it gives back whitespace
// only when the group would otherwise be empty; when no "</t>" lies after the opening, no later
// opening can do better.

/// "(.+)\s*</t>" after an opening that ends at `a0`; `ultimo` is the last "</t>" (computed once).
bool Cola(std::string_view t, const tForma& f, std::size_t inicio, std::size_t a0, std::size_t& ultimo,
          tGrupos& g, int grupo) {
    if (ultimo == kNo - 1) ultimo = Ultima(t, f.aCierre);
    if (ultimo == kNo || ultimo < a0 + 1) return false;
    const std::size_t blancos = SaltarBlancos(t, a0) - a0;
    const std::size_t desde = a0 + std::min(blancos, ultimo - a0 - 1);
    g.mFijar(grupo, desde, ultimo);
    g.mFijar(0, inicio, ultimo + f.aCierre.size());
    return true;
}

/// A number or an id between the tags, at the opening `s`; false when the rest does not match there.
bool NumeroEn(std::string_view t, const tForma& f, std::size_t s, tGrupos& g) {
    const std::size_t n = t.size();
    const std::size_t p = SaltarBlancos(t, s + f.aApertura.size());
    std::size_t q = p;
    std::size_t coma = kNo, finComa = kNo, exponente = kNo, finExponente = kNo;
    if (f.aTipo == tForma::kId) {
        for (int k = 0; k < 6; ++k, ++q)
            if (q >= n || !Hexadecimal(t[q])) return false;
    } else {
        if (f.aTipo != tForma::kCuenta && q < n && (t[q] == '+' || t[q] == '-')) ++q;
        const std::size_t cifras = q;
        while (q < n && Digito(t[q])) ++q;
        if (q == cifras) return false;
        if (f.aTipo == tForma::kReal) {
            if (q + 1 < n && t[q] == ',' && Digito(t[q + 1])) {
                coma = q;
                for (q += 2; q < n && Digito(t[q]);) ++q;
                finComa = q;
            }
            if (q < n && (t[q] == 'e' || t[q] == 'E')) {
                std::size_t r = q + 1;
                if (r < n && (t[r] == '+' || t[r] == '-')) ++r;
                if (r < n && Digito(t[r])) {
                    exponente = q;
                    for (q = r + 1; q < n && Digito(t[q]);) ++q;
                    finExponente = q;
                }
            }
        }
    }
    const std::size_t c = SaltarBlancos(t, q);
    if (t.compare(c, f.aCierre.size(), f.aCierre) != 0) return false;
    g.mFijar(0, s, c + f.aCierre.size());
    g.mFijar(1, p, q);
    if (f.aTipo == tForma::kReal) {
        g.mFijar(2, coma, finComa);
        g.mFijar(3, exponente, finExponente);
    }
    return true;
}

/// The leftmost match of the shape `f` in `t`, as the engine finds it.
bool BuscarForma(std::string_view t, const tForma& f, tGrupos& g) {
    std::size_t ultimo = kNo - 1;
    for (std::size_t s = Primera(t, f.aApertura, 0); s != kNo; s = Primera(t, f.aApertura, s + 1)) {
        switch (f.aTipo) {
            case tForma::kAnidado:
                return Cola(t, f, s, s + f.aApertura.size(), ultimo, g, 1);
            case tForma::kAtributo: {
                std::size_t q = s + f.aApertura.size();
                const std::size_t blancos = q;
                q = SaltarBlancos(t, q);
                if (q == blancos || t.compare(q, f.aAtributo.size(), f.aAtributo) != 0) continue;
                q += f.aAtributo.size();
                const std::size_t valor = q;
                if (q >= t.size() || !PrimeroDelValor(f.aValor, t[q])) continue;
                for (++q; q < t.size() && SigueElValor(f.aValor, t[q]);) ++q;
                const std::size_t finValor = q;
                q = SaltarBlancos(t, q);
                if (q >= t.size() || t[q] != '>') continue;
                // The opening holds no "<" past its first byte, so a later one lies past this ">".
                if (!Cola(t, f, s, q + 1, ultimo, g, 2)) return false;
                g.mFijar(1, valor, finValor);
                return true;
            }
            default:
                if (NumeroEn(t, f, s, g)) return true;
        }
    }
    return false;
}

bool TagValida(std::string_view etiqueta) {
    return !etiqueta.empty() && std::all_of(etiqueta.begin(), etiqueta.end(), Palabra);
}

/// The middle of each number shape's pattern, between "\s*(" and ")\s*".
struct tCuerpoNumero {
    tForma::eTipo aTipo;
    const char* aCuerpo;
};
const tCuerpoNumero kCuerposNumero[] = {
    {tForma::kReal, "[+\\-]?\\d+(\\,\\d+)?([eE][+\\-]?\\d+)?"},
    {tForma::kEntero, "[+\\-]?\\d+"},
    {tForma::kEntero, "[+-]?\\d+"},
    {tForma::kCuenta, "\\d+"},
    {tForma::kId, "[ABCDEFabcdef0-9]{6}"},
    {tForma::kAnidado, ".+"},
};
struct tCuerpoValor {
    eValor aValor;
    const char* aCuerpo;
};
const tCuerpoValor kCuerposValor[] = {
    {eValor::kPalabra, "[\\w\\d]+"}, {eValor::kCifras, "\\d+"}, {eValor::kVersion, "\\d+[\\.\\d+]*"}};

}  // namespace

/// A compiled pattern: the engine's program, built only when it is needed, and the game's shape
/// when the pattern is one of them.
struct tPatronCompilado {
    std::string aPatron;
    std::unique_ptr<RE2> aMotor;
    bool aConForma = false;
    tForma aForma;
    std::string aApertura, aAtributo, aCierre;  // what aForma's views look at
    int aGrupos = 0;

    const RE2& mMotor() {
        if (!aMotor) {
            auto re = std::make_unique<RE2>(aPatron, OpcionesDelMotor());
            if (!re->ok()) throw ERegExpr(re->error());
            aMotor = std::move(re);
        }
        return *aMotor;
    }
};

namespace {

/// Recognises a pattern of the game's shapes; false for any other pattern.
bool Reconocer(tPatronCompilado& c) {
    const std::string& p = c.aPatron;
    if (p.size() < 3 || p[0] != '<') return false;
    std::size_t i = 1;
    while (i < p.size() && Palabra(p[i])) ++i;
    if (i == 1) return false;
    const std::string etiqueta = p.substr(1, i - 1);
    const std::string cierre = "</" + etiqueta + ">";
    tForma forma;
    bool reconocido = false;
    for (const auto& [tipo, cuerpo] : kCuerposNumero) {
        if (p == "<" + etiqueta + ">\\s*(" + cuerpo + ")\\s*" + cierre) {
            forma.aTipo = tipo;
            c.aApertura = "<" + etiqueta + ">";
            reconocido = true;
            break;
        }
    }
    if (!reconocido && p.compare(i, 3, "\\s+") == 0) {
        std::size_t j = i + 3;
        while (j < p.size() && Palabra(p[j])) ++j;
        if (j > i + 3) {
            const std::string atributo = p.substr(i + 3, j - i - 3) + "=";
            for (const auto& [valor, cuerpo] : kCuerposValor) {
                if (p.compare(j, std::string::npos, "=(" + std::string(cuerpo) + ")\\s*>\\s*(.+)\\s*" + cierre) == 0) {
                    forma.aTipo = tForma::kAtributo;
                    forma.aValor = valor;
                    c.aApertura = "<" + etiqueta;
                    c.aAtributo = atributo;
                    reconocido = true;
                    break;
                }
            }
        }
    }
    if (!reconocido) return false;
    c.aCierre = cierre;
    c.aForma = forma;
    c.aForma.aApertura = c.aApertura;
    c.aForma.aAtributo = c.aAtributo;
    c.aForma.aCierre = c.aCierre;
    c.aGrupos = forma.mGrupos();
    return true;
}

/// Compiled patterns by their text. Item patterns carry an index, so the cache is bounded and simply
/// starts over when it grows too large; an expression shares its pattern, which outlives the release.
std::shared_ptr<tPatronCompilado> Compilado(const std::string& patron) {
    static std::unordered_map<std::string, std::shared_ptr<tPatronCompilado>> cache;
    auto it = cache.find(patron);
    if (it != cache.end()) return it->second;
    auto c = std::make_shared<tPatronCompilado>();
    c->aPatron = patron;
    c->aConForma = Reconocer(*c);
    // Other patterns are compiled now, so that an invalid one fails when it is set.
    if (!c->aConForma) c->aGrupos = c->mMotor().NumberOfCapturingGroups() + 1;
    if (cache.size() > 4096) cache.clear();
    cache.emplace(patron, c);
    return c;
}

/// The pieces of an element's shape around a tag, in a buffer of the caller's: no allocation.
struct tPiezas {
    char aBuffer[160];
    tForma aForma;
    bool mArmar(eElemento elemento, std::string_view etiqueta) {
        if (etiqueta.size() > 64 || !TagValida(etiqueta)) return false;
        char* p = aBuffer;
        auto poner = [&p](std::string_view pieza) {
            std::memcpy(p, pieza.data(), pieza.size());
            p += pieza.size();
        };
        const char* apertura = p;
        poner("<");
        poner(etiqueta);
        const bool conAtributo = elemento == eElemento::kReferencia || elemento == eElemento::kLista;
        if (!conAtributo) poner(">");
        aForma.aApertura = std::string_view(apertura, std::size_t(p - apertura));
        const char* atributo = p;
        if (elemento == eElemento::kReferencia) poner("class=");
        if (elemento == eElemento::kLista) poner("total=");
        aForma.aAtributo = std::string_view(atributo, std::size_t(p - atributo));
        const char* cierre = p;
        poner("</");
        poner(etiqueta);
        poner(">");
        aForma.aCierre = std::string_view(cierre, std::size_t(p - cierre));
        switch (elemento) {
            case eElemento::kReal: aForma.aTipo = tForma::kReal; break;
            case eElemento::kEntero: aForma.aTipo = tForma::kEntero; break;
            case eElemento::kCuenta: aForma.aTipo = tForma::kCuenta; break;
            case eElemento::kId: aForma.aTipo = tForma::kId; break;
            case eElemento::kAnidado: aForma.aTipo = tForma::kAnidado; break;
            case eElemento::kReferencia: aForma.aTipo = tForma::kAtributo; aForma.aValor = eValor::kPalabra; break;
            case eElemento::kLista: aForma.aTipo = tForma::kAtributo; aForma.aValor = eValor::kCifras; break;
        }
        return true;
    }
};

}  // namespace

std::string PatronElemento(eElemento forma, std::string_view etiqueta) {
    const std::string t(etiqueta);
    const std::string cierre = "\\s*</" + t + ">";
    switch (forma) {
        case eElemento::kReal: return PatronReal(etiqueta);
        case eElemento::kEntero: return "<" + t + ">\\s*([+\\-]?\\d+)" + cierre;
        case eElemento::kCuenta: return "<" + t + ">\\s*(\\d+)" + cierre;
        case eElemento::kId: return "<" + t + ">\\s*([ABCDEFabcdef0-9]{6})" + cierre;
        case eElemento::kAnidado: return cLector::PatronAnidado(etiqueta);
        case eElemento::kReferencia: return cLector::PatronReferencia(etiqueta);
        case eElemento::kLista: return "<" + t + "\\s+total=(\\d+)\\s*>\\s*(.+)" + cierre;
    }
    return {};
}

void cExpresion::mFijar(const std::string& patron) {
    aPatron = Compilado(patron);
    aCantidad = std::min(aPatron->aGrupos, kGrupos);
}

namespace {

void CopiarGrupos(std::string_view texto, const tGrupos& g, int cantidad, std::string_view* grupos, int total) {
    for (int n = 0; n < total; ++n)
        grupos[n] = n < cantidad && g.aDesde[n] != kNo
                        ? std::string_view(texto.data() + g.aDesde[n], g.aHasta[n] - g.aDesde[n])
                        : std::string_view();
}

}  // namespace

bool cExpresion::mEjecutar(std::string_view texto) {
    if (!aPatron) {
        for (std::string_view& grupo : aGrupos) grupo = {};
        return false;
    }
    tPatronCompilado& c = *aPatron;
    if (c.aConForma) {
        tGrupos g;
        const bool hallado = BuscarForma(texto, c.aForma, g);
        CopiarGrupos(texto, g, hallado ? aCantidad : 0, aGrupos, kGrupos);
        return hallado;
    }
    const RE2& re = c.mMotor();
    re2::StringPiece grupos[kGrupos];
    const re2::StringPiece entrada(texto.data(), texto.size());
    const bool hallado = re.Match(entrada, 0, entrada.size(), RE2::UNANCHORED, grupos, aCantidad);
    for (int n = 0; n < kGrupos; ++n)
        aGrupos[n] = hallado && grupos[n].data() ? std::string_view(grupos[n].data(), grupos[n].size())
                                                 : std::string_view();
    return hallado;
}

bool cExpresion::mEjecutarElemento(eElemento forma, std::string_view etiqueta, std::string_view texto) {
    tPiezas piezas;
    if (!piezas.mArmar(forma, etiqueta)) {
        mFijar(PatronElemento(forma, etiqueta));
        const bool hallado = mEjecutar(texto);
        // As the search by hand leaves it, whichever way the element was searched.
        aPatron.reset();
        return hallado;
    }
    aPatron.reset();
    aCantidad = piezas.aForma.mGrupos();
    tGrupos g;
    const bool hallado = BuscarForma(texto, piezas.aForma, g);
    CopiarGrupos(texto, g, hallado ? aCantidad : 0, aGrupos, kGrupos);
    return hallado;
}

std::string_view cExpresion::mGrupo(int n) const {
    return n >= 0 && n < kGrupos ? aGrupos[n] : std::string_view();
}

// ---------------------------------------------------------------- numbers

std::string FormatearRealGeneral(long double valor, int digitos) {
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

namespace {

using tEntero128 = unsigned __int128;

constexpr std::array<std::uint64_t, 28> Cincos() {
    std::array<std::uint64_t, 28> c{};
    c[0] = 1;
    for (std::size_t k = 1; k < c.size(); ++k) c[k] = c[k - 1] * 5;
    return c;
}
constexpr std::array<std::uint64_t, 20> Dieces() {
    std::array<std::uint64_t, 20> d{};
    d[0] = 1;
    for (std::size_t k = 1; k < d.size(); ++k) d[k] = d[k - 1] * 10;
    return d;
}
/// Every power of five below 2^64, and of ten.
constexpr auto kCincos = Cincos();
constexpr auto kDieces = Dieces();

/// Where the part dropped by a floor lies against one half of a unit.
enum class eResto { kMenor, kMitad, kMayor };

eResto Comparar(tEntero128 doble, tEntero128 unidad) {
    return doble < unidad ? eResto::kMenor : doble == unidad ? eResto::kMitad : eResto::kMayor;
}

/// floor(m · 2^e2 · 10^k), exactly, and where the dropped part lies; false when a number on the way
/// would not fit in 128 bits.
bool Escalar(std::uint64_t m, int e2, int k, tEntero128& piso, eResto& resto) {
    if (k >= 0) {
        if (k >= int(kCincos.size())) return false;
        const tEntero128 p = tEntero128(m) * kCincos[std::size_t(k)];  // below 2^127
        const int s = e2 + k;
        if (s >= 0) {
            if (s > 63 || p > (~tEntero128(0) >> s)) return false;
            piso = p << s;
            resto = eResto::kMenor;
            return true;
        }
        const int t = -s;
        if (t > 126) return false;
        piso = p >> t;
        // The dropped part is below 2^t, so twice it still fits.
        resto = Comparar((p - (piso << t)) << 1, tEntero128(1) << t);
        return true;
    }
    const int j = -k;
    if (j >= int(kCincos.size())) return false;
    const int s = e2 - j;
    if (s >= 0) {
        if (s > 63) return false;
        const tEntero128 numerador = tEntero128(m) << s;
        piso = numerador / kCincos[std::size_t(j)];
        resto = Comparar((numerador - piso * kCincos[std::size_t(j)]) << 1, kCincos[std::size_t(j)]);
        return true;
    }
    const int t = -s;
    if (t > 63) return false;
    const tEntero128 denominador = tEntero128(kCincos[std::size_t(j)]) << t;  // below 2^127
    piso = tEntero128(m) / denominador;
    resto = Comparar((tEntero128(m) - piso * denominador) << 1, denominador);
    return true;
}

/// The `digitos` significant digits of v (finite, above 0) and the decimal exponent of the first, as
/// the C library's conversion gives them: from the exact value v = m · 2^e2, rounded to the nearest
/// and ties to even. An extended real's 64-bit significand times a power of five up to 5^27 fits in
/// 128 bits, which covers every value from about 1e-10 to 1e27; false for the others and for
/// subnormals, which take the general way.
bool CifrasExactas(long double v, int digitos, std::uint64_t& cifras, int& exponente) {
    static_assert(std::numeric_limits<long double>::digits == 64, "an 80-bit extended real");
    if (digitos < 1 || digitos > 19 || std::fegetround() != FE_TONEAREST) return false;
    std::uint64_t m;
    std::uint16_t signoYExponente;
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    std::memcpy(&m, bytes, 8);
    std::memcpy(&signoYExponente, bytes + 8, 2);
    const int sesgado = signoYExponente & 0x7FFF;
    if (sesgado == 0 || sesgado == 0x7FFF || !(m >> 63)) return false;
    const int e2 = sesgado - 16383 - 63;
    // v lies in [2^(e2+63), 2^(e2+64)); floor(n · log10 2) is (n · 78913) >> 18 while |n| < 2^12.
    if (e2 + 63 < -4000 || e2 + 63 > 4000) return false;
    int x = ((e2 + 63) * 78913) >> 18;
    for (int intento = 0; intento < 3; ++intento) {
        tEntero128 piso;
        eResto resto;
        if (!Escalar(m, e2, digitos - 1 - x, piso, resto)) return false;
        // x is the exponent of the first digit exactly when the floor has `digitos` digits.
        if (piso >= kDieces[std::size_t(digitos)]) {
            ++x;
            continue;
        }
        if (piso < kDieces[std::size_t(digitos - 1)]) {
            --x;
            continue;
        }
        std::uint64_t n = std::uint64_t(piso);
        if (resto == eResto::kMayor || (resto == eResto::kMitad && (n & 1))) ++n;
        if (n == kDieces[std::size_t(digitos)]) {
            n = kDieces[std::size_t(digitos - 1)];
            ++x;
        }
        cifras = n;
        exponente = x;
        return true;
    }
    return false;
}

/// Room for FormatearReal's text whenever it comes from CifrasExactas.
constexpr std::size_t kLargoBreve = 48;

/// FormatearReal's text into `destino` (kLargoBreve characters); its length, or 0 when the value
/// takes the general way.
std::size_t FormatearBreve(long double valor, int digitos, char* destino) {
    std::uint64_t n;
    int x;
    if (std::isnan(valor) || std::isinf(valor) || valor == 0 ||
        !CifrasExactas(std::fabs(valor), digitos, n, x))
        return 0;
    char cifras[20];
    int largo = digitos;
    for (int k = digitos - 1; k >= 0; --k, n /= 10) cifras[k] = char('0' + n % 10);
    while (largo > 1 && cifras[largo - 1] == '0') --largo;
    // The general way's layout: fixed notation while the exponent lies in -4 .. digitos-1.
    char* p = destino;
    if (valor < 0) *p++ = '-';
    auto poner = [&p](const char* desde, int cuantos) {
        std::memcpy(p, desde, std::size_t(cuantos));
        p += cuantos;
    };
    if (x >= -4 && x < digitos) {
        if (x < 0) {
            *p++ = '0';
            *p++ = ',';
            for (int k = 0; k < -x - 1; ++k) *p++ = '0';
            poner(cifras, largo);
        } else {
            const int enteros = x + 1;
            if (largo <= enteros) {
                poner(cifras, largo);
                for (int k = largo; k < enteros; ++k) *p++ = '0';
            } else {
                poner(cifras, enteros);
                *p++ = ',';
                poner(cifras + enteros, largo - enteros);
            }
        }
    } else {
        *p++ = cifras[0];
        if (largo > 1) {
            *p++ = ',';
            poner(cifras + 1, largo - 1);
        }
        *p++ = 'E';
        p = std::to_chars(p, destino + kLargoBreve, x).ptr;
    }
    return std::size_t(p - destino);
}

}  // namespace

std::string FormatearReal(long double valor, int digitos) {
    char texto[kLargoBreve];
    const std::size_t largo = FormatearBreve(valor, digitos, texto);
    return largo ? std::string(texto, largo) : FormatearRealGeneral(valor, digitos);
}

long double ValorLegible(long double valor) {
    // In play a size or a speed from a file can overflow to infinity, and infinity less infinity
    // is NaN; neither would read back.
    constexpr long double kMayorLegible = 1.18973149535723176e4932L;
    if (std::isnan(valor)) return 0;
    if (!(std::fabs(valor) <= kMayorLegible)) return std::copysign(kMayorLegible, valor);
    return valor;
}

void AnexarReal(std::string& salida, long double valor) {
    valor = ValorLegible(valor);
    char texto[kLargoBreve];
    const std::size_t largo = FormatearBreve(valor, 18, texto);
    if (largo)
        salida.append(texto, largo);
    else
        salida += FormatearRealGeneral(valor, 18);
}

namespace {

/// The powers of ten that an extended real holds exactly: 5^27 still fits in its 64-bit significand.
constexpr long double kPotencias[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

/// The value of a number as the game writes it (at most 19 significant digits and a small exponent),
/// without the general conversion. Both the digits and the power of ten are exact in an extended real,
/// so one multiplication or division rounds once, to the nearest, exactly as a correctly rounded
/// conversion of the whole text does. False for anything else, which takes the general way.
bool ConvertirRealBreve(std::string_view t, long double& valor) {
    std::size_t p = 0;
    const std::size_t n = t.size();
    const bool negativo = p < n && t[p] == '-';
    if (p < n && (t[p] == '+' || t[p] == '-')) ++p;
    std::uint64_t mantisa = 0;
    int significativas = 0, exponente = 0;
    auto cifras = [&](bool fraccion) {
        const std::size_t inicio = p;
        for (; p < n && Digito(t[p]); ++p) {
            if (mantisa == 0 && t[p] == '0') {
                if (fraccion) --exponente;
                continue;
            }
            if (++significativas > 19) return false;
            mantisa = mantisa * 10 + std::uint64_t(t[p] - '0');
            if (fraccion) --exponente;
        }
        return p > inicio;
    };
    if (!cifras(false)) return false;
    if (p < n && t[p] == ',') {
        ++p;
        if (!cifras(true)) return false;
    }
    if (p < n && (t[p] == 'e' || t[p] == 'E')) {
        ++p;
        const bool menos = p < n && t[p] == '-';
        if (p < n && (t[p] == '+' || t[p] == '-')) ++p;
        const std::size_t inicio = p;
        int e = 0;
        for (; p < n && Digito(t[p]); ++p) {
            if (p - inicio >= 6) return false;
            e = e * 10 + (t[p] - '0');
        }
        if (p == inicio) return false;
        exponente += menos ? -e : e;
    }
    if (p != n) return false;
    if (mantisa == 0) {
        valor = negativo ? -0.0L : 0.0L;
        return true;
    }
    if (exponente < -27 || exponente > 27) return false;
    const long double m = (long double)mantisa;
    valor = exponente >= 0 ? m * kPotencias[exponente] : m / kPotencias[-exponente];
    if (negativo) valor = -valor;
    return true;
}

/// True when the whole text is [+-]digits[,digits][(e|E)[+-]digits]: what EsNumeroValido's pattern
/// takes, without running it.
bool FormaDeReal(std::string_view t) {
    std::size_t p = 0;
    const std::size_t n = t.size();
    auto signo = [&] {
        if (p < n && (t[p] == '+' || t[p] == '-')) ++p;
    };
    auto cifras = [&] {
        const std::size_t inicio = p;
        while (p < n && Digito(t[p])) ++p;
        return p > inicio;
    };
    signo();
    if (!cifras()) return false;
    if (p < n && t[p] == ',') {
        ++p;
        if (!cifras()) return false;
    }
    if (p < n && (t[p] == 'e' || t[p] == 'E')) {
        ++p;
        signo();
        if (!cifras()) return false;
    }
    return p == n;
}

}  // namespace

long double ConvertirReal(std::string_view texto) {
    long double breve;
    if (ConvertirRealBreve(texto, breve)) return breve;
    return ConvertirRealGeneral(texto);
}

long double ConvertirRealGeneral(std::string_view texto) {
    const auto invalido = [&] { return EConversion("\"" + std::string(texto) + "\" no es un valor real valido"); };
    // The C library would also take a hexadecimal form, "inf", "nan", leading blanks or a point, which
    // the dialog hands over untouched when a button's access key is pressed in a box never left.
    if (!FormaDeReal(texto)) throw invalido();
    static const locale_t kLocaleC = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string limpio(texto);
    for (char& c : limpio)
        if (c == ',') c = '.';
    char* fin = nullptr;
    errno = 0;
    const long double valor = strtold_l(limpio.c_str(), &fin, kLocaleC);
    const bool desborda = errno == ERANGE && std::isinf(valor);
    if (desborda || fin != limpio.c_str() + limpio.size()) throw invalido();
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

bool cLector::mIntentarElemento(eElemento forma, std::string_view etiqueta, const char* palabras) {
    try {
        return aExpresion.mEjecutarElemento(forma, etiqueta, aTexto);
    } catch (const ERegExpr& e) {
        const std::string elemento = *palabras ? std::string("al extraer ") + palabras + " " : std::string();
        throw ESerializacion(std::string(aClase) + ": Error " + elemento +
                             "utilizando expresiones regulares: " + e.mMensaje());
    }
}

std::string_view cLector::mElemento(eElemento forma, std::string_view etiqueta, const char* palabras,
                                    const std::string& noEncontrado) {
    if (!mIntentarElemento(forma, etiqueta, palabras)) throw ESerializacion(noEncontrado);
    return mGrupo(1);
}

namespace {
/// The not-found message of a number element, built only when the element is missing.
[[noreturn]] void NoEncontrado(const char* mensaje) { throw ESerializacion(mensaje); }
}  // namespace

long double cLector::mReal(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    if (!mIntentarElemento(eElemento::kReal, etiqueta, palabras)) NoEncontrado(noEncontrado);
    return ConvertirReal(mGrupo(1));
}

std::int32_t cLector::mEntero(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    if (!mIntentarElemento(eElemento::kEntero, etiqueta, palabras)) NoEncontrado(noEncontrado);
    return ConvertirEntero(mGrupo(1));
}

std::int32_t cLector::mCuenta(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    if (!mIntentarElemento(eElemento::kCuenta, etiqueta, palabras)) NoEncontrado(noEncontrado);
    return ConvertirEntero(mGrupo(1));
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

// ---------------------------------------------------------------- writing references

namespace {
thread_local int gReferenciasAbiertas = 0;
}

void AnexarReferencia(std::string& salida, const cObjetoPersistente* objeto) {
    if (!objeto || gReferenciasAbiertas >= kReferenciasEscritas) {
        salida += "0>nil";
        return;
    }
    salida += objeto->mNombreClase();
    salida += '>';
    struct tAbierta {
        tAbierta() { ++gReferenciasAbiertas; }
        ~tAbierta() { --gReferenciasAbiertas; }
        tAbierta(const tAbierta&) = delete;
        tAbierta& operator=(const tAbierta&) = delete;
    } abierta;
    objeto->mEscribirEn(salida);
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
    // Every "<objeto" and "</objeto" holds "objeto", which cannot overlap itself: the tags are found
    // from one "objeto" to the next, not by looking at every "<" of the body.
    for (std::size_t q = Primera(cuerpo, "objeto", 0); q != kNo; q = Primera(cuerpo, "objeto", q + 6)) {
        if (q >= 1 && cuerpo[q - 1] == '<')
            mAnotarApertura(q + 6);
        else if (q >= 2 && cuerpo[q - 1] == '/' && cuerpo[q - 2] == '<')
            mAnotarCierre(q - 2);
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
