// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vorteza-piloto: plays a scenario as a steady player would and writes every key it pressed as a
// keys file of vorteza-sim (lines "PASO TECLA", with a comment at each change of plan). The
// missions' winning games in tests/partidas/ were found with it; the simulator replays them.
//
// Its player keeps to a few habits. It flies at top speed toward the nearest enemy that does not
// see it yet, and stops as soon as one does: heavy and light ships then come and park in front of
// it, suicide ships come straight at it. It turns its nose onto the point where a shot would meet
// the nearest enemy and fires when the shot would hit: guided missiles at heavy and suicide ships
// it has locked, missiles when the meeting is near, the laser otherwise, and never while a missile
// of its own flies along its line of fire. An enemy missile coming close is shot at first. With
// --espias it hunts the spies too, at top speed, so as to drive them onto the rocks behind them;
// with --rocas it breaks the small rocks within reach while no enemy sees it. It stops short of
// any rock that would hurt it.
//
//   vorteza-piloto [--pasos N] [--rocas] [--espias] ESCENARIO.evz > teclas
//
// The game is set up as the simulator sets it up, and the keys go through the game's one key map,
// so the simulator replays exactly the game played here. Standard error gets the end of it.

#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/Misiones.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"
#include "view/SuperficieMuda.h"
#include "view/Teclas.h"
#include "view/Vista.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The step the window's timer gives the space, in ms.
constexpr long double kDeltaT = 50;
/// The player's ship's top speed; from 0.148 on its own laser hits it as it leaves.
constexpr long double kVelocidadMaxima = 0.17L;
/// Below this speed none of its own shots touches the ship (a guided missile does from 0.136).
constexpr long double kVelocidadDeTiro = 0.13L;
/// A shot leaves 1.5 times the ship's size (15) ahead of its centre.
constexpr long double kSalidaDelTiro = 22.5L;
/// How far the player may lock a target: the lock filter's radius and the guided missile's reach.
constexpr long double kAlcanceDelLock = 1950;
/// The lock filter's cone about the nose, in radians.
constexpr long double kConoDelLock = 0.75L;

