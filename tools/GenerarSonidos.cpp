// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Synthesises every sound effect of the game and writes it as a 16-bit mono PCM WAV file.
// Usage: generar-sonidos <output folder>
//
// Each effect is built from a few plain parts: sine, triangle and square oscillators whose
// pitch glides, white noise through a one-pole low-pass filter whose cut-off glides, and
// envelopes that rise and decay. The noise comes from a fixed-seed generator of its own, so
// every run writes exactly the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kFrecuencia = 22050;  // samples per second: ample for effects, half the size of 44.1 kHz
constexpr double kDosPi = 2 * std::numbers::pi;

using tMuestras = std::vector<double>;

/// Fixed-seed white noise in [-1, 1]: the same sequence on every run and every machine.
class cRuido {
public:
    explicit cRuido(std::uint32_t semilla) : aEstado(semilla) {}
    double mSiguiente() {
        aEstado = aEstado * 1664525u + 1013904223u;
        return double(aEstado >> 8) / double(1u << 23) - 1.0;
    }

private:
    std::uint32_t aEstado;
};

tMuestras Silencio(double segundos) { return tMuestras(std::size_t(segundos * kFrecuencia), 0.0); }

/// The waveforms, each over one period of phase in [0, 1).
double Seno(double fase) { return std::sin(kDosPi * fase); }
double Triangulo(double fase) { return 4 * std::abs(fase - std::floor(fase + 0.5)) - 1; }
/// A square softened to its first three odd harmonics: bright without the harsh edges of a true one.
double CuadradoSuave(double fase) { return (Seno(fase) + Seno(3 * fase) / 3 + Seno(5 * fase) / 5) * 0.8; }

/// `segundos` of `onda` whose pitch runs exponentially from `desde` to `hasta` Hz.
tMuestras Tono(double segundos, double desde, double hasta, const std::function<double(double)>& onda) {
    tMuestras s = Silencio(segundos);
    double fase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / double(s.size());
        s[i] = onda(fase);
        fase += desde * std::pow(hasta / desde, t) / kFrecuencia;
        fase -= std::floor(fase);
    }
    return s;
}

/// `segundos` of noise through a low-pass filter whose cut-off runs from `desde` to `hasta` Hz.
tMuestras Ruido(double segundos, double desde, double hasta, std::uint32_t semilla) {
    tMuestras s = Silencio(segundos);
    cRuido ruido(semilla);
    double filtrado = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / double(s.size());
        const double corte = desde * std::pow(hasta / desde, t);
        const double alfa = 1 - std::exp(-kDosPi * corte / kFrecuencia);
        filtrado += alfa * (ruido.mSiguiente() - filtrado);
        s[i] = filtrado;
    }
    return s;
}

/// Shapes `s`: a linear rise over `ataque` seconds, then an exponential decay that falls to
/// about 1/1000 (-60 dB) at the end.
tMuestras Envolvente(tMuestras s, double ataque) {
    const double total = double(s.size()) / kFrecuencia;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kFrecuencia;
        const double subida = ataque > 0 ? std::min(1.0, t / ataque) : 1.0;
        s[i] *= subida * std::exp(-6.9 * t / total);
    }
    return s;
}

/// `b` laid over `a` from `desde` seconds on, scaled by `peso`.
tMuestras Mezclar(tMuestras a, const tMuestras& b, double desde = 0, double peso = 1) {
    const auto inicio = std::size_t(desde * kFrecuencia);
    if (a.size() < inicio + b.size()) a.resize(inicio + b.size(), 0.0);
    for (std::size_t i = 0; i < b.size(); ++i) a[inicio + i] += peso * b[i];
    return a;
}

/// Scales `s` so that its loudest sample reaches `pico` of full scale: every effect comes out
/// equally loud and the player's distance alone sets how loud it is heard.
tMuestras Normalizar(tMuestras s, double pico = 0.85) {
    double maximo = 0;
    for (double x : s) maximo = std::max(maximo, std::abs(x));
    if (maximo > 0)
        for (double& x : s) x *= pico / maximo;
    return s;
}

// ------------------------------------------------------------------ the effects

/// A bright bolt: a softened square falling from 1800 to 300 Hz in a fifth of a second.
tMuestras Laser() { return Envolvente(Tono(0.18, 1800, 300, CuadradoSuave), 0.003); }

/// A launch: a hiss that opens and closes its filter over a low rumble, half a second long.
tMuestras Misil() {
    tMuestras silbido = Envolvente(Ruido(0.6, 4000, 600, 7), 0.04);
    tMuestras retumbo = Envolvente(Tono(0.6, 90, 55, Seno), 0.02);
    return Mezclar(silbido, retumbo, 0, 0.6);
}

