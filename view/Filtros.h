// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The seven filter kinds: five cones around the observer's axes, the map, and the lock.

#include "view/Filtro.h"

/// Declares a filter kind with its class name and its own visibility test.
#define VORTEZA_FILTRO(Clase, Base)                                                                               \
    class Clase : public Base {                                                                                   \
    public:                                                                                                       \
        Clase(cObjetoVolador* observador, long double apertura, long double radiomaximo, long double radiominimo) \
            : Base(observador, apertura, radiomaximo, radiominimo) {}                                             \
        explicit Clase(const cTextoSerial& texto) : Base(tVacio{}) { Clase::mDesSerializar(texto); }              \
        const char* mNombreClase() const override { return #Clase; }                                              \
        bool mEsVisible(const cObjetoVolador& objeto) const override;                                             \
                                                                                                                  \
    protected:                                                                                                    \
        explicit Clase(tVacio) : Base(tVacio{}) {}                                                                \
    }

/// Cone around versor i, from the observer.
VORTEZA_FILTRO(cFiltroFrontal, cFiltro);
/// Cone around versor j (the left), from the observer.
VORTEZA_FILTRO(cFiltroLatIzq, cFiltro);
/// Cone around −i, from the observer.
VORTEZA_FILTRO(cFiltroTrasero, cFiltro);
/// Cone around versor k, from the observer.
VORTEZA_FILTRO(cFiltroArriba, cFiltro);
/// Cone around −k, from the observer.
VORTEZA_FILTRO(cFiltroAbajo, cFiltro);
/// Cone around −k from the map point, 3000 along the observer's k.
VORTEZA_FILTRO(cFiltroMapa, cFiltro);
/// Frontal cone that sees only ships and meteors: what can be locked.
VORTEZA_FILTRO(cFiltroLock, cFiltroFrontal);
/// Cone around −j (the right), from the observer: what the right-side camera looks at.
VORTEZA_FILTRO(cFiltroLatDer, cFiltro);

#undef VORTEZA_FILTRO
