// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The space: the order of a step and its edge cases, its list, finding by id, and its
// serial text with the relinking of references (through its table of ids, against searching for
// every id) and every way of reading it wrong.

#include "AyudasModelo.h"
#include "Escenas.h"
#include "Multitud.h"
#include "Oraculos.h"

#include "model/Archivos.h"
#include "model/Espacio.h"
#include "model/Meteorito.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::unique_ptr<cMeteorito> Meteoro(const cVector& posicion, long double dimension, std::int32_t potencia,
                                    std::int32_t energia) {
    return std::make_unique<cMeteorito>(&posicion, nullptr, dimension, potencia, energia);
}

/// A player's ship at rest so far away that it touches nothing of the scene.
std::unique_ptr<cNavePropia> NaveApartada() {
    const cVector lejos(1e6L, 0, 0);
    return std::make_unique<cNavePropia>(&lejos, nullptr);
}

/// Moves `objeto` into `objetos` and gives it back, still usable.
template <typename T>
T* Agregar(tObjetos& objetos, std::unique_ptr<T> objeto) {
    T* crudo = objeto.get();
    objetos.push_back(std::move(objeto));
    return crudo;
}

/// Index of `objeto` in the space's list, or -1.
long Indice(const cEspacio& espacio, const cObjetoVolador* objeto) {
    const tObjetos& objetos = espacio.mObjetos();
    for (std::size_t k = 0; k < objetos.size(); ++k)
        if (objetos[k].get() == objeto) return long(k);
    return -1;
}

std::string Item(int k, const std::string& clase, const std::string& texto) {
    const std::string n = std::to_string(k);
    return "<objeto" + n + " class=" + clase + ">" + texto + "</objeto" + n + ">";
}

}  // namespace

// ---------------------------------------------------------------- the step

TEST(Espacio, DosMeteorosQueSeTocanPierdenCincoPorPasoYSeVanAlCuarto) {
    auto objetos = std::make_unique<tObjetos>();
    cMeteorito* a = Agregar(*objetos, Meteoro(cVector(0, 0, 0), 5, 5, 20));
    cMeteorito* b = Agregar(*objetos, Meteoro(cVector(10, 0, 0), 5, 5, 20));
    cEspacio espacio(NaveApartada(), std::move(objetos), 50);
    for (const std::int32_t esperada : {15, 10, 5}) {
        espacio.mActualizar();
        ASSERT_EQ(espacio.mObjetos().size(), 3u);
        EXPECT_EQ(a->mEnergia(), esperada);
        EXPECT_EQ(b->mEnergia(), esperada);
    }
    espacio.mActualizar();
    ASSERT_EQ(espacio.mObjetos().size(), 1u);
    EXPECT_EQ(espacio.mObjetos().front().get(), espacio.mNavePropia());
}

TEST(Espacio, UnObjetoSinEnergiaAntesDelPasoAunGolpeaYSeVaAlFinal) {
    auto objetos = std::make_unique<tObjetos>();
    Agregar(*objetos, Meteoro(cVector(0, 0, 0), 5, 5, 0));
    cMeteorito* golpeado = Agregar(*objetos, Meteoro(cVector(8, 0, 0), 5, 0, 20));
    Agregar(*objetos, Meteoro(cVector(0, 5000, 0), 5, 5, -3));
    cEspacio espacio(NaveApartada(), std::move(objetos), 50);
    espacio.mActualizar();
    EXPECT_EQ(golpeado->mEnergia(), 15);
    ASSERT_EQ(espacio.mObjetos().size(), 2u);
    EXPECT_EQ(espacio.mObjetos()[0].get(), golpeado);
}

TEST(Espacio, UnLaserDisparadoEnUnPasoChocaEnElPeroNoSeMueveHastaElSiguiente) {
    auto nave = std::make_unique<cNavePropia>(nullptr, nullptr);
    const cArma* laser = nave->mDispararArma();
    ASSERT_NE(laser, nullptr);
    const cVector salida = laser->mPosicion();
    cVector delante = nave->mI();
    delante.mEscalar(3).mSumar(salida);
    auto objetos = std::make_unique<tObjetos>();
    // Power 0, so the shot survives the hit and can be watched afterwards.
    cMeteorito* meteoro = Agregar(*objetos, Meteoro(delante, 5, 0, 20));
    cEspacio espacio(std::move(nave), std::move(objetos), 50);

    espacio.mActualizar();
    ASSERT_EQ(Indice(espacio, laser), 2);
    EXPECT_TRUE(MismasComponentes(laser->mPosicionActual(), salida));
    EXPECT_EQ(meteoro->mEnergia(), 19);

    espacio.mActualizar();
    EXPECT_NEAR(laser->mPosicionActual().mDistancia(salida), 0.4L * 50, 1e-12L);
}

