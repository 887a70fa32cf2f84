// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What each fuzz target does with one input. The targets and the test that replays every input
// that ever found a fault share these, so a fault stays fixed exactly as the fuzzer met it.
// A fault is a crash, a sanitizer report, a leak, a hang, or a text that the game wrote and
// then reads back into something else (a trap, so the fuzzer keeps the input).

#include "Multitud.h"
#include "Oraculos.h"
#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/ObjetoVolador.h"
#include "model/SerializacionUtils.h"
#include "ships/NavePropia.h"
#include "view/SuperficieMuda.h"
#include "view/Teclas.h"
#include "view/Vista.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace objetivos {

/// The messages of the file readers go nowhere: only what the readers do counts here.
class cCallado : public iInformes {
public:
    void mInformar(const std::string&) override {}
};

/// `texto` with every id replaced by its order of first appearance: the ship's lock filter writes a
/// stand-in observer whose ids are drawn anew each time the ship is written.
inline std::string SinIds(const std::string& texto) {
    std::map<std::string, std::size_t> orden;
    std::string resultado;
    std::size_t desde = 0;
    for (std::size_t p = texto.find("<id>"); p != std::string::npos; p = texto.find("<id>", desde)) {
        const std::size_t inicio = p + 4;
        resultado.append(texto, desde, inicio - desde);
        const std::string id = texto.substr(inicio, 6);
        char numero[24];
        std::snprintf(numero, sizeof numero, "%06zu", orden.emplace(id, orden.size()).first->second);
        resultado += numero;
        desde = inicio + id.size();
    }
    resultado.append(texto, desde);
    return resultado;
}

/// The first byte picks one of the nine flying classes, the rest is read as its serial text. What
/// was read is written; the written text must read back, and after one more round it must stay as
/// it is. Not sooner: an object's reader takes the first occurrence of each of its tags, and a ship
/// that locks a ship writes the locked copy's lock filter before its own, so the first round may
/// give the outer filter the inner one's id.
inline void CrearObjetoVolador(const std::uint8_t* datos, std::size_t tamano) {
    static const char* const kClases[] = {"cMeteorito",  "cLaser",       "cMisil",     "cMisilDirigido", "cNavePropia",
                                          "cNavePesada", "cNaveLiviana", "cNaveEspia", "cNaveSuicida"};
    if (tamano == 0) return;
    const char* const clase = kClases[datos[0] % 9];
    std::string escrito;
    try {
        escrito = CrearObjeto(clase, std::string(reinterpret_cast<const char*>(datos) + 1, tamano - 1))->mSerializar();
    } catch (const EJuego&) {
        return;
    }
    std::string segundo, tercero;
    try {
        segundo = CrearObjeto(clase, escrito)->mSerializar();
        tercero = CrearObjeto(clase, segundo)->mSerializar();
    } catch (const EJuego&) {
        __builtin_trap();  // the game wrote what it cannot read
    }
    if (SinIds(tercero) != SinIds(segundo)) __builtin_trap();
}

/// Every tag that opens an element in `texto` ("<" and name characters), the first few of them.
inline std::vector<std::string> Etiquetas(std::string_view texto) {
    constexpr std::size_t kMaximo = 24;
    std::vector<std::string> etiquetas;
    for (std::size_t p = texto.find('<'); p != std::string_view::npos && etiquetas.size() < kMaximo;
         p = texto.find('<', p + 1)) {
        std::size_t q = p + 1;
        while (q < texto.size() && (std::isalnum(static_cast<unsigned char>(texto[q])) || texto[q] == '_')) ++q;
        const std::string etiqueta(texto.substr(p + 1, q - p - 1));
        if (!etiqueta.empty() && std::find(etiquetas.begin(), etiquetas.end(), etiqueta) == etiquetas.end())
            etiquetas.push_back(etiqueta);
    }
    return etiquetas;
}

/// What a search found: whether it matched and where each group lies in `texto`.
inline std::string Hallazgo(const cExpresion& expresion, bool hallado, std::string_view texto) {
    std::string r = hallado ? "si" : "no";
    for (int n = 0; n < 4; ++n) {
        const std::string_view g = expresion.mGrupo(n);
        r += g.data() ? " " + std::to_string(g.data() - texto.data()) + "+" + std::to_string(g.size()) : " -";
    }
    return r;
}

