// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Coordenadas.h"

#include "model/Escritor.h"
#include "model/Lector.h"

#include <cmath>

namespace {

/// Both new versors come from the old ones; they are stored only at the end.
void Girar(cVector& a, cVector& b, long double theta) {
    long double s, c;
    SenoYCoseno(theta, s, c);
    const long double ax = a.mX() * c + b.mX() * s, ay = a.mY() * c + b.mY() * s, az = a.mZ() * c + b.mZ() * s;
    const long double bx = b.mX() * c - a.mX() * s, by = b.mY() * c - a.mY() * s, bz = b.mZ() * c - a.mZ() * s;
    a.mFijar(ax, ay, az);
    b.mFijar(bx, by, bz);
}

/// Makes the compiler read `v` again from memory where it is next used, rather than keep copies of
/// what it read of it on the stack: storing an extended real costs more than the turn's products.
template <typename tValor>
[[gnu::always_inline]] inline void Releer(tValor& v) {
    asm("" : "+m"(v));
}

/// Whether turning a toward b and b toward a by `bajo` and by `alto` gives both the same bits.
[[gnu::always_inline]] inline bool MismoGiro(long double a, long double b, long double bajo, long double alto) {
    return a + b * bajo == a + b * alto && b - a * bajo == b - a * alto;
}

/// GirarPoco, written into the frame's own turn: an extended real passed to a function goes through
/// memory, and reading one back right after it was stored costs more than the turn's products.
[[gnu::always_inline]] inline bool GirarPocoEnLinea(cVector& a, cVector& b, long double num, long double den) {
    // The step's reports turn nearly every ship by such an angle, the rounding left over from its
    // last turn, and the arc tangent is the dearest of their operations. Below kAnguloDiminuto the
    // turn takes 1 for the cosine and the angle for the sine: each component is a plus or minus a
    // product of b by the angle, which rises or falls with it, and rounding keeps that order. So
    // when both ends of the window give a component the same bits, so does every angle between.
    if (!(den > 0)) return false;
    const long double q = num / den;
    const long double m = std::fabs(q);
    if (!(m < kCocienteDiminuto && m > kCocienteMinimo)) return false;
    const long double bajo = q * (1 - kVentanaAngulo), alto = q * (1 + kVentanaAngulo);
    // Equal values here are equal bits: a zero from either end is the same zero, as both products
    // have the sign of the angle's. One component at a time, read again from the versors for each,
    // so that few values are held at once.
    if (!MismoGiro(a.mX(), b.mX(), bajo, alto)) return false;
    Releer(a), Releer(b);
    if (!MismoGiro(a.mY(), b.mY(), bajo, alto)) return false;
    Releer(a), Releer(b);
    if (!MismoGiro(a.mZ(), b.mZ(), bajo, alto)) return false;
    Releer(a), Releer(b);
    a.mGirarPocoCon(b, bajo);
    return true;
}

}  // namespace

void SenoYCoseno(long double theta, long double& seno, long double& coseno) {
    // A ship told of a position it already heads for turns by such angles nearly every time; the
    // library would spend its whole argument reduction to give these very bits.
    if (std::fabs(theta) < kAnguloDiminuto) {
        seno = theta;
        coseno = 1;
        return;
    }
    seno = std::sin(theta);
    coseno = std::cos(theta);
}

bool GirarPoco(cVector& a, cVector& b, long double num, long double den) { return GirarPocoEnLinea(a, b, num, den); }

long double Angulo(long double b, long double a) {
    // A direction already ahead, exactly in the plane: most of the turns a step asks for.
    if (b == 0 && a > 0) return b;
    return std::atan2(b, a);
}

cCoordenadas::cCoordenadas() : aI(1, 0, 0), aJ(0, 1, 0), aK(0, 0, 1) {}

cCoordenadas::cCoordenadas(const cCoordenadas& otro)
    : cObjetoPersistente(otro), aI(otro.aI), aJ(otro.aJ), aK(otro.aK) {}

cCoordenadas& cCoordenadas::mRotarAlrededorDeI(long double theta) {
    Girar(aJ, aK, theta);
    return *this;
}

cCoordenadas& cCoordenadas::mRotarAlrededorDeJ(long double theta) {
    Girar(aI, aK, theta);
    return *this;
}

cCoordenadas& cCoordenadas::mRotarAlrededorDeK(long double theta) {
    Girar(aI, aJ, theta);
    return *this;
}

