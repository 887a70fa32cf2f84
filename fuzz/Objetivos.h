#pragma once
// What each fuzz target does with one input. The targets and the test that replays every input
// that ever found a fault share these, so a fault stays fixed exactly as the fuzzer met it.
// A fault is a crash, a sanitizer report, a leak, a hang, or a text that the game wrote and
// then reads back into something else (a trap, so the fuzzer keeps the input).

#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/ObjetoVolador.h"
#include "model/SerializacionUtils.h"
#include "Multitud.h"
#include "ships/NavePropia.h"
#include "view/SuperficieMuda.h"
#include "view/Teclas.h"
#include "view/Vista.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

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

/// The plain forms of every costly search for as long as it lives, whatever leaves the scope.
class cFormasLlanas {
public:
    cFormasLlanas() { FijarFormasLlanas(true); }
    ~cFormasLlanas() { FijarFormasLlanas(false); }
    cFormasLlanas(const cFormasLlanas&) = delete;
    cFormasLlanas& operator=(const cFormasLlanas&) = delete;
};

/// Everything one run tells about a space's text: how it ended and what was written.
inline std::string CorrerEspacio(const std::string& texto) {
    try {
        cEspacio espacio(texto);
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

/// Any text read as a space, then three steps and its text; the fast searches and the plain ones
/// they stand for must tell exactly the same.
inline void Espacio(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    const std::string rapido = CorrerEspacio(texto);
    std::string llano;
    {
        const cFormasLlanas llanas;
        llano = CorrerEspacio(texto);
    }
    if (rapido != llano) __builtin_trap();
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

/// True when every "total=" of `texto` is small: the plain forms search each index of a scenario's
/// list on its own, so with a total of millions they take as long as the total says.
inline bool TotalesPequenos(const std::string& texto) {
    for (std::size_t p = texto.find("total="); p != std::string::npos; p = texto.find("total=", p + 1)) {
        std::size_t cifras = 0;
        for (std::size_t q = p + 6; q < texto.size() && texto[q] >= '0' && texto[q] <= '9'; ++q) ++cifras;
        if (cifras > 4) return false;
    }
    return true;
}

/// Any text read as a scenario file, through the reader the window uses, then written; with the
/// plain forms it must give the same messages and the same scenario.
inline void Escenario(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    const std::string rapido = CorrerEscenario(texto);
    if (!TotalesPequenos(texto)) return;
    std::string llano;
    {
        const cFormasLlanas llanas;
        llano = CorrerEscenario(texto);
    }
    if (SinIds(rapido) != SinIds(llano)) __builtin_trap();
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
    } catch (const EJuego&) {
    }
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

/// The scenario dialog's number check and conversion: a number it accepts converts to a finite value,
/// the very one the general conversion gives, or is out of range for both.
inline void Numero(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    if (!EsNumeroValido(texto)) return;
    auto convertir = [&](long double& valor) {
        try {
            valor = ConvertirReal(texto);
            return true;
        } catch (const EConversion&) {
            return false;
        }
    };
    long double rapido = 0, llano = 0;
    const bool cabe = convertir(rapido);
    bool cabeLlano;
    {
        const cFormasLlanas llanas;
        cabeLlano = convertir(llano);
    }
    if (cabe != cabeLlano) __builtin_trap();
    if (cabe && (!std::isfinite(rapido) || rapido != llano || std::signbit(rapido) != std::signbit(llano)))
        __builtin_trap();
}

}  // namespace objetivos