TEST(Espacio, UnEspiaQueVioALaNaveVuelveHaciaEllaALosEnemigosDeSuRadar) {
    // The player's ship waits at the origin; only the first spy is near enough to see it, and
    // no other enemy is near enough to see it by itself.
    auto objetos = std::make_unique<tObjetos>();
    const cVector pEspia(-1900, 0, 0), pCerca(-3900, 0, 0), pLejos(-3901, 0, 0), pOtroEspia(-1900, -2000, 0);
    const cVector deLado(0, 0.1L, 0);
    cNaveEspia* espia = Agregar(*objetos, std::make_unique<cNaveEspia>(&pEspia, nullptr));
    cNaveLiviana* cerca = Agregar(*objetos, std::make_unique<cNaveLiviana>(&pCerca, &deLado));
    cNaveLiviana* lejos = Agregar(*objetos, std::make_unique<cNaveLiviana>(&pLejos, &deLado));
    cNaveEspia* otroEspia = Agregar(*objetos, std::make_unique<cNaveEspia>(&pOtroEspia, nullptr));
    // The second spy already holds a position of its own, seen while fleeing along +y.
    otroEspia->mReaccionar(*Meteoro(cVector(-1900, -5000, 0), 5, 5, 20));
    cEspacio espacio(std::make_unique<cNavePropia>(nullptr, nullptr), std::move(objetos), 50);

    espacio.mActualizar();
    EXPECT_TRUE(Cerca(cerca->mI(), 1, 0, 0, kTolerancia));
    EXPECT_NEAR(cerca->mVelocidad(), 0.1L, 1e-15L);
    EXPECT_TRUE(Cerca(lejos->mI(), 0, 1, 0, kTolerancia));
    EXPECT_TRUE(Cerca(espia->mI(), -1, 0, 0, kTolerancia));
    EXPECT_TRUE(Cerca(otroEspia->mI(), 0, 1, 0, kTolerancia));
}

TEST(Espacio, LaPerdidaDeLaNaveTerminaElPasoDespuesDeTodasLasBajas) {
    auto objetos = std::make_unique<tObjetos>();
    const cVector pEspia(0, 50000, 0), vEspia(0, 0.1L, 0);
    cNaveEspia* espia = Agregar(*objetos, std::make_unique<cNaveEspia>(&pEspia, &vEspia));
    Agregar(*objetos, Meteoro(cVector(0, -5000, 0), 5, 5, 0));
    cMeteorito* roca = Agregar(*objetos, Meteoro(cVector(20, 0, 0), 5, 1000, 10000));
    cEspacio espacio(std::make_unique<cNavePropia>(nullptr, nullptr), std::move(objetos), 50);
    espacio.mAgregarObjeto(Meteoro(cVector(0, 0, 5000), 5, 5, 0));

    try {
        espacio.mActualizar();
        FAIL() << "the step did not report the loss";
    } catch (const ENavePropiaDestruida& e) {
        EXPECT_EQ(e.mMensaje(), "La Nave Propia fue destruida.");
    }
    EXPECT_EQ(espacio.mNavePropia(), nullptr);
    ASSERT_EQ(espacio.mObjetos().size(), 2u);
    EXPECT_EQ(espacio.mObjetos()[1].get(), roca);
    EXPECT_EQ(roca->mEnergia(), 10000 - 5);

    // A step that begins without the ship stops at the first enemy, before it moves.
    const cVector antes = espia->mPosicion();
    EXPECT_THROW(espacio.mActualizar(), ENavePropiaDestruida);
    EXPECT_TRUE(MismasComponentes(espia->mPosicionActual(), antes));
}

