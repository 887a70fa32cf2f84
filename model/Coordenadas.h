#pragma once
// Orientation frame of a flying object: versors i (forward), j (left), k (up).

#include "model/Vectores.h"

#include <memory>
#include <string>

/// An orthonormal frame in space coordinates, turned about its own current axes.
/// Owns its three versors; never re-normalises them.
class cCoordenadas : public cObjetoPersistente {
public:
    /// i, j, k along x, y, z.
    cCoordenadas();
    /// A new frame with new versors (and ids) equal to those of `otro`.
    cCoordenadas(const cCoordenadas& otro);
    /// Reads the frame from a serial text; throws ESerializacion.
    explicit cCoordenadas(const std::string& texto) : cObjetoPersistente(tVacio{}) {
        cCoordenadas::mDesSerializar(texto);
    }
    cCoordenadas& operator=(const cCoordenadas&) = delete;

    const char* mNombreClase() const override { return "cCoordenadas"; }
    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const std::string& texto) override;

    /// Copies of the versors (fresh ids).
    cVector mI() const { return *aI; }
    cVector mJ() const { return *aJ; }
    cVector mK() const { return *aK; }
    /// The versors themselves, read only.
    const cVector& mVersorI() const { return *aI; }
    const cVector& mVersorJ() const { return *aJ; }
    const cVector& mVersorK() const { return *aK; }

    /// θ radians: j turns toward k; i unchanged.
    cCoordenadas& mRotarAlrededorDeI(long double theta);
    /// θ radians: i turns toward k; j unchanged.
    cCoordenadas& mRotarAlrededorDeJ(long double theta);
    /// θ radians: i turns toward j; k unchanged.
    cCoordenadas& mRotarAlrededorDeK(long double theta);
    /// Turns about k, then about j, so that i points along v without rolling; zero v: nothing.
    cCoordenadas& mAlinearCon(const cVector& v);

private:
    std::unique_ptr<cVector> aI, aJ, aK;
};
