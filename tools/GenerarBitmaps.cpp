// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every sprite of the game and writes it as an uncompressed 24-bit BMP.
// Usage: GenerarBitmaps <output folder>
//
// Pure black is the transparent colour when the game blits these pictures, so the
// background is exactly (0,0,0) and nothing inside a shape is ever that dark.
// Shapes are rendered at 4x4 sub-samples per pixel and averaged, so edges fade
// toward the background; the sprites come out at 256 px so that they stay clean from 8 px
// up to 300 px on screen, scaled smoothly.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "LienzoDeBitmaps.h"

namespace {

using namespace bitmaps;

// ---------------------------------------------------------------------------
// Heavy enemy ship: broad armoured steel hull with thick wings ending in gun pods

constexpr tColor kAcero{150, 156, 168};
constexpr tColor kAceroOscuro{96, 102, 114};
constexpr tColor kJunta{52, 56, 66};

/// Thick wings and the gun pods at their tips.
void mDibujarAlasPesadas(cLienzo& l) {
    const tPincel ala = mMetal(mEscalar(kAcero, 0.85f), {kCentro, 60}, 60);
    mRellenarPar(l, {{94, 42}, {110, 48}, {112, 104}, {94, 102}}, ala);
    mRellenarPar(l, {{106, 34}, {114, 28}, {122, 34}, {122, 106}, {114, 112}, {106, 106}},
                 mMetal(mEscalar(kAcero, 0.85f), {114, 70}, 40));
    mRellenarPar(l, mRectangulo(111, 14, 117, 30), mSolido(kAceroOscuro));
    for (float y : {56.0f, 72.0f, 88.0f}) {
        mLineaGruesa(l, {96, y}, {106, y + 2}, 1.6f, mSolido(kJunta));
        mLineaGruesa(l, {32, y}, {22, y + 2}, 1.6f, mSolido(kJunta));
    }
    mRellenarPar(l, mRectangulo(108, 44, 120, 48), mSolido(kAceroOscuro));
    mRellenarPar(l, mRectangulo(108, 92, 120, 96), mSolido(kAceroOscuro));
}

/// Central hull with its armour plates and the bridge window.
void mDibujarCascoPesado(cLienzo& l) {
    const tPoligono casco =
        mSimetrico({{64, 10}, {80, 10}, {92, 22}, {97, 40}, {99, 72}, {97, 102}, {88, 114}, {64, 118}});
    l.mRellenarPoligono(casco, mMetal(kAcero, {kCentro, 60}, 50));
    const tPincel placaClara = mMetal(mEscalar(kAcero, 1.18f), {kCentro, 60}, 50);
    l.mRellenarPoligono(mSimetrico({{64, 40}, {80, 42}, {82, 66}, {64, 68}}), placaClara);
    mRellenarPar(l, {{70, 74}, {86, 74}, {86, 100}, {70, 104}}, placaClara);
    mPolilinea(l, {{50, 42}, {48, 66}, {80, 66}, {78, 42}, {50, 42}}, 1.8f, mSolido(kJunta));
    mRellenarPar(l, {{86, 22}, {90, 22}, {92, 40}, {88, 40}}, mSolido(kAceroOscuro));
    mRellenarPar(l, mRectangulo(90, 44, 94, 106), mSolido(kAceroOscuro));
    mLineaGruesa(l, {64, 72}, {64, 110}, 2.0f, mSolido(kJunta));
    l.mRellenarPoligono(mSimetrico({{64, 18}, {74, 20}, {72, 32}, {64, 33}}),
                        mCristal({40, 80, 140}, {170, 220, 255}, {64, 26}, 10));
}

/// Three engine bells glowing at the stern, plus the pods' exhausts.
void mDibujarMotoresPesados(cLienzo& l) {
    for (float x : {50.0f, 64.0f, 78.0f})
        l.mRellenarPoligono(mRectangulo(x - 5, 110, x + 5, 118), mSolido(kAceroOscuro));
    for (float x : {50.0f, 64.0f, 78.0f}) mLlamaDeMotor(l, {x, 119}, 5, {255, 140, 40});
    mLlamaDeMotor(l, {114, 113}, 4, {255, 140, 40});
    mLlamaDeMotor(l, {14, 113}, 4, {255, 140, 40});
}

/// Heavy enemy ship, nose up.
void mDibujarNavePesada(cLienzo& l) {
    mDibujarAlasPesadas(l);
    mDibujarCascoPesado(l);
    mDibujarMotoresPesados(l);
}

// ---------------------------------------------------------------------------
// Light enemy fighter: slim green fuselage and swept-back wings

constexpr tColor kVerde{90, 196, 130};
constexpr tColor kVerdeOscuro{44, 120, 84};

/// Swept wings, canards and tail fins.
void mDibujarAlasLigeras(cLienzo& l) {
    // The canards run on under the wing so no sliver of background shows at the root.
    mRellenarPar(l, {{70, 28}, {86, 40}, {86, 62}, {70, 50}}, mSolido(kVerdeOscuro));
    mRellenarPar(l, {{70, 40}, {114, 92}, {118, 108}, {104, 106}, {71, 88}}, mMetal(kVerde, {90, 80}, 40));
    mRellenarPar(l, {{104, 82}, {114, 92}, {118, 108}, {110, 108}}, mSolido({150, 230, 250}));
    mRellenarPar(l, {{69, 96}, {86, 114}, {86, 120}, {69, 112}}, mSolido(kVerdeOscuro));
    mRellenarPar(l, {{74, 56}, {100, 86}, {98, 88}, {73, 60}}, mSolido({160, 240, 190}));
}

/// Needle fuselage with its canopy and a small engine.
void mDibujarFuselajeLigero(cLienzo& l) {
    const tPoligono fuselaje = mSimetrico({{64, 4}, {68, 16}, {71, 40}, {72, 80}, {71, 106}, {68, 116}, {64, 118}});
    l.mRellenarPoligono(fuselaje, mCilindro(kVerde, kCentro, 8));
    l.mRellenarPoligono(mElipse({64, 36}, 3.6f, 11), mCristal({50, 120, 190}, {200, 245, 255}, {64, 34}, 8));
    mLineaGruesa(l, {64, 52}, {64, 104}, 1.6f, mSolido(kVerdeOscuro));
    mLlamaDeMotor(l, {64, 119}, 5, {120, 220, 255});
}

/// Light enemy fighter, nose up.
void mDibujarNaveLigera(cLienzo& l) {
    mDibujarAlasLigeras(l);
    mDibujarFuselajeLigero(l);
}

// ---------------------------------------------------------------------------
// Spy ship: a small purple body carrying a big cyan dish on a mast

constexpr tColor kPurpura{132, 72, 176};
constexpr tColor kCian{70, 210, 230};
constexpr tPunto kCentroPlato{64, 44};

/// The big listening dish with its rings, struts and feed horn.
void mDibujarPlato(cLienzo& l) {
    l.mRellenarPoligono(mElipse(kCentroPlato, 44, 38), mSolido({40, 110, 140}));
    l.mRellenarPoligono(mElipse(kCentroPlato, 40, 34), mCristal({40, 130, 160}, {160, 245, 255}, kCentroPlato, 34));
    for (float r : {0.72f, 0.44f}) mAnillo(l, kCentroPlato, 40 * r, 34 * r, 1.8f, mSolido({50, 150, 180}));
    mAnillo(l, kCentroPlato, 42, 36, 3.0f, mSolido(kCian));
    const tPunto foco{kCentroPlato.x, kCentroPlato.y - 2};
    for (float angulo : {0.5f * kPi, 0.5f * kPi + 2.1f, 0.5f * kPi - 2.1f})
        mLineaGruesa(l, {kCentroPlato.x + 40 * std::cos(angulo), kCentroPlato.y + 34 * std::sin(angulo)}, foco, 2.4f,
                     mSolido({200, 170, 230}));
    l.mRellenarPoligono(mElipse(foco, 6, 6), mCristal({150, 80, 200}, {255, 220, 255}, foco, 6));
    l.mSumarResplandor(foco, 12, 12, {120, 255, 255}, 0.7f);
}

/// Body, stub wings, mast and whip antennas.
void mDibujarCuerpoEspia(cLienzo& l) {
    mLineaGruesa(l, {64, 78}, {64, 94}, 7, mSolido({150, 120, 190}));
    mRellenarPar(l, {{86, 96}, {110, 104}, {112, 112}, {86, 112}}, mMetal(kPurpura, {80, 100}, 30));
    mRellenarPar(l, mRectangulo(106, 100, 114, 116), mSolido({90, 50, 130}));
    mLineaGruesa(l, {110, 102}, {118, 84}, 2.0f, mSolido({200, 170, 230}));
    mLineaGruesa(l, {18, 102}, {10, 84}, 2.0f, mSolido({200, 170, 230}));
    const tPoligono cuerpo = mSimetrico({{64, 86}, {78, 88}, {90, 98}, {92, 106}, {84, 116}, {64, 120}});
    l.mRellenarPoligono(cuerpo, mMetal(kPurpura, {64, 100}, 26));
    l.mRellenarPoligono(mElipse({64, 100}, 9, 5), mCristal({40, 140, 170}, {190, 255, 255}, {64, 100}, 8));
}

/// Spy ship, dish up.
void mDibujarNaveEspia(cLienzo& l) {
    mDibujarCuerpoEspia(l);
    mDibujarPlato(l);
}

// ---------------------------------------------------------------------------
// Suicide ship: a red spiked arrowhead

constexpr tColor kRojo{212, 36, 32};
constexpr tColor kRojoOscuro{130, 22, 26};

/// Spikes sticking out of the arrow's flanks.
void mDibujarPuas(cLienzo& l) {
    const tPincel pua = mSolido({240, 80, 60});
    mRellenarPar(l, {{76, 34}, {96, 30}, {84, 48}}, pua);
    mRellenarPar(l, {{86, 56}, {112, 52}, {96, 72}}, pua);
    mRellenarPar(l, {{96, 80}, {124, 80}, {106, 94}}, pua);
}

/// Arrowhead hull with warning chevrons and the glowing eye.
void mDibujarFlecha(cLienzo& l) {
    const tPoligono flecha = mSimetrico(
        {{64, 2}, {78, 32}, {92, 58}, {104, 82}, {118, 108}, {100, 104}, {92, 116}, {80, 102}, {72, 116}, {64, 106}});
    l.mRellenarPoligono(flecha, mMetal(kRojo, {64, 60}, 50));
    l.mRellenarPoligono(mSimetrico({{64, 10}, {68, 30}, {70, 96}, {64, 104}}), mSolido(kRojoOscuro));
    for (float y : {62.0f, 80.0f}) mPolilinea(l, {{46, y + 12}, {64, y}, {82, y + 12}}, 4, mSolido({255, 196, 40}));
    l.mRellenarPoligono(mSimetrico({{64, 34}, {70, 42}, {64, 48}}), mSolido({255, 230, 120}));
    l.mSumarResplandor({64, 42}, 10, 12, {255, 200, 60}, 0.8f);
}

/// Suicide ship, point up.
void mDibujarNaveSuicida(cLienzo& l) {
    mDibujarPuas(l);
    mDibujarFlecha(l);
    mLlamaDeMotor(l, {80, 110}, 4, {255, 120, 30});
    mLlamaDeMotor(l, {48, 110}, 4, {255, 120, 30});
}

// ---------------------------------------------------------------------------
// Meteor: lumpy lit rock with craters

constexpr tColor kRoca{138, 116, 94};
constexpr tPunto kCentroRoca{64, 64};

/// Lumpy outline: a circle whose radius wanders with a few random harmonics.
tPoligono mContornoDeRoca(cAzar& azar) {
    std::array<float, 6> amplitud{}, fase{};
    for (std::size_t k = 0; k < amplitud.size(); ++k) {
        amplitud[k] = azar.mEntre(1.0f, 6.0f) / static_cast<float>(k + 1) * 2.0f;
        fase[k] = azar.mEntre(0.0f, 2.0f * kPi);
    }
    tPoligono puntos;
    for (int i = 0; i < 180; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 180.0f;
        float r = 50.0f;
        for (std::size_t k = 0; k < amplitud.size(); ++k)
            r += amplitud[k] * std::sin(static_cast<float>(k + 2) * a + fase[k]);
        puntos.push_back({kCentroRoca.x + r * std::cos(a), kCentroRoca.y + r * std::sin(a)});
    }
    return puntos;
}

/// Rock surface: sphere lighting from the upper left times a mottled texture.
tPincel mSuperficieDeRoca() {
    return [](tPunto p) {
        const float nx = (p.x - kCentroRoca.x) / 58.0f;
        const float ny = (p.y - kCentroRoca.y) / 58.0f;
        const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
        const float luz = std::max(0.0f, -0.5f * nx - 0.55f * ny + 0.67f * nz);
        const float grano =
            0.75f + 0.35f * mRuidoSuave(p.x / 6.0f, p.y / 6.0f) + 0.15f * mRuidoSuave(p.x / 2.0f, p.y / 2.0f);
        return tPintura{mEscalar(kRoca, (0.35f + 0.85f * luz) * grano), 1.0f};
    };
}

/// One crater: a lit rim on the far side and a shadowed bowl.
void mDibujarCrater(cLienzo& l, tPunto c, float r) {
    l.mRellenarPoligono(mElipse({c.x + r * 0.18f, c.y + r * 0.18f}, r * 1.08f, r * 1.0f),
                        mSolido(mEscalar(kRoca, 1.25f), 0.85f));
    l.mRellenarPoligono(mElipse(c, r, r * 0.92f), mSolido(mEscalar(kRoca, 0.45f), 0.9f));
    l.mRellenarPoligono(mElipse({c.x + r * 0.25f, c.y + r * 0.25f}, r * 0.5f, r * 0.45f),
                        mSolido(mEscalar(kRoca, 0.7f), 0.6f));
}

/// Meteor, built from a fixed seed so the file is the same on every run.
void mDibujarMeteorito(cLienzo& l) {
    cAzar azar(20240917u);
    l.mRellenarPoligono(mContornoDeRoca(azar), mSuperficieDeRoca());
    const std::array<std::pair<tPunto, float>, 7> crateres{
        {{{48, 46}, 11}, {{80, 58}, 8}, {{60, 82}, 13}, {{86, 86}, 6}, {{38, 72}, 6}, {{74, 34}, 5}, {{94, 44}, 5}}};
    for (const auto& [centro, radio] : crateres)
        mDibujarCrater(l, {centro.x + azar.mEntre(-2, 2), centro.y + azar.mEntre(-2, 2)}, radio);
}

// ---------------------------------------------------------------------------
// Player's ship: white and blue delta with twin orange engines

constexpr tColor kBlanco{232, 236, 246};
constexpr tColor kAzul{40, 110, 232};

/// Delta wings with blue leading edges and tip fins.
void mDibujarAlasPropias(cLienzo& l) {
    mRellenarPar(l, {{72, 44}, {112, 90}, {116, 104}, {78, 102}}, mMetal(kBlanco, {80, 70}, 50));
    mRellenarPar(l, {{72, 44}, {112, 90}, {108, 94}, {72, 54}}, mSolido(kAzul));
    mRellenarPar(l, {{108, 76}, {116, 86}, {118, 106}, {110, 104}}, mSolido({30, 80, 190}));
    mRellenarPar(l, {{70, 30}, {84, 36}, {84, 42}, {70, 42}}, mSolido(kAzul));
}

/// Fuselage, canopy and the twin engine nacelles with their glow.
void mDibujarCuerpoPropio(cLienzo& l) {
    mRellenarPar(l, mRectangulo(68, 84, 80, 112), mMetal({190, 198, 214}, {74, 96}, 14));
    const tPoligono fuselaje = mSimetrico({{64, 4}, {69, 18}, {72, 40}, {75, 64}, {76, 92}, {72, 108}, {64, 110}});
    l.mRellenarPoligono(fuselaje, mCilindro(kBlanco, kCentro, 12));
    mLineaGruesa(l, {64, 46}, {64, 96}, 3, mSolido(kAzul));
    l.mRellenarPoligono(mElipse({64, 32}, 5, 12), mCristal({30, 60, 150}, {180, 230, 255}, {64, 30}, 10));
    mLlamaDeMotor(l, {74, 116}, 6, {255, 140, 30});
    mLlamaDeMotor(l, {54, 116}, 6, {255, 140, 30});
}

/// Player's ship, nose up.
void mDibujarNavePropia(cLienzo& l) {
    mDibujarAlasPropias(l);
    mDibujarCuerpoPropio(l);
}

// ---------------------------------------------------------------------------
// Weapons
//
// A shot is small and usually far away, so it is often drawn no larger than 16 px, an eighth
// of its 128 drawing units. Everything that has to show across it is therefore at least 36 units
// wide here (four pixels after the shrink), and both ends are blunt: a point tapering over many rows
// would shrink to a one-pixel stub, where a rounded end is nearly full width a few rows in.

constexpr float kRadioDeDisparo = 18.0f;  // half the width of a bolt or of a missile's body
constexpr float kPuntaDeDisparo = 0.0f;   // top of the nose or bolt; the flame ends as far from the bottom
constexpr float kToberaDeMisil = 98.0f;   // where a missile's body ends and its nozzle starts

/// Brush across a glowing beam: the hot colour on its axis, shading to the rim colour at its edge.
tPincel mHaz(tColor centro, tColor borde, float eje, float radio) {
    return [=](tPunto p) {
        const float u = std::abs(p.x - eje) / radio;
        return tPintura{mMezcla(centro, borde, u * u), 1.0f};
    };
}

/// Laser bolt, pointing up: a wide red halo, a thick red sheath shading to orange at its axis,
/// and a white-hot core running almost its whole length.
void mDibujarLaser(cLienzo& l) {
    const float arriba = kPuntaDeDisparo + kRadioDeDisparo;
    const float abajo = kLado - kPuntaDeDisparo - kRadioDeDisparo;
    l.mSumarResplandor({kCentro, kCentro}, 48, 66, {255, 40, 30}, 1.2f);
    mLineaGruesa(l, {kCentro, arriba}, {kCentro, abajo}, 2 * kRadioDeDisparo,
                 mHaz({255, 150, 100}, {205, 26, 18}, kCentro, kRadioDeDisparo));
    mLineaGruesa(l, {kCentro, arriba - 4}, {kCentro, abajo + 4}, 12, mSolido({255, 246, 232}));
    l.mSumarResplandor({kCentro, kCentro}, 22, 60, {255, 210, 190}, 0.45f);
}

/// Half-round nose on the missile's body, from its tip down to `hasta`, which lies below the
/// half round's centre so that the nose ends as wide as the body.
tPoligono mNariz(float hasta) {
    const float centro = kPuntaDeDisparo + kRadioDeDisparo;
    tPoligono puntos;
    constexpr int kLados = 40;
    for (int i = 0; i <= kLados; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / kLados;
        puntos.push_back({kCentro + kRadioDeDisparo * std::cos(a), centro + kRadioDeDisparo * std::sin(a)});
    }
    puntos.push_back({kCentro + kRadioDeDisparo, hasta});
    puntos.push_back({kCentro - kRadioDeDisparo, hasta});
    return puntos;
}

/// A band of the body's full width between two heights, shaded as the body is.
void mDibujarFranja(cLienzo& l, float desde, float hasta, tColor color) {
    l.mRellenarPoligono(mRectangulo(kCentro - kRadioDeDisparo, desde, kCentro + kRadioDeDisparo, hasta),
                        mCilindro(color, kCentro, kRadioDeDisparo));
}

/// Body of a missile from its nose to the nozzle: a shaded cylinder and a rounded nose.
void mDibujarCuerpoDeMisil(cLienzo& l, tColor cuerpo, tColor nariz, float finDeNariz) {
    mDibujarFranja(l, finDeNariz, kToberaDeMisil, cuerpo);
    l.mRellenarPoligono(mNariz(finDeNariz), mCilindro(nariz, kCentro, kRadioDeDisparo));
    l.mRellenarPoligono(mRectangulo(50, kToberaDeMisil - 2, 78, kToberaDeMisil + 5), mSolido({84, 86, 96}));
}

/// Swept tail fins reaching well out past the body, so the tail reads wider than the body.
void mDibujarAletas(cLienzo& l, tColor color) {
    mRellenarPar(l, {{80, 66}, {104, 94}, {106, 110}, {80, 100}}, mMetal(color, {92, 90}, 18));
}

/// Missile exhaust: a broad plume under the nozzle, a white-hot core and a glow around both.
void mDibujarEstela(cLienzo& l, tColor color) {
    const float fin = kLado - kPuntaDeDisparo;
    l.mSumarResplandor({kCentro, 108}, 28, 18, color, 0.9f);
    l.mRellenarPoligono(mSimetrico({{64, 100}, {82, 100}, {82, 106}, {80, 112}, {78, 117}, {77, fin - 1}, {64, fin}}),
                        mSolido(color));
    l.mRellenarPoligono(mSimetrico({{64, 100}, {74, 100}, {74, 106}, {71, 112}, {64, 117}}), mSolido({255, 250, 225}));
}

/// Plain missile: white body with a steel nose and a red band, red fins, orange flame.
void mDibujarMisil(cLienzo& l) {
    mDibujarEstela(l, {255, 150, 40});
    mDibujarAletas(l, {205, 50, 40});
    mDibujarCuerpoDeMisil(l, {232, 234, 240}, {150, 160, 176}, 30);
    mDibujarFranja(l, 30, 38, {220, 50, 40});
}

/// Guided missile: olive body with a red tip, a glowing cyan seeker ring behind the tip,
/// yellow canards and a yellow tail band, and a blue flame.
void mDibujarMisilDirigido(cLienzo& l) {
    const tColor cian{90, 230, 255};
    mDibujarEstela(l, {90, 170, 255});
    l.mSumarResplandor({kCentro, 30}, 34, 14, cian, 0.7f);
    mDibujarAletas(l, {110, 132, 76});
    mRellenarPar(l, {{80, 46}, {96, 58}, {96, 64}, {80, 62}}, mSolido({235, 205, 60}));
    mDibujarCuerpoDeMisil(l, {130, 152, 90}, {228, 48, 38}, 26);
    mDibujarFranja(l, 80, 86, {240, 206, 60});
    // The ring stands a little proud of the body, so it shows beyond both sides.
    l.mRellenarPoligono(mRectangulo(42, 26, 86, 34), mHaz({220, 255, 255}, {40, 170, 220}, kCentro, 22));
}

// ---------------------------------------------------------------------------
// Target lock brackets

/// Four thick red corner brackets, bold enough to survive a shrink to 8x8.
void mDibujarMarcas(cLienzo& l) {
    constexpr float kGrosor = 10.0f;
    constexpr float kBrazo = 36.0f;
    const tPincel rojo = mSolido({255, 36, 36});
    for (float sx : {0.0f, 1.0f})
        for (float sy : {0.0f, 1.0f}) {
            const float x = sx * kLado;
            const float y = sy * kLado;
            const float dx = sx > 0 ? -1.0f : 1.0f;
            const float dy = sy > 0 ? -1.0f : 1.0f;
            l.mRellenarPoligono(mRectangulo(std::min(x, x + dx * kBrazo), std::min(y, y + dy * kGrosor),
                                            std::max(x, x + dx * kBrazo), std::max(y, y + dy * kGrosor)),
                                rojo);
            l.mRellenarPoligono(mRectangulo(std::min(x, x + dx * kGrosor), std::min(y, y + dy * kBrazo),
                                            std::max(x, x + dx * kGrosor), std::max(y, y + dy * kBrazo)),
                                rojo);
        }
}

// ---------------------------------------------------------------------------
// "GAME OVER" lettering from thick strokes

/// Strokes of one block letter, in a unit box (y down).
std::vector<tPoligono> mTrazosDeLetra(char letra) {
    switch (letra) {
        case 'G':
            return {{{1, 0.12f},
                     {0.85f, 0},
                     {0.15f, 0},
                     {0, 0.15f},
                     {0, 0.85f},
                     {0.15f, 1},
                     {0.85f, 1},
                     {1, 0.85f},
                     {1, 0.55f},
                     {0.5f, 0.55f}}};
        case 'A': return {{{0, 1}, {0, 0.3f}, {0.3f, 0}, {0.7f, 0}, {1, 0.3f}, {1, 1}}, {{0, 0.6f}, {1, 0.6f}}};
        case 'M': return {{{0, 1}, {0, 0}, {0.5f, 0.5f}, {1, 0}, {1, 1}}};
        case 'E': return {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.5f}, {0.75f, 0.5f}}};
        case 'O':
            return {{{0.15f, 0},
                     {0.85f, 0},
                     {1, 0.15f},
                     {1, 0.85f},
                     {0.85f, 1},
                     {0.15f, 1},
                     {0, 0.85f},
                     {0, 0.15f},
                     {0.15f, 0}}};
        case 'V': return {{{0, 0}, {0, 0.45f}, {0.5f, 1}, {1, 0.45f}, {1, 0}}};
        case 'R':
            return {{{0, 1}, {0, 0}, {0.8f, 0}, {1, 0.18f}, {1, 0.38f}, {0.8f, 0.56f}, {0, 0.56f}},
                    {{0.45f, 0.56f}, {1, 1}}};
        default: return {};
    }
}

