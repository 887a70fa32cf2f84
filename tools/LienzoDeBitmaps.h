// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The drawing kit of the game's pictures: a canvas of sub-samples, colours and brushes, shapes,
// and the fixed random numbers and noise that make them the same on every machine. The pictures
// themselves are drawn in GenerarBitmaps.cpp.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace bitmaps {

struct tColor {
    float r, g, b;
};

struct tPunto {
    float x, y;
};

/// What a brush lays on one sub-sample: a colour and how much it covers what is below.
struct tPintura {
    tColor color;
    float alfa;
};

using tPincel = std::function<tPintura(tPunto)>;
using tPoligono = std::vector<tPunto>;

constexpr int kSubmuestras = 4;
constexpr float kLado = 128.0f;
constexpr float kCentro = 64.0f;
constexpr float kPi = 3.14159265358979f;
// Any filled sub-sample is at least this bright, so even a 1/16 edge pixel stays non-black.
constexpr float kBrilloMinimo = 24.0f;

/// Clamps a value to the 0..255 range of a colour channel.
inline float mCanal(float valor) { return std::clamp(valor, 0.0f, 255.0f); }

/// Multiplies a colour by a factor, clamped to valid channels.
inline tColor mEscalar(tColor c, float factor) {
    return {mCanal(c.r * factor), mCanal(c.g * factor), mCanal(c.b * factor)};
}

/// Linear mix between two colours, t = 0 gives a, t = 1 gives b.
inline tColor mMezcla(tColor a, tColor b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

/// Raises a colour that would read as transparent black up to the minimum brightness.
inline tColor mSinNegro(tColor c) {
    const float maximo = std::max({c.r, c.g, c.b});
    if (maximo >= kBrilloMinimo) return c;
    if (maximo <= 0.0f) return {kBrilloMinimo, kBrilloMinimo, kBrilloMinimo};
    return mEscalar(c, kBrilloMinimo / maximo);
}

// ---------------------------------------------------------------------------
// Canvas

/// A picture kept at 4x4 sub-samples per pixel until it is resolved to bytes. Everything is drawn
/// in units of a 128-unit sprite, whatever the pixels: `escala` pixels to the unit, so the same
/// drawing comes out at 128 px, 256 px or more, only finer.
class cLienzo {
public:
    /// Creates an all-black canvas of `ancho` × `alto` units, `escala` pixels to the unit.
    cLienzo(int ancho, int alto, int escala)
        : aAncho(ancho * escala),
          aAlto(alto * escala),
          aAnchoEnUnidades(ancho),
          aPorUnidad(kSubmuestras * escala),
          aMuestras(static_cast<std::size_t>(aAncho * aAlto * kSubmuestras * kSubmuestras), tColor{0, 0, 0}) {}

    /// Width in pixels.
    int mAncho() const { return aAncho; }
    /// Height in pixels.
    int mAlto() const { return aAlto; }
    /// Width in drawing units.
    int mAnchoEnUnidades() const { return aAnchoEnUnidades; }

    /// Fills a polygon (even-odd rule) with the brush, in pixel coordinates.
    void mRellenarPoligono(const tPoligono& puntos, const tPincel& pincel) {
        if (puntos.size() < 3) return;
        for (int fila = 0; fila < aAlto * kSubmuestras; ++fila) {
            const float y = (static_cast<float>(fila) + 0.5f) / aPorUnidad;
            std::vector<float> cortes = mCortesDeFila(puntos, y);
            std::sort(cortes.begin(), cortes.end());
            for (std::size_t i = 0; i + 1 < cortes.size(); i += 2)
                mRellenarTramo(fila, cortes[i], cortes[i + 1], pincel);
        }
    }

    /// Adds an elliptic glow that fades to nothing at its rim; light adds up, it never hides.
    void mSumarResplandor(tPunto centro, float rx, float ry, tColor color, float intensidad) {
        const int ancho = aAncho * kSubmuestras;
        for (int fila = 0; fila < aAlto * kSubmuestras; ++fila) {
            const float dy = ((fila + 0.5f) / aPorUnidad - centro.y) / ry;
            if (std::abs(dy) >= 1.0f) continue;
            for (int col = 0; col < ancho; ++col) {
                const float dx = ((col + 0.5f) / aPorUnidad - centro.x) / rx;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d >= 1.0f) continue;
                const float f = (1.0f - d) * (1.0f - d) * intensidad;
                tColor& m = aMuestras[static_cast<std::size_t>(fila * ancho + col)];
                m = {mCanal(m.r + color.r * f), mCanal(m.g + color.g * f), mCanal(m.b + color.b * f)};
            }
        }
    }

    /// Averages the sub-samples into RGB bytes, top row first.
    std::vector<std::uint8_t> mResolver() const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(static_cast<std::size_t>(aAncho * aAlto * 3));
        for (int y = 0; y < aAlto; ++y)
            for (int x = 0; x < aAncho; ++x) {
                const tColor c = mPromedioDePixel(x, y);
                for (float canal : {c.r, c.g, c.b})
                    bytes.push_back(static_cast<std::uint8_t>(std::lround(mCanal(canal))));
            }
        return bytes;
    }