TEST(Espacio, PerderOtraNavePropiaDeUnArchivoEditadoNoTerminaElJuego) {
    // An edited game may hold two player's ships; the one read last is the player's. The other
    // one, rammed by a rock, goes like any object, and the game goes on.
    auto objetos = std::make_unique<tObjetos>();
    const cVector pOtra(0, 0, 0);
    Agregar(*objetos, std::make_unique<cNavePropia>(&pOtra, nullptr));
    Agregar(*objetos, Meteoro(cVector(10, 0, 0), 5, 1000, 10000));
    const std::string texto = cEspacio(NaveApartada(), std::move(objetos), 50).mSerializar();
    cEspacio leido(texto);
    ASSERT_EQ(leido.mObjetos().size(), 3u);
    cNavePropia* jugador = leido.mNavePropia();
    ASSERT_EQ(jugador, leido.mObjetos()[2].get());
    EXPECT_NO_THROW(leido.mActualizar());
    ASSERT_EQ(leido.mObjetos().size(), 2u);
    EXPECT_EQ(leido.mNavePropia(), jugador);
    EXPECT_EQ(leido.mObjetos()[1].get(), jugador);
}

// ---------------------------------------------------------------- the observer

namespace {

/// Writes down what the space tells, naming the objects it was given.
class cObservadorAnotador : public iObservadorEspacio {
public:
    explicit cObservadorAnotador(const cEspacio* espacio = nullptr) : aEspacio(espacio) {}
    std::map<const cObjetoVolador*, std::string> aNombres;
    std::vector<std::string> aSucesos;
    /// For each destruction: did the space still name the destroyed object as the player's ship?
    std::vector<bool> aNavePresenteAlDestruir;

    void mDisparado(const cObjetoVolador& arma, const cObjetoVolador& tirador) override {
        aNombres.emplace(&arma, "laser");
        aSucesos.push_back("disparo " + aNombres[&arma] + " de " + aNombres[&tirador]);
    }
    void mChocaron(const cObjetoVolador& a, const cObjetoVolador& b) override {
        aSucesos.push_back("choque " + aNombres[&a] + " " + aNombres[&b]);
    }
    void mDestruido(const cObjetoVolador& objeto) override {
        aSucesos.push_back("baja " + aNombres[&objeto]);
        if (aEspacio) aNavePresenteAlDestruir.push_back(aEspacio->mNavePropia() == &objeto);
    }

private:
    const cEspacio* aEspacio;
};

}  // namespace

TEST(Espacio, ElObservadorOyeDisparosChoquesYBajasEnElOrdenDelPaso) {
    // The ship at rest fires a laser before the first step; far away, two meteors of energy 10
    // and power 5 touch: they collide in both steps and go at the end of the second. The laser
    // leaves 22.5 ahead of a ship of size 15 at rest: it touches nothing.
    auto objetos = std::make_unique<tObjetos>();
    cMeteorito* a = Agregar(*objetos, Meteoro(cVector(5000, 0, 0), 5, 5, 10));
    cMeteorito* b = Agregar(*objetos, Meteoro(cVector(5010, 0, 0), 5, 5, 10));
    auto nave = std::make_unique<cNavePropia>(nullptr, nullptr);
    cNavePropia* jugador = nave.get();
    ASSERT_NE(nave->mDispararArma(), nullptr);
    cEspacio espacio(std::move(nave), std::move(objetos), 50);
    cObservadorAnotador observador;
    observador.aNombres = {{a, "a"}, {b, "b"}, {jugador, "nave"}};
    espacio.mFijarObservador(&observador);
    espacio.mActualizar();
    espacio.mActualizar();
    const std::vector<std::string> esperado = {"disparo laser de nave", "choque a b", "choque a b", "baja a", "baja b"};
    EXPECT_EQ(observador.aSucesos, esperado);
    // Unobserved again, the space tells nobody.
    espacio.mFijarObservador(nullptr);
    espacio.mEliminarObjeto(espacio.mObjetos().back().get());
    EXPECT_EQ(observador.aSucesos.size(), esperado.size());
}