/// Maps a unit-box stroke into the letter's box on the picture.
tPoligono mColocarTrazo(const tPoligono& trazo, tPunto origen, float ancho, float alto) {
    tPoligono puntos;
    for (const tPunto& p : trazo) puntos.push_back({origen.x + p.x * ancho, origen.y + p.y * alto});
    return puntos;
}

/// One line of letters in three passes: shadow, yellow outline, then the red-orange body.
void mDibujarRenglon(cLienzo& l, const std::string& texto, float y) {
    constexpr float kAnchoLetra = 36.0f, kAltoLetra = 32.0f, kPaso = 58.0f, kGrosor = 11.0f;
    const float x0 =
        (static_cast<float>(l.mAnchoEnUnidades()) - (kPaso * (static_cast<float>(texto.size()) - 1) + kAnchoLetra)) / 2;
    const std::array<std::pair<float, tPincel>, 3> pasadas{
        {{kGrosor + 8, mSolido({90, 24, 12})},
         {kGrosor + 7, mSolido({255, 230, 60})},
         {kGrosor, mDegradadoVertical({235, 30, 20}, y, {255, 150, 30}, y + kAltoLetra)}}};
    for (std::size_t pasada = 0; pasada < pasadas.size(); ++pasada) {
        const float sombra = pasada == 0 ? 3.0f : 0.0f;
        for (std::size_t i = 0; i < texto.size(); ++i) {
            const tPunto origen{x0 + kPaso * static_cast<float>(i) + sombra, y + sombra};
            for (const tPoligono& trazo : mTrazosDeLetra(texto[i]))
                mPolilinea(l, mColocarTrazo(trazo, origen, kAnchoLetra, kAltoLetra), pasadas[pasada].first,
                           pasadas[pasada].second);
        }
    }
}