/// A point or a direction, in plain numbers: the game's vectors draw ids, which the pilot must not.
struct tV {
    long double x = 0, y = 0, z = 0;
};
tV operator+(tV a, tV b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
tV operator-(tV a, tV b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
tV operator*(tV a, long double k) { return {a.x * k, a.y * k, a.z * k}; }
long double Punto(tV a, tV b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
long double Largo(tV a) { return std::sqrt(Punto(a, a)); }
tV Unidad(tV a) {
    const long double largo = Largo(a);
    return largo > 0 ? a * (1 / largo) : tV{};
}
tV De(const cVector& v) { return {v.mX(), v.mY(), v.mZ()}; }

/// What the pilot knows of a flying object in this step.
struct tObjeto {
    cObjetoVolador* aObjeto = nullptr;
    eTipo aTipo = eTipo::kMeteorito;
    tV aPosicion, aVelocidad;
    long double aDimension = 0;
    long double aDistancia = 0;
};

tObjeto Observar(cObjetoVolador& objeto, tV desde) {
    tObjeto o;
    o.aObjeto = &objeto;
    o.aTipo = objeto.mTipo();
    o.aPosicion = De(objeto.mPosicionActual());
    o.aVelocidad = De(objeto.mCoordenadas().mVersorI()) * objeto.mVelocidad();
    o.aDimension = objeto.mDimension();
    o.aDistancia = Largo(o.aPosicion - desde);
    return o;
}

bool EsNaveEnemiga(eTipo tipo) { return tipo <= eTipo::kNaveSuicida; }
bool EsMisil(eTipo tipo) { return tipo == eTipo::kMisil || tipo == eTipo::kMisilDirigido; }

const char* Nombre(eTipo tipo) {
    switch (tipo) {
        case eTipo::kNavePesada: return "the heavy ship";
        case eTipo::kNaveLiviana: return "a light ship";
        case eTipo::kNaveEspia: return "the spy";
        case eTipo::kNaveSuicida: return "a suicide ship";
        case eTipo::kMeteorito: return "a rock";
        default: return "an enemy missile";
    }
}

/// The time, in ms after the shot joins the space, at which a shot of speed `rapidez` leaving from
/// `salida` meets an object now at `posicion` flying at `velocidad` (which moves once more before
/// the shot does); none when it never does.
std::optional<long double> Encuentro(tV salida, long double rapidez, tV posicion, tV velocidad) {
    const tV r = posicion + velocidad * kDeltaT - salida;
    const long double a = Punto(velocidad, velocidad) - rapidez * rapidez;
    const long double b = 2 * Punto(r, velocidad), c = Punto(r, r);
    if (std::fabs(a) < 1e-12L) return b < 0 ? std::optional<long double>(-c / b) : std::nullopt;
    const long double discriminante = b * b - 4 * a * c;
    if (discriminante < 0) return std::nullopt;
    const long double raiz = std::sqrt(discriminante);
    std::optional<long double> primero;
    for (long double t : {(-b - raiz) / (2 * a), (-b + raiz) / (2 * a)})
        if (t > 0 && (!primero || t < *primero)) primero = t;
    return primero;
}

/// Speed and life of each of the player's weapons.
long double RapidezDe(eTipo arma) { return arma == eTipo::kLaser ? 0.4L : arma == eTipo::kMisil ? 0.3L : 0.25L; }
long double VidaDe(eTipo arma) { return arma == eTipo::kLaser ? 3000 : arma == eTipo::kMisil ? 5000 : 20000; }
std::int32_t PotenciaDe(eTipo arma) { return arma == eTipo::kLaser ? 1 : arma == eTipo::kMisil ? 20 : 30; }

struct tOpciones {
    std::uint64_t aPasos = 72000;
    bool aRocas = false;
    bool aEspias = false;
    std::string aEscenario;
};

/// A missile the player fired, and what it was fired at.
struct tMisilPropio {
    cReferencia<cObjetoVolador> aMisil;
    cReferencia<cObjetoVolador> aBlanco;
    std::int32_t aPotencia = 0;
};

class cPiloto {
public:
    cPiloto(cEspacio& espacio, cVista& vista, const tOpciones& opciones)
        : aEspacio(espacio), aVista(vista), aOpciones(opciones) {}

    /// Decides and presses the keys of step `paso`.
    void mJugar(std::uint64_t paso) {
        aPaso = paso;
        cNavePropia& nave = *aEspacio.mNavePropia();
        mObservar(nave);
        const tObjeto* blanco = mElegirBlanco();
        mComentar(blanco);
        const eTipo arma = blanco ? mArmaPara(*blanco, nave) : eTipo::kLaser;
        if (blanco) mGirarHacia(*blanco, nave, arma);
        mAjustarVelocidad(blanco, nave);
        if (blanco) mCambiarYDisparar(*blanco, nave, arma);
    }

    /// The keys pressed so far, with their comments, as a keys file.
    const std::string& mTeclas() const { return aTeclas; }

private:
    void mPulsar(char letra) {
        Ordenar(OrdenDeTecla(letra), aEspacio, &aVista);
        aTeclas += std::to_string(aPaso) + ' ' + letra + '\n';
    }

    void mObservar(cNavePropia& nave) {
        aPosicion = De(nave.mPosicionActual());
        aI = De(nave.mCoordenadas().mVersorI());
        aJ = De(nave.mCoordenadas().mVersorJ());
        aK = De(nave.mCoordenadas().mVersorK());
        aEnemigos.clear();
        aMisilesEnemigos.clear();
        aRocas.clear();
        std::erase_if(aMisilesPropios, [](const tMisilPropio& m) { return !m.aMisil.mObjeto(); });
        for (const auto& objeto : aEspacio.mObjetos()) {
            const eTipo tipo = objeto->mTipo();
            if (objeto.get() == &nave) continue;
            const tObjeto o = Observar(*objeto, aPosicion);
            if (EsNaveEnemiga(tipo) && (tipo != eTipo::kNaveEspia || aOpciones.aEspias)) {
                aEnemigos.push_back(o);
            } else if (EsMisil(tipo) && !mEsPropio(*objeto) && Punto(o.aVelocidad, aPosicion - o.aPosicion) > 0) {
                aMisilesEnemigos.push_back(o);
            } else if (tipo == eTipo::kMeteorito) {
                aRocas.push_back(o);
            }
        }
        aVisto = std::any_of(aEnemigos.begin(), aEnemigos.end(), [&](const tObjeto& e) {
            return e.aTipo != eTipo::kNaveEspia && static_cast<const cNaveEnemiga&>(*e.aObjeto).mDetectar(nave);
        });
    }

    bool mEsPropio(const cObjetoVolador& objeto) const {
        return std::any_of(aMisilesPropios.begin(), aMisilesPropios.end(),
                           [&](const tMisilPropio& m) { return m.aMisil.mObjeto() == &objeto; });
    }

    /// An enemy missile about to arrive; else, practising while no enemy sees the player, the nearest
    /// small rock within the laser's reach; else the nearest enemy.
    const tObjeto* mElegirBlanco() const {
        const tObjeto* blanco = nullptr;
        for (const tObjeto& m : aMisilesEnemigos)
            if (m.aDistancia < 900 && (!blanco || m.aDistancia < blanco->aDistancia)) blanco = &m;
        if (!blanco && aOpciones.aRocas && !aVisto) {
            for (const tObjeto& r : aRocas)
                if (r.aObjeto->mPotencia() <= 2 && r.aDistancia < 1000 &&
                    (!blanco || r.aDistancia < blanco->aDistancia))
                    blanco = &r;
        }
        if (blanco) return blanco;
        for (const tObjeto& e : aEnemigos)
            if (!blanco || e.aDistancia < blanco->aDistancia) blanco = &e;
        return blanco;
    }

    /// A comment line at each new target: what it is, how far, and what the player does about it.
    void mComentar(const tObjeto* blanco) {
        cObjetoVolador* objeto = blanco ? blanco->aObjeto : nullptr;
        if (objeto == aBlancoComentado.mObjeto()) return;
        aBlancoComentado = objeto;
        if (!blanco) return;
        std::ostringstream linea;
        linea << "# " << aPaso << ": " << Nombre(blanco->aTipo) << ", " << std::lround(double(blanco->aDistancia))
              << " away: " << mPlan(*blanco) << ".\n";
        aTeclas += linea.str();
    }

    const char* mPlan(const tObjeto& blanco) const {
        if (blanco.aTipo == eTipo::kMeteorito) return "the laser breaks it";
        if (EsMisil(blanco.aTipo)) return "the laser meets it";
        if (blanco.aTipo == eTipo::kNaveEspia) return "straight at it at top speed, to drive it onto the rocks";
        if (aVisto) return "it has seen us; we stop, aim and fire";
        return "we fly at it until it sees us";
    }

    /// Where to aim: the meeting point of a shot of `arma`, or the object itself.
    tV mPuntoDeMira(const tObjeto& blanco, eTipo arma) const {
        const tV salida = aPosicion + aI * kSalidaDelTiro;
        if (arma == eTipo::kMisilDirigido || blanco.aTipo == eTipo::kNaveEspia) return blanco.aPosicion;
        const auto t = Encuentro(salida, RapidezDe(arma), blanco.aPosicion, blanco.aVelocidad);
        if (!t) return blanco.aPosicion;
        return blanco.aPosicion + blanco.aVelocidad * (kDeltaT + *t);
    }

    /// One press of J or L and of I or K, while the nose is more than half a press off.
    void mGirarHacia(const tObjeto& blanco, cNavePropia& nave, eTipo arma) {
        const tV d = mPuntoDeMira(blanco, arma) - aPosicion;
        const long double x = Punto(d, aI), y = Punto(d, aJ), z = Punto(d, aK);
        const long double medio = kPasoGiro / 2;
        const long double guinada = std::atan2(y, x), cabeceo = std::atan2(z, std::hypot(x, y));
        if (guinada > medio) mPulsar('J');
        if (guinada < -medio) mPulsar('L');
        if (cabeceo > medio) mPulsar('I');
        if (cabeceo < -medio) mPulsar('K');
        aI = De(nave.mCoordenadas().mVersorI());
    }

    /// The miss, at the meeting, of a shot of `arma` fired now with the nose as it stands.
    long double mDesvio(const tObjeto& blanco, eTipo arma) const {
        const tV salida = aPosicion + aI * kSalidaDelTiro;
        const tV mira = mPuntoDeMira(blanco, arma) - salida;
        const long double lejos = Largo(mira);
        const long double coseno = std::clamp(Punto(Unidad(mira), aI), -1.0L, 1.0L);
        if (coseno <= 0) return lejos;
        return lejos * std::sqrt(1 - coseno * coseno);
    }

    long double mTiempoAlEncuentro(const tObjeto& blanco, eTipo arma) const {
        const tV salida = aPosicion + aI * kSalidaDelTiro;
        const auto t = Encuentro(salida, RapidezDe(arma), blanco.aPosicion, blanco.aVelocidad);
        return t ? *t : 1e9L;
    }

    /// What the missiles already on their way will take from `blanco`.
    std::int32_t mDanoEnCamino(const tObjeto& blanco) const {
        std::int32_t dano = 0;
        for (const tMisilPropio& m : aMisilesPropios)
            if (m.aBlanco.mObjeto() == blanco.aObjeto) dano += m.aPotencia;
        return dano;
    }

    bool mEnElCono(const tObjeto& blanco) const {
        return blanco.aDistancia > 15 && Punto(Unidad(blanco.aPosicion - aPosicion), aI) > std::cos(kConoDelLock);
    }

    /// Guided missiles for heavy and suicide ships within reach, missiles for any ship near, the
    /// laser otherwise: never more than the target's energy on the way.
    eTipo mArmaPara(const tObjeto& blanco, const cNavePropia& nave) const {
        if (!EsNaveEnemiga(blanco.aTipo) || blanco.aTipo == eTipo::kNaveEspia) return eTipo::kLaser;
        const std::int32_t falta = blanco.aObjeto->mEnergia() - mDanoEnCamino(blanco);
        if (falta <= 0) return eTipo::kLaser;
        const bool dirigido = blanco.aTipo == eTipo::kNavePesada || blanco.aTipo == eTipo::kNaveSuicida;
        if (dirigido && nave.mMisilesDirigidos() > 0 && blanco.aDistancia < kAlcanceDelLock && mEnElCono(blanco) &&
            nave.mRetardoMisDirCont() <= kDeltaT)
            return eTipo::kMisilDirigido;
        if (nave.mMisiles() > 0 && falta > 5 && mTiempoAlEncuentro(blanco, eTipo::kMisil) < 2500 &&
            nave.mRetardoMisilCont() <= kDeltaT)
            return eTipo::kMisil;
        return eTipo::kLaser;
    }

    void mAjustarVelocidad(const tObjeto* blanco, const cNavePropia& nave) {
        long double deseada = 0;
        const bool caza = blanco && blanco->aTipo == eTipo::kNaveEspia;
        if (blanco && EsNaveEnemiga(blanco->aTipo) && (!aVisto || caza)) {
            const bool deFrente = Punto(Unidad(blanco->aPosicion - aPosicion), aI) > std::cos(0.3L);
            deseada = deFrente ? kVelocidadMaxima : 0;
        }
        if (mRocaEnElCamino(nave)) deseada = 0;
        const long double v = nave.mVelocidad();
        if (v + kPasoVelocidad <= deseada + 1e-9L)
            mPulsar('Q');
        else if (v > deseada + 1e-9L)
            mPulsar('A');
    }

    /// A rock that would hurt lies on the way of the next 400 units.
    bool mRocaEnElCamino(const cNavePropia& nave) const {
        if (nave.mVelocidad() <= 0) return false;
        for (const tObjeto& r : aRocas) {
            if (r.aObjeto->mPotencia() <= 2) continue;
            const tV d = r.aPosicion - aPosicion;
            const long double adelante = Punto(d, aI);
            if (adelante < 0 || adelante > 400 + r.aDimension) continue;
            const long double lado = Largo(d - aI * adelante);
            if (lado < r.aDimension + 15 + 20) return true;
        }
        return false;
    }

    /// Selects `arma` (W, one press a step), locks the target for a guided missile (T) and fires
    /// (S) when the shot would hit.
    void mCambiarYDisparar(const tObjeto& blanco, cNavePropia& nave, eTipo arma) {
        if (nave.mTipoArma() != arma) {
            mPulsar('W');
            if (nave.mTipoArma() != arma) return;
        }
        if (nave.mVelocidad() > kVelocidadDeTiro || nave.mArmaDisparada()) return;
        if (arma == eTipo::kMisilDirigido) {
            if (nave.mLockeado() != blanco.aObjeto) {
                mPulsar('T');
                return;
            }
            if (!nave.mPuedeDispararMisilDirigido(blanco.aObjeto)) return;
        } else {
            const bool alcanza = mTiempoAlEncuentro(blanco, arma) < VidaDe(arma) - 3 * kDeltaT;
            const bool certero = mDesvio(blanco, arma) < 0.8L * blanco.aDimension + 0.1L;
            if (!alcanza || !certero || mMisilPropioEnLaLinea()) return;
            if (arma == eTipo::kLaser ? !nave.mPuedeDispararLaser(nullptr) : !nave.mPuedeDispararMisil(nullptr)) return;
        }
        mPulsar('S');
        if (cArma* disparada = nave.mArmaDisparada(); disparada && arma != eTipo::kLaser)
            aMisilesPropios.push_back({disparada, blanco.aObjeto, PotenciaDe(arma)});
    }

    /// One of the player's missiles flies ahead near the line of fire: a laser would catch it up.
    bool mMisilPropioEnLaLinea() const {
        for (const tMisilPropio& m : aMisilesPropios) {
            const cObjetoVolador* misil = m.aMisil.mObjeto();
            if (!misil) continue;
            const tV d = De(misil->mPosicionActual()) - aPosicion;
            if (Punto(Unidad(d), aI) > std::cos(0.05L)) return true;
        }
        return false;
    }

    cEspacio& aEspacio;
    cVista& aVista;
    const tOpciones& aOpciones;
    std::uint64_t aPaso = 0;
    tV aPosicion, aI, aJ, aK;
    std::vector<tObjeto> aEnemigos, aMisilesEnemigos, aRocas;
    bool aVisto = false;
    std::vector<tMisilPropio> aMisilesPropios;
    cReferencia<cObjetoVolador> aBlancoComentado;
    std::string aTeclas;
};

/// Prints every message of the readers.
class cInformesConsola : public iInformes {
public:
    void mInformar(const std::string& mensaje) override { std::cerr << mensaje << '\n'; }
};

std::optional<tOpciones> LeerOpciones(int argc, char** argv) {
    tOpciones opciones;
    for (int i = 1; i < argc; ++i) {
        const std::string argumento = argv[i];
        if (argumento == "--pasos" && i + 1 < argc) {
            const std::string valor = argv[++i];
            if (valor.empty() || valor.find_first_not_of("0123456789") != std::string::npos || valor.size() > 9)
                return std::nullopt;
            opciones.aPasos = std::stoull(valor);
        } else if (argumento == "--rocas") {
            opciones.aRocas = true;
        } else if (argumento == "--espias") {
            opciones.aEspias = true;
        } else if (!argumento.empty() && argumento[0] != '-' && opciones.aEscenario.empty()) {
            opciones.aEscenario = argumento;
        } else {
            return std::nullopt;
        }
    }
    if (opciones.aEscenario.empty()) return std::nullopt;
    return opciones;
}

/// The keys file's opening comment: which game it plays, how it ends, and how it was written.
std::string Cabecera(const tOpciones& opciones, const std::string& final, std::uint64_t pasos,
                     const cNavePropia* nave) {
    const std::string archivo = std::filesystem::path(opciones.aEscenario).filename().string();
    const std::string teclas = std::filesystem::path(archivo).replace_extension(".teclas").string();
    std::string partida = "the scenario " + archivo;
    std::string escenario = opciones.aEscenario;
    for (const tMision& mision : Misiones()) {
        if (mision.aArchivo != archivo) continue;
        partida = "the mission \"" + std::string(mision.aNombre) + "\"";
        escenario = "build/bin/" + std::string(kCarpetaMisiones) + "/" + archivo;
    }
    const std::uint64_t centesimas = (pasos % 20) * 5;  // a step is 50 ms: a twentieth of a second
    std::ostringstream texto;
    texto << "# A game of " << partida << ":\n"
          << "#   build/bin/vorteza-sim --teclas tests/partidas/" << teclas << ' ' << escenario << '\n'
          << "# plays it to \"" << final << "\" in " << pasos << " steps (" << pasos / 20 << '.' << centesimas / 10
          << centesimas % 10 << " s),\n# with " << (nave ? std::to_string(nave->mEnergia()) : "none")
          << " of the ship's energy left. A line \"PASO TECLA\" presses the key just before that step.\n"
          << "#\n"
          << "# Written by vorteza-piloto" << (opciones.aRocas ? " --rocas" : "")
          << (opciones.aEspias ? " --espias" : "")
          << ". Its player flies at the nearest enemy that has not seen it yet\n"
          << "# and stops as soon as one has, turns its nose onto the point where a shot would meet its\n"
          << "# target, and fires when the shot would hit. A comment marks each new target.\n\n";
    return texto.str();
}

}  // namespace

int main(int argc, char** argv) {
    const auto opciones = LeerOpciones(argc, argv);
    if (!opciones) {
        std::cerr << "Uso: vorteza-piloto [--pasos N] [--rocas] [--espias] ESCENARIO.evz > teclas\n";
        return 2;
    }
    cInformesConsola informes;
    tEscenario escenario = EscenarioVacio();
    if (DesSerializarEscenario(opciones->aEscenario, escenario, informes) != eLecturaEscenario::kLeido) return 1;
    // As the simulator starts a scenario: the view before the space, on a surface that shows nothing.
    cSuperficieMuda muda;
    cVista vista(muda, escenario.aNavePropia.get(), true, "");
    cEspacio espacio(std::move(escenario.aNavePropia), std::move(escenario.aObjetos), kDeltaT);
    cPiloto piloto(espacio, vista, *opciones);
    std::uint64_t paso = 0;
    std::string final = "time is up";
    for (; paso < opciones->aPasos; ++paso) {
        if (espacio.mNavesEnemigasRestantes() == 0) {
            final = espacio.mAvisoDeVictoria();
            break;
        }
        piloto.mJugar(paso);
        try {
            espacio.mActualizar();
        } catch (const ENavePropiaDestruida&) {
            final = "GAME OVER!!!";
            ++paso;
            break;
        }
    }
    const cNavePropia* nave = espacio.mNavePropia();
    std::cout << Cabecera(*opciones, final, paso, nave) << piloto.mTeclas();
    std::cerr << final << " pasos=" << paso << " energia=" << (nave ? std::to_string(nave->mEnergia()) : "-")
              << " misiles=" << (nave ? int(nave->mMisiles()) : 0)
              << " dirigidos=" << (nave ? int(nave->mMisilesDirigidos()) : 0) << '\n';
    return 0;
}