TEST(Espacio, ElObservadorOyeLaBajaDeLaNaveMientrasEsLaNavePropia) {
    // A rock of power 1000 rams the ship at rest; the ship's burst is told while the space still
    // names it as the player's ship, so a listener can still hear where it was.
    auto objetos = std::make_unique<tObjetos>();
    cMeteorito* roca = Agregar(*objetos, Meteoro(cVector(20, 0, 0), 5, 1000, 10000));
    cEspacio espacio(std::make_unique<cNavePropia>(nullptr, nullptr), std::move(objetos), 50);
    cObservadorAnotador observador(&espacio);
    observador.aNombres = {{roca, "roca"}, {espacio.mNavePropia(), "nave"}};
    espacio.mFijarObservador(&observador);
    EXPECT_THROW(espacio.mActualizar(), ENavePropiaDestruida);
    EXPECT_EQ(observador.aSucesos, (std::vector<std::string>{"choque roca nave", "baja nave"}));
    EXPECT_EQ(observador.aNavePresenteAlDestruir, std::vector<bool>{true});
    // A removal by hand is told too.
    espacio.mEliminarObjeto(roca);
    EXPECT_EQ(observador.aSucesos.back(), "baja roca");
}

TEST(Espacio, ObservadoOnoElMismoJuegoByteAByte) {
    // Listening changes nothing: the same busy scene, stepped with and without an observer,
    // ends as the same text, ids and all.
    const auto Jugar = [](iObservadorEspacio* observador) {
        auto espacio = EspacioVariado(60, 600, 5);
        espacio->mFijarObservador(observador);
        try {
            for (int paso = 0; paso < 400; ++paso) espacio->mActualizar();
        } catch (const ENavePropiaDestruida&) {}
        return TextoJuego(*espacio);
    };
    const std::string solo = Jugar(nullptr);
    cObservadorAnotador observador;
    EXPECT_EQ(Jugar(&observador), solo);
    // Something was heard, or the comparison proves nothing.
    const auto cuantos = [&](const char* suceso) {
        return std::count_if(observador.aSucesos.begin(), observador.aSucesos.end(),
                             [&](const std::string& s) { return s.starts_with(suceso); });
    };
    EXPECT_GT(cuantos("disparo"), 0);
    EXPECT_GT(cuantos("choque"), 0);
    EXPECT_GT(cuantos("baja"), 0);
}

// ---------------------------------------------------------------- the list

TEST(Espacio, SinNaveNiListaTieneSoloUnaNaveNueva) {
    cEspacio espacio(nullptr, nullptr, 50);
    ASSERT_EQ(espacio.mObjetos().size(), 1u);
    ASSERT_NE(espacio.mNavePropia(), nullptr);
    EXPECT_EQ(espacio.mObjetos().front().get(), espacio.mNavePropia());
    EXPECT_EQ(espacio.mDeltaT(), 50);
}

TEST(Espacio, LaNaveVaAlFinalDeLaListaDada) {
    auto objetos = std::make_unique<tObjetos>();
    cMeteorito* primero = Agregar(*objetos, Meteoro(cVector(0, 0, 0), 5, 5, 20));
    cMeteorito* segundo = Agregar(*objetos, Meteoro(cVector(100, 0, 0), 5, 5, 20));
    auto nave = NaveApartada();
    cNavePropia* crudo = nave.get();
    cEspacio espacio(std::move(nave), std::move(objetos), 50);
    ASSERT_EQ(espacio.mObjetos().size(), 3u);
    EXPECT_EQ(espacio.mObjetos()[0].get(), primero);
    EXPECT_EQ(espacio.mObjetos()[1].get(), segundo);
    EXPECT_EQ(espacio.mObjetos()[2].get(), crudo);
    EXPECT_EQ(espacio.mNavePropia(), crudo);
}

// ---------------------------------------------------------------- what the victory needs

