// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/ListaNumerada.h"

#include "model/Escritor.h"
#include "model/Subcadenas.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

/// Asks the system to back the still unwritten part of `texto`'s room with large pages: each first
/// touch of a page of fresh memory costs a fault, and a large game's text, written once into a new
/// buffer every time it is saved, would take one fault per 4 KiB instead of one per 2 MiB. A hint
/// only: nothing changes but the cost of the faults.
void PedirPaginasGrandes(std::string& texto) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kPagina = std::uintptr_t{2} << 20;
    const auto desde = (reinterpret_cast<std::uintptr_t>(texto.data() + texto.size()) + kPagina - 1) & ~(kPagina - 1);
    const auto hasta = reinterpret_cast<std::uintptr_t>(texto.data() + texto.capacity()) & ~(kPagina - 1);
    if (hasta > desde) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
#else
    (void)texto;
#endif
}

}  // namespace

namespace {

/// Room for the tags between two objects of the list: "</objeto", an index, ">", "<objeto", an
/// index, " class=", a class name of up to kEtiquetaCorta characters and ">".
constexpr std::size_t kLargoEntreObjetos = 2 * 20 + 24 + escritura::kEtiquetaCorta;

/// Writes `antes`, the decimal digits of `k` and `despues` at `p`; returns the end.
template <std::size_t N, std::size_t M>
char* PonerConIndice(char* p, const char (&antes)[N], std::size_t k, const char (&despues)[M]) {
    std::memcpy(p, antes, N - 1);
    p = std::to_chars(p + N - 1, p + N - 1 + 20, k).ptr;
    std::memcpy(p, despues, M - 1);
    return p + M - 1;
}

}  // namespace

void AnexarListaNumerada(std::string& salida, const tObjetos& objetos) {
    char texto[kLargoEntreObjetos];
    salida.append(texto, std::size_t(PonerConIndice(texto, "<objetos total=", objetos.size(), ">") - texto));
    // The text of a large game runs to tens of megabytes. Grown by doubling, it would be copied and
    // its fresh memory faulted in again at every step; once the first objects tell how long an
    // object's text is, the whole text is reserved at once, with room to spare (room never written
    // is never faulted in).
    constexpr std::size_t kMuestra = 64;
    const std::size_t inicio = salida.size();
    for (std::size_t k = 0; k < objetos.size(); ++k) {
        if (k == kMuestra && objetos.size() > 4 * kMuestra) {
            const std::size_t porObjeto = (salida.size() - inicio) / kMuestra + 1;
            salida.reserve(salida.size() + porObjeto * (objetos.size() - k) / 2 * 3);
            PedirPaginasGrandes(salida);
        }
        const cObjetoVolador& objeto = *objetos[k];
        // The end of the object before and the start of this one, appended at once.
        char* p = texto;
        if (k > 0) p = PonerConIndice(p, "</objeto", k - 1, ">");
        p = PonerConIndice(p, "<objeto", k, " class=");
        const std::string_view clase = objeto.mNombreClase();
        if (clase.size() <= escritura::kEtiquetaCorta) {
            p = escritura::Poner(p, clase.data(), clase.size());
            *p++ = '>';
            salida.append(texto, std::size_t(p - texto));
        } else {
            salida.append(texto, std::size_t(p - texto));
            salida += clase;
            salida += '>';
        }
        objeto.mEscribirEn(salida);
    }
    char* p = texto;
    if (!objetos.empty()) p = PonerConIndice(p, "</objeto", objetos.size() - 1, ">");
    p = escritura::Poner(p, "</objetos>", 10);
    salida.append(texto, std::size_t(p - texto));
}

// ---------------------------------------------------------------- reading

namespace {

/// The index written after "<objeto" or "</objeto" at `posicion`: decimal without leading zeros, as
/// the item patterns spell it. Advances `posicion` past the digits.
bool LeerIndice(std::string_view texto, std::size_t& posicion, std::uint32_t total, std::uint32_t& k) {
    const std::size_t inicio = posicion;
    std::uint64_t valor = 0;
    while (posicion < texto.size() && EsDigito(texto[posicion])) {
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
    for (std::size_t q = PrimeraAparicion(cuerpo, "objeto", 0); q != std::string_view::npos;
         q = PrimeraAparicion(cuerpo, "objeto", q + 6)) {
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
    while (p < aCuerpo.size() && EsBlanco(aCuerpo[p])) ++p;
    if (p == blancos || aCuerpo.compare(p, 6, "class=") != 0) return;
    p += 6;
    const std::size_t clase = p;
    while (p < aCuerpo.size() && EsPalabra(aCuerpo[p])) ++p;
    const std::size_t largo = p - clase;
    while (p < aCuerpo.size() && EsBlanco(aCuerpo[p])) ++p;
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
    while (inicio + 1 < item->aCierre && EsBlanco(aCuerpo[inicio])) ++inicio;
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
