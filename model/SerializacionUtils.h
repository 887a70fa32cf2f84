#pragma once
// What every reader and writer of the serial text shares: the pattern engine,
// the number formats, the reading procedure with its three error forms, and
// the factory that builds a flying object from its class name.

#include "model/ObjetoPersistente.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class cObjetoVolador;

/// The pattern engine failed (bad pattern or failed execution).
class ERegExpr : public EJuego {
public:
    /// Built with the engine's message.
    using EJuego::EJuego;
};

/// The shapes of element the game writes, each read by a fixed pattern around its tag.
enum class eElemento : std::uint8_t {
    kReal,        ///< "<t>\s*([+\-]?\d+(\,\d+)?([eE][+\-]?\d+)?)\s*</t>"
    kEntero,      ///< "<t>\s*([+\-]?\d+)\s*</t>"
    kCuenta,      ///< "<t>\s*(\d+)\s*</t>"
    kId,          ///< "<t>\s*([ABCDEFabcdef0-9]{6})\s*</t>"
    kAnidado,     ///< "<t>\s*(.+)\s*</t>"
    kReferencia,  ///< "<t\s+class=([\w\d]+)\s*>\s*(.+)\s*</t>"
    kLista,       ///< "<t\s+total=(\d+)\s*>\s*(.+)\s*</t>"
};

/// The pattern that reads an element of shape `forma` with tag `etiqueta`, exactly as written above.
std::string PatronElemento(eElemento forma, std::string_view etiqueta);

/// A pattern compiled once and shared by every expression that sets it.
struct tPatronCompilado;

/// One search with a pattern: leftmost match, greedy, case-sensitive, "." spans line breaks,
/// single-byte text. Compiled patterns are kept, so setting one again is cheap. The patterns of the
/// game's elements are recognised and searched by hand, with the engine's very results;  any other
/// pattern asks the engine.
class cExpresion {
public:
    /// Sets (compiles) the pattern; throws ERegExpr when it is not valid.
    void mFijar(const std::string& patron);
    /// Searches the pattern anywhere in `texto`; true when it matches. `texto` must outlive the groups.
    /// With no pattern set (never set, or taken away by mEjecutarElemento) it finds nothing and every
    /// group is empty.
    bool mEjecutar(std::string_view texto);
    /// Searches the element of shape `forma` and tag `etiqueta` in `texto`, as mFijar(PatronElemento(...))
    /// and mEjecutar would, without building the pattern; afterwards no pattern is set. Throws
    /// ERegExpr as they do.
    bool mEjecutarElemento(eElemento forma, std::string_view etiqueta, std::string_view texto);
    /// Text of group n (from 1) of the last match; empty when the group took no part.
    std::string_view mGrupo(int n) const;

private:
    std::shared_ptr<tPatronCompilado> aPatron;
    static constexpr int kGrupos = 10;
    std::string_view aGrupos[kGrupos];
    int aCantidad = 0;
};

/// Writes a real in the general format: at most `digitos` significant digits, decimal comma,
/// shortest form; fixed notation while the decimal exponent lies in -4 .. digitos-1.
std::string FormatearReal(long double valor, int digitos = 18);
/// FormatearReal by the C library's digits, the way every value takes that the exact digits of an
/// extended real do not cover (NaN, infinities, subnormals, the far exponents); the checks compare
/// FormatearReal against it.
std::string FormatearRealGeneral(long double valor, int digitos);
/// `valor` as a file can keep it: NaN as 0, and beyond the largest real whose eighteen digits still
/// read back, that real of its sign; any other value as it is.
long double ValorLegible(long double valor);
/// Appends FormatearReal(ValorLegible(valor)) to `salida`: whatever the game writes, it can read.
void AnexarReal(std::string& salida, long double valor);
/// Converts a text matching [+-]digits[,digits][(e|E)[+-]digits] as a whole; throws EConversion for
/// any other text and when the number is out of range.
long double ConvertirReal(std::string_view texto);
/// ConvertirReal by the C library, the way every text takes that is not a number of at most 19
/// significant digits and a small exponent; the checks compare ConvertirReal against it.
long double ConvertirRealGeneral(std::string_view texto);
/// Converts a text matching [+-]digits to a 32-bit signed integer; throws EConversion when out of range.
std::int32_t ConvertirEntero(std::string_view texto);

/// True when `texto` is a number as the player may type it: [+-]digits[,digits][(e|E)[+-]digits], whole text.
bool EsNumeroValido(std::string_view texto);

/// The items "<objetoK class=C>...</objetoK>" of a numbered list, found in one pass over its body.
/// For every K it gives what searching the body with the item pattern of K would give.
class cIndiceObjetos {
public:
    /// Indexes the items 0 to total − 1 of `cuerpo`, which must outlive the index.
    cIndiceObjetos(std::string_view cuerpo, std::uint32_t total);
    /// Class name and text of item k; false when the item pattern would not match.
    bool mBuscar(std::uint32_t k, std::string_view& clase, std::string_view& texto) const;
    /// The indexes below the total whose item would be found, ascending.
    std::vector<std::uint32_t> mPresentes() const;

private:
    struct tItem {
        std::size_t aClase = 0, aLargoClase = 0, aTrasApertura = 0;
        std::size_t aCierre = 0;
        bool aAbierto = false, aCerrado = false;
    };
    tItem* mItem(std::uint32_t k, bool crear);
    const tItem* mItem(std::uint32_t k) const;
    void mAnotarApertura(std::size_t posicion);
    void mAnotarCierre(std::size_t posicion);

    std::string_view aCuerpo;
    std::uint32_t aTotal;
    std::vector<tItem> aDensos;
    std::unordered_map<std::uint32_t, tItem> aDispersos;
};