namespace {

/// An enemy ship of kind `tipo` at rest at `donde`.
std::unique_ptr<cNaveEnemiga> NaveEnemiga(eTipo tipo, const cVector& donde) {
    switch (tipo) {
        case cObjetoVolador::kNavePesada: return std::make_unique<cNavePesada>(&donde, nullptr);
        case cObjetoVolador::kNaveLiviana: return std::make_unique<cNaveLiviana>(&donde, nullptr);
        case cObjetoVolador::kNaveEspia: return std::make_unique<cNaveEspia>(&donde, nullptr);
        default: return std::make_unique<cNaveSuicida>(&donde, nullptr);
    }
}

/// The enemy ships left in a space beside a meteor, a laser and the player's ship, and what the
/// space makes of them: heavy, light and suicide ships must all be gone for the victory, while a
/// spy still alive then has escaped.
struct tQuedan {
    const char* nombre;
    std::vector<eTipo> naves;
    std::size_t enemigas;
    std::size_t espias;
    const char* aviso;
};

const char* const kVictoria = "\u00a1Victoria!";
const char* const kEscapo = "\u00a1Victoria! La nave esp\u00eda escap\u00f3.";

const tQuedan kQuedan[] = {
    {"Nada", {}, 0, 0, kVictoria},
    {"SoloLaEspia", {eTipo::kNaveEspia}, 0, 1, kEscapo},
    {"DosEspias", {eTipo::kNaveEspia, eTipo::kNaveEspia}, 0, 2, kEscapo},
    {"LaEspiaYUnaLiviana", {eTipo::kNaveEspia, eTipo::kNaveLiviana}, 1, 1, kEscapo},
    {"UnaPesada", {eTipo::kNavePesada}, 1, 0, kVictoria},
    {"UnaSuicida", {eTipo::kNaveSuicida}, 1, 0, kVictoria},
    {"UnaDeCada", {eTipo::kNavePesada, eTipo::kNaveLiviana, eTipo::kNaveEspia, eTipo::kNaveSuicida}, 3, 1, kEscapo},
};

class NavesQueQuedan : public testing::TestWithParam<tQuedan> {};

/// A space holding `naves`, 1000 apart, among a meteor and a laser, and the player's ship far away.
std::unique_ptr<cEspacio> EspacioCon(const std::vector<eTipo>& naves) {
    auto objetos = std::make_unique<tObjetos>();
    Agregar(*objetos, Meteoro(cVector(0, -1000, 0), 5, 5, 20));
    const cVector dondeLaser(-1000, 0, 0);
    Agregar(*objetos, std::make_unique<cLaser>(&dondeLaser, nullptr));
    long double x = 1000;
    for (eTipo tipo : naves) Agregar(*objetos, NaveEnemiga(tipo, cVector(x += 1000, 0, 0)));
    return std::make_unique<cEspacio>(NaveApartada(), std::move(objetos), 50);
}

}  // namespace

TEST_P(NavesQueQuedan, CuentanLasQueLaVictoriaNecesitaYLasEspias) {
    const tQuedan& caso = GetParam();
    const auto espacio = EspacioCon(caso.naves);
    EXPECT_EQ(espacio->mNavesEnemigasRestantes(), caso.enemigas);
    EXPECT_EQ(espacio->mNavesEspiaRestantes(), caso.espias);
    EXPECT_STREQ(espacio->mAvisoDeVictoria(), caso.aviso);
    // A game file keeps them: the read space counts the same.
    const cEspacio leido(espacio->mSerializar());
    EXPECT_EQ(leido.mNavesEnemigasRestantes(), caso.enemigas);
    EXPECT_EQ(leido.mNavesEspiaRestantes(), caso.espias);
}

