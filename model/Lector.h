// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading one object's serial text: each element found as a search over the whole text finds it
// (model/TextoSerial.h says where the search may start), each failure in one of three forms (not
// found, engine error, a nested object that failed), and a bound on how deep objects may nest.

#include "model/Expresion.h"
#include "model/NumerosLeidos.h"
#include "model/TextoSerial.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// One reader call over one object's whole text, for the class `clase`.
/// Every search finds what a search over the whole text finds, and each failure takes one of the
/// three forms.
class cLector {
public:
    /// `texto` must outlive the reader.
    cLector(const cTextoSerial& texto, const char* clase) : aTexto(texto), aClase(clase) {}
    /// A reader of a plain string, a whole text of its own; `texto` must outlive the reader.
    cLector(const std::string& texto, const char* clase)
        : aPropio(std::in_place, texto), aTexto(*aPropio), aClase(clase) {}
    /// A text made for the call would be gone before the first search.
    cLector(cTextoSerial&& texto, const char* clase) = delete;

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

    /// A nested object "<tag>(.+)</tag>": `leer` gets group 1, a piece of this text, under the
    /// nested-failure guard, where a miss raises `noEncontrado` too (so it comes out wrapped).
    /// `noEncontrado` is a text, or a call that makes it, made only when the element is missing.
    template <typename M, typename F>
    [[gnu::always_inline]] void mAnidado(std::string_view etiqueta, const char* palabras, const M& noEncontrado,
                                         F&& leer) {
        // The usual case, as for a number: the element written next opens where the last one ended,
        // and its match is decided there, without a search.
        std::size_t apertura;
        tGrupos g;
        const bool alCursor = aTexto.mAlCursor(etiqueta, apertura);
        const bool hallado = alCursor ? AnidadoAlAbrir(aTexto, etiqueta, apertura, g)
                                      : mIntentarElemento(eElemento::kAnidado, etiqueta, palabras);
        try {
            if (!hallado) throw ESerializacion(Mensaje(noEncontrado));
            const tNivel nivel;
            const std::string_view vista = aTexto.mVista();
            if (alCursor) {
                const cTextoSerial pieza(aTexto,
                                         std::string_view(vista.data() + g.aDesde[1], g.aHasta[1] - g.aDesde[1]));
                leer(pieza);
                aTexto.mLeidoAnidado(etiqueta, g.aDesde[0], g.aHasta[0], pieza);
            } else {
                const cTextoSerial pieza(aTexto, mGrupo(1));
                leer(pieza);
                mLeidoAnidado(etiqueta, pieza);
            }
        } catch (const ESerializacion& e) {
            throw ESerializacion(mEnvolver(palabras, e));
        }
    }

    /// A reference "<tag class=C>(.+)</tag>": `leer(clase, texto)` under the nested-failure guard,
    /// the text a piece of this one. `noEncontrado` as for mAnidado.
    template <typename M, typename F>
    void mReferencia(std::string_view etiqueta, const char* palabras, const M& noEncontrado, F&& leer) {
        const bool hallado = mIntentarElemento(eElemento::kReferencia, etiqueta, palabras);
        try {
            if (!hallado) throw ESerializacion(Mensaje(noEncontrado));
            const tNivel nivel;
            const cTextoSerial pieza(aTexto, mGrupo(2));
            leer(mGrupo(1), pieza);
            mLeidoAnidado(etiqueta, pieza);
        } catch (const ESerializacion& e) {
            throw ESerializacion(mEnvolver(palabras, e));
        }
    }

    /// Notes in the text the nested element just matched, whose group `pieza` its readers have read.
    void mLeidoAnidado(std::string_view etiqueta, const cTextoSerial& pieza) const;

    /// clase + ": Error al deserializar " + palabras + ": " + the inner message.
    std::string mEnvolver(const char* palabras, const ESerializacion& interior) const;

