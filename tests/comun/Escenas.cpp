// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Escenas.h"

#include "model/SerializacionUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

/// Where the first `etiqueta` element starts; npos, and a test failure, when there is none.
std::size_t Inicio(const std::string& texto, const std::string& etiqueta) {
    // The character after the name must close the tag or start its attributes, so a search for "X"
    // passes over "<Xy>" and goes on one character later. A name that ends the text is followed by
    // '\0' and is rejected too. An end tag can't match, because its '/' stands where the name
    // should begin.
    const std::string abre = "<" + etiqueta;
    for (std::size_t p = texto.find(abre); p != std::string::npos; p = texto.find(abre, p + 1)) {
        const char siguiente = p + abre.size() < texto.size() ? texto[p + abre.size()] : '\0';
        if (siguiente == '>' || siguiente == ' ') return p;
    }
    ADD_FAILURE() << "no <" << etiqueta << "> in " << texto;
    return std::string::npos;
}

/// Where the content of the element starting at `inicio` begins and ends; false, and a test
/// failure, when the element is not closed.
bool Limites(const std::string& texto, std::size_t inicio, const std::string& etiqueta, std::size_t& desde,
             std::size_t& hasta) {
    // Searching for '>' skips whatever attributes the start tag carries.
    desde = texto.find('>', inicio) + 1;
    // The content ends at the first end tag of this name, so the element must not hold another of
    // the same name inside it.
    hasta = texto.find("</" + etiqueta + ">", desde);
    if (hasta != std::string::npos) return true;
    ADD_FAILURE() << "no </" << etiqueta << "> in " << texto;
    return false;
}

}  // namespace

std::string Quitar(std::string texto, const std::string& etiqueta) {
    std::size_t desde, hasta;
    const std::size_t inicio = Inicio(texto, etiqueta);
    // Limites runs only with a valid start, and both helpers record the test failure themselves,
    // so returning the text untouched is enough here.
    if (inicio == std::string::npos || !Limites(texto, inicio, etiqueta, desde, hasta)) return texto;
    // The 3 counts the "</" and ">" around the name. In "a<X>5</X>b", inicio is 1 and hasta is 5,
    // so 5 + 1 + 3 - 1 = 8 characters go and "ab" is left.
    return texto.erase(inicio, hasta + etiqueta.size() + 3 - inicio);
}

std::string Poner(std::string texto, const std::string& etiqueta, const std::string& valor) {
    std::size_t desde, hasta;
    const std::size_t inicio = Inicio(texto, etiqueta);
    if (inicio == std::string::npos || !Limites(texto, inicio, etiqueta, desde, hasta)) return texto;
    // Both tags and the attributes stay; `valor` goes in as it is, with no escaping, so it may
    // itself hold elements.
    return texto.replace(desde, hasta - desde, valor);
}

std::string ContenidoDe(const std::string& texto, const std::string& etiqueta) {
    std::size_t desde, hasta;
    const std::size_t inicio = Inicio(texto, etiqueta);
    // An element with no content gives an empty string as well; only the recorded failure tells
    // the two cases apart.
    if (inicio == std::string::npos || !Limites(texto, inicio, etiqueta, desde, hasta)) return {};
    return texto.substr(desde, hasta - desde);
}

std::string Reemplazar(std::string texto, const std::string& de, const std::string& a) {
    const std::size_t p = texto.find(de);
    if (p == std::string::npos) {
        ADD_FAILURE() << "no " << de << " in " << texto;
        return texto;
    }
    return texto.replace(p, de.size(), a);
}

::testing::AssertionResult Cerca(const cVector& v, long double x, long double y, long double z,
                                 long double tolerancia) {
    // The bounds are inclusive, component by component. A NaN component fails its comparison and
    // so ends in the failure below.
    if (std::fabs(v.mX() - x) <= tolerancia && std::fabs(v.mY() - y) <= tolerancia &&
        std::fabs(v.mZ() - z) <= tolerancia)
        return ::testing::AssertionSuccess();
    std::ostringstream s;
    // With 21 significant digits, two 80-bit reals that differ only in their last bit still print
    // differently.
    s.precision(21);
    s << "(" << v.mX() << ", " << v.mY() << ", " << v.mZ() << ") is not within " << tolerancia << " of (" << x << ", "
      << y << ", " << z << ")";
    return ::testing::AssertionFailure() << s.str();
}

::testing::AssertionResult Cerca(const cVector& v, const cVector& esperado, long double tolerancia) {
    return Cerca(v, esperado.mX(), esperado.mY(), esperado.mZ(), tolerancia);
}

std::string MensajeDeError(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const ESerializacion& e) {
        return e.mMensaje();
    }
    return "<no ESerializacion>";
}

// Gives the id and the components without an enclosing tag, so the result can serve as the `valor`
// of Poner.
std::string TextoVector(long double x, long double y, long double z, const std::string& id) {
    std::string texto = "<id>" + id + "</id><X>";
    AnexarReal(texto, x);
    texto += "</X><Y>";
    AnexarReal(texto, y);
    texto += "</Y><Z>";
    AnexarReal(texto, z);
    texto += "</Z>";
    return texto;
}