cCoordenadas& cCoordenadas::mAlinearCon(const cVector& v) { return mAlinearCon(v.mX(), v.mY(), v.mZ()); }

[[gnu::always_inline]] inline void cCoordenadas::mAlinear(long double x, long double y, long double z) {
    // Every product and sum in the order of the vector operations it stands for: v · i, v · j,
    // |i·a + j·b|, v · k and |v|. A product of two reals is the same in either order. A length is
    // only ever asked whether it is above zero, which its square already tells: the square root of
    // a sum of squares is above zero exactly when the sum is.
    const long double a = aI.mX() * x + aI.mY() * y + aI.mZ() * z;
    const long double b = aJ.mX() * x + aJ.mY() * y + aJ.mZ() * z;
    // v · k now, with v · i and v · j: the turn about k leaves k as it is, and a frame not in the
    // cache is then fetched whole at once rather than versor k after the first turn.
    const long double d = aK.mX() * x + aK.mY() * y + aK.mZ() * z;
    // From here on the versors are read again where they are needed (see Releer).
    Releer(aI), Releer(aJ), Releer(aK);
    // An angle that comes out zero turns nothing, whatever the length says: a direction already
    // ahead in a plane is most of what a spy's report asks, and its length is not needed then.
    long double c = a;
    if (!(b == 0 && a > 0)) {
        const long double px = aI.mX() * a + aJ.mX() * b, py = aI.mY() * a + aJ.mY() * b,
                          pz = aI.mZ() * a + aJ.mZ() * b;
        if (px * px + py * py + pz * pz > 0) {
            Releer(aI), Releer(aJ), Releer(aK);
            bool girado = GirarPocoEnLinea(aI, aJ, b, a);
            if (!girado) {
                const long double theta1 = Angulo(b, a);
                if ((girado = theta1 != 0)) mRotarAlrededorDeK(theta1);
            }
            // v · i again, with the new i; without a turn it is v · i as it was.
            if (girado) c = aI.mX() * x + aI.mY() * y + aI.mZ() * z;
        }
    }
    Releer(aI), Releer(aJ), Releer(aK);
    if (!(d == 0 && c > 0) && x * x + y * y + z * z > 0) {
        if (!GirarPocoEnLinea(aI, aK, d, c)) {
            const long double theta2 = Angulo(d, c);
            if (theta2 != 0) mRotarAlrededorDeJ(theta2);
        }
    }
}

cCoordenadas& cCoordenadas::mAlinearCon(long double x, long double y, long double z) {
    mAlinear(x, y, z);
    return *this;
}

cCoordenadas& cCoordenadas::mAlinearDesde(const cVector& p, const cVector& q) {
    // The difference is taken here: extended reals handed to a function go through memory.
    mAlinear(p.mX() - q.mX(), p.mY() - q.mY(), p.mZ() - q.mZ());
    return *this;
}

void cCoordenadas::mEscribirEn(std::string& salida) const {
    cEscritor escritor(salida);
    mEscribirCon(escritor);
}

void cCoordenadas::mEscribirCon(cEscritor& escritor) const {
    // The base's part, the id, among the writer's own elements; the versors are vectors by value,
    // their text written among them too.
    escritor.mId(*this);
    escritor.mDentro("i", [this](cEscritor& e) { aI.mEscribirCon(e); });
    escritor.mDentro("j", [this](cEscritor& e) { aJ.mEscribirCon(e); });
    escritor.mDentro("k", [this](cEscritor& e) { aK.mEscribirCon(e); });
}

namespace {

// A versor is read in place: a frame that reads its text owns its versors already, empty when the
// frame is being built from the text, and a failed reading discards the whole frame. Taken into the
// frame's reading, where the tag is a literal.
[[gnu::always_inline]] inline void LeerVersor(cLector& lector, cVector& versor, const char* etiqueta,
                                              const char* palabras, const char* noEncontrado) {
    lector.mAnidado(etiqueta, palabras, noEncontrado, [&](const cTextoSerial& texto) { versor.mDesSerializar(texto); });
}

}  // namespace

void cCoordenadas::mDesSerializar(const cTextoSerial& texto) {
    cObjetoPersistente::mDesSerializar(texto);
    cLector lector(texto, mNombreClase());
    LeerVersor(lector, aI, "i", "el versor i", "No se encontro el versor i");
    LeerVersor(lector, aJ, "j", "el versor j", "No se encontro el versor j");
    LeerVersor(lector, aK, "k", "el versor k", "No se encontro el versor k");
}
