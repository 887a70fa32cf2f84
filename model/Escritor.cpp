// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Escritor.h"

#include "model/Referencia.h"

using escritura::kEtiquetaCorta;
using escritura::Poner;

// Serves tags over kEtiquetaCorta, whose length has no bound and so could overrun the room: what
// is gathered goes out first, to keep the elements in order, and the pieces are then appended
// straight to `aSalida`.
template <typename F>
void cEscritor::mLargo(std::string_view etiqueta, F&& cuerpo) {
    // Integer bodies are written here too, so kLargoReal must not fall below kLargoEntero.
    char texto[kLargoReal];
    mVaciar();
    aSalida += '<';
    aSalida += etiqueta;
    aSalida += '>';
    aSalida.append(texto, std::size_t(cuerpo(texto) - texto));
    aSalida += "</";
    aSalida += etiqueta;
    aSalida += '>';
}

void cEscritor::mEtiqueta(std::string_view antes, std::string_view etiqueta, char despues) {
    // 32 characters still go through the room, which sets aside 35 for them: two before, the tag,
    // one after.
    if (etiqueta.size() <= kEtiquetaCorta)
        return mEtiquetaCorta(antes.data(), antes.size(), etiqueta.data(), etiqueta.size(), despues);
    mVaciar();
    aSalida += antes;
    aSalida += etiqueta;
    aSalida += despues;
}

void cEscritor::mReal(std::string_view etiqueta, const long double& valor) {
    auto cuerpo = [&valor](char* p) { return EscribirReal(p, valor); };
    if (etiqueta.size() > kEtiquetaCorta) return mLargo(etiqueta, cuerpo);
    mCorto<kLargoReal>(etiqueta.data(), etiqueta.size(), cuerpo);
}

void cEscritor::mEntero(std::string_view etiqueta, std::int64_t valor) {
    // The conversion's error code goes unread because the longest value, -9223372036854775808,
    // takes exactly the 20 characters given.
    auto cuerpo = [valor](char* p) { return std::to_chars(p, p + kLargoEntero, valor).ptr; };
    if (etiqueta.size() > kEtiquetaCorta) return mLargo(etiqueta, cuerpo);
    mCorto<kLargoEntero>(etiqueta.data(), etiqueta.size(), cuerpo);
}

void cEscritor::mCuenta(std::string_view etiqueta, std::uint64_t valor) {
    auto cuerpo = [valor](char* p) { return std::to_chars(p, p + kLargoEntero, valor).ptr; };
    if (etiqueta.size() > kEtiquetaCorta) return mLargo(etiqueta, cuerpo);
    mCorto<kLargoEntero>(etiqueta.data(), etiqueta.size(), cuerpo);
}

void cEscritor::mAnidado(std::string_view etiqueta, const cObjetoPersistente& objeto) {
    mElemento(etiqueta, [&objeto](std::string& s) { objeto.mEscribirEn(s); });
}

// The opening tag is left unclosed after its space: AnexarReferencia supplies the class, the '>'
// and the text, so a null `objeto` under tag "x" gives "<x class=0>nil</x>".
void cEscritor::mReferencia(std::string_view etiqueta, const cObjetoPersistente* objeto) {
    mEtiqueta("<", etiqueta, ' ');
    mAjeno([objeto](std::string& s) {
        s += "class=";
        AnexarReferencia(s, objeto);
    });
    mEtiqueta("</", etiqueta, '>');
}
