#pragma once
// The base of the four enemy kinds: a radar range and the manoeuvres the space's step uses.

#include "ships/Nave.h"

/// An enemy ship: detects by radar, heads for or away from a target, turns toward a point.
class cNaveEnemiga : public cNave {
public:
    /// Arguments 1 to 8 and 10 to 12 go to the ship base; `camporadar` is the radar range.
    cNaveEnemiga(const cVector* posicion, const cVector* velocidad, long double dimension, std::int32_t potencia,
                 std::int32_t energia, std::uint8_t misiles, std::uint8_t misilesdirigidos, long double velmaxima,
                 long double camporadar, long double retardolaser, long double retardomisil, long double retardomisdir)
        : cNave(posicion, velocidad, dimension, potencia, energia, misiles, misilesdirigidos, velmaxima, retardolaser,
                retardomisil, retardomisdir),
          aCampoRadar(camporadar) {}

    void mEscribirEn(std::string& salida) const override;
    void mDesSerializar(const cTextoSerial& texto) override;

    /// Heads for `objetivo` and takes speed `rapidez`; a negative speed (or one above the top) asks for the top.
    virtual void mManiobrar(const cObjetoVolador& objetivo, long double rapidez);
    /// What this kind does when its radar detects the player's ship.
    virtual void mReaccionar(const cObjetoVolador& objetivo) = 0;

    /// True when `nave` is at most the radar range away (exactly at the range counts).
    bool mDetectar(const cObjetoVolador& nave) const { return mDistancia(nave) <= aCampoRadar; }
    /// Turns toward `posicion`, keeping the speed.
    void mDirigirA(const cVector& posicion);
    long double mCampoRadar() const { return aCampoRadar; }

protected:
    explicit cNaveEnemiga(tVacio) : cNave(tVacio{}) {}

private:
    long double aCampoRadar = 0;
};
