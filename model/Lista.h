// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A list of plain records that owns them: a camera's capture is one.

#include <cstddef>
#include <vector>

/// Ordered list of records, released with the list.
template <typename T>
class cLista {
public:
    /// Appends a record.
    void mAgregar(const T& registro) { aRegistros.push_back(registro); }
    /// Record at index (0-based).
    const T& mItem(std::size_t indice) const { return aRegistros[indice]; }
    T& mItem(std::size_t indice) { return aRegistros[indice]; }
    /// Number of records.
    std::size_t mCantidad() const { return aRegistros.size(); }
    bool mVacia() const { return aRegistros.empty(); }
    auto begin() { return aRegistros.begin(); }
    auto end() { return aRegistros.end(); }
    auto begin() const { return aRegistros.begin(); }
    auto end() const { return aRegistros.end(); }

private:
    std::vector<T> aRegistros;
};