/// The searches that reading makes, on any text, against the engine: every shape of element for
/// every tag the text opens, and the first items of every numbered list "objetos" it holds.
inline void CompararBusquedas(std::string_view texto) {
    static const eElemento kFormas[] = {eElemento::kReal,    eElemento::kEntero,     eElemento::kCuenta, eElemento::kId,
                                        eElemento::kAnidado, eElemento::kReferencia, eElemento::kLista};
    cExpresion rapida, motor;
    for (const std::string& etiqueta : Etiquetas(texto))
        for (const eElemento forma : kFormas) {
            const bool hallado = rapida.mEjecutarElemento(forma, etiqueta, texto);
            if (Hallazgo(rapida, hallado, texto) !=
                Hallazgo(motor, ElementoConElMotor(motor, forma, etiqueta, texto), texto))
                __builtin_trap();
        }
    if (!rapida.mEjecutarElemento(eElemento::kLista, "objetos", texto)) return;
    const std::string_view cuerpo = rapida.mGrupo(2);
    const cIndiceObjetos indice(cuerpo, 64);
    for (std::uint32_t k = 0; k < 64; ++k) {
        std::string_view clase, item, claseMotor, itemMotor;
        const bool hallado = indice.mBuscar(k, clase, item);
        if (hallado != BuscarObjetoConElMotor(cuerpo, k, claseMotor, itemMotor)) __builtin_trap();
        if (hallado && (clase != claseMotor || item.data() != itemMotor.data() || item.size() != itemMotor.size()))
            __builtin_trap();
    }
}

/// Everything one run tells about a space's text: how it ended and what was written. With `todos`
/// the steps test every pair and walk the whole list for each spy instead of asking the grids.
inline std::string CorrerEspacio(const std::string& texto, bool todos) {
    try {
        cEspacio espacio(texto);
        if (todos) espacio.mUsarVecinos(std::make_unique<cVecinosTodos>());
        std::string final;
        for (int paso = 0; paso < 3 && final.empty(); ++paso) {
            try {
                espacio.mActualizar();
            } catch (const ENavePropiaDestruida& e) {
                final = e.mMensaje();
            }
        }
        return final + espacio.mSerializar();
    } catch (const EJuego& e) {
        return "error: " + e.mMensaje();
    }
}

/// Any text read as a space, then three steps and its text: the grids and the search of every pair
/// and of the whole list must play the same game. Reading's searches must find what the engine finds.
inline void Espacio(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    CompararBusquedas(texto);
    if (CorrerEspacio(texto, false) != CorrerEspacio(texto, true)) __builtin_trap();
}

/// Keeps every message, in order.
class cAnotados : public iInformes {
public:
    void mInformar(const std::string& mensaje) override { aTodo += mensaje + '\n'; }
    std::string aTodo;
};

/// Everything one run tells about a scenario's text: the messages, how far it got and the scenario.
inline std::string CorrerEscenario(const std::string& texto) {
    cAnotados informes;
    tEscenario escenario = EscenarioVacio();
    try {
        const auto etapa = LeerEscenario(texto, "escenario.evz", escenario, informes);
        informes.aTodo += std::to_string(int(etapa)) + '\n';
    } catch (const EJuego& e) {
        informes.aTodo += "error: " + e.mMensaje() + '\n';
    }
    return informes.aTodo + TextoEscenario(*escenario.aNavePropia, *escenario.aObjetos);
}

/// Any text read as a scenario file, through the reader the window uses, then written; reading's
/// searches must find what the engine finds.
inline void Escenario(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    CorrerEscenario(texto);
    CompararBusquedas(texto);
}

