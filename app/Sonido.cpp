// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Sonido.h"

#include "app/Sdl.h"
#include "model/Archivos.h"
#include "ships/NavePropia.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {

/// Effects that may sound at once: a busy fight fires, hits and bursts in the same step.
constexpr int kCanales = 16;
/// The device's format: CD rate, stereo; the effects' own rate is converted on loading.
constexpr int kFrecuenciaDispositivo = 44100;
/// Samples per device buffer: about 23 ms, well inside a 50 ms step.
constexpr int kMuestrasPorBuffer = 1024;

const char* const kArchivos[kCantidadSonidos] = {
    "laser.wav",  "misil.wav",      "misildirigido.wav", "impacto.wav",  "explosion.wav",
    "lockeo.wav", "cambioarma.wav", "gameover.wav",      "victoria.wav",
};

/// The mixer's device, open while the object lives.
struct tDispositivo {
    bool aAbierto = false;
    explicit tDispositivo(bool subsistema) {
        aAbierto = subsistema && Mix_OpenAudio(kFrecuenciaDispositivo, MIX_DEFAULT_FORMAT, 2, kMuestrasPorBuffer) == 0;
        if (aAbierto) Mix_AllocateChannels(kCanales);
    }
    ~tDispositivo() {
        if (!aAbierto) return;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    tDispositivo(const tDispositivo&) = delete;
    tDispositivo& operator=(const tDispositivo&) = delete;
};

/// The effect in the file `ruta`, or null. Only a common file is read: the mixer would wait for
/// ever on a FIFO put among the sounds.
Mix_Chunk* CargarEfecto(const std::string& ruta) {
    std::string datos;
    if (!LeerDatos(ruta, datos)) return nullptr;
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(datos.data(), int(datos.size())), 1);
}

struct tLiberarEfecto {
    void operator()(Mix_Chunk* efecto) const noexcept { Mix_FreeChunk(efecto); }
};

}  // namespace

const char* ArchivoDeSonido(eSonido sonido) { return kArchivos[std::size_t(sonido)]; }

int VolumenPorDistancia(long double distancia) {
    if (std::isnan(distancia)) return 0;
    if (distancia <= kDistanciaPlena) return kVolumenMaximo;
    return int(kVolumenMaximo * kDistanciaPlena / distancia);
}

/// Declared in this order so that the effects go before the device and the device before SDL.
struct cSonido::tAudio {
    cSubsistemaSdl aSubsistema{SDL_INIT_AUDIO};
    tDispositivo aDispositivo{aSubsistema.mActivo()};
    std::array<std::unique_ptr<Mix_Chunk, tLiberarEfecto>, kCantidadSonidos> aEfectos;
};

cSonido::cSonido(const std::string& carpeta) : aCarpeta(carpeta) {}

void cSonido::mAbrir() {
    if (aAbierto) return;
    aAbierto = true;
    auto audio = std::make_unique<tAudio>();
    if (!audio->aDispositivo.aAbierto) return;
    for (std::size_t i = 0; i < kCantidadSonidos; ++i) {
        audio->aEfectos[i].reset(CargarEfecto(aCarpeta + "/" + kArchivos[i]));
        // A game with some of its sounds would be stranger than a silent one.
        if (!audio->aEfectos[i]) return;
    }
    aAudio = std::move(audio);
}

bool cSonido::mActivo() {
    mAbrir();
    return aAudio != nullptr;
}

cSonido::~cSonido() = default;

void cSonido::mTocar(eSonido sonido, int volumen) {
    if (aMudo || volumen <= 0) return;
    mAbrir();
    if (!aAudio) return;
    // A free channel chosen first, so the volume is set before the first sample is mixed.
    const int canal = Mix_GroupAvailable(-1);
    if (canal < 0) return;
    Mix_Volume(canal, std::min(volumen, kVolumenMaximo));
    if (Mix_PlayChannel(canal, aAudio->aEfectos[std::size_t(sonido)].get(), 0) >= 0) ++aTocados[std::size_t(sonido)];
}

void cSonido::mFijarMudo(bool mudo) {
    aMudo = mudo;
    if (aMudo && aAudio) Mix_HaltChannel(-1);
}

// ---------------------------------------------------------------- the listener

cOyenteSonoro::cOyenteSonoro(cSonido& sonido, const cEspacio& espacio) : aSonido(sonido), aEspacio(espacio) {}

int cOyenteSonoro::mVolumen(const cObjetoVolador& objeto) {
    if (const cNavePropia* nave = aEspacio.mNavePropia()) {
        const cVector& p = nave->mPosicionActual();
        aOyenteX = p.mX();
        aOyenteY = p.mY();
        aOyenteZ = p.mZ();
    }
    const cVector& q = objeto.mPosicionActual();
    const long double x = q.mX() - aOyenteX, y = q.mY() - aOyenteY, z = q.mZ() - aOyenteZ;
    return VolumenPorDistancia(std::sqrt(x * x + y * y + z * z));
}

void cOyenteSonoro::mDisparado(const cObjetoVolador& arma, const cObjetoVolador&) {
    switch (arma.mTipo()) {
        case cObjetoVolador::kLaser: aSonido.mTocar(eSonido::kLaser, mVolumen(arma)); break;
        case cObjetoVolador::kMisil: aSonido.mTocar(eSonido::kMisil, mVolumen(arma)); break;
        case cObjetoVolador::kMisilDirigido: aSonido.mTocar(eSonido::kMisilDirigido, mVolumen(arma)); break;
        default: break;
    }
}

void cOyenteSonoro::mChocaron(const cObjetoVolador& a, const cObjetoVolador& b) {
    const cNavePropia* nave = aEspacio.mNavePropia();
    if (nave && (&a == nave || &b == nave)) aSonido.mTocar(eSonido::kImpacto);
}

void cOyenteSonoro::mDestruido(const cObjetoVolador& objeto) {
    // Ships and meteors burst; a shot that hits simply ends.
    if (objeto.mTipo() <= cObjetoVolador::kNavePropia) aSonido.mTocar(eSonido::kExplosion, mVolumen(objeto));
}
