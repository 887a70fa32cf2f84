// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A search with a pattern over a serial text. The patterns of the game's element shapes are
// searched by hand (model/FormasElemento.h), with the engine's very results; any other pattern
// goes to the pattern engine.

#include "model/FormasElemento.h"
#include "model/ObjetoPersistente.h"

#include <memory>
#include <string>
#include <string_view>

/// The pattern engine refused a pattern (it is not valid, or its program would not fit the engine's memory).
class ERegExpr : public EJuego {
public:
    /// Built with the engine's message.
    using EJuego::EJuego;
};

/// A pattern compiled once and shared by every expression that sets it.
struct tPatronCompilado;

/// One search with a pattern: leftmost match, greedy, case-sensitive, "." spans line breaks,
/// single-byte text. Compiled patterns are kept, so setting one again is cheap. The patterns of the
/// game's elements are recognised and searched by hand, with the engine's very results; any other
/// pattern asks the engine.
class cExpresion {
public:
    /// Sets (compiles) the pattern; throws ERegExpr when it is not valid.
    void mFijar(const std::string& patron);
    /// Searches the pattern anywhere in `texto`; true when it matches. `texto` must outlive the groups.
    /// With no pattern set (never set, or taken away by mEjecutarElemento) it finds nothing and every
    /// group is empty.
    bool mEjecutar(std::string_view texto);
    /// Searches the element of shape `forma` and tag `etiqueta` in `texto`, as mFijar(PatronElemento(...))
    /// and mEjecutar would, without building the pattern; afterwards no pattern is set. Throws
    /// ERegExpr as they do.
    bool mEjecutarElemento(eElemento forma, std::string_view etiqueta, std::string_view texto);
    /// As mEjecutarElemento over the text's view, searched from where what has been read of it allows:
    /// the same match. A match of a number or an id is noted in the text as read.
    bool mBuscarElemento(eElemento forma, std::string_view etiqueta, const cTextoSerial& texto);
    /// Text of group n (from 1) of the last match; empty when the group took no part.
    std::string_view mGrupo(int n) const;

private:
    /// Keeps the groups of a match found by hand: the first `cantidad` of them, none when 0.
    void mCopiarGrupos(std::string_view texto, const tGrupos& g, int cantidad);

    std::shared_ptr<tPatronCompilado> aPatron;
    static constexpr int kGrupos = 10;
    std::string_view aGrupos[kGrupos];
    int aCantidad = 0;
    /// How many of the groups may hold a view now; the rest are empty.
    int aCopiados = 0;
};
