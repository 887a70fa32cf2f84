// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/Superposicion.h"

#include "ships/Armas.h"
#include "ships/Nave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Draws the flat overlay of marks on top of the space: effects, target brackets and rim arrows,
// the sight and lead mark, and the radar. cSuperposicion::mDibujar sets the order, and later
// pieces cover earlier ones. Each piece reads the same tEscenaSuperposicion, and object positions
// come from its aRecuerdo blended by aMezcla, so marks sit on the objects as drawn in this frame.
// World points become pixels through the eye's mProyectar, whose results are used only after it
// returns true. These functions keep no state between frames.
constexpr double kPi = 3.14159265358979323846;

// Colours carry their opacity in the top byte, then red, green and blue: 0xA0000000 is black at
// 160/255, about 63 %.
constexpr std::uint32_t kRojo = 0xFFFF3030;
constexpr std::uint32_t kMira = 0xC080FF80;
constexpr std::uint32_t kAdelanto = 0xFFFFA040;
constexpr std::uint32_t kTexto = 0xFFFFE0E0;
constexpr std::uint32_t kFondoRadar = 0xA0000000;
constexpr std::uint32_t kBordeRadar = 0xFF40A040;
constexpr std::uint32_t kPlanoRadar = 0x8040A040;

// Leans on the order of eTipo: the enemy ships come first and kNaveSuicida is the last of them. A
// new kind placed before it would count as an enemy.
bool EsEnemigo(eTipo tipo) { return tipo <= eTipo::kNaveSuicida; }

/// A circle as a polygon of `lados` vertices.
std::vector<tPuntoPlano> Circulo(tPuntoPlano centro, double radio, int lados = 24) {
    std::vector<tPuntoPlano> vertices;
    for (int n = 0; n < lados; ++n) {
        // The last vertex stops one step short of the first, since the polygon closes itself; 24
        // sides step by 15 degrees.
        const double a = 2 * kPi * n / lados;
        vertices.push_back({centro.aX + radio * std::cos(a), centro.aY + radio * std::sin(a)});
    }
    return vertices;
}

/// Whether a point of the screen lies inside the disc, `margen` pixels in from its edge.
bool EnElDisco(const tOjo& ojo, tPuntoPlano punto, double margen = 0) {
    // The disc fills the square of side aLado, so with a side of 400 the centre is (200, 200), and
    // a point exactly 200 away is already outside.
    const double c = ojo.aLado / 2;
    return std::hypot(punto.aX - c, punto.aY - c) < c - margen;
}

/// Where an object is on the screen this frame, if it is drawn there: ahead, within the drawn
/// range and inside the disc.
bool EnVista(const tOjo& ojo, const tPunto3& lugar, tPuntoPlano& pantalla, double& profundidad) {
    const tPunto3 r = Diferencia(lugar, ojo.aOjo);
    // Comparing squared distances spares a root for every object.
    const double distancia2 = Producto(r, r);
    if (distancia2 < ojo.aCerca * ojo.aCerca || distancia2 > cVistaModerna::kLejos * cVistaModerna::kLejos)
        return false;
    // The order matters: EnElDisco reads `pantalla`, which mProyectar has to fill first.
    return ojo.mProyectar(lugar, pantalla, profundidad) && EnElDisco(ojo, pantalla);
}

/// The four corners of a bracket of half-side `media` around `centro`.
void Corchetes(iSuperficie& superficie, tPuntoPlano centro, double media, std::uint32_t color) {
    // An arm is half of `media` but never under 3 pixels, so small brackets still read as corners:
    // 4 gives 3, 20 gives 10.
    const double brazo = std::max(3.0, media / 2);
    std::array<tTrazo, 8> trazos{};
    int n = 0;
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0}) {
            const tPuntoPlano esquina{centro.aX + sx * media, centro.aY + sy * media};
            // Subtracting along the corner's own sign makes both arms run inward from it; two
            // strokes for each of four corners fill the eight places.
            trazos[std::size_t(n++)] = {esquina, {esquina.aX - sx * brazo, esquina.aY}};
            trazos[std::size_t(n++)] = {esquina, {esquina.aX, esquina.aY - sy * brazo}};
        }
    superficie.mDibujarTrazos(trazos, 1.5, color);
}

