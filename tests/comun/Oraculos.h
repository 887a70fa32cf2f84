// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The slow, obvious forms of the game's fast searches, which the tests, the fuzz targets and the
// benchmarks hold them against: every pair tested for collision, the whole list walked for each
// spy's report, the pattern engine asked for every element, the list body searched once per index,
// and a frame turned with every angle, sine, cosine and length asked of the library.

#include "model/SerializacionUtils.h"
#include "model/Vecinos.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Every pair (a, b), a < b, that passes the collision test, found by testing every pair.
inline std::vector<tPar> ParesEnColisionTodos(const tObjetos& objetos) {
    std::vector<tPar> pares;
    for (std::uint32_t a = 0; a < objetos.size(); ++a)
        for (std::uint32_t b = a + 1; b < objetos.size(); ++b)
            if (objetos[a]->mColisionaCon(*objetos[b])) pares.emplace_back(a, b);
    return pares;
}

/// A space's searches done the long way: every pair tested for collision, and every spy's report
/// walking the whole list. Given to a space by mUsarVecinos, it plays the game the grids must play.
class cVecinosTodos final : public iVecinos {
public:
    /// Every object's energy read again from the object, then ParesEnColisionTodos: the space's
    /// samples and energies go unused, so that a game played with this search checks them too.
    std::vector<tPar> mParesEnColision(const tObjetos& objetos, const std::vector<tMuestra>&,
                                       std::vector<std::int32_t>& energias) override {
        energias.resize(objetos.size());
        for (std::size_t k = 0; k < objetos.size(); ++k) energias[k] = objetos[k]->mEnergia();
        return ParesEnColisionTodos(objetos);
    }
    /// Nothing to ready: no report is narrowed.
    void mPrepararInformes(const tObjetos&, std::size_t, long double) override {}
    /// Always false: every report walks the whole list.
    bool mEnemigosCerca(const cVector&, long double, std::vector<std::uint32_t>&) const override { return false; }
};

/// Runs `patron` on `texto` with the pattern engine itself. The search by hand takes only patterns
/// that start with the element's "<"; inside a group that captures nothing the pattern means the
/// same to the engine, with the same groups, and goes to the engine.
inline bool BuscarConElMotor(cExpresion& expresion, const std::string& patron, std::string_view texto) {
    expresion.mFijar("(?:" + patron + ")");
    return expresion.mEjecutar(texto);
}

/// The element of shape `forma` and tag `etiqueta`, searched in `texto` by the pattern engine.
inline bool ElementoConElMotor(cExpresion& expresion, eElemento forma, std::string_view etiqueta,
                               std::string_view texto) {
    return BuscarConElMotor(expresion, PatronElemento(forma, etiqueta), texto);
}

/// Item k of a numbered list body, found by the engine running the item's pattern over the whole
/// body: what cIndiceObjetos::mBuscar must give for every k.
inline bool BuscarObjetoConElMotor(std::string_view cuerpo, std::uint32_t k, std::string_view& clase,
                                   std::string_view& texto) {
    cExpresion expresion;
    if (!ElementoConElMotor(expresion, eElemento::kReferencia, "objeto" + std::to_string(k), cuerpo)) return false;
    clase = expresion.mGrupo(1);
    texto = expresion.mGrupo(2);
    return true;
}

/// Whether the whole of `texto` is a number as the player may type it, by the engine running the
/// number's pattern anchored at both ends: what EsNumeroValido must say.
inline bool NumeroConElMotor(std::string_view texto) {
    cExpresion expresion;
    expresion.mFijar("^[+\\-]?\\d+(\\,\\d+)?([eE][+\\-]?\\d+)?$");
    return expresion.mEjecutar(texto);
}

/// A frame's versors i, j and k, component by component, outside any object.
struct tMarcoLlano {
    long double i[3], j[3], k[3];
};

/// Turns the pair of versors (a, b) by `theta` radians as the frame first did: the sine and cosine
/// from the library, whatever the angle.
inline void GirarComoAntes(long double (&a)[3], long double (&b)[3], long double theta) {
    const long double c = std::cos(theta), s = std::sin(theta);
    const long double ax = a[0] * c + b[0] * s, ay = a[1] * c + b[1] * s, az = a[2] * c + b[2] * s;
    const long double bx = b[0] * c - a[0] * s, by = b[1] * c - a[1] * s, bz = b[2] * c - a[2] * s;
    a[0] = ax, a[1] = ay, a[2] = az;
    b[0] = bx, b[1] = by, b[2] = bz;
}

/// cCoordenadas::mAlinearCon as first written: both lengths taken and both angles asked of the
/// library, however plain the turn. The fast form must leave the same bits in every versor.
inline void AlinearComoAntes(tMarcoLlano& m, long double x, long double y, long double z) {
    const long double a = m.i[0] * x + m.i[1] * y + m.i[2] * z;
    const long double b = m.j[0] * x + m.j[1] * y + m.j[2] * z;
    const long double px = m.i[0] * a + m.j[0] * b, py = m.i[1] * a + m.j[1] * b, pz = m.i[2] * a + m.j[2] * b;
    if (std::sqrt(px * px + py * py + pz * pz) > 0) {
        const long double theta1 = std::atan2(b, a);
        if (theta1 != 0) GirarComoAntes(m.i, m.j, theta1);
    }
    const long double c = m.i[0] * x + m.i[1] * y + m.i[2] * z;
    const long double d = m.k[0] * x + m.k[1] * y + m.k[2] * z;
    if (std::sqrt(x * x + y * y + z * z) > 0) {
        const long double theta2 = std::atan2(d, c);
        if (theta2 != 0) GirarComoAntes(m.i, m.k, theta2);
    }
}