#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

namespace {

/// A small linear congruential generator: the same seed gives the same scene on every platform.
class cAzar {
public:
    explicit cAzar(std::uint32_t semilla) : aEstado(semilla) {}
    /// Uniform in [desde, hasta).
    long double mReal(long double desde, long double hasta) {
        // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
        aEstado = aEstado * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so only the upper 24 are used. Divided
        // by 2^24 they stay below 1, which keeps `hasta` out: an upper part of 2^23 in [5, 50)
        // gives 27.5.
        return desde + (hasta - desde) * (aEstado >> 8) / static_cast<long double>(1u << 24);
    }
    // Each component is drawn separately, so the vector lies in a cube and its length can come
    // near radio × √3.
    cVector mVector(long double radio) {
        return cVector(mReal(-radio, radio), mReal(-radio, radio), mReal(-radio, radio));
    }

private:
    std::uint32_t aEstado;
};

std::unique_ptr<cObjetoVolador> ObjetoDeTipo(std::size_t tipo, cAzar& azar, long double radio, cObjetoVolador* blanco) {
    const cVector posicion = azar.mVector(radio);
    // Drawn for the missile too, which doesn't use it. Adding or removing a draw changes every
    // object that comes after it in the scene.
    const cVector velocidad = azar.mVector(0.05L);
    switch (tipo % 6) {
        case 0: return std::make_unique<cNavePesada>(&posicion, &velocidad);
        case 1: return std::make_unique<cNaveLiviana>(&posicion, &velocidad);
        case 2: return std::make_unique<cNaveEspia>(&posicion, &velocidad);
        case 3: return std::make_unique<cNaveSuicida>(&posicion, &velocidad);
        case 4: {
            const auto dimension = azar.mReal(5, 50);
            // The cast drops the fraction, so the power runs from 5 to 19 and, below, the energy
            // from 20 to 99.
            const auto potencia = static_cast<std::int32_t>(azar.mReal(5, 20));
            const auto energia = static_cast<std::int32_t>(azar.mReal(20, 100));
            return std::make_unique<cMeteorito>(&posicion, &velocidad, dimension, potencia, energia);
        }
        default: return std::make_unique<cMisilDirigido>(blanco, &posicion);
    }
}

}  // namespace

std::unique_ptr<tObjetos> ObjetosVariados(std::size_t cantidad, long double radio, std::uint32_t semilla,
                                          cObjetoVolador* blanco) {
    cAzar azar(semilla);
    auto objetos = std::make_unique<tObjetos>();
    // One generator serves the whole list, so with the other arguments equal a shorter list
    // matches the beginning of a longer one.
    for (std::size_t i = 0; i < cantidad; ++i) objetos->push_back(ObjetoDeTipo(i, azar, radio, blanco));
    return objetos;
}

std::unique_ptr<cEspacio> EspacioVariado(std::size_t cantidad, long double radio, std::uint32_t semilla) {
    const cVector adelante(1, 0, 0);
    auto nave = std::make_unique<cNavePropia>(nullptr, &adelante);
    // The missiles receive the ship's address before its ownership moves to the space; moving the
    // unique_ptr leaves the ship where it is.
    auto objetos = ObjetosVariados(cantidad, radio, semilla, nave.get());
    // front() needs a list that isn't empty.
    if (!objetos->empty()) nave->mFijarLockeado(objetos->front().get());
    return std::make_unique<cEspacio>(std::move(nave), std::move(objetos), 50);
}

#include <cstdio>
#include <map>

std::string NormalizarIds(const std::string& texto) {
    static const std::string kAbre = "<id>";
    std::map<std::string, std::size_t> orden;
    std::string resultado;
    std::size_t desde = 0;
    for (std::size_t p = texto.find(kAbre); p != std::string::npos; p = texto.find(kAbre, desde)) {
        const std::size_t inicio = p + kAbre.size();
        resultado.append(texto, desde, inicio - desde);
        const std::string id = texto.substr(inicio, 6);
        // emplace leaves an id already seen with its first number, and orden.size() is read before
        // the insertion: ids B, A, B become 0, 1, 0.
        const std::size_t n = orden.emplace(id, orden.size()).first->second;
        char numero[16];
        std::snprintf(numero, sizeof numero, "%06zu", n);
        resultado += numero;
        // Resumes after the id actually read, which is shorter than six characters if the text
        // ends there.
        desde = inicio + id.size();
    }
    // Copies what follows the last id, or the whole text when it has none.
    resultado.append(texto, desde);
    return resultado;
}

std::string TextoConId(const cObjetoPersistente& objeto, const std::string& id) {
    std::string texto = objeto.mSerializar();
    // Skips the four characters of "<id>" and replaces the six of the drawn id; the serial text
    // must contain one.
    return texto.replace(texto.find("<id>") + 4, 6, id);
}