/// The game over banner, two lines in a picture of 256 × 128 units.
void mDibujarGameOver(cLienzo& l) {
    mDibujarRenglon(l, "GAME", 14);
    mDibujarRenglon(l, "OVER", 78);
}

// ---------------------------------------------------------------------------
// BMP output

/// Appends a little-endian integer of the given byte count.
void mEscribirEntero(std::vector<std::uint8_t>& salida, std::uint32_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i) salida.push_back(static_cast<std::uint8_t>((valor >> (8 * i)) & 0xFFu));
}

/// File header and BITMAPINFOHEADER for an uncompressed 24-bit picture.
std::vector<std::uint8_t> mCabeceraBmp(int ancho, int alto, std::uint32_t bytesDeDatos) {
    std::vector<std::uint8_t> c{'B', 'M'};
    mEscribirEntero(c, 54 + bytesDeDatos, 4);
    mEscribirEntero(c, 0, 4);
    mEscribirEntero(c, 54, 4);
    mEscribirEntero(c, 40, 4);
    mEscribirEntero(c, static_cast<std::uint32_t>(ancho), 4);
    mEscribirEntero(c, static_cast<std::uint32_t>(alto), 4);
    mEscribirEntero(c, 1, 2);
    mEscribirEntero(c, 24, 2);
    mEscribirEntero(c, 0, 4);
    mEscribirEntero(c, bytesDeDatos, 4);
    mEscribirEntero(c, 2835, 4);
    mEscribirEntero(c, 2835, 4);
    mEscribirEntero(c, 0, 4);
    mEscribirEntero(c, 0, 4);
    return c;
}

