// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Interpolacion.h"

#include <cmath>

namespace {

/// a + (b − a) · t written as b − (b − a) · (1 − t), so that t = 1 gives b itself.
double Entre(double a, double b, double t) { return t >= 1 ? b : b - (b - a) * (1 - t); }

// Blends each coordinate on its own. From 0 to 10 with t = 0.25, Entre gives 10 − 10 · 0.75 = 2.5.
tPunto3 EntrePuntos(const tPunto3& a, const tPunto3& b, double t) {
    return {Entre(a[0], b[0], t), Entre(a[1], b[1], t), Entre(a[2], b[2], t)};
}

}  // namespace

// Takes the position from mPosicionActual, as cRecuerdoDePaso::mPosicion does, so both ways of
// placing an object agree.
tPose PoseActual(const cObjetoVolador& objeto) {
    const cCoordenadas& marco = objeto.mCoordenadas();
    tPose pose;
    pose.aPosicion = EnDobles(objeto.mPosicionActual());
    pose.aI = EnDobles(marco.mVersorI());
    pose.aJ = EnDobles(marco.mVersorJ());
    pose.aK = EnDobles(marco.mVersorK());
    return pose;
}

// Expects perpendicular, right-handed unit versors. In each branch s is four times the component
// taken first, and the others follow by dividing by s. A quarter turn about z has trace 1, so s =
// 2√2, and w and z both come out near 0.707.
tCuaternion CuaternionDe(const tPose& pose) {
    // The rotation matrix has the versors as columns; the largest of the four candidate
    // components is taken first, so no division is by a number near zero.
    const double m00 = pose.aI[0], m10 = pose.aI[1], m20 = pose.aI[2];
    const double m01 = pose.aJ[0], m11 = pose.aJ[1], m21 = pose.aJ[2];
    const double m02 = pose.aK[0], m12 = pose.aK[1], m22 = pose.aK[2];
    const double traza = m00 + m11 + m22;
    tCuaternion q;
    if (traza > 0) {
        const double s = 2 * std::sqrt(1 + traza);
        q = {s / 4, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        // For a true rotation the argument is at least 1 here; the floor keeps s above zero when
        // the versors are not exact. A half turn about x gives s = 4 and x = 1.
        const double s = 2 * std::sqrt(std::max(1e-300, 1 + m00 - m11 - m22));
        q = {(m21 - m12) / s, s / 4, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        const double s = 2 * std::sqrt(std::max(1e-300, 1 + m11 - m00 - m22));
        q = {(m02 - m20) / s, (m01 + m10) / s, s / 4, (m12 + m21) / s};
    } else {
        const double s = 2 * std::sqrt(std::max(1e-300, 1 + m22 - m00 - m11));
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, s / 4};
    }
    return q;
}

// Holds only for a unit quaternion, since the formula never divides by the norm; Mezclar
// normalises first. The position is left alone.
void FijarVersores(tPose& pose, const tCuaternion& q) {
    const double w = q.aW, x = q.aX, y = q.aY, z = q.aZ;
    pose.aI = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    pose.aJ = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    pose.aK = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
}

tPose Mezclar(const tPose& antes, const tPose& ahora, double t) {
    if (t >= 1) return ahora;
    // Starting from `ahora` means both early returns below keep today's frame with the blended
    // position.
    tPose pose = ahora;
    pose.aPosicion = EntrePuntos(antes.aPosicion, ahora.aPosicion, t);
    // Meteors and still ships keep their frame: nothing to blend, and no rounding either.
    if (antes.aI == ahora.aI && antes.aJ == ahora.aJ && antes.aK == ahora.aK) return pose;
    const tCuaternion a = CuaternionDe(antes), b = CuaternionDe(ahora);
    // q and −q are the same rotation: blend toward the nearer one, the short way round.
    const double signo = a.aW * b.aW + a.aX * b.aX + a.aY * b.aY + a.aZ * b.aZ < 0 ? -1 : 1;
    // The sign is applied to `a` alone, so the blend still ends at `b` as t nears 1.
    tCuaternion q{Entre(signo * a.aW, b.aW, t), Entre(signo * a.aX, b.aX, t), Entre(signo * a.aY, b.aY, t),
                  Entre(signo * a.aZ, b.aZ, t)};
    // A straight blend of two unit quaternions falls inside the unit sphere, so it must be scaled
    // back before it can give versors. Written as a negation, the test below also rejects a NaN
    // norm.
    const double norma = std::sqrt(q.aW * q.aW + q.aX * q.aX + q.aY * q.aY + q.aZ * q.aZ);
    if (!(norma > 1e-12)) return pose;
    q = {q.aW / norma, q.aX / norma, q.aY / norma, q.aZ / norma};
    FijarVersores(pose, q);
    return pose;
}

// Must run before the step moves anything, or the blend would start from the new poses. Old
// entries are marked invalid rather than erased, which keeps the storage and makes objects absent
// from the list have no memory.
void cRecuerdoDePaso::mRecordar(const tObjetos& objetos) {
    for (tRecuerdo& recuerdo : aPorRanura) recuerdo.aValido = false;
    for (const auto& objeto : objetos) {
        const tManija manija = objeto->mManija();
        // Grow before taking the reference below, because a resize may move the entries.
        if (manija.aRanura >= aPorRanura.size()) aPorRanura.resize(std::size_t(manija.aRanura) + 1);
        tRecuerdo& recuerdo = aPorRanura[manija.aRanura];
        recuerdo.aGeneracion = manija.aGeneracion;
        recuerdo.aValido = true;
        recuerdo.aPose = PoseActual(*objeto);
    }
}

// Gives null for a slot never recorded, one not refreshed by the last mRecordar, or one whose
// generation changed. The pointer holds until the next mRecordar, which may move the entries.
const cRecuerdoDePaso::tRecuerdo* cRecuerdoDePaso::mRecuerdo(const cObjetoVolador& objeto) const {
    const tManija manija = objeto.mManija();
    if (manija.aRanura >= aPorRanura.size()) return nullptr;
    const tRecuerdo& recuerdo = aPorRanura[manija.aRanura];
    return recuerdo.aValido && recuerdo.aGeneracion == manija.aGeneracion ? &recuerdo : nullptr;
}

// At t of 1 or more the memory is not even looked up, and the current pose is returned as it is.
tPose cRecuerdoDePaso::mPose(const cObjetoVolador& objeto, double t) const {
    const tRecuerdo* recuerdo = t < 1 ? mRecuerdo(objeto) : nullptr;
    return recuerdo ? Mezclar(recuerdo->aPose, PoseActual(objeto), t) : PoseActual(objeto);
}

tPunto3 cRecuerdoDePaso::mPosicion(const cObjetoVolador& objeto, double t) const {
    const tPunto3 ahora = EnDobles(objeto.mPosicionActual());
    const tRecuerdo* recuerdo = t < 1 ? mRecuerdo(objeto) : nullptr;
    return recuerdo ? EntrePuntos(recuerdo->aPose.aPosicion, ahora, t) : ahora;
}
