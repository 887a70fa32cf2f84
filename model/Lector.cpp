// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Lector.h"

// Runs pattern and element searches over one object's text and turns each failure into an
// ESerializacion: a miss carries the caller's message unchanged, an engine error names the class.
// The match stays in aExpresion, so its groups must be read before the next search. The inline
// number readers come here only when the element is not taken at the cursor.
bool cLector::mIntentar(const std::string& patron, const char* palabras) {
    try {
        aExpresion.mFijar(patron);
        return aExpresion.mEjecutar(aTexto.mVista());
    } catch (const ERegExpr& e) {
        mFallaDelMotor(palabras, e);
    }
}

std::string_view cLector::mBuscar(const std::string& patron, const char* palabras, const std::string& noEncontrado) {
    if (!mIntentar(patron, palabras)) throw ESerializacion(noEncontrado);
    return mGrupo(1);
}

bool cLector::mIntentarElemento(eElemento forma, std::string_view etiqueta, const char* palabras) {
    try {
        return aExpresion.mBuscarElemento(forma, etiqueta, aTexto);
    } catch (const ERegExpr& e) {
        mFallaDelMotor(palabras, e);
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

long double cLector::mRealBuscado(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    if (!mIntentarElemento(eElemento::kReal, etiqueta, palabras)) NoEncontrado(noEncontrado);
    return ConvertirReal(mGrupo(1));
}

std::int32_t cLector::mEnteroBuscado(eElemento forma, std::string_view etiqueta, const char* palabras,
                                     const char* noEncontrado) {
    if (!mIntentarElemento(forma, etiqueta, palabras)) NoEncontrado(noEncontrado);
    return ConvertirEntero(mGrupo(1));
}

namespace {
// Shared by all readers of a thread, since a count held in each reader would not see the levels
// opened by the others.
thread_local int gProfundidad = 0;
}

cLector::tNivel::tNivel() {
    // The check comes before the increment because a constructor that throws gets no destructor
    // call: with 64 levels open, the next one throws and the count stays 64.
    if (gProfundidad >= kProfundidadMaxima)
        throw ESerializacion("Se excedio la profundidad maxima de objetos anidados (" +
                             std::to_string(kProfundidadMaxima) + ")");
    ++gProfundidad;
}

cLector::tNivel::~tNivel() { --gProfundidad; }

// The last match must still be the nested element's, as group 0 gives the range noted.
void cLector::mLeidoAnidado(std::string_view etiqueta, const cTextoSerial& pieza) const {
    const std::string_view todo = mGrupo(0), vista = aTexto.mVista();
    // Group 0 points into the text, so subtracting the pointers gives its offset: 30 characters
    // found at 120 are noted as 120 to 150.
    const auto inicio = std::size_t(todo.data() - vista.data());
    aTexto.mLeidoAnidado(etiqueta, inicio, inicio + todo.size(), pieza);
}

std::string cLector::mEnvolver(const char* palabras, const ESerializacion& interior) const {
    // Each enclosing level adds its own prefix, so the outermost object comes first in the
    // message.
    return std::string(aClase) + ": Error al deserializar " + palabras + ": " + interior.mMensaje();
}

void cLector::mFallaDelMotor(const char* palabras, const ERegExpr& error) const {
    // Vectors report engine errors without naming the element.
    const std::string elemento = *palabras ? std::string("al extraer ") + palabras + " " : std::string();
    throw ESerializacion(std::string(aClase) + ": Error " + elemento +
                         "utilizando expresiones regulares: " + error.mMensaje());
}