private:
    /// X positions where the polygon's edges cross the horizontal line at y.
    static std::vector<float> mCortesDeFila(const tPoligono& puntos, float y) {
        std::vector<float> cortes;
        for (std::size_t i = 0; i < puntos.size(); ++i) {
            const tPunto a = puntos[i];
            const tPunto b = puntos[(i + 1) % puntos.size()];
            const bool cruza = (a.y <= y && y < b.y) || (b.y <= y && y < a.y);
            if (cruza) cortes.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        return cortes;
    }

    /// Paints the sub-samples of one row whose centres lie in [x0, x1).
    void mRellenarTramo(int fila, float x0, float x1, const tPincel& pincel) {
        const int ancho = aAncho * kSubmuestras;
        const int desde = std::max(0, static_cast<int>(std::ceil(x0 * aPorUnidad - 0.5f)));
        const int hasta = std::min(ancho, static_cast<int>(std::ceil(x1 * aPorUnidad - 0.5f)));
        const float y = (fila + 0.5f) / aPorUnidad;
        for (int col = desde; col < hasta; ++col) {
            const tPintura p = pincel({(col + 0.5f) / aPorUnidad, y});
            if (p.alfa <= 0.0f) continue;
            tColor& m = aMuestras[static_cast<std::size_t>(fila * ancho + col)];
            m = mSinNegro(mMezcla(m, p.color, p.alfa));
        }
    }

    /// Mean colour of the sub-samples that make up pixel (x, y).
    tColor mPromedioDePixel(int x, int y) const {
        const int ancho = aAncho * kSubmuestras;
        tColor suma{0, 0, 0};
        for (int sy = 0; sy < kSubmuestras; ++sy)
            for (int sx = 0; sx < kSubmuestras; ++sx) {
                const int fila = y * kSubmuestras + sy;
                const tColor& m = aMuestras[static_cast<std::size_t>(fila * ancho + x * kSubmuestras + sx)];
                suma = {suma.r + m.r, suma.g + m.g, suma.b + m.b};
            }
        return mEscalar(suma, 1.0f / (kSubmuestras * kSubmuestras));
    }

    int aAncho;
    int aAlto;
    int aAnchoEnUnidades;
    float aPorUnidad;  // sub-samples to a drawing unit
    std::vector<tColor> aMuestras;
};

// ---------------------------------------------------------------------------
// Brushes

/// Brush of one flat colour.
inline tPincel mSolido(tColor c, float alfa = 1.0f) {
    return [c, alfa](tPunto) { return tPintura{c, alfa}; };
}

/// Brush going from c1 at height y1 to c2 at height y2.
inline tPincel mDegradadoVertical(tColor c1, float y1, tColor c2, float y2) {
    return [=](tPunto p) { return tPintura{mMezcla(c1, c2, (p.y - y1) / (y2 - y1)), 1.0f}; };
}

/// Rounded-body shading across x: bright a little left of the axis, dark at both sides.
inline tPincel mCilindro(tColor base, float eje, float radio) {
    return [=](tPunto p) {
        const float u = std::clamp((p.x - eje) / radio, -1.0f, 1.0f);
        const float luz = 0.55f + 0.6f * std::cos((u + 0.3f) * 1.2f);
        return tPintura{mEscalar(base, luz), 1.0f};
    };
}

/// Metal plate lit from the upper left, so the hulls read as solid volumes.
inline tPincel mMetal(tColor base, tPunto centro, float radio) {
    return [=](tPunto p) {
        const float t = ((centro.x - p.x) + (centro.y - p.y)) / (2.0f * radio);
        return tPintura{mEscalar(base, std::clamp(1.0f + 0.45f * t, 0.55f, 1.45f)), 1.0f};
    };
}

/// Glass or dome shading: a bright spot toward the upper left fading to the base colour.
inline tPincel mCristal(tColor base, tColor brillo, tPunto centro, float radio) {
    const tPunto foco{centro.x - radio * 0.35f, centro.y - radio * 0.4f};
    return [=](tPunto p) {
        const float d = std::hypot(p.x - foco.x, p.y - foco.y) / (radio * 1.2f);
        return tPintura{mMezcla(brillo, base, d), 1.0f};
    };
}

// ---------------------------------------------------------------------------
// Shapes

/// Polygon approximating an ellipse, optionally turned by giro radians.
inline tPoligono mElipse(tPunto c, float rx, float ry, float giro = 0.0f, int lados = 120) {
    tPoligono puntos;
    for (int i = 0; i < lados; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lados);
        const float x = rx * std::cos(a);
        const float y = ry * std::sin(a);
        puntos.push_back(
            {c.x + x * std::cos(giro) - y * std::sin(giro), c.y + x * std::sin(giro) + y * std::cos(giro)});
    }
    return puntos;
}