/// Any text read as a game file, through the reader the window uses; then, as the window's two
/// timers would, three steps, each followed by the panel's figures and a picture from every camera,
/// the weapon's camera on the newest weapon; and the game's file text at the end.
inline void Juego(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    cCallado informes;
    std::unique_ptr<cEspacio> espacio;
    try {
        if (LeerJuego(texto, "juego.jvz", espacio, informes) != eLecturaJuego::kNuevoEspacio) return;
        cSuperficieMuda superficie;
        cVista vista(superficie, espacio->mNavePropia(), true, "");
        for (int paso = 0; paso < 3; ++paso) {
            espacio->mActualizar();
            const cNavePropia& nave = *espacio->mNavePropia();
            FormatearReal(nave.mVelocidad() * 3600, 15);
            vista.mFijarArma(espacio->mObjetos().back().get());
            for (int camara = 0; camara < cVista::kCamaras; ++camara) {
                vista.mFijarCamara(camara);
                vista.mDibujar(*espacio);
            }
        }
        TextoJuego(*espacio);
    } catch (const EJuego&) {}
}

/// One of the player's keys through the game's key map, or one of the view's menu items.
inline void Pulsar(std::uint8_t tecla, cEspacio& espacio, cVista& vista) {
    constexpr char kLetras[] = "QAIKJLUOSTWC";
    constexpr unsigned kCantidad = sizeof kLetras - 1;
    const unsigned k = tecla % (kCantidad + 2);
    if (k < kCantidad)
        Ordenar(OrdenDeTecla(kLetras[k]), espacio, &vista);
    else if (k == kCantidad)
        vista.mCambiarCalidad();
    else
        vista.mFijarCamara(tecla % cVista::kCamaras);
}

/// A game played by the bytes: the test crowd (its size and seed from the first byte), then each
/// byte one key of the player's and up to seven steps of the timer, each step followed by a frame;
/// a byte of 0xF0 or more saves the game and opens it again, as the game menu does. A game the
/// game wrote must open; a step of a game nobody edited may only end it (the ship destroyed).
inline void Partida(const std::uint8_t* datos, std::size_t tamano) {
    constexpr int kPasosMaximos = 240, kRecargasMaximas = 4;
    if (tamano == 0) return;
    std::unique_ptr<cEspacio> espacio = Multitud(12 + datos[0] % 32, datos[0] / 32 + 1);
    cSuperficieMuda superficie;
    auto vista = std::make_unique<cVista>(superficie, espacio->mNavePropia(), true, "");
    int pasos = 0, recargas = 0;
    for (std::size_t k = 1; k < tamano && pasos < kPasosMaximos; ++k) {
        if (datos[k] >= 0xF0) {
            if (recargas++ == kRecargasMaximas) continue;
            cCallado informes;
            const std::string texto = TextoJuego(*espacio);
            if (LeerJuego(texto, "partida.jvz", espacio, informes) != eLecturaJuego::kNuevoEspacio) __builtin_trap();
            vista = std::make_unique<cVista>(superficie, espacio->mNavePropia(), true, "");
            continue;
        }
        Pulsar(datos[k] & 0x1F, *espacio, *vista);
        for (int paso = 0; paso < datos[k] >> 5 && pasos < kPasosMaximos; ++paso, ++pasos) {
            try {
                espacio->mActualizar();
            } catch (const ENavePropiaDestruida&) {
                return;
            }
            vista->mDibujar(*espacio);
        }
    }
}

/// The scenario dialog's number check and conversion: the check says what the number's pattern says,
/// and a number it accepts converts to a finite value, the very one the general conversion gives, or
/// is out of range for both.
inline void Numero(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    const bool valido = EsNumeroValido(texto);
    if (valido != NumeroConElMotor(texto)) __builtin_trap();
    if (!valido) return;
    auto convertir = [&](long double& valor) {
        try {
            valor = ConvertirReal(texto);
            return true;
        } catch (const EConversion&) {
            return false;
        }
    };
    long double rapido = 0, general = 0;
    const bool cabe = convertir(rapido);
    bool cabeGeneral = true;
    try {
        general = ConvertirRealGeneral(texto);
    } catch (const EConversion&) {
        cabeGeneral = false;
    }
    if (cabe != cabeGeneral) __builtin_trap();
    if (cabe && (!std::isfinite(rapido) || rapido != general || std::signbit(rapido) != std::signbit(general)))
        __builtin_trap();
}

}  // namespace objetivos