INSTANTIATE_TEST_SUITE_P(Espacio, NavesQueQuedan, testing::ValuesIn(kQuedan),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(Espacio, CuentaLasNavesEnemigasQueQuedan) {
    // One of each enemy kind among a meteor, a laser and the player's ship: three for the victory
    // and a spy. Losing the spy changes only the spies; losing the light ship, only the others.
    auto objetos = std::make_unique<tObjetos>();
    const cVector a(1000, 0, 0), b(0, 1000, 0), c(0, 0, 1000), d(-1000, 0, 0), e(0, 0, -1000);
    Agregar(*objetos, std::make_unique<cNavePesada>(&a, nullptr));
    Agregar(*objetos, Meteoro(cVector(0, -1000, 0), 5, 5, 20));
    cNaveLiviana* liviana = Agregar(*objetos, std::make_unique<cNaveLiviana>(&b, nullptr));
    cNaveEspia* espia = Agregar(*objetos, std::make_unique<cNaveEspia>(&c, nullptr));
    Agregar(*objetos, std::make_unique<cLaser>(&d, nullptr));
    Agregar(*objetos, std::make_unique<cNaveSuicida>(&e, nullptr));
    cEspacio espacio(NaveApartada(), std::move(objetos), 50);
    EXPECT_EQ(espacio.mNavesEnemigasRestantes(), 3u);
    EXPECT_EQ(espacio.mNavesEspiaRestantes(), 1u);
    espacio.mEliminarObjeto(espia);
    EXPECT_EQ(espacio.mNavesEnemigasRestantes(), 3u);
    EXPECT_EQ(espacio.mNavesEspiaRestantes(), 0u);
    espacio.mEliminarObjeto(liviana);
    EXPECT_EQ(espacio.mNavesEnemigasRestantes(), 2u);
}

TEST(Espacio, BuscarPorIdDaLaUltimaCoincidencia) {
    const cMeteorito modelo(nullptr, nullptr, 5, 5, 20);
    const std::string texto = TextoConId(modelo, "00E0AA");
    auto objetos = std::make_unique<tObjetos>();
    Agregar(*objetos, std::make_unique<cMeteorito>(texto));
    cMeteorito* ultimo = Agregar(*objetos, std::make_unique<cMeteorito>(texto));
    Agregar(*objetos, Meteoro(cVector(0, 0, 0), 5, 5, 20));
    cEspacio espacio(NaveApartada(), std::move(objetos), 50);

    const cMeteorito buscado(texto);
    EXPECT_EQ(espacio.mBuscarPorId(&buscado), ultimo);
    EXPECT_EQ(espacio.mBuscarPorId(nullptr), nullptr);
    EXPECT_EQ(espacio.mBuscarPorId(&modelo), nullptr);
}

TEST(Espacio, LasReferenciasAUnObjetoEliminadoSeLeenPerdidas) {
    auto nave = NaveApartada();
    cNavePropia* propia = nave.get();
    auto objetos = std::make_unique<tObjetos>();
    cMeteorito* blanco = Agregar(*objetos, Meteoro(cVector(0, 0, 0), 5, 5, 20));
    const cVector lejos(0, 9000, 0);
    cMisilDirigido* misil = Agregar(*objetos, std::make_unique<cMisilDirigido>(blanco, &lejos));
    propia->mFijarLockeado(blanco);
    cEspacio espacio(std::move(nave), std::move(objetos), 50);
    const cReferencia<cObjetoVolador> aLaNave(propia);

    espacio.mEliminarObjeto(blanco);
    EXPECT_EQ(propia->mLockeado(), nullptr);
    EXPECT_EQ(misil->mObjetivo(), nullptr);
    EXPECT_EQ(espacio.mObjetos().size(), 2u);

    espacio.mEliminarObjeto(propia);
    EXPECT_EQ(espacio.mNavePropia(), nullptr);
    EXPECT_EQ(aLaNave.mObjeto(), nullptr);
    EXPECT_EQ(espacio.mObjetos().size(), 1u);
}

// ---------------------------------------------------------------- serial text

TEST(Espacio, EscritoYLeidoDaLosMismosObjetosConSusReferenciasEnlazadas) {
    const auto original = EspacioVariado(18);
    const std::string texto = original->mSerializar();
    const cEspacio leido(texto);

    const tObjetos &antes = original->mObjetos(), &despues = leido.mObjetos();
    ASSERT_EQ(despues.size(), antes.size());
    EXPECT_EQ(leido.mId(), original->mId());
    EXPECT_EQ(leido.mDeltaT(), original->mDeltaT());
    int misiles = 0;
    for (std::size_t k = 0; k < antes.size(); ++k) {
        EXPECT_STREQ(despues[k]->mNombreClase(), antes[k]->mNombreClase()) << k;
        EXPECT_EQ(despues[k]->mId(), antes[k]->mId()) << k;
        auto* misilAntes = dynamic_cast<cMisilDirigido*>(antes[k].get());
        if (!misilAntes) continue;
        ++misiles;
        auto& misilDespues = dynamic_cast<cMisilDirigido&>(*despues[k]);
        const long blanco = Indice(*original, misilAntes->mObjetivo());
        ASSERT_GE(blanco, 0);
        EXPECT_EQ(misilDespues.mObjetivo(), despues[std::size_t(blanco)].get()) << k;
    }
    EXPECT_GT(misiles, 0);

    cNavePropia* nave = leido.mNavePropia();
    ASSERT_NE(nave, nullptr);
    EXPECT_EQ(Indice(leido, nave), Indice(*original, original->mNavePropia()));
    const long lockeado = Indice(*original, original->mNavePropia()->mLockeado());
    ASSERT_GE(lockeado, 0);
    EXPECT_EQ(nave->mLockeado(), despues[std::size_t(lockeado)].get());
    // Everything else as well: only the ids drawn while writing may differ.
    EXPECT_EQ(NormalizarIds(leido.mSerializar()), NormalizarIds(texto));
}

TEST(Espacio, UnaReferenciaLeidaSeEnlazaConElUltimoObjetoDeSuId) {
    const cMeteorito modelo(nullptr, nullptr, 5, 5, 20);
    const std::string meteoro = TextoConId(modelo, "00E0AA");
    cMeteorito copia(meteoro);
    cNavePropia nave(nullptr, nullptr);
    nave.mFijarLockeado(&copia);
    const std::string texto = "<id>00E0F0</id><deltat>50</deltat><objetos total=3>" + Item(0, "cMeteorito", meteoro) +
                              Item(1, "cMeteorito", meteoro) + Item(2, "cNavePropia", nave.mSerializar()) +
                              "</objetos>";
    const cEspacio leido(texto);
    ASSERT_NE(leido.mNavePropia(), nullptr);
    EXPECT_EQ(leido.mNavePropia()->mLockeado(), leido.mObjetos()[1].get());
}

namespace {

/// The index in `lista` of what `objeto` points to: its guided missile's target or its locked
/// object, when it is one that holds a reference; -1 for none or for a pointer out of the list.
long Destino(const tObjetos& lista, cObjetoVolador& objeto) {
    cObjetoVolador* destino = nullptr;
    if (auto* misil = dynamic_cast<cMisilDirigido*>(&objeto)) destino = misil->mObjetivo();
    if (auto* nave = dynamic_cast<cNavePropia*>(&objeto)) destino = nave->mLockeado();
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& o) { return o.get() == destino; });
    return destino && it != lista.end() ? long(it - lista.begin()) : -1;
}

}  // namespace