/// Axis-aligned rectangle.
inline tPoligono mRectangulo(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

/// The same polygon reflected across the vertical axis of a 128-unit sprite.
inline tPoligono mReflejado(const tPoligono& puntos) {
    tPoligono reflejo;
    for (const tPunto& p : puntos) reflejo.push_back({2.0f * kCentro - p.x, p.y});
    return reflejo;
}

/// Whole symmetric outline from its right half, listed top to bottom along the edge.
inline tPoligono mSimetrico(const tPoligono& mitadDerecha) {
    tPoligono puntos = mitadDerecha;
    const tPoligono reflejo = mReflejado(mitadDerecha);
    puntos.insert(puntos.end(), reflejo.rbegin(), reflejo.rend());
    return puntos;
}

/// Fills a polygon and its mirror image, for parts that come in left/right pairs.
inline void mRellenarPar(cLienzo& lienzo, const tPoligono& derecho, const tPincel& pincel) {
    lienzo.mRellenarPoligono(derecho, pincel);
    lienzo.mRellenarPoligono(mReflejado(derecho), pincel);
}

/// Thick straight stroke with round ends.
inline void mLineaGruesa(cLienzo& lienzo, tPunto a, tPunto b, float grosor, const tPincel& pincel) {
    const float largo = std::max(1e-4f, std::hypot(b.x - a.x, b.y - a.y));
    const float nx = -(b.y - a.y) / largo * grosor * 0.5f;
    const float ny = (b.x - a.x) / largo * grosor * 0.5f;
    lienzo.mRellenarPoligono({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                             pincel);
    lienzo.mRellenarPoligono(mElipse(a, grosor * 0.5f, grosor * 0.5f, 0.0f, 32), pincel);
    lienzo.mRellenarPoligono(mElipse(b, grosor * 0.5f, grosor * 0.5f, 0.0f, 32), pincel);
}

/// Thick stroke through a list of points, with round joints.
inline void mPolilinea(cLienzo& lienzo, const tPoligono& puntos, float grosor, const tPincel& pincel) {
    for (std::size_t i = 0; i + 1 < puntos.size(); ++i) mLineaGruesa(lienzo, puntos[i], puntos[i + 1], grosor, pincel);
}

/// Ring outline of an ellipse, drawn as a closed thick stroke.
inline void mAnillo(cLienzo& lienzo, tPunto c, float rx, float ry, float grosor, const tPincel& pincel) {
    tPoligono puntos = mElipse(c, rx, ry, 0.0f, 72);
    puntos.push_back(puntos.front());
    mPolilinea(lienzo, puntos, grosor, pincel);
}

/// Engine exhaust: a wide soft glow with a hot small core.
inline void mLlamaDeMotor(cLienzo& lienzo, tPunto c, float radio, tColor color) {
    lienzo.mSumarResplandor(c, radio * 1.4f, radio * 2.0f, color, 1.0f);
    lienzo.mRellenarPoligono(mElipse(c, radio * 0.55f, radio * 0.8f), mSolido(mMezcla(color, {255, 255, 230}, 0.6f)));
    lienzo.mSumarResplandor(c, radio * 0.7f, radio * 1.0f, {255, 255, 255}, 0.5f);
}

// ---------------------------------------------------------------------------
// Deterministic pseudo-random numbers (own generator: same bytes on every platform)

/// Small linear congruential generator with a fixed seed.
class cAzar {
public:
    /// Starts the sequence from the given seed.
    explicit cAzar(std::uint32_t semilla) : aEstado(semilla) {}
    /// Next number in [0, 1).
    float mSiguiente() {
        aEstado = aEstado * 1664525u + 1013904223u;
        return static_cast<float>(aEstado >> 8) / 16777216.0f;
    }
    /// Next number in [desde, hasta).
    float mEntre(float desde, float hasta) { return desde + (hasta - desde) * mSiguiente(); }

private:
    std::uint32_t aEstado;
};

/// Hash of a lattice point into [0, 1), the base of the rock's mottled texture.
inline float mRuidoDeRed(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65536.0f;
}

/// Smooth value noise: lattice hashes blended bilinearly.
inline float mRuidoSuave(float x, float y) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    const float arriba = mRuidoDeRed(ix, iy) + (mRuidoDeRed(ix + 1, iy) - mRuidoDeRed(ix, iy)) * fx;
    const float abajo = mRuidoDeRed(ix, iy + 1) + (mRuidoDeRed(ix + 1, iy + 1) - mRuidoDeRed(ix, iy + 1)) * fx;
    return arriba + (abajo - arriba) * fy;
}

}  // namespace bitmaps