/// An arrow at the disc's rim pointing outward along the screen direction (dx, dy).
void Flecha(iSuperficie& superficie, const tOjo& ojo, double dx, double dy, std::uint32_t color) {
    const double n = std::hypot(dx, dy);
    // A target right on the camera's axis has no screen direction; the arrow then points down, as
    // y grows downward, and the division by zero is avoided.
    if (n < 1e-12)
        dx = 0, dy = 1;
    else
        dx /= n, dy /= n;
    const double c = ojo.aLado / 2, radio = c - 16;
    // With a side of 400, the centre is 200 and `radio` 184: the tip lies 193 from the centre and
    // the base 181, inside the rim. The base corners sit 7 to each side along (−dy, dx), the
    // perpendicular.
    const tPuntoPlano punta{c + dx * (radio + 9), c + dy * (radio + 9)};
    const tPuntoPlano base{c + dx * (radio - 3), c + dy * (radio - 3)};
    const std::array<tPuntoPlano, 3> vertices{punta, tPuntoPlano{base.aX - dy * 7, base.aY + dx * 7},
                                              tPuntoPlano{base.aX + dy * 7, base.aY - dx * 7}};
    superficie.mRellenarPoligono(vertices, color);
}

/// Thousands marked with a dot, as a Spanish reader writes them.
std::string ConMiles(long long numero) {
    std::string cifras = std::to_string(numero < 0 ? -numero : numero);
    // Working from the right keeps the places still to visit valid after each insertion: 1234567
    // becomes 1234.567, then 1.234.567. Stopping at n > 0 avoids a leading dot on 123, and the
    // sign is set aside so it is not counted as a digit.
    for (int n = int(cifras.size()) - 3; n > 0; n -= 3) cifras.insert(std::size_t(n), ".");
    return numero < 0 ? "-" + cifras : cifras;
}

/// The velocity of an object, per ms.
tPunto3 Velocidad(const cObjetoVolador& objeto) {
    // Takes the object to move along its own versor i, so the speed alone sets the length.
    return Escalado(EnDobles(objeto.mCoordenadas().mVersorI()), double(objeto.mVelocidad()));
}

// ---------------------------------------------------------------- the pieces

void DibujarMira(const tEscenaSuperposicion& escena) {
    // Where the lasers fly: the front camera's centre, with a gap that leaves it free.
    const double c = escena.aOjo.aLado / 2;
    const std::array<tTrazo, 4> trazos{tTrazo{{c - 11, c}, {c - 4, c}}, tTrazo{{c + 4, c}, {c + 11, c}},
                                       tTrazo{{c, c - 11}, {c, c - 4}}, tTrazo{{c, c + 4}, {c, c + 11}}};
    escena.aSuperficie.mDibujarTrazos(trazos, 1.5, kMira);
}

void DibujarAdelanto(const tEscenaSuperposicion& escena, const cObjetoVolador& blanco) {
    const tPose& nave = escena.aPoseNave;
    const tPunto3 boca = SumaEscalada(nave.aPosicion, nave.aI, 1.5 * double(escena.aNave.mDimension()));
    const auto punto = cSuperposicion::mAdelanto(boca, escena.aRecuerdo.mPosicion(blanco, escena.aMezcla),
                                                 Velocidad(blanco), double(cLaser::kVelocidad));
    tPuntoPlano pantalla;
    double profundidad;
    // `punto` is tested before it is read, and the projection comes before the disc test that uses
    // its result. Unlike EnVista, no distance limit applies to the lead point.
    if (!punto || !escena.aOjo.mProyectar(*punto, pantalla, profundidad) || !EnElDisco(escena.aOjo, pantalla)) return;
    const double r = 6, x = pantalla.aX, y = pantalla.aY;
    const std::array<tTrazo, 4> rombo{tTrazo{{x, y - r}, {x + r, y}}, tTrazo{{x + r, y}, {x, y + r}},
                                      tTrazo{{x, y + r}, {x - r, y}}, tTrazo{{x - r, y}, {x, y - r}}};
    escena.aSuperficie.mDibujarTrazos(rombo, 1.5, kAdelanto);
}

void DibujarRotulo(const tEscenaSuperposicion& escena, const cObjetoVolador& blanco, tPuntoPlano centro, double media,
                   double distancia) {
    // A target in the left half gets its label on the right, and the other way round, so the text
    // lies toward the middle, where the disc has more room.
    const bool aLaDerecha = centro.aX < escena.aOjo.aLado / 2;
    const tPuntoPlano donde{aLaDerecha ? centro.aX + media + 5 : centro.aX - media - 5, centro.aY - 6};
    const int alineacion = aLaDerecha ? -1 : 1;
    escena.aSuperficie.mEscribir(cSuperposicion::mRotulo(blanco, distancia), donde, alineacion, 11, kTexto);
    // The limit itself counts as out of reach, and the warning goes 13 pixels below the label.
    if (distancia >= double(cNave::mAlcance(escena.aNave.mTipoArma())))
        escena.aSuperficie.mEscribir("fuera de alcance", {donde.aX, donde.aY + 13}, alineacion, 10, kRojo);
}

