// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The seven camera kinds: each looks along one axis of its carrier's frame.

#include "view/Camara.h"

/// Looks along i; horizontal −j, vertical k.
class cCamaraFrontal : public cCamara {
public:
    cCamaraFrontal(cObjetoVolador* cameraman, long double apertura, long double radiomaximo,
                   long double distanciaplano);
    TProyeccion mProyectar(const cObjetoVolador& objeto) const override;
    tOrientacion mOrientacion() const override { return {1, -2, 3, 0}; }
};

/// Looks along j (the left); horizontal i, vertical k.
class cCamaraLatIzq : public cCamara {
public:
    cCamaraLatIzq(cObjetoVolador* cameraman, long double apertura, long double radiomaximo, long double distanciaplano);
    TProyeccion mProyectar(const cObjetoVolador& objeto) const override;
    tOrientacion mOrientacion() const override { return {2, 1, 3, 0}; }
};

/// Looks along −j (the right); horizontal −i, vertical k. Sees through a cone around −j,
/// so everything it projects lies ahead of it.
class cCamaraLatDer : public cCamara {
public:
    cCamaraLatDer(cObjetoVolador* cameraman, long double apertura, long double radiomaximo, long double distanciaplano);
    TProyeccion mProyectar(const cObjetoVolador& objeto) const override;
    tOrientacion mOrientacion() const override { return {-2, -1, 3, 0}; }
};

/// Looks along −i; horizontal j, vertical k.
class cCamaraTrasera : public cCamara {
public:
    cCamaraTrasera(cObjetoVolador* cameraman, long double apertura, long double radiomaximo,
                   long double distanciaplano);
    TProyeccion mProyectar(const cObjetoVolador& objeto) const override;
    tOrientacion mOrientacion() const override { return {-1, 2, 3, 0}; }
};

/// Looks along k; horizontal j, vertical −i.
class cCamaraArriba : public cCamara {
public:
    cCamaraArriba(cObjetoVolador* cameraman, long double apertura, long double radiomaximo, long double distanciaplano);
    TProyeccion mProyectar(const cObjetoVolador& objeto) const override;
    tOrientacion mOrientacion() const override { return {3, 2, -1, 0}; }
};

/// Looks along −k; horizontal −j, vertical i.
class cCamaraAbajo : public cCamara {
public:
    cCamaraAbajo(cObjetoVolador* cameraman, long double apertura, long double radiomaximo, long double distanciaplano);
    TProyeccion mProyectar(const cObjetoVolador& objeto) const override;
    tOrientacion mOrientacion() const override { return {-3, -2, 1, 0}; }
};

/// Looks down along −k from 3000 above the carrier; horizontal −j, vertical i.
/// Always uses a maximum radius of 5000 and a plane distance of 1000.
class cCamaraMapa : public cCamara {
public:
    /// `radiomaximo` and `distanciaplano` are ignored.
    cCamaraMapa(cObjetoVolador* cameraman, long double apertura, long double radiomaximo, long double distanciaplano);
    TProyeccion mProyectar(const cObjetoVolador& objeto) const override;
    tOrientacion mOrientacion() const override { return {-3, -2, 1, 3000}; }
};
