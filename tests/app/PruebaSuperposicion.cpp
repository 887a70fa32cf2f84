// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modern view's overlay by its pixels, on the window's own surface and pictures: the sight, a
// bracket, the lead marker, a radar dot and an arrow at the rim where the rules and hand arithmetic
// put them, and the effects of a step (an explosion, a hit's flash) where they happened.

#include "app/Aplicacion.h"
#include "app/FormMain.h"
#include "app/SuperficieQt.h"
#include "model/Meteorito.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"
#include "view/Superposicion.h"
#include "view/Vista.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

/// tan 1 × 200: pixels per unit of the front camera's plane over its depth, on a 400-pixel disc.
constexpr double kPixelesPorTangente = 1.5574077246549023 * 200;

/// The centre of the pixels of `imagen` inside `caja` that `es` accepts, and how many there are.
QPointF Centro(const QImage& imagen, const QRect& caja, const std::function<bool(QColor)>& es, int& cuantos) {
    double x = 0, y = 0;
    cuantos = 0;
    for (int fila = caja.top(); fila <= caja.bottom(); ++fila)
        for (int columna = caja.left(); columna <= caja.right(); ++columna)
            if (es(QColor(imagen.pixel(columna, fila)))) x += columna + 0.5, y += fila + 0.5, ++cuantos;
    return cuantos ? QPointF(x / cuantos, y / cuantos) : QPointF(-1, -1);
}

bool Naranja(QColor c) { return c.red() > 180 && c.green() > 90 && c.green() < 200 && c.blue() < 110; }
bool Verdoso(QColor c) { return c.green() > 120 && c.green() > c.red() + 40 && c.green() > c.blue() + 40; }
bool Rojo(QColor c) { return c.red() > 130 && c.green() < 80 && c.blue() < 80; }

}  // namespace

class PruebaSuperposicion : public QObject {
    Q_OBJECT

    std::unique_ptr<cSuperficieQt> aSuperficie;
    std::unique_ptr<cEspacio> aEspacio;
    std::unique_ptr<cVista> aVista;

    cNavePropia& mNave() { return *aEspacio->mNavePropia(); }
    template <typename T>
    T& mAgregar(std::unique_ptr<T> objeto) {
        T& referencia = *objeto;
        aEspacio->mObjetos().insert(aEspacio->mObjetos().begin(), std::move(objeto));
        return referencia;
    }
    QImage mCuadro(double mezcla = 1) {
        aSuperficie->mLimpiar(Qt::white);
        aVista->mDibujar(*aEspacio, mezcla);
        return aSuperficie->mImagen().convertToFormat(QImage::Format_RGB32);
    }
    void mPaso() {
        aVista->mRecordarPaso(*aEspacio);
        aEspacio->mActualizar();
    }

private slots:
    /// The player's ship (dimension 15) at the origin looking along +x, a 400-pixel disc.
    void init() {
        aSuperficie = std::make_unique<cSuperficieQt>(400, 400);
        aEspacio = std::make_unique<cEspacio>(std::make_unique<cNavePropia>(nullptr, nullptr), nullptr, 50);
        aVista = std::make_unique<cVista>(*aSuperficie, aEspacio->mNavePropia(), true, CarpetaDeImagenes());
        aVista->mFijarPresentacion(ePresentacion::kModerna);
        aEspacio->mFijarObservador(&aVista->mObservador());
    }
    void cleanup() {
        aVista.reset();
        aEspacio.reset();
    }

    void miraEnElCentroDeLaCamaraFrontal() {
        QImage cuadro = mCuadro();
        int verdes = 0;
        // Four arms from 4 to 11 pixels off the centre; the centre itself left free.
        Centro(cuadro, QRect(186, 186, 29, 29), Verdoso, verdes);
        QVERIFY2(verdes >= 20, qPrintable(QString::number(verdes)));
        QVERIFY(!Verdoso(QColor(cuadro.pixel(200, 200))));
        // The rear camera has none.
        aVista->mFijarCamara(3);
        cuadro = mCuadro();
        Centro(cuadro, QRect(186, 186, 29, 29), Verdoso, verdes);
        QCOMPARE(verdes, 0);
    }

    void corcheteDeUnaNaveEnVista() {
        // A heavy ship (dimension 25) 1000 ahead and 200 to the left: centred 200 × tan 1 × 200 / 1000
        // = 62.30 left of the centre, at x = 137.70; its picture 50 × tan 1 × 200 / 1000 = 15.57 wide,
        // its bracket 4 pixels out, so corners 11.79 off its centre: the top left one at
        // (125.91, 188.21), its arms running right and down from there.
        const cVector donde(1000, 200, 0);
        mAgregar(std::make_unique<cNavePesada>(&donde, nullptr));
        const QImage cuadro = mCuadro();
        int naranjas = 0;
        const QPointF brazo = Centro(cuadro, QRect(124, 187, 8, 3), Naranja, naranjas);
        QVERIFY2(naranjas >= 4, qPrintable(QString::number(naranjas)));
        QVERIFY2(std::abs(brazo.y() - 188.21) < 1, qPrintable(QString::number(brazo.y())));
        // The bracket's inside, between the picture and the corner, is clear of it.
        Centro(cuadro, QRect(133, 192, 2, 2), Naranja, naranjas);
        QCOMPARE(naranjas, 0);
    }

