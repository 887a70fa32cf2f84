// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/TextoSerial.h"

#include "model/Subcadenas.h"

namespace {

constexpr std::size_t kNo = std::string_view::npos;

/// Where the last `cierre` starting within [desde, fin) of `todo` starts, looked for from the end.
std::size_t UltimoEntre(std::string_view todo, std::string_view cierre, std::size_t desde, std::size_t fin) {
    if (fin <= desde) return kNo;
    const std::size_t r = UltimaAparicion(todo.substr(desde, fin - desde + cierre.size() - 1), cierre);
    return r == kNo ? kNo : desde + r;
}

}  // namespace

cMemoriaBusquedas::tTramo& cMemoriaBusquedas::Tramo(tTramo (&tramos)[kTramos], std::size_t& siguiente,
                                                    std::string_view etiqueta) {
    // A few tags, compared by hand: a library comparison is a call for every stretch.
    for (tTramo& t : tramos)
        if (t.aEtiqueta.size() == etiqueta.size() &&
            IgualesCortos(t.aEtiqueta.data(), etiqueta.data(), etiqueta.size()))
            return t;
    tTramo& t = tramos[siguiente];
    siguiente = (siguiente + 1) % kTramos;
    t.aEtiqueta.assign(etiqueta);
    t.aDesde = t.aHasta = 0;
    t.aHallado = kNo;
    return t;
}

std::size_t cMemoriaBusquedas::mUltimo(std::string_view todo, std::string_view cierre, std::size_t desde,
                                       std::size_t hasta) {
    if (cierre.empty() || hasta < cierre.size() || hasta > todo.size()) return kNo;
    // The starts that leave room for the whole tag before `hasta`.
    const std::size_t fin = hasta - cierre.size() + 1;
    tTramo& t = Tramo(aCierres, aSiguienteCierre, cierre);
    // The stretch [aDesde, aHasta) of starts was searched; aHallado is the last start in it.
    const bool dentro = t.aHallado != kNo && t.aHallado >= desde;
    if (t.aDesde <= desde && fin <= t.aHasta && (!dentro || t.aHallado < fin)) return dentro ? t.aHallado : kNo;
    if (t.aDesde <= desde && desde <= t.aHasta && fin > t.aHasta) {
        // Only the stretch past the one already searched is new: an item's text running on to
        // closing tags edited to the end of the list costs the few bytes it adds.
        const std::size_t nuevo = UltimoEntre(todo, cierre, t.aHasta, fin);
        if (nuevo != kNo) t.aHallado = nuevo;
        t.aHasta = fin;
        return t.aHallado != kNo && t.aHallado >= desde ? t.aHallado : kNo;
    }
    t.aDesde = desde;
    t.aHasta = fin;
    t.aHallado = UltimoEntre(todo, cierre, desde, fin);
    return t.aHallado;
}

std::size_t cMemoriaBusquedas::mPrimero(std::string_view todo, std::string_view apertura, std::size_t desde,
                                        std::size_t hasta) {
    if (apertura.empty() || hasta < apertura.size() || hasta > todo.size() || desde > hasta) return kNo;
    const std::size_t fin = hasta - apertura.size() + 1;
    if (desde >= fin) return kNo;
    tTramo& t = Tramo(aAperturas, aSiguienteApertura, apertura);
    // The stretch [aDesde, aHasta) of starts was searched; aHallado is the first start in it.
    // The first start in [de, a), the whole opening within the text searched.
    const auto buscar = [&](std::size_t de, std::size_t a) {
        return PrimeraAparicion(todo.substr(0, a + apertura.size() - 1), apertura, de);
    };
    if (t.aDesde <= desde && desde <= t.aHasta && (t.aHallado == kNo || t.aHallado >= desde)) {
        if (t.aHallado != kNo) return t.aHallado < fin ? t.aHallado : kNo;
        if (fin <= t.aHasta) return kNo;
        // Nothing in the stretch searched: only what lies past it is new.
        t.aHallado = buscar(t.aHasta, fin);
        t.aHasta = fin;
        return t.aHallado;
    }
    t.aDesde = desde;
    t.aHasta = fin;
    t.aHallado = buscar(desde, fin);
    return t.aHallado;
}