/// The launch with a seeker's two rising chirps on top: it flies after the locked target.
tMuestras MisilDirigido() {
    tMuestras s = Misil();
    const tMuestras chirrido = Envolvente(Tono(0.07, 1000, 1500, Triangulo), 0.005);
    s = Mezclar(s, chirrido, 0.02, 0.5);
    return Mezclar(s, chirrido, 0.14, 0.5);
}

/// Something strikes the player's ship: a falling thud under a short crack of noise.
tMuestras Impacto() {
    tMuestras golpe = Envolvente(Tono(0.3, 110, 40, Seno), 0.002);
    tMuestras chasquido = Envolvente(Ruido(0.08, 6000, 1500, 11), 0.0);
    return Mezclar(golpe, chasquido, 0, 0.7);
}

/// A ship or a meteor bursts: a roar whose filter closes over a second, and a low boom.
tMuestras Explosion() {
    tMuestras estruendo = Envolvente(Ruido(1.2, 3000, 150, 23), 0.005);
    tMuestras estampido = Envolvente(Tono(0.8, 70, 30, Seno), 0.005);
    return Mezclar(estruendo, estampido, 0, 0.8);
}

/// A target is locked: two short beeps, the second a fifth above the first.
tMuestras Lockeo() {
    const tMuestras primero = Envolvente(Tono(0.06, 880, 880, Seno), 0.003);
    const tMuestras segundo = Envolvente(Tono(0.09, 1320, 1320, Seno), 0.003);
    return Mezclar(primero, segundo, 0.08);
}

/// Another weapon is selected: a mechanical click and a short blip.
tMuestras CambioDeArma() {
    tMuestras click = Envolvente(Ruido(0.015, 8000, 3000, 31), 0.0);
    const tMuestras blip = Envolvente(Tono(0.07, 660, 700, Triangulo), 0.004);
    return Mezclar(click, blip, 0.02, 0.6);
}

/// One held note of a triangle, `segundos` long, with a short rise.
tMuestras Nota(double hz, double segundos) { return Envolvente(Tono(segundos, hz, hz, Triangulo), 0.01); }

/// The player's ship is lost: three falling notes (A, F sharp, D), the last one held.
tMuestras GameOver() {
    tMuestras s = Nota(440, 0.4);
    s = Mezclar(s, Nota(370, 0.4), 0.4);
    return Mezclar(s, Nota(294, 1.0), 0.8);
}

/// The last enemy ship is gone: a rising fanfare (C, E, G, high C), the last note held.
tMuestras Victoria() {
    tMuestras s = Nota(523.25, 0.18);
    s = Mezclar(s, Nota(659.25, 0.18), 0.16);
    s = Mezclar(s, Nota(783.99, 0.18), 0.32);
    return Mezclar(s, Nota(1046.5, 1.0), 0.48);
}

// ------------------------------------------------------------------ WAV

void Anexar(std::string& salida, std::uint32_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i) salida += char((valor >> (8 * i)) & 0xFF);
}

/// The samples as a canonical 44-byte-header PCM WAV: mono, 16 bits, little-endian.
std::string Wav(const tMuestras& muestras) {
    const auto datos = std::uint32_t(muestras.size() * 2);
    std::string s = "RIFF";
    Anexar(s, 36 + datos, 4);
    s += "WAVEfmt ";
    Anexar(s, 16, 4);               // size of the format block
    Anexar(s, 1, 2);                // PCM
    Anexar(s, 1, 2);                // one channel
    Anexar(s, kFrecuencia, 4);      // samples per second
    Anexar(s, kFrecuencia * 2, 4);  // bytes per second
    Anexar(s, 2, 2);                // bytes per sample frame
    Anexar(s, 16, 2);               // bits per sample
    s += "data";
    Anexar(s, datos, 4);
    for (double x : muestras) {
        const long entero = std::lround(std::clamp(x, -1.0, 1.0) * 32767);
        Anexar(s, std::uint32_t(std::int16_t(entero)) & 0xFFFF, 2);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Uso: generar-sonidos CARPETA\n";
        return 2;
    }
    const std::filesystem::path carpeta = argv[1];
    std::filesystem::create_directories(carpeta);
    const struct {
        const char* aNombre;
        tMuestras (*aSintetizar)();
    } efectos[] = {
        {"laser", Laser},         {"misil", Misil},   {"misildirigido", MisilDirigido}, {"impacto", Impacto},
        {"explosion", Explosion}, {"lockeo", Lockeo}, {"cambioarma", CambioDeArma},     {"gameover", GameOver},
        {"victoria", Victoria},
    };
    for (const auto& efecto : efectos) {
        std::ofstream archivo(carpeta / (std::string(efecto.aNombre) + ".wav"), std::ios::binary);
        archivo << Wav(Normalizar(efecto.aSintetizar()));
        if (!archivo) {
            std::cerr << "No se pudo escribir " << efecto.aNombre << ".wav\n";
            return 1;
        }
    }
    return 0;
}
