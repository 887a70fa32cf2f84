// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's key map: each letter's order, and the amounts it gives the player's ship.

#include "model/Espacio.h"
#include "ships/NavePropia.h"
#include "view/SuperficieMuda.h"
#include "view/Teclas.h"
#include "view/Vista.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

TEST(Teclas, CadaLetraDaSuOrdenYLasDemasNinguna) {
    // The codes are matched whole and in capitals only. 'Q' + 0x1000000 has the low byte of Q and
    // would pass for it if the code were cut down to a char.
    const struct {
        int aTecla;
        eOrden aOrden;
    } casos[] = {
        {'Q', eOrden::kAcelerar},
        {'A', eOrden::kDesacelerar},
        {'I', eOrden::kGirarArriba},
        {'K', eOrden::kGirarAbajo},
        {'J', eOrden::kGirarIzquierda},
        {'L', eOrden::kGirarDerecha},
        {'U', eOrden::kRotarDerecha},
        {'O', eOrden::kRotarIzquierda},
        {'S', eOrden::kDisparar},
        {'T', eOrden::kLockear},
        {'W', eOrden::kCambiarArma},
        {'C', eOrden::kSiguienteCamara},
        {'q', eOrden::kNinguna},
        {'M', eOrden::kNinguna},
        {'Z', eOrden::kNinguna},
        {0, eOrden::kNinguna},
        {'Q' + 0x1000000, eOrden::kNinguna},
    };
    for (const auto& caso : casos) EXPECT_EQ(OrdenDeTecla(caso.aTecla), caso.aOrden) << caso.aTecla;
}

TEST(Teclas, TreintaYCuatroQLleganALaVelocidadMaxima) {
    // 34 × 0,005 = 0,17, the top speed: 612 km/h on the panel. A 35th press would pass it and is refused.
    cEspacio espacio(nullptr, nullptr, 50);
    cNavePropia& nave = *espacio.mNavePropia();
    // 33 presses give 33 × 0.005 = 0.165, so there is still room for exactly one more.
    for (int k = 0; k < 33; ++k) Ordenar(eOrden::kAcelerar, espacio, nullptr);
    EXPECT_NEAR(double(nave.mVelocidad()), 0.165, 1e-15);
    Ordenar(eOrden::kAcelerar, espacio, nullptr);
    const long double tope = nave.mVelocidad();
    // Adding 0.005 over and over gathers rounding error, so the sum is only near 0.17. It must
    // still not come out above the maximum, or the 34th press would have been refused. The value
    // is kept to compare exactly after the 35th.
    EXPECT_LE(tope, nave.mVelMaxima());
    EXPECT_NEAR(double(tope), 0.17, 1e-15);
    EXPECT_EQ(std::lround(double(tope * 3600)), 612);
    Ordenar(eOrden::kAcelerar, espacio, nullptr);
    EXPECT_EQ(nave.mVelocidad(), tope);
}

TEST(Teclas, UnGiroEsDeCeroComaCeroCeroOchentaYSieteRadianes) {
    cEspacio espacio(nullptr, nullptr, 50);
    cNavePropia& nave = *espacio.mNavePropia();
    // The ship starts looking along x, and turns about one same axis add up: 10 × 0.0087 = 0.087
    // rad. That leaves i at (cos 0.087, sin 0.087, 0), which is what the two checks read.
    for (int k = 0; k < 10; ++k) Ordenar(eOrden::kGirarIzquierda, espacio, nullptr);
    // Ten presses: 0,087 rad toward j.
    EXPECT_NEAR(double(nave.mI().mY()), std::sin(0.087), 1e-12);
    EXPECT_NEAR(double(nave.mI().mX()), std::cos(0.087), 1e-12);
}

TEST(Teclas, LasOrdenesDeLaVistaSinVistaNoHacenNadaYElDisparoQuedaEnLaNave) {
    cEspacio espacio(nullptr, nullptr, 50);
    Ordenar(eOrden::kSiguienteCamara, espacio, nullptr);
    Ordenar(eOrden::kDisparar, espacio, nullptr);
    // Without a view the shot still happens: the weapon waits in the ship until the space's next
    // step takes it out.
    EXPECT_NE(espacio.mNavePropia()->mArmaDisparada(), nullptr);

    cSuperficieMuda superficie;
    cVista vista(superficie, espacio.mNavePropia(), true, "");
    espacio.mActualizar();  // the first laser leaves the ship; the next one is ready
    Ordenar(eOrden::kDisparar, espacio, &vista);
    // With a view, firing also hands the weapon over, which is what fills camera slot 7. The
    // current camera stays at 0, so the next order moves to 1.
    ASSERT_NE(vista.mCamara(7), nullptr);
    Ordenar(eOrden::kSiguienteCamara, espacio, &vista);
    EXPECT_EQ(vista.mCamaraActual(), 1);
}

TEST(Teclas, LaAyudaNombraCadaLetraDelMapa) {
    // The help is written from its own rows: each letter the map gives an order must be among the
    // keyboard's keys there, as a key of its own ("I / K", "C"), or a player never learns of it.
    std::vector<std::string> teclas;
    for (const tFilaDeTeclas& fila : FilasDeTeclas()) {
        if (fila.aDispositivo != eDispositivo::kTeclado) continue;
        std::string palabra;
        for (const char c : std::string(fila.aTeclas) + " ") {
            if (c == ' ' || c == '/' || c == ',') {
                if (!palabra.empty()) teclas.push_back(palabra);
                palabra.clear();
            } else {
                palabra += c;
            }
        }
    }
    int letras = 0;
    for (int tecla = 'A'; tecla <= 'Z'; ++tecla) {
        if (OrdenDeTecla(tecla) == eOrden::kNinguna) continue;
        ++letras;
        EXPECT_NE(std::find(teclas.begin(), teclas.end(), std::string(1, char(tecla))), teclas.end()) << char(tecla);
    }
    EXPECT_EQ(letras, 12);
}