// Gives each enemy, and the locked object whatever its kind, either a bracket when it is in view
// or an arrow at the rim when it is not.
void DibujarBlancos(const tEscenaSuperposicion& escena, const tObjetos& objetos) {
    const cObjetoVolador* lockeado = escena.aLockeado;
    const tOjo& ojo = escena.aOjo;
    for (const auto& puntero : objetos) {
        const cObjetoVolador& objeto = *puntero;
        // Compared by address and never dereferenced, so a null lock simply matches nothing.
        const bool esLockeado = &objeto == lockeado;
        if (!esLockeado && !EsEnemigo(objeto.mTipo())) continue;
        const tPunto3 lugar = escena.aRecuerdo.mPosicion(objeto, escena.aMezcla);
        // Measured from the ship and not from the camera's eye, because the label and the radar
        // limit speak of the ship's distance.
        const double distancia = std::sqrt(
            Producto(Diferencia(lugar, escena.aPoseNave.aPosicion), Diferencia(lugar, escena.aPoseNave.aPosicion)));
        const std::uint32_t color = esLockeado ? kRojo : cSuperposicion::mColorDe(objeto.mTipo());
        tPuntoPlano pantalla;
        double profundidad;
        if (EnVista(ojo, lugar, pantalla, profundidad)) {
            // Follows the object's true size on screen down to a minimum, so a distant speck still
            // gets a visible bracket. A side of 20 gives a half-side of 14, which leaves 4 pixels
            // clear around it.
            const double lado =
                std::max(cVistaModerna::kLadoMinimo, ojo.mLadoVerdadero(double(objeto.mDimension()), profundidad));
            const double media = lado / 2 + 4;
            Corchetes(escena.aSuperficie, pantalla, media, color);
            if (esLockeado) DibujarRotulo(escena, objeto, pantalla, media, distancia);
        } else if (esLockeado || distancia <= cSuperposicion::kAlcanceRadar) {
            // Reached by the locked object at whatever distance, by other enemies only within
            // radar range. The depth part of the direction is dropped, and the up component is
            // negated because the screen's y grows downward.
            const tPunto3 r = Diferencia(lugar, ojo.aOjo);
            Flecha(escena.aSuperficie, ojo, Producto(r, ojo.aDerecha), -Producto(r, ojo.aArriba), color);
        }
    }
}

