#include "model/Escritor.h"

#include "model/Numeros.h"
#include "model/Referencia.h"

void cEscritor::mAbrir(std::string_view etiqueta) {
    aSalida += '<';
    aSalida += etiqueta;
    aSalida += '>';
}

void cEscritor::mCerrar(std::string_view etiqueta) {
    aSalida += "</";
    aSalida += etiqueta;
    aSalida += '>';
}

void cEscritor::mReal(std::string_view etiqueta, long double valor) {
    mAbrir(etiqueta);
    AnexarReal(aSalida, valor);
    mCerrar(etiqueta);
}

void cEscritor::mEntero(std::string_view etiqueta, std::int64_t valor) {
    mAbrir(etiqueta);
    aSalida += std::to_string(valor);
    mCerrar(etiqueta);
}

void cEscritor::mCuenta(std::string_view etiqueta, std::uint64_t valor) {
    mAbrir(etiqueta);
    aSalida += std::to_string(valor);
    mCerrar(etiqueta);
}

void cEscritor::mAnidado(std::string_view etiqueta, const cObjetoPersistente& objeto) {
    mAbrir(etiqueta);
    objeto.mEscribirEn(aSalida);
    mCerrar(etiqueta);
}

void cEscritor::mReferencia(std::string_view etiqueta, const cObjetoPersistente* objeto) {
    aSalida += '<';
    aSalida += etiqueta;
    aSalida += " class=";
    AnexarReferencia(aSalida, objeto);
    mCerrar(etiqueta);
}
