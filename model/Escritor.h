#pragma once
// Writing one object's serial text, element by element: the counterpart of the reader
// (model/Lector.h), with the same vocabulary, so that a class's writer and its reader can be
// read side by side, field for field.

#include "model/ObjetoPersistente.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Appends the elements of one object's serial text to `salida`, each as "<tag>value</tag>".
class cEscritor {
public:
    /// `salida` must outlive the writer.
    explicit cEscritor(std::string& salida) : aSalida(salida) {}

    /// A real element, in the format every reader of a real takes (AnexarReal). By reference, so that
    /// the writer reads a member's bits where they lie instead of a copy just stored.
    void mReal(std::string_view etiqueta, const long double& valor);
    /// A signed integer element, in plain decimal digits.
    void mEntero(std::string_view etiqueta, std::int64_t valor);
    /// A count element: the digits of a value that is never negative.
    void mCuenta(std::string_view etiqueta, std::uint64_t valor);
    /// A nested object: its complete serial text between the tags.
    void mAnidado(std::string_view etiqueta, const cObjetoPersistente& objeto);
    /// An element whose body `escribir(salida)` appends, for a body that is not one object's text.
    template <typename F>
    void mElemento(std::string_view etiqueta, F&& escribir) {
        mAbrir(etiqueta);
        escribir(aSalida);
        mCerrar(etiqueta);
    }
    /// A reference "<tag class=C>text</tag>" to `objeto`, or "<tag class=0>nil</tag>" (AnexarReferencia).
    void mReferencia(std::string_view etiqueta, const cObjetoPersistente* objeto);

private:
    void mAbrir(std::string_view etiqueta);
    void mCerrar(std::string_view etiqueta);

    std::string& aSalida;
};