    /// Deepest nesting of objects inside objects a text may have; the game writes fewer than ten.
    static constexpr int kProfundidadMaxima = 64;

private:
    /// A not-found message given as a text, or made by the call that gives it.
    template <typename M>
    static std::string Mensaje(const M& mensaje) {
        if constexpr (std::is_invocable_v<const M&>)
            return mensaje();
        else
            return std::string(mensaje);
    }
    /// mReal when the element is not the one written next, where the last one ended.
    long double mRealBuscado(std::string_view etiqueta, const char* palabras, const char* noEncontrado);
    /// mEntero and mCuenta, for the shape `forma`.
    std::int32_t mEnteroDeForma(eElemento forma, std::string_view etiqueta, const char* palabras,
                                const char* noEncontrado);
    /// mEnteroDeForma when the element is not the one written next, where the last one ended.
    std::int32_t mEnteroBuscado(eElemento forma, std::string_view etiqueta, const char* palabras,
                                const char* noEncontrado);
    /// An engine error as the reader reports it: clase + ": Error al extraer " + palabras + " utilizando
    /// expresiones regulares: " + the engine's message, without the element's words when there are none.
    [[noreturn]] void mFallaDelMotor(const char* palabras, const ERegExpr& error) const;

    /// One level deeper while a nested object reads; past the limit the reading fails, so that no
    /// text, however deep, can exhaust the stack while it is read or while what was read is released.
    struct tNivel {
        tNivel();
        ~tNivel();
        tNivel(const tNivel&) = delete;
        tNivel& operator=(const tNivel&) = delete;
    };

    std::optional<cTextoSerial> aPropio;
    const cTextoSerial& aTexto;
    const char* aClase;
    cExpresion aExpresion;
};

// Taken into every reader's call, where the tag is a literal: its length and characters are known
// there, so its checks and comparisons cost next to nothing, and each element's call takes its own
// branches.
[[gnu::always_inline]] inline long double cLector::mReal(std::string_view etiqueta, const char* palabras,
                                                         const char* noEncontrado) {
    // The usual case: the element read next is the one written next, right where the last one ended;
    // its number is then converted as it is found.
    std::size_t apertura;
    tRealAlAbrir real;
    if (aTexto.mAlCursor(etiqueta, apertura) &&
        RealAlAbrir(aTexto.mVista(), etiqueta, apertura, real, aTexto.mEntero())) {
        aTexto.mLeido(etiqueta, apertura, real.aFin);
        return real.aNumero.aBreve ? ValorBreve(real.aNumero) : ConvertirRealGeneral(real.aTexto);
    }
    return mRealBuscado(etiqueta, palabras, noEncontrado);
}

[[gnu::always_inline]] inline std::int32_t cLector::mEnteroDeForma(eElemento forma, std::string_view etiqueta,
                                                                   const char* palabras, const char* noEncontrado) {
    // As a real: the element written next, where the last one ended, is taken there, with the
    // match the search would give.
    std::size_t apertura;
    tGrupos g;
    const std::string_view vista = aTexto.mVista();
    if (aTexto.mAlCursor(etiqueta, apertura) && CifrasAlAbrir(vista, forma, etiqueta, apertura, g)) {
        aTexto.mLeido(etiqueta, apertura, g.aHasta[0]);
        return ConvertirEntero(std::string_view(vista.data() + g.aDesde[1], g.aHasta[1] - g.aDesde[1]));
    }
    return mEnteroBuscado(forma, etiqueta, palabras, noEncontrado);
}

[[gnu::always_inline]] inline std::int32_t cLector::mEntero(std::string_view etiqueta, const char* palabras,
                                                            const char* noEncontrado) {
    return mEnteroDeForma(eElemento::kEntero, etiqueta, palabras, noEncontrado);
}

[[gnu::always_inline]] inline std::int32_t cLector::mCuenta(std::string_view etiqueta, const char* palabras,
                                                            const char* noEncontrado) {
    return mEnteroDeForma(eElemento::kCuenta, etiqueta, palabras, noEncontrado);
}
