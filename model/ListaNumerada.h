// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The numbered list of a space or a scenario, "<objetos total=N><objeto0 class=C>...</objeto0>...
// </objetos>": its writer, and the index that finds every item of a list read in one pass.
// Plain form: the engine on each item (tests/comun/Oraculos.h); compared in tests/model/PruebaIndiceObjetos.cpp.

#include "model/ObjetoVolador.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// Appends the numbered list of `objetos`: the total, then each object under its index and class name.
void AnexarListaNumerada(std::string& salida, const tObjetos& objetos);

/// The items "<objetoK class=C>...</objetoK>" of a numbered list, found in one pass over its body.
/// For every K it gives what searching the body with the item pattern of K would give.
class cIndiceObjetos {
public:
    /// Indexes the items 0 to total − 1 of `cuerpo`, which must outlive the index.
    cIndiceObjetos(std::string_view cuerpo, std::uint32_t total);
    /// Class name and text of item k; false when the item pattern would not match.
    bool mBuscar(std::uint32_t k, std::string_view& clase, std::string_view& texto) const;
    /// The indexes below the total whose item would be found, ascending.
    std::vector<std::uint32_t> mPresentes() const;

private:
    struct tItem {
        std::size_t aClase = 0, aLargoClase = 0, aTrasApertura = 0;
        std::size_t aCierre = 0;
        bool aAbierto = false, aCerrado = false;
    };
    tItem* mItem(std::uint32_t k, bool crear);
    const tItem* mItem(std::uint32_t k) const;
    void mAnotarApertura(std::size_t posicion);
    void mAnotarCierre(std::size_t posicion);

    std::string_view aCuerpo;
    std::uint32_t aTotal;
    std::vector<tItem> aDensos;
    std::unordered_map<std::uint32_t, tItem> aDispersos;
};