/// Writes the canvas as a BMP: rows bottom-up, BGR order, each row padded to 4 bytes.
bool mGuardarBmp(const cLienzo& l, const std::filesystem::path& ruta) {
    const std::vector<std::uint8_t> rgb = l.mResolver();
    const int bytesDeFila = (l.mAncho() * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> datos;
    for (int y = l.mAlto() - 1; y >= 0; --y) {
        for (int x = 0; x < l.mAncho(); ++x) {
            const std::size_t i = static_cast<std::size_t>((y * l.mAncho() + x) * 3);
            datos.insert(datos.end(), {rgb[i + 2], rgb[i + 1], rgb[i]});
        }
        datos.resize(datos.size() + static_cast<std::size_t>(bytesDeFila - l.mAncho() * 3), 0);
    }
    std::vector<std::uint8_t> archivo = mCabeceraBmp(l.mAncho(), l.mAlto(), static_cast<std::uint32_t>(datos.size()));
    archivo.insert(archivo.end(), datos.begin(), datos.end());
    std::ofstream salida(ruta, std::ios::binary);
    salida.write(reinterpret_cast<const char*>(archivo.data()), static_cast<std::streamsize>(archivo.size()));
    return static_cast<bool>(salida);
}

/// One picture to produce: file stem, drawing, and whether it has a locked-target twin.
struct tSprite {
    const char* nombre;
    void (*dibujar)(cLienzo&);
    bool conMarcas;
};

constexpr std::array<tSprite, 9> kSprites{{
    {"navepesada", mDibujarNavePesada, true},
    {"naveliviana", mDibujarNaveLigera, true},
    {"naveespia", mDibujarNaveEspia, true},
    {"navesuicida", mDibujarNaveSuicida, true},
    {"meteorito", mDibujarMeteorito, true},
    {"navepropia", mDibujarNavePropia, true},
    {"laser", mDibujarLaser, false},
    {"misil", mDibujarMisil, false},
    {"misildirigido", mDibujarMisilDirigido, false},
}};

/// Pixels to a drawing unit: the sprites come out at 256 px, so that a ship drawn larger than
/// 128 px (a near one fills half the disc) is scaled down or barely up, never blown up blocky.
constexpr int kPixelesPorUnidad = 2;

/// Draws and saves one sprite, and its bracketed twin when it can be targeted.
bool mGenerarSprite(const tSprite& sprite, const std::filesystem::path& carpeta) {
    cLienzo lienzo(128, 128, kPixelesPorUnidad);
    sprite.dibujar(lienzo);
    bool bien = mGuardarBmp(lienzo, carpeta / (std::string(sprite.nombre) + ".bmp"));
    if (sprite.conMarcas) {
        mDibujarMarcas(lienzo);
        bien = mGuardarBmp(lienzo, carpeta / (std::string(sprite.nombre) + "_l.bmp")) && bien;
    }
    return bien;
}

}  // namespace

/// Writes every sprite of the game into the folder given as the only argument.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::filesystem::path carpeta = argv[1];
    std::error_code error;
    std::filesystem::create_directories(carpeta, error);
    bool bien = true;
    for (const tSprite& sprite : kSprites) bien = mGenerarSprite(sprite, carpeta) && bien;
    cLienzo cartel(256, 128, kPixelesPorUnidad);
    mDibujarGameOver(cartel);
    bien = mGuardarBmp(cartel, carpeta / "gameover.bmp") && bien;
    if (!bien) {
        std::cerr << "could not write every picture into " << carpeta << "\n";
        return 1;
    }
    return 0;
}