// Builds the scope from the back forward: ground, plane, stems, dots, lock ring and the player's
// mark. Objects are gathered in a single pass and drawn afterwards, so the layers don't depend on
// the order of `objetos`.
void DibujarRadar(const tEscenaSuperposicion& escena, const tObjetos& objetos) {
    iSuperficie& superficie = escena.aSuperficie;
    const double lado = escena.aOjo.aLado;
    const tPuntoPlano c = cSuperposicion::mCentroRadar(lado);
    const double radio = cSuperposicion::kRadioRadar;
    superficie.mRellenarPoligono(Circulo(c, radio, 40), kFondoRadar, false);
    superficie.mDibujarCirculo(c, radio, 1, kBordeRadar);
    // The ship's plane, seen at a slant, and its forward line.
    std::vector<tTrazo> plano;
    const std::vector<tPuntoPlano> elipse = [&] {
        std::vector<tPuntoPlano> puntos;
        // Running to 40 inclusive repeats the first point, which closes the outline: 41 points
        // make 40 strokes.
        for (int n = 0; n <= 40; ++n) {
            const double a = 2 * kPi * n / 40;
            puntos.push_back({c.aX + radio * std::cos(a), c.aY + radio * cSuperposicion::kAplanado * std::sin(a)});
        }
        return puntos;
    }();
    for (std::size_t n = 1; n < elipse.size(); ++n) plano.push_back({elipse[n - 1], elipse[n]});
    plano.push_back(
        {{c.aX, c.aY - radio * cSuperposicion::kAplanado}, {c.aX, c.aY + radio * cSuperposicion::kAplanado}});
    superficie.mDibujarTrazos(plano, 1, kPlanoRadar);
    superficie.mEscribir(ConMiles(long(cSuperposicion::kAlcanceRadar)), {c.aX + radio * 0.72, c.aY - radio * 0.82}, -1,
                         9, kBordeRadar);
    const cObjetoVolador* lockeado = escena.aLockeado;
    const tPose& nave = escena.aPoseNave;
    std::vector<tTrazo> tallos;
    // The dots by kind, each kind laid down in one call: a crowd's radar holds thousands.
    std::array<std::vector<tPuntoPlano>, std::size_t(eTipo::kMeteorito) + 1> puntos;
    // Kept aside until the dots are down, so that the ring lies over them. It stays empty when
    // nothing is locked or the locked object is out of range or of a kind the radar leaves out.
    std::optional<tPuntoPlano> anillo;
    for (const auto& puntero : objetos) {
        const cObjetoVolador& objeto = *puntero;
        const eTipo tipo = objeto.mTipo();
        // Besides leaving out the own ship and weapons, this keeps the kind within the bounds of
        // `puntos`, which ends at kMeteorito.
        if (tipo > eTipo::kMeteorito) continue;
        const tPunto3 r = Diferencia(escena.aRecuerdo.mPosicion(objeto, escena.aMezcla), nave.aPosicion);
        // An object exactly at the range is still shown, the same limit DibujarBlancos uses for
        // its arrows.
        if (Producto(r, r) > cSuperposicion::kAlcanceRadar * cSuperposicion::kAlcanceRadar) continue;
        tPuntoPlano base, punto;
        // The dot products with the ship's versors turn the offset into ahead, left and up, so the
        // scope turns with the ship.
        cSuperposicion::mEnElRadar(lado, {Producto(r, nave.aI), Producto(r, nave.aJ), Producto(r, nave.aK)}, base,
                                   punto);
        // Meteors get no stem, so their height shows only in where the dot falls.
        if (tipo != eTipo::kMeteorito) tallos.push_back({base, punto});
        puntos[std::size_t(tipo)].push_back(punto);
        if (&objeto == lockeado) anillo = punto;
    }
    // Laid before the dots, which then cover the stem ends.
    superficie.mDibujarTrazos(tallos, 1, 0xA0A0A0A0);
    for (std::size_t tipo = 0; tipo < puntos.size(); ++tipo) {
        const bool meteoro = eTipo(tipo) == eTipo::kMeteorito;
        superficie.mDibujarPuntos(puntos[tipo], meteoro ? 2 : 3,
                                  meteoro ? 0xFF707070 : cSuperposicion::mColorDe(eTipo(tipo)));
    }
    if (anillo) superficie.mDibujarCirculo(*anillo, 4.5, 1, kRojo);
    // The player at the centre, pointing forward.
    const std::array<tPuntoPlano, 3> nave3{tPuntoPlano{c.aX, c.aY - 4}, tPuntoPlano{c.aX - 3, c.aY + 3},
                                           tPuntoPlano{c.aX + 3, c.aY + 3}};
    superficie.mRellenarPoligono(nave3, 0xFFFFFFFF);
}

// `k` is the share of its life already spent, from 0 to 1. The ball grows to three times the
// object's size while it fades out: at k = 0.5 it is twice the size with opacity 0.425. The radius
// never drops below 4 pixels, so distant blasts still show.
void DibujarExplosion(const tEscenaSuperposicion& escena, const tEfecto& efecto, double k) {
    tPuntoPlano pantalla;
    double profundidad;
    if (!EnVista(escena.aOjo, efecto.aLugar, pantalla, profundidad)) return;
    const double radio = std::max(4.0, escena.aOjo.mLadoVerdadero(efecto.aDimension * (1 + 2 * k), profundidad) / 2);
    // A fading ball of fire with a hot core, unsmoothed: a frame may hold many, and smoothing each
    // small shape costs Qt more than the fire is worth.
    escena.aSuperficie.mRellenarPoligono(Circulo(pantalla, radio, 16), ConAlfa(0xFFFF7020, 0.85 * (1 - k)), false);
    escena.aSuperficie.mRellenarPoligono(Circulo(pantalla, radio * 0.5, 12), ConAlfa(0xFFFFF0B0, 1 - k), false);
}

