// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Expresion.h"

#include <re2/re2.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

RE2::Options OpcionesDelMotor() {
    RE2::Options opciones;
    opciones.set_encoding(RE2::Options::EncodingLatin1);
    opciones.set_dot_nl(true);
    opciones.set_log_errors(false);
    opciones.set_max_mem(std::int64_t{256} << 20);
    return opciones;
}

}  // namespace

/// A compiled pattern: the game's shape when the pattern is one of them, the engine's program when
/// it is not.
struct tPatronCompilado {
    cFormaReconocida aForma;
    bool aConForma = false;
    std::unique_ptr<RE2> aMotor;
    int aGrupos = 0;
};

namespace {

/// Compiled patterns by their text. Item patterns carry an index, so the cache is bounded and simply
/// starts over when it grows too large; an expression shares its pattern, which outlives the release.
std::shared_ptr<tPatronCompilado> Compilado(const std::string& patron) {
    static std::unordered_map<std::string, std::shared_ptr<tPatronCompilado>> cache;
    auto it = cache.find(patron);
    if (it != cache.end()) return it->second;
    auto c = std::make_shared<tPatronCompilado>();
    c->aConForma = c->aForma.mReconocer(patron);
    if (c->aConForma) {
        c->aGrupos = c->aForma.mForma().mGrupos();
    } else {
        // Compiled now, so that an invalid pattern fails when it is set.
        auto motor = std::make_unique<RE2>(patron, OpcionesDelMotor());
        if (!motor->ok()) throw ERegExpr(motor->error());
        c->aGrupos = motor->NumberOfCapturingGroups() + 1;
        c->aMotor = std::move(motor);
    }
    if (cache.size() > 4096) cache.clear();
    cache.emplace(patron, c);
    return c;
}

}  // namespace

void cExpresion::mFijar(const std::string& patron) {
    aPatron = Compilado(patron);
    aCantidad = std::min(aPatron->aGrupos, kGrupos);
}

void cExpresion::mCopiarGrupos(std::string_view texto, const tGrupos& g, int cantidad) {
    // Only the groups of this match and those a longer earlier match left are written.
    const int hasta = std::max(cantidad, aCopiados);
    for (int n = 0; n < hasta; ++n)
        aGrupos[n] = n < cantidad && g.aDesde[n] != std::string_view::npos
                         ? std::string_view(texto.data() + g.aDesde[n], g.aHasta[n] - g.aDesde[n])
                         : std::string_view();
    aCopiados = cantidad;
}

bool cExpresion::mEjecutar(std::string_view texto) {
    if (!aPatron) {
        for (std::string_view& grupo : aGrupos) grupo = {};
        aCopiados = 0;
        return false;
    }
    const tPatronCompilado& c = *aPatron;
    if (c.aConForma) {
        tGrupos g;
        const bool hallado = BuscarForma(texto, c.aForma.mForma(), g);
        mCopiarGrupos(texto, g, hallado ? aCantidad : 0);
        return hallado;
    }
    re2::StringPiece grupos[kGrupos];
    const re2::StringPiece entrada(texto.data(), texto.size());
    const bool hallado = c.aMotor->Match(entrada, 0, entrada.size(), RE2::UNANCHORED, grupos, aCantidad);
    for (int n = 0; n < kGrupos; ++n)
        aGrupos[n] =
            hallado && grupos[n].data() ? std::string_view(grupos[n].data(), grupos[n].size()) : std::string_view();
    aCopiados = kGrupos;
    return hallado;
}

bool cExpresion::mEjecutarElemento(eElemento forma, std::string_view etiqueta, std::string_view texto) {
    cFormaArmada armada;
    if (!armada.mArmar(forma, etiqueta)) {
        mFijar(PatronElemento(forma, etiqueta));
        const bool hallado = mEjecutar(texto);
        // As the search by hand leaves it, whichever way the element was searched.
        aPatron.reset();
        return hallado;
    }
    aPatron.reset();
    aCantidad = armada.mForma().mGrupos();
    tGrupos g;
    const bool hallado = BuscarForma(texto, armada.mForma(), g);
    mCopiarGrupos(texto, g, hallado ? aCantidad : 0);
    return hallado;
}

bool cExpresion::mBuscarElemento(eElemento forma, std::string_view etiqueta, const cTextoSerial& texto) {
    const bool numero = forma == eElemento::kReal || forma == eElemento::kEntero || forma == eElemento::kCuenta ||
                        forma == eElemento::kId;
    // The usual case: the element read next is the one written next, right where the last one ended.
    std::size_t apertura;
    if (numero && texto.mAlCursor(etiqueta, apertura)) {
        tGrupos g;
        if (NumeroAlAbrir(texto.mVista(), forma, etiqueta, apertura, g)) {
            aPatron.reset();
            aCantidad = forma == eElemento::kReal ? 4 : 2;
            mCopiarGrupos(texto.mVista(), g, aCantidad);
            texto.mLeido(etiqueta, g.aDesde[0], g.aHasta[0]);
            return true;
        }
    }
    // A nested object whose opening stands where the last element ended: the opening is the tag's
    // first, and the match is decided there.
    if (forma == eElemento::kAnidado && texto.mAlCursor(etiqueta, apertura)) {
        tGrupos g;
        const bool hallado = AnidadoAlAbrir(texto, etiqueta, apertura, g);
        aPatron.reset();
        aCantidad = 2;
        mCopiarGrupos(texto.mVista(), g, hallado ? aCantidad : 0);
        return hallado;
    }
    cFormaArmada armada;
    if (!armada.mArmar(forma, etiqueta)) return mEjecutarElemento(forma, etiqueta, texto.mVista());
    aPatron.reset();
    aCantidad = armada.mForma().mGrupos();
    tGrupos g;
    const bool hallado = BuscarFormaEnTexto(texto, etiqueta, armada.mForma(), g);
    mCopiarGrupos(texto.mVista(), g, hallado ? aCantidad : 0);
    // A nested element is noted once its own readers have read it (cLector); a list never is.
    if (hallado && numero) texto.mLeido(etiqueta, g.aDesde[0], g.aHasta[0]);
    return hallado;
}

std::string_view cExpresion::mGrupo(int n) const { return n >= 0 && n < kGrupos ? aGrupos[n] : std::string_view(); }
