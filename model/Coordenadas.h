// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Orientation frame of a flying object: versors i (forward), j (left), k (up).
// Plain forms: AlinearComoAntes (tests/comun/Oraculos.h), the library; compared in tests/model/PruebaCoordenadas.cpp.

#include "model/Vectores.h"

#include <string>

/// Below this magnitude the sine of an extended real rounds to the angle itself and its cosine to 1:
/// the terms left out, θ³/6 and θ²/2, are less than half a unit in the last place of θ and of 1.
constexpr long double kAnguloDiminuto = 0x1p-33L;
/// sin θ and cos θ (θ in radians), bit for bit as std::sin and std::cos give them; below
/// kAnguloDiminuto in magnitude θ and 1, which is what they give there, without asking them.
void SenoYCoseno(long double theta, long double& seno, long double& coseno);
/// std::atan2(b, a) in radians, bit for bit; b itself (a zero of b's sign) when b is zero and a is
/// above zero, which is what it gives there, without asking it.
long double Angulo(long double b, long double a);
/// Below this magnitude of b/a (and above kCocienteMinimo) a turn by Angulo(b, a) may be made without
/// the angle: it is below kAnguloDiminuto whichever bits the arc tangent gives.
constexpr long double kCocienteDiminuto = 0x1p-34L;
/// Above this magnitude every ratio and window bound is a normal extended real, whose rounding is
/// relative.
constexpr long double kCocienteMinimo = 0x1p-16000L;
/// The bounds q · (1 ∓ kVentanaAngulo) of the window the processor's arc tangent of b/a must fall in,
/// q being the rounded ratio: its makers give it within one unit in the last place of the true angle,
/// which is within a hundredth of a unit of b/a here, and q is within half a unit; these bounds are
/// eight units away or more.
constexpr long double kVentanaAngulo = 0x1p-60L;
/// The turn of versor a toward versor b by Angulo(num, den) radians, as a frame's turns make it (i
/// toward j about k, i toward k about j), made without the angle when 0 < den,
/// kCocienteMinimo < |num/den| < kCocienteDiminuto and both ends of the window give every component
/// the same bits: then true, as every angle within the window gives those bits. Otherwise false, and
/// a and b as they were.
bool GirarPoco(cVector& a, cVector& b, long double num, long double den);

/// An orthonormal frame in space coordinates, turned about its own current axes.
/// Owns its three versors, held inside it (every object that flies has a frame, and the step
/// turns them all); never re-normalises them.
class cCoordenadas : public cObjetoPersistente {
public:
    /// i, j, k along x, y, z.
    cCoordenadas();
    /// A new frame with new versors (and ids) equal to those of `otro`.
    cCoordenadas(const cCoordenadas& otro);
    /// No ids and zero versors: a frame held in place that is about to read its text.
    explicit cCoordenadas(tVacio) noexcept : cObjetoPersistente(tVacio{}), aI(tVacio{}), aJ(tVacio{}), aK(tVacio{}) {}
    /// Reads the frame from a serial text; throws ESerializacion.
    explicit cCoordenadas(const cTextoSerial& texto) : cCoordenadas(tVacio{}) { cCoordenadas::mDesSerializar(texto); }
    /// Not assignable: a frame keeps its versors and their ids.
    cCoordenadas& operator=(const cCoordenadas&) = delete;

    /// "cCoordenadas".
    const char* mNombreClase() const override { return "cCoordenadas"; }
    /// The id, then the versors i, j and k, each in full.
    void mEscribirEn(std::string& salida) const override;
    /// mEscribirEn's text among the elements of `escritor`: for a frame held by value, whose class is
    /// known where it is written.
    void mEscribirCon(cEscritor& escritor) const;
    /// Reads the id and each versor into the versor it owns.
    void mDesSerializar(const cTextoSerial& texto) override;

    /// Copy of versor i (fresh id).
    cVector mI() const { return aI; }
    /// Copy of versor j (fresh id).
    cVector mJ() const { return aJ; }
    /// Copy of versor k (fresh id).
    cVector mK() const { return aK; }
    /// Versor i itself, read only.
    const cVector& mVersorI() const { return aI; }
    /// Versor j itself, read only.
    const cVector& mVersorJ() const { return aJ; }
    /// Versor k itself, read only.
    const cVector& mVersorK() const { return aK; }

    /// θ radians: j turns toward k; i unchanged.
    cCoordenadas& mRotarAlrededorDeI(long double theta);
    /// θ radians: i turns toward k; j unchanged.
    cCoordenadas& mRotarAlrededorDeJ(long double theta);
    /// θ radians: i turns toward j; k unchanged.
    cCoordenadas& mRotarAlrededorDeK(long double theta);
    /// Turns about k, then about j, so that i points along v without rolling; zero v: nothing.
    cCoordenadas& mAlinearCon(const cVector& v);
    /// mAlinearCon with v given by its components: the same turns, with no vector made for them.
    cCoordenadas& mAlinearCon(long double x, long double y, long double z);
    /// mAlinearCon(p − q), the components of the difference taken as a vector subtraction takes them.
    cCoordenadas& mAlinearDesde(const cVector& p, const cVector& q);

private:
    /// The turns of mAlinearCon, for its forms to take in.
    void mAlinear(long double x, long double y, long double z);
    cVector aI, aJ, aK;
};
