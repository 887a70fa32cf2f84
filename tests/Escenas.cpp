/*
 * Builds a vector's text by appending id, X, Y and Z in that order, with AnexarReal writing the
 * numbers.
 */
#include "Escenas.h"

#include "model/SerializacionUtils.h"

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