/// The pattern of a real element with tag `etiqueta`.
std::string PatronReal(std::string_view etiqueta);

/// One reader call over one object's whole text, for the class `clase`.
/// Every search runs over the whole text, and each failure takes one of the three forms.
class cLector {
public:
    /// `texto` must outlive the reader.
    cLector(const std::string& texto, const char* clase) : aTexto(texto), aClase(clase) {}

    /// Runs `patron`; an engine error becomes clase + ": Error al extraer " + palabras + "...".
    bool mIntentar(const std::string& patron, const char* palabras);
    /// As mIntentar, but a miss raises `noEncontrado` unchanged; gives group 1.
    std::string_view mBuscar(const std::string& patron, const char* palabras, const std::string& noEncontrado);
    /// As mIntentar with the pattern of an element of shape `forma` and tag `etiqueta`.
    bool mIntentarElemento(eElemento forma, std::string_view etiqueta, const char* palabras);
    /// As mBuscar with the pattern of an element of shape `forma` and tag `etiqueta`.
    std::string_view mElemento(eElemento forma, std::string_view etiqueta, const char* palabras,
                               const std::string& noEncontrado);
    /// Group n of the last match.
    std::string_view mGrupo(int n) const { return aExpresion.mGrupo(n); }

    /// A real element.
    long double mReal(std::string_view etiqueta, const char* palabras, const char* noEncontrado);
    /// A signed 32-bit integer element.
    std::int32_t mEntero(std::string_view etiqueta, const char* palabras, const char* noEncontrado);
    /// A count element (digits only), as a 32-bit integer.
    std::int32_t mCuenta(std::string_view etiqueta, const char* palabras, const char* noEncontrado);

    /// A nested object "<tag>(.+)</tag>": `leer` gets group 1 under the nested-failure guard,
    /// where a miss raises `noEncontrado` too (so it comes out wrapped).
    template <typename F>
    void mAnidado(std::string_view etiqueta, const char* palabras, const std::string& noEncontrado, F&& leer) {
        const bool hallado = mIntentarElemento(eElemento::kAnidado, etiqueta, palabras);
        try {
            if (!hallado) throw ESerializacion(noEncontrado);
            const tNivel nivel;
            leer(std::string(mGrupo(1)));
        } catch (const ESerializacion& e) {
            throw ESerializacion(mEnvolver(palabras, e));
        }
    }

    /// A reference "<tag class=C>(.+)</tag>": `leer(clase, texto)` under the nested-failure guard.
    template <typename F>
    void mReferencia(std::string_view etiqueta, const char* palabras, const std::string& noEncontrado, F&& leer) {
        const bool hallado = mIntentarElemento(eElemento::kReferencia, etiqueta, palabras);
        try {
            if (!hallado) throw ESerializacion(noEncontrado);
            const tNivel nivel;
            leer(std::string(mGrupo(1)), std::string(mGrupo(2)));
        } catch (const ESerializacion& e) {
            throw ESerializacion(mEnvolver(palabras, e));
        }
    }

    /// clase + ": Error al deserializar " + palabras + ": " + the inner message.
    std::string mEnvolver(const char* palabras, const ESerializacion& interior) const;

    /// The pattern of a nested object element with tag `etiqueta`.
    static std::string PatronAnidado(std::string_view etiqueta);
    /// Deepest nesting of objects inside objects a text may have; the game writes fewer than ten.
    static constexpr int kProfundidadMaxima = 64;
    /// The pattern of a reference element with tag `etiqueta`.
    static std::string PatronReferencia(std::string_view etiqueta);

private:
    /// One level deeper while a nested object reads; past the limit the reading fails, so that no
    /// text, however deep, can exhaust the stack while it is read or while what was read is released.
    struct tNivel {
        tNivel();
        ~tNivel();
        tNivel(const tNivel&) = delete;
        tNivel& operator=(const tNivel&) = delete;
    };

    const std::string& aTexto;
    const char* aClase;
    cExpresion aExpresion;
};

/// Appends what follows " class=" in a reference element: the class name, ">" and the complete
/// serial text of `objeto`; or "0>nil" when there is none, and also once references already nest
/// kReferenciasEscritas deep in the text being written. Objects read from a file may hunt or lock
/// themselves, or each other in a ring or a long chain; written in full, such a reference would
/// never end. Only the copies deep inside a text are cut, which no reading ever uses: a space
/// relinks the copies of its own objects' references by id, and the game writes three at most.
void AnexarReferencia(std::string& salida, const cObjetoPersistente* objeto);
/// How deep references may nest in a written text; each takes at most two of kProfundidadMaxima when read.
inline constexpr int kReferenciasEscritas = 8;

/// Builds a flying object of the named class from its serial text.
using tCreadorVolador = std::unique_ptr<cObjetoVolador> (*)(const std::string& texto);

/// Makes a flying class known to CrearObjeto under its exact class name.
void RegistrarClaseVoladora(const char* nombre, tCreadorVolador creador);

/// A new flying object of class `nombre` (compared exactly) read from `texto`; the caller owns it.
/// An unknown name raises ESerializacion "No se puede crear un objeto de la clase "...
std::unique_ptr<cObjetoVolador> CrearObjeto(std::string_view nombre, const std::string& texto);

/// Registers class T (which must have a constructor from a serial text) at program start.
template <typename T>
struct tRegistroVolador {
    explicit tRegistroVolador(const char* nombre) {
        RegistrarClaseVoladora(nombre, [](const std::string& texto) -> std::unique_ptr<cObjetoVolador> {
            return std::make_unique<T>(texto);
        });
    }
};