std::size_t cTextoSerial::mSaltarCierresDesde(std::size_t p) const {
    // A closing tag never starts an opening, "<t>" or "<t ", which is all a search from the read
    // part looks for: stepping over one keeps every search's first match.
    while (p + 3 < aVista.size() && aVista[p] == '<' && aVista[p + 1] == '/') {
        std::size_t q = p + 2;
        while (q < aVista.size() && EsPalabra(aVista[q])) ++q;
        if (q == p + 2 || q >= aVista.size() || aVista[q] != '>') break;
        p = SaltarBlancos(aVista, q + 1);
    }
    return p;
}

cTextoSerial::cTextoSerial(const std::string& texto) : cTextoSerial(std::string_view(texto)) {}

cTextoSerial::cTextoSerial(const char* texto) : cTextoSerial(std::string_view(texto)) {}

cTextoSerial::cTextoSerial(std::string_view texto)
    : aVista(texto), aTodo(texto), aPropia(std::make_unique<cMemoriaBusquedas>()), aMemoria(aPropia.get()) {}

cTextoSerial::cTextoSerial(const cTextoSerial& entero, std::string_view pieza)
    : aVista(pieza), aTodo(entero.aTodo), aMemoria(entero.aMemoria) {}

void cTextoSerial::mLeidoAnidado(std::string_view etiqueta, std::size_t inicio, std::size_t fin,
                                 const cTextoSerial& pieza) const {
    if (inicio != aAbiertoAlCursor && !mSigueAlCursor(inicio)) return;
    aNombres.mAgregar(etiqueta);
    aNombres.mUnir(pieza.aNombres);
    // Read to its end, the whole element is known. A piece running on past its own elements (its
    // last closing tag is one of a later object's, as a guided missile's target is written inside
    // it) is known up to where its readers stopped: the reading goes on from there.
    if (SaltarBlancos(pieza.aVista, pieza.aCursor) == pieza.aVista.size())
        aCursor = fin;
    else
        aCursor = std::size_t(pieza.aVista.data() - aVista.data()) + pieza.aCursor;
    aAbiertoAlCursor = kNo;
}

std::size_t cTextoSerial::mUltimoCierre(std::string_view cierre, std::size_t desde) const {
    // An object's view is a few kilobytes, searched whole at once: only a search that runs further,
    // as over the views that the items of a list with closing tags edited to its end share, is
    // worth remembering.
    if (!cierre.empty() && desde <= aVista.size() && aVista.size() - desde <= kCercaDelFin) {
        const std::size_t r = UltimaAparicion(aVista.substr(desde), cierre);
        return r == kNo ? kNo : desde + r;
    }
    const std::size_t desplazamiento = std::size_t(aVista.data() - aTodo.data());
    const std::size_t ultimo = aMemoria->mUltimo(aTodo, cierre, desplazamiento + desde, desplazamiento + aVista.size());
    return ultimo == kNo ? kNo : ultimo - desplazamiento;
}

std::size_t cTextoSerial::mPrimeraApertura(std::string_view apertura, std::size_t desde) const {
    // Nearly always the opening is near: it is looked for in the next few kilobytes first, and only
    // a search that has to go further is remembered.
    constexpr std::size_t kCerca = 4096;
    const std::size_t cerca = std::min(aVista.size(), desde + kCerca);
    const std::size_t r = PrimeraAparicion(aVista.substr(0, cerca), apertura, desde);
    if (r != kNo || cerca == aVista.size()) return r;
    const std::size_t desplazamiento = std::size_t(aVista.data() - aTodo.data());
    // Openings that start before `cerca` but end past it were not whole in the first search.
    const std::size_t deNuevo = cerca >= apertura.size() ? cerca - apertura.size() + 1 : 0;
    const std::size_t primero =
        aMemoria->mPrimero(aTodo, apertura, desplazamiento + std::max(desde, deNuevo), desplazamiento + aVista.size());
    return primero == kNo ? kNo : primero - desplazamiento;
}
