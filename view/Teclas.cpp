// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Teclas.h"

#include "model/Espacio.h"
#include "ships/NavePropia.h"
#include "view/Vista.h"

// Turns a key press into an order, carries the order out on the player's ship or the view, and
// supplies the text that explains the keys to the player. The two steps are separate: OrdenDeTecla
// only names the order and Ordenar applies it, so an order can also be given without a key. The
// help rows are data written by hand beside that map, so a letter changed in the switch has to be
// changed in its row too. The disc's hint is then assembled from those same rows, in table order.
eOrden OrdenDeTecla(int tecla) {
    switch (tecla) {
        case 'A': return eOrden::kDesacelerar;
        case 'C': return eOrden::kSiguienteCamara;
        case 'I': return eOrden::kGirarArriba;
        case 'J': return eOrden::kGirarIzquierda;
        case 'K': return eOrden::kGirarAbajo;
        case 'L': return eOrden::kGirarDerecha;
        case 'O': return eOrden::kRotarIzquierda;
        case 'Q': return eOrden::kAcelerar;
        case 'S': return eOrden::kDisparar;
        case 'T': return eOrden::kLockear;
        case 'U': return eOrden::kRotarDerecha;
        case 'W': return eOrden::kCambiarArma;
        default: return eOrden::kNinguna;
    }
}

// The ship is looked up anew on each call and checked before the switch, so without it even the
// camera order, which does not touch the ship, is dropped.
void Ordenar(eOrden orden, cEspacio& espacio, cVista* vista) {
    cNavePropia* nave = espacio.mNavePropia();
    if (!nave) return;
    switch (orden) {
        case eOrden::kNinguna: break;
        case eOrden::kAcelerar: nave->mAcelerar(kPasoVelocidad); break;
        case eOrden::kDesacelerar: nave->mDesacelerar(kPasoVelocidad); break;
        // One press is 0.0087 radians, about half a degree, so a quarter turn takes about 181
        // presses.
        case eOrden::kGirarArriba: nave->mGirarArriba(kPasoGiro); break;
        case eOrden::kGirarAbajo: nave->mGirarAbajo(kPasoGiro); break;
        case eOrden::kGirarIzquierda: nave->mGirarIzquierda(kPasoGiro); break;
        case eOrden::kGirarDerecha: nave->mGirarDerecha(kPasoGiro); break;
        case eOrden::kRotarDerecha: nave->mRotarDerecha(kPasoGiro); break;
        case eOrden::kRotarIzquierda: nave->mRotarIzquierda(kPasoGiro); break;
        case eOrden::kDisparar: {
            cObjetoVolador* arma = nave->mDispararArma();
            // The result goes on unchecked because mFijarArma ignores null: a call that returns no
            // weapon leaves camera 7 as it was. The current camera does not change here.
            if (vista) vista->mFijarArma(arma);
            break;
        }
        case eOrden::kLockear: nave->mLockearSiguiente(espacio.mObjetos()); break;
        case eOrden::kCambiarArma: nave->mCambiarArma(); break;
        case eOrden::kSiguienteCamara:
            if (vista) vista->mSiguienteCamara();
            break;
    }
}

namespace {

using enum eDispositivo;
using enum eEnElDisco;

// What the player reads of the map above (OrdenDeTecla and Ordenar), of the window's menu shortcuts
// and of the controller's (app/Mando.cpp). A row changed here changes the window's key help and the
// disc's hint alike; the README and the manual pages list the same rows.
constexpr tFilaDeTeclas kFilas[] = {
    {kTeclado, "Q", "más velocidad (hasta 612 km/h)", kParConLaSiguiente},
    // A pair's words in the hint come with its second row.
    {kTeclado, "A", "menos velocidad", kLinea, "más / menos velocidad"},
    {kTeclado, "I / K", "nariz arriba / abajo", kLinea},
    {kTeclado, "J / L", "girar a la izquierda / derecha", kLinea},
    {kTeclado, "U / O", "rolar a la derecha / izquierda", kLinea},
    {kTeclado, "S", "disparar el arma elegida", kAlLado, "disparar"},
    {kTeclado, "W", "cambiar de arma: láser, misil, misil dirigido", kLinea, "cambiar de arma"},
    {kTeclado, "T", "fijar el siguiente blanco (lo persigue el misil dirigido)", kLinea, "fijar el siguiente blanco"},
    {kTeclado, "C", "siguiente cámara", kListaConLaSiguiente},
    {kTeclado, "F1 a F7, M", "frontal, laterales, trasera, superior, inferior, del arma, mapa", kLinea, "cámaras"},
    {kTeclado, "Ctrl+H", "alta calidad de las imágenes"},
    {kTeclado, "Ctrl+B", "cambio automático a la cámara del arma al disparar"},
    {kTeclado, "Ctrl+P", "presentación clásica"},
    {kTeclado, "Ctrl+R", "reintentar el escenario o la misión"},
    {kMando, "Palanca izquierda", "girar a la izquierda / derecha; adelante nariz abajo, atrás nariz arriba"},
    {kMando, "Palanca derecha", "rolar a la izquierda / derecha"},
    {kMando, "Gatillo derecho / izquierdo", "más / menos velocidad"},
    {kMando, "A, B, X, Y", "disparar, cambiar de arma, fijar el siguiente blanco, siguiente cámara"},
    {kMando, "Back", "mapa"},
    {kMando, "Start", "iniciar, pausa y continuar"},
};

/// What follows a row's keys in the disc's hint.
std::string TrasLasTeclas(const tFilaDeTeclas& fila) {
    // An empty aBreve means the help's own words are short enough: "I / K" repeats them, while "W"
    // drops its list of weapons.
    const std::string_view palabras = fila.aBreve.empty() ? fila.aOrden : fila.aBreve;
    switch (fila.aEnElDisco) {
        // Only the separator is returned; the words come with the next row, so "Q" and "A" become
        // "Q / A: más / menos velocidad". The two rows must stay adjacent.
        case kParConLaSiguiente: return " / ";
        case kListaConLaSiguiente: return ", ";
        case kAlLado: return std::string(": ").append(palabras) + "    ";
        case kLinea: return std::string(": ").append(palabras) + "\n";
        case kNo: break;
    }
    return {};
}

}  // namespace

// The span points into a constexpr table that lives as long as the program, so callers may keep
// it.
std::span<const tFilaDeTeclas> FilasDeTeclas() { return kFilas; }

std::string TeclasDelDisco() {
    std::string lineas;
    for (const tFilaDeTeclas& fila : kFilas)
        if (fila.aDispositivo == kTeclado && fila.aEnElDisco != kNo) lineas.append(fila.aTeclas) += TrasLasTeclas(fila);
    // The last row shown ends its line, which would leave a blank line under the hint. The empty
    // test comes first because back() on an empty string is undefined.
    if (!lineas.empty() && lineas.back() == '\n') lineas.pop_back();
    return lineas;
}
