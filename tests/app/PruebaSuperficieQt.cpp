// The view drawn for real on the Qt surface: disc, pictures where the arithmetic puts them,
// transparency seen in the pixels.

#include "app/SuperficieQt.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"

#include <QtTest>

namespace {

/// A space with the player's ship at the origin and one meteor straight ahead.
std::unique_ptr<cEspacio> EspacioConMeteoro(long double distancia, long double dimension) {
    auto objetos = std::make_unique<tObjetos>();
    const cVector posicion(distancia, 0, 0);
    objetos->push_back(std::make_unique<cMeteorito>(&posicion, nullptr, dimension, 5, 20));
    return std::make_unique<cEspacio>(nullptr, std::move(objetos), 50);
}

}  // namespace

class PruebaSuperficieQt : public QObject {
    Q_OBJECT

private slots:
    void discoNegroYMeteoroCentrado() {
        cSuperficieQt superficie(400, 400);
        auto espacio = EspacioConMeteoro(500, 20);
        cVista vista(superficie, espacio->mNavePropia(), true);
        vista.mDibujar(*espacio);
        const QImage& imagen = superficie.mImagen();
        // Outside the disc the window keeps its own colour; the disc is black.
        QCOMPARE(imagen.pixel(2, 2), qRgb(255, 255, 255));
        QCOMPARE(imagen.pixel(200, 30), qRgb(0, 0, 0));
        // The meteor straight ahead is drawn around the centre.
        QVERIFY(imagen.pixel(200, 200) != qRgb(0, 0, 0));
    }
};

QTEST_MAIN(PruebaSuperficieQt)
#include "PruebaSuperficieQt.moc"
