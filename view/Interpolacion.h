// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where each object is drawn between two steps: the space moves in steps of 50 ms and the screen
// shows frames far more often, so a frame places every object part of the way from where it stood
// before the last step to where it stands now. Nothing here changes the game.

#include "model/ObjetoVolador.h"

#include <array>
#include <cstdint>
#include <vector>

/// A point or a direction in the space's frame, in doubles: plenty for drawing.
using tPunto3 = std::array<double, 3>;

/// a · b.
inline double Producto(const tPunto3& a, const tPunto3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
/// a − b.
inline tPunto3 Diferencia(const tPunto3& a, const tPunto3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
/// a + b × k.
inline tPunto3 SumaEscalada(const tPunto3& a, const tPunto3& b, double k) {
    return {a[0] + b[0] * k, a[1] + b[1] * k, a[2] + b[2] * k};
}
/// a × k.
inline tPunto3 Escalado(const tPunto3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
/// a × b.
inline tPunto3 Cruz(const tPunto3& a, const tPunto3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
/// A vector of the model in doubles.
inline tPunto3 EnDobles(const cVector& v) { return {double(v.mX()), double(v.mY()), double(v.mZ())}; }

/// An object's position and frame as a drawing reads them.
struct tPose {
    tPunto3 aPosicion{};
    /// Versors i (forward), j (left) and k (up).
    tPunto3 aI{1, 0, 0}, aJ{0, 1, 0}, aK{0, 0, 1};
    bool operator==(const tPose&) const = default;
};

/// A rotation as a unit quaternion (w, x, y, z).
struct tCuaternion {
    double aW = 1, aX = 0, aY = 0, aZ = 0;
};

/// The pose of `objeto` as it stands now.
tPose PoseActual(const cObjetoVolador& objeto);
/// The rotation that takes the space's axes x, y, z to the versors of `pose`.
tCuaternion CuaternionDe(const tPose& pose);
/// The versors of rotation `q`, written into `pose`.
void FijarVersores(tPose& pose, const tCuaternion& q);
/// `t` of the way from `antes` to `ahora` (t from 0 to 1): positions blended linearly, frames by
/// normalised quaternion blend along the shorter arc. At t = 1 (and above) exactly `ahora`, bit for bit.
tPose Mezclar(const tPose& antes, const tPose& ahora, double t);

/// The pose of every object as it stood before the last step, by the object's weak handle: an object
/// born since then has none, and a slot reused by a new object is told apart by its generation.
class cRecuerdoDePaso {
public:
    /// Remembers the pose of every object of `objetos`, as it stands just before a step.
    void mRecordar(const tObjetos& objetos);
    /// Where `objeto` is drawn `t` of the way from its remembered pose to its pose now; an object
    /// born since the remembered step is drawn where it stands.
    tPose mPose(const cObjetoVolador& objeto, double t) const;
    /// Only the position of that pose, for objects whose frame no drawing reads.
    tPunto3 mPosicion(const cObjetoVolador& objeto, double t) const;

private:
    struct tRecuerdo {
        std::uint32_t aGeneracion = 0;
        bool aValido = false;
        tPose aPose;
    };
    const tRecuerdo* mRecuerdo(const cObjetoVolador& objeto) const;

    std::vector<tRecuerdo> aPorRanura;
};