    void marcaDeAdelantoDelBlancoFijado() {
        // A rock locked 1000 ahead of the nose (the nose is 22.5 ahead of the ship), moving left
        // at 0.1. A laser at 0.4 from the nose meets it after t with (0.4 t)² = 1000² + (0.1 t)²:
        // t = 1000 / √0.15 = 2581.99 ms, 258.20 to the left, at 1022.5 ahead of the eye: drawn
        // 258.20 / 1022.5 × 200 tan 1 = 78.65 left of the centre, at (121.35, 200).
        const cVector donde(1022.5, 0, 0), izquierda(0, 0.1L, 0);
        mAgregar(std::make_unique<cMeteorito>(&donde, &izquierda, 10, 1, 1000));
        mNave().mLockearSiguiente(aEspacio->mObjetos());
        QVERIFY(mNave().mLockeado());
        const QImage cuadro = mCuadro();
        int naranjas = 0;
        const QPointF marca = Centro(cuadro, QRect(100, 180, 45, 40), Naranja, naranjas);
        QVERIFY2(naranjas >= 12, qPrintable(QString::number(naranjas)));
        QVERIFY2(std::abs(marca.x() - (200 - 258.19888974716114 / 1022.5 * kPixelesPorTangente)) < 1 &&
                     std::abs(marca.y() - 200) < 1,
                 qPrintable(QStringLiteral("%1, %2").arg(marca.x()).arg(marca.y())));
        // Its label: kind, distance, energy; within a laser's reach, no note.
        QCOMPARE(cSuperposicion::mRotulo(*mNave().mLockeado(), 1022.5),
                 QString::fromUtf8("Meteorito 1.023 · 1000").toStdString());
    }

    void puntoDelRadarYFlechaEnElBorde() {
        // A heavy ship 4000 ahead and 4000 to the right, in the ship's plane. The radar, 45 pixels
        // across 8000, centred 55 above the disc's bottom at (200, 345), with the plane's forward
        // axis drawn at 0.55: its dot at (200 + 4000 × 45 / 8000, 345 − 4000 × 45 / 8000 × 0.55) =
        // (222.5, 332.63). 45° off the axis it is out of the front camera's view (tan 1 × tan 45° is
        // past the disc's edge): an arrow at the rim points right, its tip 193 from the centre.
        const cVector donde(4000, -4000, 0);
        mAgregar(std::make_unique<cNavePesada>(&donde, nullptr));
        const QImage cuadro = mCuadro();
        int naranjas = 0;
        const QPointF punto = Centro(cuadro, QRect(216, 326, 13, 13), Naranja, naranjas);
        QVERIFY2(naranjas >= 4, qPrintable(QString::number(naranjas)));
        QVERIFY2(std::abs(punto.x() - 222.5) < 1 && std::abs(punto.y() - 332.625) < 1,
                 qPrintable(QStringLiteral("%1, %2").arg(punto.x()).arg(punto.y())));
        const QPointF flecha = Centro(cuadro, QRect(370, 185, 30, 30), Naranja, naranjas);
        QVERIFY2(naranjas >= 40, qPrintable(QString::number(naranjas)));
        QVERIFY2(std::abs(flecha.y() - 200) < 1 && flecha.x() > 380 && flecha.x() < 392,
                 qPrintable(QStringLiteral("%1, %2").arg(flecha.x()).arg(flecha.y())));
    }

    void explosionDondeCaeUnaRoca() {
        // A laser 10 short of a rock of energy 1, 500 ahead: its step of 20 takes it 10 past the
        // rock's centre, within reach; the rock is destroyed, and the frame after shows an
        // explosion there, at the centre. 600 ms later it is over.
        const cVector roca(500, 0, 0), laser(490, 0, 0), vuelo(1, 0, 0);
        mAgregar(std::make_unique<cMeteorito>(&roca, nullptr, 10, 1, 1));
        mAgregar(std::make_unique<cLaser>(&laser, &vuelo));
        mPaso();
        QCOMPARE(aEspacio->mObjetos().size(), std::size_t(1));
        int naranjas = 0;
        const auto encendido = [](QColor c) { return c.red() > 200 && c.green() > 120 && c.blue() < 200; };
        Centro(mCuadro(0), QRect(193, 193, 15, 15), encendido, naranjas);
        QVERIFY2(naranjas >= 30, qPrintable(QString::number(naranjas)));
        for (int paso = 0; paso < 13; ++paso) mPaso();
        Centro(mCuadro(0), QRect(193, 193, 15, 15), encendido, naranjas);
        QCOMPARE(naranjas, 0);
    }

    void elGolpeSeVeDelLadoDeDondeVino() {
        // A rock touching the ship from its left (+j): the front camera's left, the disc's left rim.
        const cVector izquierda(0, 20, 0);
        mAgregar(std::make_unique<cMeteorito>(&izquierda, nullptr, 10, 1, 1000));
        mPaso();
        const QImage cuadro = mCuadro(0);
        int rojos = 0;
        Centro(cuadro, QRect(2, 190, 10, 20), Rojo, rojos);
        QVERIFY2(rojos >= 50, qPrintable(QString::number(rojos)));
        Centro(cuadro, QRect(388, 190, 10, 20), Rojo, rojos);
        QCOMPARE(rojos, 0);
    }

    void laClasicaNoDibujaNadaDeEsto() {
        const cVector donde(4000, -4000, 0);
        mAgregar(std::make_unique<cNavePesada>(&donde, nullptr));
        aVista->mFijarPresentacion(ePresentacion::kClasica);
        const QImage cuadro = mCuadro();
        int pintados = 0;
        Centro(
            cuadro, QRect(0, 0, 400, 400), [](QColor c) { return c.value() > 40 && c != Qt::white; }, pintados);
        QCOMPARE(pintados, 0);
    }
};

int main(int argc, char** argv) {
    cAplicacion aplicacion(argc, argv);
    PruebaSuperposicion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaSuperposicion.moc"