// Four strokes crossing at the centre make eight rays. Their reach goes from 3 to 8 pixels with
// age and ignores distance, unlike an explosion.
void DibujarChispa(const tEscenaSuperposicion& escena, const tEfecto& efecto, double k) {
    tPuntoPlano p;
    double profundidad;
    if (!EnVista(escena.aOjo, efecto.aLugar, p, profundidad)) return;
    const double r = 3 + 5 * k;
    const std::array<tTrazo, 4> rayos{tTrazo{{p.aX - r, p.aY}, {p.aX + r, p.aY}},
                                      tTrazo{{p.aX, p.aY - r}, {p.aX, p.aY + r}},
                                      tTrazo{{p.aX - r * 0.6, p.aY - r * 0.6}, {p.aX + r * 0.6, p.aY + r * 0.6}},
                                      tTrazo{{p.aX - r * 0.6, p.aY + r * 0.6}, {p.aX + r * 0.6, p.aY - r * 0.6}}};
    escena.aSuperficie.mDibujarTrazos(rayos, 1.5, ConAlfa(0xFFFFFFC0, 1 - k));
}

void DibujarImpacto(const tEscenaSuperposicion& escena, const tEfecto& efecto, double k) {
    // The side of the disc toward what hit the ship, as the current camera sees that direction;
    // the whole rim when it came straight along the camera's axis. A band along the rim, 12 wide.
    const tOjo& ojo = escena.aOjo;
    // For an impact, aLugar is a direction and not a place, so it is projected on the camera's
    // axes without subtracting the eye.
    const double dx = Producto(efecto.aLugar, ojo.aDerecha), dy = -Producto(efecto.aLugar, ojo.aArriba);
    const double largo = std::sqrt(Producto(efecto.aLugar, efecto.aLugar));
    const double c = ojo.aLado / 2, fuera = c - 1, dentro = c - 13;
    const double centro = std::atan2(dy, dx);
    // A sideways part under 0.2 of the length means the hit came within about 11.5 degrees of the
    // axis, ahead or behind; a half-opening of π then closes the ring. Otherwise the band spans
    // 0.6 radians to each side, about 69 degrees in all.
    const double abertura = std::hypot(dx, dy) < 0.2 * largo ? kPi : 0.6;
    constexpr int kTramos = 16;
    std::array<tPuntoPlano, 2 * (kTramos + 1)> banda{};
    for (int n = 0; n <= kTramos; ++n) {
        const double a = centro - abertura + 2 * abertura * n / kTramos;
        // The outer arc is stored forward and the inner one backward, so the outline goes round
        // the band without crossing itself: n = 0 fills places 0 and 33, n = 16 fills 16 and 17.
        banda[std::size_t(n)] = {c + fuera * std::cos(a), c + fuera * std::sin(a)};
        banda[std::size_t(2 * kTramos + 1 - n)] = {c + dentro * std::cos(a), c + dentro * std::sin(a)};
    }
    escena.aSuperficie.mRellenarPoligono(banda, ConAlfa(0xFFFF2020, 0.75 * (1 - k)), false);
}

// Divides each effect's age by the duration of its own class. An effect past its duration is
// skipped, which keeps the share passed on at 1 or less and the opacities from going negative.
void DibujarEfectos(const tEscenaSuperposicion& escena) {
    for (const tEfecto& efecto : escena.aEfectos.mEfectos()) {
        const double edad = escena.aEfectos.mEdad(efecto, escena.aMezcla, escena.aPaso);
        switch (efecto.aClase) {
            case tEfecto::eClase::kExplosion:
                if (edad <= cEfectos::kDuracionExplosion)
                    DibujarExplosion(escena, efecto, edad / cEfectos::kDuracionExplosion);
                break;
            case tEfecto::eClase::kChispa:
                if (edad <= cEfectos::kDuracionChispa) DibujarChispa(escena, efecto, edad / cEfectos::kDuracionChispa);
                break;
            case tEfecto::eClase::kImpacto:
                if (edad <= cEfectos::kDuracionImpacto)
                    DibujarImpacto(escena, efecto, edad / cEfectos::kDuracionImpacto);
                break;
        }
    }
}

}  // namespace

void cSuperposicion::mDibujar(const tEscenaSuperposicion& escena, const tObjetos& objetos) {
    DibujarEfectos(escena);
    DibujarBlancos(escena, objetos);
    // The sight and the lead mark make sense only through the front camera, where the disc's
    // centre is the line of fire.
    if (escena.aCamara == 0) {
        DibujarMira(escena);
        // DibujarAdelanto takes a reference, so a missing lock has to be ruled out here.
        if (escena.aLockeado) DibujarAdelanto(escena, *escena.aLockeado);
    }
    DibujarRadar(escena, objetos);
}

// Centred across the disc, with the scope's lower edge kMargenRadar above the bottom.
tPuntoPlano cSuperposicion::mCentroRadar(double lado) { return {lado / 2, lado - kMargenRadar - kRadioRadar}; }