TEST(ReenlaceRapido, MismosObjetivosQueBuscarCadaId) {
    // Ids shared by several objects, targets missing from the list, lower-case ids: the last match wins.
    std::string texto = Multitud(400, 9)->mSerializar();
    // Make ids collide: many objects take the ids of others, some in lower case.
    std::mt19937_64 azar(21);
    for (std::size_t p = texto.find("<id>"); p != std::string::npos; p = texto.find("<id>", p + 1)) {
        if (azar() % 3) continue;
        const std::string nuevo[] = {"00000A", "00000a", "000010", "00001F", "00001f", "0000FF"};
        texto.replace(p + 4, 6, nuevo[azar() % 6]);
    }
    // What every reference must come to: each item read on its own, and the copy its reference holds
    // searched through the whole list for the last object of the same id.
    cExpresion lista;
    ASSERT_TRUE(ElementoConElMotor(lista, eElemento::kLista, "objetos", texto));
    tObjetos leidos;
    std::string_view clase, item;
    for (std::uint32_t k = 0; BuscarObjetoConElMotor(lista.mGrupo(2), k, clase, item); ++k)
        leidos.push_back(CrearObjeto(clase, std::string(item)));
    std::vector<long> esperados;
    int referencias = 0;
    for (const auto& objeto : leidos) {
        cObjetoVolador* copia = nullptr;
        if (auto* misil = dynamic_cast<cMisilDirigido*>(objeto.get())) copia = misil->mObjetivo();
        if (auto* nave = dynamic_cast<cNavePropia*>(objeto.get())) copia = nave->mLockeado();
        long ultimo = -1;
        for (std::size_t j = 0; copia && j < leidos.size(); ++j)
            if (leidos[j]->mMismoId(*copia)) ultimo = long(j);
        esperados.push_back(ultimo);
        referencias += ultimo >= 0;
    }
    EXPECT_GT(referencias, 10);

    cEspacio espacio(texto);
    ASSERT_EQ(espacio.mObjetos().size(), leidos.size());
    auto destinos = [&] {
        std::vector<long> hallados;
        for (const auto& objeto : espacio.mObjetos()) hallados.push_back(Destino(espacio.mObjetos(), *objeto));
        return hallados;
    };
    EXPECT_EQ(destinos(), esperados);
    // Relinking again keeps each reference where it is: it already points to the last object of its id.
    espacio.mReenlazarReferencias();
    EXPECT_EQ(destinos(), esperados);
}

