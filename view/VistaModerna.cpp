// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/VistaModerna.h"

#include "view/Superposicion.h"

#include <algorithm>
#include <cmath>

namespace {

/// Versor i, j or k of `pose` by its number 1, 2 or 3, negated for a negative number.
tPunto3 Versor(const tPose& pose, int numero) {
    const tPunto3& v = std::abs(numero) == 1 ? pose.aI : std::abs(numero) == 2 ? pose.aJ : pose.aK;
    return numero < 0 ? Escalado(v, -1) : v;
}

/// The next number of a fixed sequence (splitmix64): the same stars and dust on every machine.
std::uint64_t Siguiente(std::uint64_t& estado) {
    std::uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

/// A number from 0 (included) to 1 (excluded) of that sequence.
double Uniforme(std::uint64_t& estado) { return double(Siguiente(estado) >> 11) * 0x1.0p-53; }

constexpr double kPi = 3.14159265358979323846;

/// The dust: this many motes repeat in cubes of this side along the space, and only those within
/// the radius of the eye are drawn, fading out toward it, so none pops in or out.
constexpr int kMotas = 160;
constexpr double kCuboDePolvo = 600;
constexpr double kRadioDePolvo = 300;

/// The dust's motes, one cube of them, always the same.
const std::vector<tPunto3>& Motas() {
    static const std::vector<tPunto3> motas = [] {
        std::vector<tPunto3> puntos;
        std::uint64_t estado = 0x506F6C766FULL;
        for (int n = 0; n < kMotas; ++n)
            puntos.push_back(
                {Uniforme(estado) * kCuboDePolvo, Uniforme(estado) * kCuboDePolvo, Uniforme(estado) * kCuboDePolvo});
        return puntos;
    }();
    return motas;
}

/// The copy of `mota` nearest to `ojo` among its repetitions, as an offset from the eye.
tPunto3 MotaCercana(const tPunto3& mota, const tPunto3& ojo) {
    tPunto3 r{};
    for (int eje = 0; eje < 3; ++eje) {
        const double d = mota[std::size_t(eje)] - ojo[std::size_t(eje)];
        r[std::size_t(eje)] = d - kCuboDePolvo * std::nearbyint(d / kCuboDePolvo);
    }
    return r;
}

/// Colours of the shots, 0xAARRGGBB.
constexpr std::uint32_t kBrilloLaser = 0x70FF3018;
constexpr std::uint32_t kNucleoLaser = 0xFFFF9070;
constexpr std::uint32_t kEstelaMisil = 0xFFFFA030;
constexpr std::uint32_t kEstelaMisilDirigido = 0xFF40D0FF;

double Largo(tPuntoPlano a, tPuntoPlano b) { return std::hypot(b.aX - a.aX, b.aY - a.aY); }

}  // namespace

// ---------------------------------------------------------------- the eye

bool tOjo::mProyectar(const tPunto3& punto, tPuntoPlano& pantalla, double& profundidad) const {
    const tPunto3 r = Diferencia(punto, aOjo);
    profundidad = Producto(aEje, r);
    if (!(profundidad > 0)) return false;
    const double k = aPlano / profundidad * mEscalaPlano();
    pantalla = {aLado / 2 + Producto(r, aDerecha) * k, aLado / 2 - Producto(r, aArriba) * k};
    return std::isfinite(pantalla.aX) && std::isfinite(pantalla.aY);
}

bool tOjo::mProyectarDireccion(const tPunto3& direccion, tPuntoPlano& pantalla) const {
    const double m = Producto(aEje, direccion);
    // Well outside the aperture the point would fall far off the disc anyway.
    if (!(m > 0.2)) return false;
    const double k = aPlano / m * mEscalaPlano();
    pantalla = {aLado / 2 + Producto(direccion, aDerecha) * k, aLado / 2 - Producto(direccion, aArriba) * k};
    return true;
}

double tOjo::mLadoVerdadero(double radio, double profundidad) const {
    return 2 * radio * aPlano / profundidad * mEscalaPlano();
}

tOjo OjoDe(const cCamara& camara, const tPose& portador, int lado) {
    const tOrientacion orientacion = camara.mOrientacion();
    tOjo ojo;
    ojo.aOjo = portador.aPosicion;
    if (orientacion.aAltura != 0) {
        const double largo = std::sqrt(Producto(portador.aK, portador.aK));
        if (largo > 0) ojo.aOjo = SumaEscalada(ojo.aOjo, portador.aK, double(orientacion.aAltura) / largo);
    }
    ojo.aEje = Versor(portador, orientacion.aEje);
    ojo.aArriba = Versor(portador, orientacion.aVertical);
    const tPunto3 horizontal = Versor(portador, orientacion.aHorizontal);
    // Right × up must point back at the viewer, as it does for the eye looking ahead; the camera
    // looking up reports its directions the other way round, and would show a mirror image.
    const bool espejo = Producto(Cruz(horizontal, ojo.aArriba), ojo.aEje) > 0;
    ojo.aDerecha = espejo ? Escalado(horizontal, -1) : horizontal;
    ojo.aPlano = double(camara.mDistanciaPlano());
    ojo.aSemiAncho = double(camara.mSemiAncho());
    ojo.aCerca = double(camara.mRadioMinimo());
    ojo.aLado = lado;
    return ojo;
}

// ---------------------------------------------------------------- the stars

cCampoEstelar::cCampoEstelar() {
    std::uint64_t estado = 0x457374656C6C6173ULL;
    for (int n = 0; n < kEstrellas; ++n) {
        // Uniform over the sphere: the height uniform, the angle round it uniform.
        const double z = 2 * Uniforme(estado) - 1, angulo = 2 * kPi * Uniforme(estado);
        const double r = std::sqrt(std::max(0.0, 1 - z * z));
        const double brillo = Uniforme(estado);
        // Most stars are faint, a few bright.
        const int nivel = brillo < 0.55 ? 0 : brillo < 0.82 ? 1 : brillo < 0.95 ? 2 : 3;
        aNiveles[std::size_t(nivel)].push_back({r * std::cos(angulo), r * std::sin(angulo), z});
    }
}

std::uint32_t cCampoEstelar::mColor(int nivel) {
    constexpr std::uint32_t kColores[kNiveles] = {0xFF505868, 0xFF8088A0, 0xFFC0C8D8, 0xFFFFFFFF};
    return kColores[std::clamp(nivel, 0, kNiveles - 1)];
}

double cCampoEstelar::mLado(int nivel) { return nivel == kNiveles - 1 ? 2 : 1; }

// ---------------------------------------------------------------- the frame

void cVistaModerna::mDibujar(const tEscenaModerna& escena, const tObjetos& objetos) const {
    const cObjetoVolador* portador = escena.aCamara.mCameraman();
    if (!portador) return;
    const tPose pose = aRecuerdo.mPose(*portador, escena.aMezcla);
    const tOjo ojo = OjoDe(escena.aCamara, pose, escena.aLado);
    escena.aSuperficie.mFijarRegionDeRecorte(escena.aRegion);
    mDibujarEstrellas(escena, ojo);
    mDibujarPolvo(escena, ojo, Escalado(pose.aI, double(portador->mVelocidad())));
    aDibujables.clear();
    mReunir(escena, ojo, objetos, aDibujables);
    for (const tDibujable& dibujable : aDibujables) mDibujarObjeto(escena, ojo, dibujable);
    if (!escena.aNave) return;
    // The player's ship as this frame has it, even when the camera rides something else.
    const tPose nave = escena.aNave == portador ? pose : aRecuerdo.mPose(*escena.aNave, escena.aMezcla);
    cSuperposicion::mDibujar({escena.aSuperficie, ojo, escena.aNumeroCamara, *escena.aNave, escena.aLockeado, nave,
                              aRecuerdo, aEfectos, escena.aMezcla, escena.aPaso},
                             objetos);
}

void cVistaModerna::mDibujarEstrellas(const tEscenaModerna& escena, const tOjo& ojo) const {
    const double centro = ojo.aLado / 2, radio2 = (centro - 1) * (centro - 1);
    for (int nivel = 0; nivel < cCampoEstelar::kNiveles; ++nivel) {
        aPuntos.clear();
        for (const tPunto3& direccion : aEstrellas.mNivel(nivel)) {
            tPuntoPlano punto;
            if (!ojo.mProyectarDireccion(direccion, punto)) continue;
            const double dx = punto.aX - centro, dy = punto.aY - centro;
            if (dx * dx + dy * dy < radio2) aPuntos.push_back(punto);
        }
        if (!aPuntos.empty())
            escena.aSuperficie.mDibujarPuntos(aPuntos, cCampoEstelar::mLado(nivel), cCampoEstelar::mColor(nivel));
    }
}

void cVistaModerna::mDibujarPolvo(const tEscenaModerna& escena, const tOjo& ojo, const tPunto3& velocidad) const {
    // A mote is fixed in space: seen from the moving eye it streams back along the eye's own
    // velocity, over the last step's travel.
    const tPunto3 estela = Escalado(velocidad, 50);
    const bool quieto = Producto(estela, estela) < 0.25;
    constexpr int kBandas = 3;
    for (int banda = 0; banda < kBandas; ++banda) {
        aPuntos.clear();
        aTrazos.clear();
        const double alfa = 0.75 - 0.25 * banda;
        const std::uint32_t color = ConAlfa(0xFF9098A8, alfa);
        for (const tPunto3& mota : Motas()) {
            const tPunto3 r = MotaCercana(mota, ojo.aOjo);
            const double distancia = std::sqrt(Producto(r, r));
            if (distancia >= kRadioDePolvo || distancia < 2 * ojo.aCerca) continue;
            if (int(distancia / kRadioDePolvo * kBandas) != banda) continue;
            tPuntoPlano cabeza, cola;
            double profundidad, profundidadCola;
            const tPunto3 punto = SumaEscalada(ojo.aOjo, r, 1);
            if (!ojo.mProyectar(punto, cabeza, profundidad) || profundidad < ojo.aPlano) continue;
            if (quieto || !ojo.mProyectar(SumaEscalada(punto, estela, 1), cola, profundidadCola) ||
                profundidadCola < ojo.aPlano) {
                aPuntos.push_back(cabeza);
            } else {
                aTrazos.push_back({cola, cabeza});
            }
        }
        if (!aPuntos.empty()) escena.aSuperficie.mDibujarPuntos(aPuntos, 1, color);
        if (!aTrazos.empty()) escena.aSuperficie.mDibujarTrazos(aTrazos, 1, color);
    }
}

void cVistaModerna::mReunir(const tEscenaModerna& escena, const tOjo& ojo, const tObjetos& objetos,
                            std::vector<tDibujable>& dibujables) const {
    // The carrier itself is nearer than the near radius to its own eye, but for the map's, high above.
    const double cerca2 = ojo.aCerca * ojo.aCerca, lejos2 = kLejos * kLejos;
    for (const auto& puntero : objetos) {
        const cObjetoVolador& objeto = *puntero;
        const auto tipo = std::size_t(objeto.mTipo());
        if (tipo >= escena.aImagenes.size()) continue;
        tDibujable dibujable;
        dibujable.aPosicion = aRecuerdo.mPosicion(objeto, escena.aMezcla);
        const tPunto3 r = Diferencia(dibujable.aPosicion, ojo.aOjo);
        dibujable.aDistancia2 = Producto(r, r);
        if (dibujable.aDistancia2 < cerca2 || dibujable.aDistancia2 > lejos2) continue;
        double profundidad;
        if (!ojo.mProyectar(dibujable.aPosicion, dibujable.aPantalla, profundidad)) continue;
        dibujable.aLado = std::max(kLadoMinimo, ojo.mLadoVerdadero(double(objeto.mDimension()), profundidad));
        // A shot's streak or trail reaches beyond its picture; anything else wholly off the disc's
        // square is left out.
        const double alcance = dibujable.aLado / 2 + (tipo >= std::size_t(eTipo::kLaser) ? ojo.aLado / 4 : 0);
        if (dibujable.aPantalla.aX + alcance < 0 || dibujable.aPantalla.aY + alcance < 0 ||
            dibujable.aPantalla.aX - alcance > ojo.aLado || dibujable.aPantalla.aY - alcance > ojo.aLado)
            continue;
        const bool lockeado = &objeto == escena.aLockeado;
        dibujable.aImagen = lockeado ? escena.aImagenesLockeado[tipo].get() : escena.aImagenes[tipo].get();
        // Weapons have no locked picture: a locked weapon (only from an edited file) is not drawn.
        if (!dibujable.aImagen) continue;
        dibujable.aObjeto = &objeto;
        dibujable.aTipo = objeto.mTipo();
        dibujables.push_back(dibujable);
    }
    // Farthest first, so nearer things cover farther ones; stable keeps equal distances in list order.
    std::stable_sort(dibujables.begin(), dibujables.end(),
                     [](const tDibujable& a, const tDibujable& b) { return a.aDistancia2 > b.aDistancia2; });
}

void cVistaModerna::mDibujarObjeto(const tEscenaModerna& escena, const tOjo& ojo, const tDibujable& dibujable) const {
    switch (dibujable.aTipo) {
        case eTipo::kLaser: mDibujarLaser(escena, ojo, dibujable); return;
        case eTipo::kMisil:
        case eTipo::kMisilDirigido: mDibujarEstela(escena, ojo, dibujable); break;
        default: break;
    }
    escena.aSuperficie.mDibujarImagenCentrada(*dibujable.aImagen, dibujable.aPantalla.aX, dibujable.aPantalla.aY,
                                              dibujable.aLado);
}

namespace {

/// The part of the segment from `cabeza` back to `cola` that lies at least the plane distance
/// ahead of the eye, projected; false when none of it does.
bool ProyectarSegmento(const tOjo& ojo, const tPunto3& cabeza, const tPunto3& cola, tPuntoPlano& desde,
                       tPuntoPlano& hasta) {
    const double pCabeza = Producto(ojo.aEje, Diferencia(cabeza, ojo.aOjo));
    const double pCola = Producto(ojo.aEje, Diferencia(cola, ojo.aOjo));
    if (pCabeza < ojo.aPlano && pCola < ojo.aPlano) return false;
    tPunto3 a = cabeza, b = cola;
    // Cut where the segment crosses the plane: beyond it a point would fly off toward infinity.
    if (pCabeza < ojo.aPlano)
        a = SumaEscalada(cola, Diferencia(cabeza, cola), (pCola - ojo.aPlano) / (pCola - pCabeza));
    if (pCola < ojo.aPlano)
        b = SumaEscalada(cabeza, Diferencia(cola, cabeza), (pCabeza - ojo.aPlano) / (pCabeza - pCola));
    double profundidad;
    return ojo.mProyectar(a, hasta, profundidad) && ojo.mProyectar(b, desde, profundidad);
}

/// Lengthens the stroke from `cola` to `cabeza` backward to `largo` pixels when it is shorter: along
/// its own direction, or, for a shot flying along the line of sight, away from the disc's centre.
void Alargar(tPuntoPlano& cola, tPuntoPlano cabeza, double largo, double centro) {
    double dx = cabeza.aX - cola.aX, dy = cabeza.aY - cola.aY;
    double n = std::hypot(dx, dy);
    if (n >= largo) return;
    if (n < 1e-6) {
        dx = cabeza.aX - centro, dy = cabeza.aY - centro, n = std::hypot(dx, dy);
        if (n < 1e-6) dx = 0, dy = 1, n = 1;
    }
    cola = {cabeza.aX - dx / n * largo, cabeza.aY - dy / n * largo};
}

}  // namespace

void cVistaModerna::mDibujarLaser(const tEscenaModerna& escena, const tOjo& ojo, const tDibujable& dibujable) const {
    // From where it was a step ago to where it is: a step's travel along its flight.
    const tPunto3 vuelo =
        Escalado(EnDobles(dibujable.aObjeto->mCoordenadas().mVersorI()), double(dibujable.aObjeto->mVelocidad()) * 50);
    tPuntoPlano cola, cabeza;
    if (!ProyectarSegmento(ojo, dibujable.aPosicion, SumaEscalada(dibujable.aPosicion, vuelo, -1), cola, cabeza)) {
        cabeza = cola = dibujable.aPantalla;
    }
    Alargar(cola, cabeza, kLargoLaser, ojo.aLado / 2);
    const double ancho = std::max(kAnchoLaser, dibujable.aLado);
    escena.aSuperficie.mDibujarTrazo(cola, cabeza, ancho + 3, kBrilloLaser);
    escena.aSuperficie.mDibujarTrazo(cola, cabeza, ancho, kNucleoLaser);
}

void cVistaModerna::mDibujarEstela(const tEscenaModerna& escena, const tOjo& ojo, const tDibujable& dibujable) const {
    // Four steps of its travel behind it, in three pieces fading toward the end.
    const tPunto3 atras = Escalado(EnDobles(dibujable.aObjeto->mCoordenadas().mVersorI()),
                                   -double(dibujable.aObjeto->mVelocidad()) * 4 * 50 / 3);
    const std::uint32_t color = dibujable.aTipo == eTipo::kMisil ? kEstelaMisil : kEstelaMisilDirigido;
    const double ancho = std::max(2.0, dibujable.aLado / 2);
    tPunto3 desde = dibujable.aPosicion;
    for (int tramo = 0; tramo < 3; ++tramo) {
        const tPunto3 hasta = SumaEscalada(desde, atras, 1);
        tPuntoPlano a, b;
        if (ProyectarSegmento(ojo, desde, hasta, b, a) && Largo(a, b) > 0.1)
            escena.aSuperficie.mDibujarTrazo(b, a, ancho, ConAlfa(color, 0.8 - 0.25 * tramo));
        desde = hasta;
    }
}