void cSuperposicion::mEnElRadar(double lado, const tPunto3& r, tPuntoPlano& plano, tPuntoPlano& punto) {
    const tPuntoPlano c = mCentroRadar(lado);
    // Pixels per unit of distance. An object dead ahead at full range gives r[0] · escala =
    // kRadioRadar, so its base falls on the top of the slanted ellipse, kRadioRadar · kAplanado
    // above the centre.
    const double escala = kRadioRadar / kAlcanceRadar;
    // Forward is up the scope, the ship's left to the left (j is left), height up from the plane.
    plano = {c.aX - r[1] * escala, c.aY - r[0] * escala * kAplanado};
    // Height moves the dot straight up or down from its base, so stems are vertical; an object
    // directly overhead has its base at the centre.
    punto = {plano.aX, plano.aY - r[2] * escala * kAlzado};
}

// Takes the target's velocity as constant. A target at (100, 0, 0) moving (0, 3, 0) against a
// laser of speed 5 gives a = −16, b = 0, c = 10000, hence t = 25 and the point (100, 75, 0): 125
// away, just what the laser covers in that time.
std::optional<tPunto3> cSuperposicion::mAdelanto(const tPunto3& boca, const tPunto3& blanco, const tPunto3& velocidad,
                                                 double velocidadLaser) {
    // The laser, at speed c from the nose, meets the target at time t when |D + V t| = c t, D the
    // target's offset from the nose: (V·V − c²) t² + 2 (D·V) t + D·D = 0, the earliest t > 0.
    const tPunto3 d = Diferencia(blanco, boca);
    const double a = Producto(velocidad, velocidad) - velocidadLaser * velocidadLaser;
    const double b = 2 * Producto(d, velocidad), c = Producto(d, d);
    double t = -1;
    // With equal speeds the square term vanishes and dividing by 2a would blow up. What is left is
    // b · t + c = 0, which has a positive answer only when the target is closing, b < 0.
    if (std::fabs(a) < 1e-12) {
        if (b < 0) t = -c / b;
    } else {
        const double discriminante = b * b - 4 * a * c;
        // No real root: a target faster than the laser is never met.
        if (discriminante < 0) return std::nullopt;
        const double raiz = std::sqrt(discriminante);
        const double t1 = (-b - raiz) / (2 * a), t2 = (-b + raiz) / (2 * a);
        // A negative `a`, the case of a target slower than the laser, swaps the two roots, so they
        // are sorted before choosing the earliest positive one.
        const double menor = std::min(t1, t2), mayor = std::max(t1, t2);
        t = menor > 0 ? menor : mayor;
    }
    // Catches the equal-speed case without an answer, where t is still −1, and roots that both lie
    // in the past.
    if (!(t > 0)) return std::nullopt;
    return SumaEscalada(blanco, velocidad, t);
}

std::string cSuperposicion::mRotulo(const cObjetoVolador& objeto, double distancia) {
    // Indexed by the value of eTipo, so the names must keep the order of its enumerators; a value
    // past the end gets an empty name.
    static constexpr const char* kNombres[] = {"Nave Pesada",  "Nave Liviana", "Nave Espía",
                                               "Nave Suicida", "Meteorito",    "Nave Propia",
                                               "Láser",        "Misil",        "Misil Dirigido"};
    const auto tipo = std::size_t(objeto.mTipo());
    const std::string nombre = tipo < std::size(kNombres) ? kNombres[tipo] : "";
    // Rounds the distance to the nearest whole unit before marking thousands: 1234.6 reads 1.235.
    // The energy follows the dot.
    return nombre + " " + ConMiles(std::llround(distancia)) + " \u00b7 " + std::to_string(objeto.mEnergia());
}

// Shared by the brackets, arrows and radar dots, so a kind keeps its colour across them, except
// that the radar dims meteors and a lock turns its bracket or arrow red. The own ship and weapons
// fall to white.
std::uint32_t cSuperposicion::mColorDe(eTipo tipo) {
    switch (tipo) {
        case eTipo::kNavePesada: return 0xFFFF9020;
        case eTipo::kNaveLiviana: return 0xFFFFE040;
        case eTipo::kNaveEspia: return 0xFFD070FF;
        case eTipo::kNaveSuicida: return 0xFF40E0FF;
        case eTipo::kMeteorito: return 0xFFA0A0A0;
        default: return 0xFFFFFFFF;
    }
}