TEST(Espacio, CadaFallaDeLecturaDaSuMensaje) {
    const std::string nave = cNavePropia(nullptr, nullptr).mSerializar();
    const std::string meteoro = cMeteorito(nullptr, nullptr, 5, 5, 20).mSerializar();
    std::string sinY = meteoro;
    const std::size_t y = sinY.find("<Y>");
    sinY.erase(y, sinY.find("</Y>") + 4 - y);
    const std::string cabeza = "<id>00E0F0</id><deltat>50</deltat>";
    const struct {
        const char* aCaso;
        std::string aTexto;
        std::string aMensaje;
    } casos[] = {
        {"total mayor que los items",
         cabeza + "<objetos total=3>" + Item(0, "cNavePropia", nave) + Item(1, "cMeteorito", meteoro) + "</objetos>",
         "cEspacio: Error al deserializar el objeto 2: No se encontro el objeto 2"},
        {"sin nave propia", cabeza + "<objetos total=1>" + Item(0, "cMeteorito", meteoro) + "</objetos>",
         "cEspacio: No se encontro la nave propia"},
        {"lista vacia", cabeza + "<objetos total=0></objetos>", "No se encontro la cantidad total de objetos"},
        {"sin deltat", "<id>00E0F0</id><objetos total=1>" + Item(0, "cNavePropia", nave) + "</objetos>",
         "No se encontro el intervalo de actualizacion"},
        {"falla anidada",
         cabeza + "<objetos total=3>" + Item(0, "cNavePropia", nave) + Item(1, "cMeteorito", meteoro) +
             Item(2, "cMeteorito", sinY) + "</objetos>",
         "cEspacio: Error al deserializar el objeto 2: cMeteorito: Error al deserializar la posicion: "
         "No se encontro la componente en Y"},
        {"clase desconocida", cabeza + "<objetos total=1>" + Item(0, "cOvni", meteoro) + "</objetos>",
         "cEspacio: Error al deserializar el objeto 0: No se puede crear un objeto de la clase \"cOvni\". "
         "Clase Desconocida!"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(MensajeDeError([&] { cEspacio leido(caso.aTexto); }), caso.aMensaje) << caso.aCaso;
}

TEST(Espacio, LaMismaEscenaDaElMismoJuegoTrasDoscientosPasos) {
    const auto Jugar = [](std::string& texto) {
        auto espacio = EspacioVariado(30, 3000, 5);
        const std::size_t alPrincipio = espacio->mObjetos().size();
        int pasos = 0;
        try {
            for (; pasos < 200; ++pasos) espacio->mActualizar();
        } catch (const ENavePropiaDestruida&) {}
        texto = NormalizarIds(TextoJuego(*espacio));
        // Something must have happened, or the comparison proves nothing.
        EXPECT_NE(espacio->mObjetos().size(), alPrincipio);
        return pasos;
    };
    std::string primero, segundo;
    EXPECT_EQ(Jugar(primero), Jugar(segundo));
    EXPECT_EQ(primero, segundo);
}

TEST(EspacioHostil, UnTotalDeMilesDeMillonesFallaEnElPrimerObjetoQueFalta) {
    // The total is only the file's word: it must not make the reader claim memory for it.
    const std::string texto =
        "<id>000001</id><deltat>50</deltat><objetos total=2147483647><objeto0 class=cMeteorito>x</objeto0></objetos>";
    try {
        cEspacio espacio(texto);
        FAIL() << "read a space without its objects";
    } catch (const ESerializacion& e) {
        EXPECT_NE(std::string(e.mMensaje()).find("Error al deserializar el objeto 0"), std::string::npos)
            << e.mMensaje();
    }
}
