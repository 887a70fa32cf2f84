#pragma once
// Checks the ship tests share: vectors compared within a tolerance, the message of a failed
// reading, and small edits of serial texts.

#include "model/SerializacionUtils.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

inline ::testing::AssertionResult Cerca(const cVector& v, long double x, long double y, long double z,
                                 long double tolerancia = 1e-9L) {
    if (std::fabs(v.mX() - x) <= tolerancia && std::fabs(v.mY() - y) <= tolerancia &&
        std::fabs(v.mZ() - z) <= tolerancia)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << double(v.mX()) << ", " << double(v.mY()) << ", "
                                         << double(v.mZ()) << ") instead of (" << double(x) << ", " << double(y)
                                         << ", " << double(z) << ")";
}

inline ::testing::AssertionResult Cerca(const cVector& v, const cVector& esperado, long double tolerancia = 1e-9L) {
    return Cerca(v, esperado.mX(), esperado.mY(), esperado.mZ(), tolerancia);
}

/// The message of the reading error that `leer` raises.
template <typename F>
inline std::string ErrorDe(F&& leer) {
    try {
        leer();
    } catch (const ESerializacion& e) {
        return e.mMensaje();
    }
    return "(no error)";
}

/// Where the element `etiqueta` starts ("<etiqueta>" or "<etiqueta class=...>").
inline std::size_t Inicio(const std::string& texto, const std::string& etiqueta) {
    const std::string abre = "<" + etiqueta;
    for (std::size_t p = texto.find(abre); p != std::string::npos; p = texto.find(abre, p + 1)) {
        const char siguiente = texto[p + abre.size()];
        if (siguiente == '>' || siguiente == ' ') return p;
    }
    ADD_FAILURE() << "no <" << etiqueta << "> in " << texto;
    return std::string::npos;
}

/// The text with the first `etiqueta` element's content replaced by `nuevo`.
inline std::string Cambiar(std::string texto, const std::string& etiqueta, const std::string& nuevo) {
    const std::size_t inicio = Inicio(texto, etiqueta);
    if (inicio == std::string::npos) return texto;
    const std::size_t contenido = texto.find('>', inicio) + 1;
    const std::size_t fin = texto.find("</" + etiqueta + ">", contenido);
    return texto.replace(contenido, fin - contenido, nuevo);
}

/// The text without its first `etiqueta` element.
inline std::string Quitar(std::string texto, const std::string& etiqueta) {
    const std::size_t inicio = Inicio(texto, etiqueta);
    if (inicio == std::string::npos) return texto;
    const std::string cierra = "</" + etiqueta + ">";
    const std::size_t fin = texto.find(cierra, inicio) + cierra.size();
    return texto.erase(inicio, fin - inicio);
}

/// The unit vector from `desde` toward `hacia`.
inline cVector Direccion(const cVector& desde, const cVector& hacia) { return cVector(hacia).mRestar(desde).mNormalizar(); }
