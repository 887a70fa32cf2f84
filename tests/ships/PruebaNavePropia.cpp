// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The player's ship: its controls, the held shot, weapon choice, target lock and serial text.

#include "Escenas.h"
#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "ships/Armas.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Radians, since it goes straight into std::cos and std::sin to build the expected axes.
constexpr long double kGiro = 0.0087L;

// With no position and no velocity the ship stands at the origin at speed 0, nose along x. The
// locking tests count on that pose when they place targets ahead, beside or behind.
std::unique_ptr<cNavePropia> NaveNueva() { return std::make_unique<cNavePropia>(nullptr, nullptr); }

std::unique_ptr<cMeteorito> Meteoro(long double x, long double y, long double z) {
    const cVector p(x, y, z);
    return std::make_unique<cMeteorito>(&p, nullptr, 5, 5, 20);
}

/// The player's ship that the factory builds from `texto`.
std::unique_ptr<cNavePropia> NaveLeida(const std::string& texto) {
    // Nothing is caught here, so an error thrown while the text is read reaches the caller.
    // MensajesDeLectura depends on that to see the message.
    std::unique_ptr<cObjetoVolador> objeto = CrearObjeto("cNavePropia", texto);
    auto* nave = dynamic_cast<cNavePropia*>(objeto.get());
    if (!nave) {
        // ASSERT macros return void and can't be used in a function with a result, so the failure
        // is recorded and a null returned. Callers check for null before using the ship.
        ADD_FAILURE() << "la fabrica no dio una cNavePropia";
        return nullptr;
    }
    // Ownership is let go only after the cast has succeeded. On the failure path above, `objeto`
    // still owns the object and destroys it; here the new pointer becomes the one owner of the
    // same object.
    objeto.release();
    return std::unique_ptr<cNavePropia>(nave);
}

// ---------------------------------------------------------------- text helpers

/// The text that follows the first `desde`, up to the first `hasta` after it.
std::string Entre(const std::string& texto, const std::string& desde, const std::string& hasta) {
    // A missing mark gives a readable text instead of an exception, so the check that uses the
    // result fails and shows which mark was absent.
    const std::size_t inicio = texto.find(desde);
    if (inicio == std::string::npos) return "(no hay " + desde + ")";
    // The search for the end starts after the opening mark, so an earlier `hasta` doesn't count.
    // In "<a>5</a>" with "<a>" and "</a>", inicio is 0 and fin is 4, and the result is the 4 - 0 -
    // 3 = 1 character at position 3, "5".
    const std::size_t fin = texto.find(hasta, inicio + desde.size());
    if (fin == std::string::npos) return "(no hay " + hasta + ")";
    return texto.substr(inicio + desde.size(), fin - inicio - desde.size());
}

/// A new ship's text with the stocks and the selected weapon given.
std::string TextoConArmas(int misiles, int dirigidos, const std::string& armaselec) {
    // Editing the text of a real ship keeps every other field valid. The weapon is passed as text
    // so that tests can write numbers that no sequence of weapon changes would reach, such as 255
    // or 262.
    std::string texto = NaveNueva()->mSerializar();
    texto = Poner(texto, "misiles", std::to_string(misiles));
    texto = Poner(texto, "misilesdirigidos", std::to_string(dirigidos));
    return Poner(texto, "armaselec", armaselec);
}

// ---------------------------------------------------------------- construction and speed

TEST(PruebaNavePropia, UnaNaveNuevaTieneSusValoresFijos) {
    auto nave = NaveNueva();
    EXPECT_EQ(nave->mTipo(), eTipo::kNavePropia);
    EXPECT_EQ(nave->mArmaSeleccionada(), 6);
    EXPECT_EQ(nave->mMisiles(), 10);
    EXPECT_EQ(nave->mMisilesDirigidos(), 5);
    EXPECT_EQ(nave->mEnergia(), 100);
    EXPECT_EQ(nave->mPotencia(), 5);
    EXPECT_EQ(nave->mDimension(), 15);
    EXPECT_EQ(nave->mVelMaxima(), 0.17L);
    EXPECT_EQ(nave->mVelocidad(), 0);
    EXPECT_TRUE(Cerca(nave->mPosicion(), 0, 0, 0, 1e-12L)) << "posicion";
    EXPECT_TRUE(nave->mPuedeDispararLaser(nullptr));
    EXPECT_TRUE(nave->mPuedeDispararMisil(nullptr));
    EXPECT_TRUE(nave->mPuedeDispararMisilDirigido(nullptr));
    EXPECT_EQ(nave->mLockeado(), nullptr);
    EXPECT_EQ(nave->mArmaDisparada(), nullptr);
    // The filter measures from its observer, so the ship must be the observer of its own filter.
    // Compared by address: an equal copy would not do.
    EXPECT_EQ(nave->mLockFiltro().mObservador(), nave.get());
    EXPECT_EQ(nave->mLockFiltro().mRadioMinimo(), 15);
    EXPECT_EQ(nave->mLockFiltro().mRadioMaximo(), 2000);
    // The opening is held as a cosine, so a larger value means a narrower cone. EXPECT_NEAR works
    // on double, hence the cast from long double.
    EXPECT_NEAR(double(nave->mLockFiltro().mCosApertura()), 0.6967067093471654, 1e-15);
}

// A velocity given to the constructor sets only the direction. (3, -4, 12) has length 13 and
// (0.01, 0, 0) is far below the maximum, yet both ships start at 0.17. A zero vector has no
// direction, so that ship keeps speed 0 and the default nose along x.
TEST(PruebaNavePropia, ConVelocidadArrancaJustoALaMaxima) {
    const struct {
        const char* nombre;
        long double x, y, z;
        long double velocidad;
    } casos[] = {
        {"Lenta", 0.01L, 0, 0, 0.17L},         {"Rapida", 0, 3, 0, 0.17L}, {"Oblicua", 3, -4, 12, 0.17L},
        {"JustoLaMaxima", 0, 0, 0.17L, 0.17L}, {"Cero", 0, 0, 0, 0},
    };
    for (const auto& caso : casos) {
        const cVector v(caso.x, caso.y, caso.z);
        cNavePropia nave(nullptr, &v);
        // Compared exactly: a speed rounded to a hair above 0.17 would pass a tolerance and yet
        // break the limit checked on the next line.
        EXPECT_EQ(nave.mVelocidad(), caso.velocidad) << caso.nombre;
        EXPECT_LE(nave.mVelocidad(), nave.mVelMaxima()) << caso.nombre;
        if (caso.velocidad > 0)
            EXPECT_TRUE(Cerca(nave.mI(), cVector(v).mNormalizar(), 1e-12L)) << caso.nombre;
        else
            EXPECT_TRUE(Cerca(nave.mI(), 1, 0, 0, 1e-12L)) << caso.nombre;
    }
}

// The two limits work differently. An acceleration that would pass the maximum is refused whole:
// 0.168 + 0.005 = 0.173, so the speed stays 0.168 and isn't raised to 0.17. A deceleration is cut
// off at zero: 0.003 - 0.005 gives 0. Landing exactly on 0.17 is allowed.
TEST(PruebaNavePropia, AcelerarYDesacelerar) {
    const struct {
        const char* nombre;
        long double desde;
        void (cNavePropia::*cambiar)(long double);
        long double cuanto, queda;
    } casos[] = {
        {"AcelerarPasandoLaMaximaSeRechaza", 0.168L, &cNavePropia::mAcelerar, 0.005L, 0.168L},
        {"AcelerarDesdeLaMaximaSeRechaza", 0.17L, &cNavePropia::mAcelerar, 0.005L, 0.17L},
        {"AcelerarHastaJustoLaMaxima", 0, &cNavePropia::mAcelerar, 0.17L, 0.17L},
        {"AcelerarSuma", 0.1L, &cNavePropia::mAcelerar, 0.005L, 0.105L},
        {"AcelerarDesdeCero", 0, &cNavePropia::mAcelerar, 0.005L, 0.005L},
        {"DesacelerarNoBajaDeCero", 0.003L, &cNavePropia::mDesacelerar, 0.005L, 0},
        {"DesacelerarResta", 0.1L, &cNavePropia::mDesacelerar, 0.005L, 0.095L},
    };
    for (const auto& caso : casos) {
        auto nave = NaveNueva();
        nave->mFijarVelocidad(caso.desde);
        ((*nave).*caso.cambiar)(caso.cuanto);
        EXPECT_NEAR(double(nave->mVelocidad()), double(caso.queda), 1e-15) << caso.nombre;
        // Speeds that were left alone or that end on a limit must match to the last bit. Results
        // such as 0.1 + 0.005 need not equal the literal 0.105 in binary, so for them the
        // tolerance above is enough.
        if (caso.queda == caso.desde || caso.queda == 0 || caso.queda == 0.17L) {
            EXPECT_EQ(nave->mVelocidad(), caso.queda) << caso.nombre;
        }
    }
}

// Each turn moves two axes in one plane and leaves the third fixed. Up and down turn i towards +k
// and -k around j, left and right turn i towards +j and -j around k, and the rolls turn j towards
// +k and -k around i. A swapped sign or axis shows up in `esperado` or `fijo`.
TEST(PruebaNavePropia, LosSeisGirosConSusSignos) {
    const long double c = std::cos(kGiro), s = std::sin(kGiro);
    const struct {
        const char* nombre;
        void (cNavePropia::*girar)(long double);
        char versor;  // the one that turns: 'i' or 'j'
        cVector esperado;
        char fijo;  // the one that stays
    } casos[] = {
        {"ArribaNarizHaciaK", &cNavePropia::mGirarArriba, 'i', cVector(c, 0, s), 'j'},
        {"AbajoNarizHaciaMenosK", &cNavePropia::mGirarAbajo, 'i', cVector(c, 0, -s), 'j'},
        {"IzquierdaNarizHaciaJ", &cNavePropia::mGirarIzquierda, 'i', cVector(c, s, 0), 'k'},
        {"DerechaNarizHaciaMenosJ", &cNavePropia::mGirarDerecha, 'i', cVector(c, -s, 0), 'k'},
        {"RotarDerechaJHaciaK", &cNavePropia::mRotarDerecha, 'j', cVector(0, c, s), 'i'},
        {"RotarIzquierdaJHaciaMenosK", &cNavePropia::mRotarIzquierda, 'j', cVector(0, c, -s), 'i'},
    };
    // The result type is deduced as a value, so the axis stored in `fijo` before the turn is a
    // copy that the turn can't change.
    const auto versor = [](const cNavePropia& n, char cual) {
        return cual == 'i' ? n.mI() : cual == 'j' ? n.mJ() : n.mK();
    };
    for (const auto& caso : casos) {
        const cVector x(1, 0, 0);
        cNavePropia nave(nullptr, &x);
        // The constructor left the ship at 0.17. Another speed shows that turning keeps whatever
        // speed is set, and it makes the distance flown below a round number.
        nave.mFijarVelocidad(0.1L);
        const cVector fijo = versor(nave, caso.fijo);
        (nave.*caso.girar)(kGiro);
        EXPECT_TRUE(Cerca(versor(nave, caso.versor), caso.esperado, 1e-12L)) << caso.nombre;
        EXPECT_TRUE(Cerca(versor(nave, caso.fijo), fijo, 1e-12L)) << caso.nombre;
        EXPECT_EQ(nave.mVelocidad(), 0.1L) << caso.nombre;
        // The ship flies on along its new nose.
        const cVector i = nave.mI();
        // From the origin, 0.1 × 50 = 5 units along the turned nose. This would fail if a turn
        // changed the axes but left the direction of flight behind.
        nave.mMover(50);
        EXPECT_TRUE(Cerca(nave.mPosicion(), i.mX() * 5, i.mY() * 5, i.mZ() * 5, 1e-12L)) << caso.nombre;
    }
}

// ---------------------------------------------------------------- firing

TEST(PruebaNavePropia, ElDisparoEsperaHastaQueElEspacioLoTome) {
    const cVector x(1, 0, 0);
    cNavePropia nave(nullptr, &x);
    nave.mFijarPosicion(cVector(10, 20, 30));
    // Firing has two stages: mDispararArma makes the shot and the ship holds it, then mDisparar
    // hands it over. `laser` is a plain pointer to an object that the ship still owns.
    cArma* laser = nave.mDispararArma();
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->mTipo(), eTipo::kLaser);
    EXPECT_EQ(nave.mArmaDisparada(), laser);
    // The shot starts 22.5 units from the ship's centre along its nose: 10 + 22.5 = 32.5, with y
    // and z as the ship's.
    EXPECT_TRUE(Cerca(laser->mPosicion(), 32.5L, 20, 30, 1e-12L)) << "22,5 por delante";
    EXPECT_TRUE(Cerca(laser->mI(), 1, 0, 0, 1e-12L)) << "hacia donde apunta la nave";
    EXPECT_EQ(nave.mDispararArma(), nullptr);  // the first shot still waits

    // The caller owns the shot from here on. `entregado` keeps it alive to the end of the test;
    // were it destroyed earlier, the next laser could take the same address and the last check
    // would fail by chance.
    std::unique_ptr<cArma> entregado = nave.mDisparar(nullptr, 50);
    EXPECT_EQ(entregado.get(), laser);
    EXPECT_EQ(nave.mArmaDisparada(), nullptr);
    EXPECT_EQ(nave.mDisparar(nullptr, 50), nullptr);  // handed over only once

    cArma* otro = nave.mDispararArma();
    ASSERT_NE(otro, nullptr);
    EXPECT_NE(otro, laser);
}

// The delay runs down by the 50 passed to each mDisparar, and the step that hands the shot over
// counts too. The missile needs 20 × 50 = 1000 and the guided one 50 × 50 = 2500. The laser is
// ready after the single step that takes it away.
TEST(PruebaNavePropia, CadaArmaVuelveAEstarListaTrasSuRetardo) {
    const struct {
        const char* nombre;
        int cambios;  // W presses from the laser
        int pasos;    // steps until the weapon fires again
    } casos[] = {{"Laser", 0, 1}, {"Misil", 1, 20}, {"MisilDirigido", 2, 50}};
    for (const auto& caso : casos) {
        auto nave = NaveNueva();
        for (int w = 0; w < caso.cambios; ++w) nave->mCambiarArma();
        ASSERT_NE(nave->mDispararArma(), nullptr) << caso.nombre;
        for (int paso = 1; paso < caso.pasos; ++paso) {
            nave->mDisparar(nullptr, 50);
            // The first step has already taken the held shot, so a null here comes from the delay
            // alone. It is fatal because a shot made too early would start a new delay and spoil
            // the steps that follow.
            ASSERT_EQ(nave->mDispararArma(), nullptr) << caso.nombre << " en el paso " << paso;
        }
        nave->mDisparar(nullptr, 50);
        EXPECT_NE(nave->mDispararArma(), nullptr) << caso.nombre;
    }
}

// The stock drops when the shot is made, 10 to 9, and not when it is handed over. A missile that
// is still held has therefore already been paid for.
TEST(PruebaNavePropia, ElMisilSeDescuentaAlApretarLaTecla) {
    auto nave = NaveNueva();
    nave->mCambiarArma();
    ASSERT_EQ(nave->mArmaSeleccionada(), 7);
    cArma* misil = nave->mDispararArma();
    ASSERT_NE(misil, nullptr);
    EXPECT_EQ(misil->mTipo(), eTipo::kMisil);
    EXPECT_EQ(nave->mMisiles(), 9);
    nave->mDisparar(nullptr, 50);
    EXPECT_EQ(nave->mMisiles(), 9);
}

// The weapons go round 6 (laser), 7 (missile), 8 (guided missile) and back to 6, passing over a
// missile type with no stock. The laser needs none, so the round always has somewhere to stop.
// Other numbers stay as they are: 255 doesn't wrap to 0.
TEST(PruebaNavePropia, CambiarArma) {
    const struct {
        const char* nombre;
        int misiles, dirigidos;
        const char* desde;
        int hacia;
    } casos[] = {
        {"LaserAMisil", 10, 5, "6", 7},
        {"LaserSinMisilesADirigido", 0, 5, "6", 8},
        {"LaserSinNadaQuedaLaser", 0, 0, "6", 6},
        {"MisilADirigido", 10, 5, "7", 8},
        {"MisilSinDirigidosALaser", 10, 0, "7", 6},
        {"DirigidoALaser", 10, 5, "8", 6},
        {"DirigidoSinNadaALaser", 0, 0, "8", 6},
        {"CeroNoCambia", 10, 5, "0", 0},
        {"CincoNoCambia", 10, 5, "5", 5},
        {"NueveNoCambia", 10, 5, "9", 9},
        {"DoscientosCincuentaYCincoNoCambia", 10, 5, "255", 255},
        {"SeGuardanLosOchoBitsBajos", 10, 5, "262", 7},  // 262 is read as 6
    };
    for (const auto& caso : casos) {
        // 262 is 256 + 6, and its low eight bits are 6. The ship read therefore holds the laser,
        // and one change takes it to 7.
        auto nave = NaveLeida(TextoConArmas(caso.misiles, caso.dirigidos, caso.desde));
        ASSERT_NE(nave, nullptr);
        nave->mCambiarArma();
        EXPECT_EQ(nave->mArmaSeleccionada(), caso.hacia) << caso.nombre;
    }
    auto nueva = NaveNueva();
    nueva->mCambiarArma();
    EXPECT_EQ(nueva->mArmaSeleccionada(), 7);
}

// An unknown weapon number must neither make a shot nor take from either stock. 262 isn't unknown,
// because it is cut to 6 on reading and fires a laser.
TEST(PruebaNavePropia, ConUnArmaDesconocidaNoDispara) {
    for (const char* arma : {"0", "5", "9", "255"}) {
        auto nave = NaveLeida(TextoConArmas(10, 5, arma));
        ASSERT_NE(nave, nullptr);
        EXPECT_EQ(nave->mDispararArma(), nullptr) << arma;
        EXPECT_EQ(nave->mMisiles(), 10) << arma;
        EXPECT_EQ(nave->mMisilesDirigidos(), 5) << arma;
    }
    auto seis = NaveLeida(TextoConArmas(10, 5, "262"));
    ASSERT_NE(seis, nullptr);
    EXPECT_EQ(seis->mArmaSeleccionada(), 6);
    ASSERT_NE(seis->mDispararArma(), nullptr);
    EXPECT_EQ(seis->mArmaDisparada()->mTipo(), eTipo::kLaser);
}

// ---------------------------------------------------------------- locking

/// A space's list: the player's ship (at the origin, looking along x) among other objects.
struct tEscena {
    tObjetos objetos;
    // A plain pointer into `objetos`. It stays good as the list grows, because only the owning
    // pointers move, not the ship. The ship is the first entry, so locking has to pass over it by
    // itself.
    cNavePropia* nave = nullptr;

    tEscena() {
        objetos.push_back(NaveNueva());
        nave = static_cast<cNavePropia*>(objetos.back().get());
    }
    // The list owns the object and the returned pointer only looks at it. Once a test removes the
    // object with pop_back, that pointer must not be followed.
    cObjetoVolador* Agregar(std::unique_ptr<cObjetoVolador> objeto) {
        objetos.push_back(std::move(objeto));
        return objetos.back().get();
    }
    cObjetoVolador* AgregarMeteoro(long double x, long double y, long double z) { return Agregar(Meteoro(x, y, z)); }
};

// Each case fails for one reason. Weapons are not lockable even at 300 straight ahead. (100, 150,
// 0) is in range, but its cosine, 100 / 180.3 = 0.555, is below the cone's 0.697. 2100 is beyond
// the outer radius of 2000 and 10 is within the inner radius of 15.
TEST(PruebaNavePropia, SinNadaLockeableSeVaciaElLock) {
    const struct {
        const char* nombre;
        void (*poblar)(tEscena&);
    } casos[] = {
        {"SoloLaNave", [](tEscena&) {}},
        {"SoloArmasDeFrente",
         [](tEscena& e) {
             const cVector p(300, 0, 0), v(1, 0, 0);
             e.Agregar(std::make_unique<cLaser>(&p, &v));
             e.Agregar(std::make_unique<cMisil>(&p, &v));
             e.Agregar(std::make_unique<cMisilDirigido>(nullptr, &p));
         }},
        {"FueraDelCono", [](tEscena& e) { e.AgregarMeteoro(100, 150, 0); }},
        {"Detras", [](tEscena& e) { e.AgregarMeteoro(-500, 0, 0); }},
        {"DemasiadoLejos", [](tEscena& e) { e.AgregarMeteoro(2100, 0, 0); }},
        {"DemasiadoCerca", [](tEscena& e) { e.AgregarMeteoro(10, 0, 0); }},
    };
    for (const auto& caso : casos) {
        tEscena escena;
        // A first lock, taken from another list, makes the final null mean that the lock was
        // cleared and not that it was never set. `previo` has to outlive the check, since
        // destroying the target would empty the lock too.
        tObjetos previo;
        previo.push_back(Meteoro(500, 0, 0));
        escena.nave->mLockearSiguiente(previo);
        ASSERT_EQ(escena.nave->mLockeado(), previo.front().get());
        caso.poblar(escena);
        escena.nave->mLockearSiguiente(escena.objetos);
        EXPECT_EQ(escena.nave->mLockeado(), nullptr) << caso.nombre;
    }
    tEscena vacia;
    vacia.nave->mLockearSiguiente(tObjetos{});
    EXPECT_EQ(vacia.nave->mLockeado(), nullptr);
}

// The order is that of the list, not of distance: `a` is about 906 units away and comes before `b`
// at about 403. The ship, the laser and the meteor beside it are passed over, and after the last
// lockable object the round starts again.
TEST(PruebaNavePropia, LockearRecorreLosLockeablesEnElOrdenDeLaLista) {
    tEscena escena;
    const cVector p(300, 0, 0), v(1, 0, 0);
    escena.Agregar(std::make_unique<cLaser>(&p, &v));
    cObjetoVolador* a = escena.AgregarMeteoro(900, 100, 0);
    escena.AgregarMeteoro(0, 700, 0);  // beside: not lockable
    const cVector q(400, 0, -50);
    cObjetoVolador* b = escena.Agregar(std::make_unique<cNavePesada>(&q, nullptr));
    for (cObjetoVolador* esperado : {a, b, a, b}) {
        escena.nave->mLockearSiguiente(escena.objetos);
        EXPECT_EQ(escena.nave->mLockeado(), esperado);
    }
}

// Only a target that is still lockable serves as the place to go on from. With `b` moved to the
// side, the next press takes the first lockable object, `a`, and not the one at 700 that follows
// `b` in the list.
TEST(PruebaNavePropia, UnBlancoQueSalioDelConoVuelveAlPrimero) {
    tEscena escena;
    cObjetoVolador* a = escena.AgregarMeteoro(500, 0, 0);
    cObjetoVolador* b = escena.AgregarMeteoro(600, 0, 0);
    escena.AgregarMeteoro(700, 0, 0);
    escena.nave->mLockearSiguiente(escena.objetos);
    escena.nave->mLockearSiguiente(escena.objetos);
    ASSERT_EQ(escena.nave->mLockeado(), b);
    b->mFijarPosicion(cVector(0, 600, 0));
    EXPECT_EQ(escena.nave->mLockeado(), b);  // still there, only no longer lockable
    escena.nave->mLockearSiguiente(escena.objetos);
    EXPECT_EQ(escena.nave->mLockeado(), a);
}

TEST(PruebaNavePropia, UnBlancoDestruidoDejaDeEstarLockeado) {
    tEscena escena;
    cObjetoVolador* a = escena.AgregarMeteoro(500, 0, 0);
    escena.AgregarMeteoro(600, 0, 0);
    escena.nave->mLockearSiguiente(escena.objetos);
    escena.nave->mLockearSiguiente(escena.objetos);
    // The second press had locked the last object in the list, so this destroys the target itself.
    escena.objetos.pop_back();
    // Another object may take the place the target left in memory.
    escena.AgregarMeteoro(650, 0, 0);
    // The lock must know that its own target is gone. Comparing addresses alone could take the new
    // meteor for the old one.
    EXPECT_EQ(escena.nave->mLockeado(), nullptr);
    escena.nave->mLockearSiguiente(escena.objetos);
    EXPECT_EQ(escena.nave->mLockeado(), a);
}

// ---------------------------------------------------------------- guided missiles

TEST(PruebaNavePropia, ElMisilDirigidoNoSaleHaciaUnBlancoFueraDeAlcance) {
    tEscena escena;
    cObjetoVolador* blanco = escena.AgregarMeteoro(1000, 0, 0);
    escena.nave->mLockearSiguiente(escena.objetos);
    escena.nave->mCambiarArma();
    escena.nave->mCambiarArma();
    ASSERT_EQ(escena.nave->mArmaSeleccionada(), 8);

    // 2100 is past the filter's outer radius of 2000. The refusal costs nothing: the stock stays
    // at 5, the lock is kept and no delay starts, since the very next call fires.
    blanco->mFijarPosicion(cVector(2100, 0, 0));
    EXPECT_EQ(escena.nave->mDispararArma(), nullptr);
    EXPECT_EQ(escena.nave->mMisilesDirigidos(), 5);
    EXPECT_EQ(escena.nave->mLockeado(), blanco);

    // Directly to the side, so far outside the cone, but 1999 is still within range. The cone
    // matters for taking a lock; for firing at a target already locked, the distance decides.
    blanco->mFijarPosicion(cVector(0, 1999, 0));
    cArma* arma = escena.nave->mDispararArma();
    ASSERT_NE(arma, nullptr);
    auto* misil = dynamic_cast<cMisilDirigido*>(arma);
    ASSERT_NE(misil, nullptr);
    EXPECT_EQ(misil->mObjetivo(), blanco);
    EXPECT_EQ(escena.nave->mMisilesDirigidos(), 4);
}

TEST(PruebaNavePropia, SinBlancoElMisilDirigidoSaleQuietoHaciaDondeApuntaLaNave) {
    const struct {
        const char* nombre;
        bool blancoDestruido;
    } casos[] = {{"SinLock", false}, {"BlancoDestruido", true}};
    for (const auto& caso : casos) {
        tEscena escena;
        // A position off the origin and two turns make sure that a shot placed or aimed along the
        // world's axes instead of the ship's would be noticed.
        escena.nave->mFijarPosicion(cVector(5, -6, 7));
        escena.nave->mRotarAlrededorDeK(0.9L);
        escena.nave->mRotarAlrededorDeJ(-0.4L);
        escena.nave->mFijarVelocidad(0.1L);
        if (caso.blancoDestruido) {
            auto blanco = Meteoro(0, 0, 0);
            blanco->mFijarPosicion(escena.nave->mPosicion().mSumarEscalado(escena.nave->mI(), 300));
            // `solo` owns the target and ends with this block, so by the time of the shot the ship
            // had a lock whose target no longer exists. It must then behave just as if it had
            // never locked.
            tObjetos solo;
            solo.push_back(std::move(blanco));
            escena.nave->mLockearSiguiente(solo);
            ASSERT_NE(escena.nave->mLockeado(), nullptr) << caso.nombre;
        }
        escena.nave->mCambiarArma();
        escena.nave->mCambiarArma();
        cArma* arma = escena.nave->mDispararArma();
        ASSERT_NE(arma, nullptr) << caso.nombre;
        auto* misil = dynamic_cast<cMisilDirigido*>(arma);
        ASSERT_NE(misil, nullptr) << caso.nombre;
        EXPECT_EQ(misil->mObjetivo(), nullptr) << caso.nombre;
        EXPECT_EQ(escena.nave->mLockeado(), nullptr) << caso.nombre;
        // Without a target the missile doesn't take over the ship's speed of 0.1; it only takes
        // its nose and the point 22.5 ahead.
        EXPECT_EQ(misil->mVelocidad(), 0) << caso.nombre;
        EXPECT_TRUE(Cerca(misil->mI(), escena.nave->mI(), 1e-12L)) << caso.nombre;
        const cVector delante = escena.nave->mPosicion().mSumarEscalado(escena.nave->mI(), 22.5L);
        EXPECT_TRUE(Cerca(misil->mPosicion(), delante, 1e-12L)) << caso.nombre;
    }
}

// ---------------------------------------------------------------- the ship meets its own shot

TEST(PruebaNavePropia, ElDisparoChocaConSuNaveSiEstaVaRapido) {
    // The shot waits at 22.5 while the ship advances 50 × speed. For the laser, 0.148 leaves 22.5
    // - 7.4 = 15.1 units and they touch, while 0.147 leaves 15.15 and they don't. For the guided
    // missile, 0.137 leaves 15.65 and 0.135 leaves 15.75. Each pair of cases brackets the contact
    // distance of one weapon, a little over the ship's own 15.
    const struct {
        const char* nombre;
        int cambios;  // W presses from the laser
        long double velocidad;
        bool choca;
    } casos[] = {
        {"LaserAVelocidadMaxima", 0, 0.17L, true}, {"LaserA0148", 0, 0.148L, true},
        {"LaserA0147", 0, 0.147L, false},          {"MisilA014", 1, 0.14L, true},
        {"MisilA0139", 1, 0.139L, false},          {"DirigidoA0137", 2, 0.137L, true},
        {"DirigidoA0135", 2, 0.135L, false},
    };
    for (const auto& caso : casos) {
        const cVector x(1, 0, 0);
        cNavePropia nave(nullptr, &x);
        nave.mFijarVelocidad(caso.velocidad);
        for (int w = 0; w < caso.cambios; ++w) nave.mCambiarArma();
        cArma* arma = nave.mDispararArma();
        ASSERT_NE(arma, nullptr) << caso.nombre;
        nave.mMover(50);  // the ship moves in the step; the shot waits where it was made
        EXPECT_EQ(nave.mColisionaCon(*arma), caso.choca) << caso.nombre;
        EXPECT_EQ(arma->mColisionaCon(nave), caso.choca) << caso.nombre;
        if (caso.velocidad == 0.17L) {
            // 22.5 - 0.17 × 50 = 14, so the distance is measured between centres and takes off
            // neither size.
            EXPECT_NEAR(double(nave.mDistancia(*arma)), 14, 1e-12);
        }
    }
}

// ---------------------------------------------------------------- serial text

TEST(PruebaNavePropia, ElFiltroSeEscribeConUnMeteoroDeObservador) {
    // The ship is the observer of its own filter, so writing the real observer would put the
    // ship's text inside itself without end. A meteor is written in its place, and afterwards the
    // filter must again observe the ship.
    auto nave = NaveNueva();
    nave->mFijarPosicion(cVector(100, 200, 300));
    const std::size_t ids = cObjetoPersistente::mIdsVivos();
    const std::string texto = nave->mSerializar();
    EXPECT_EQ(cObjetoPersistente::mIdsVivos(), ids);  // the stand-in is gone
    EXPECT_EQ(nave->mLockFiltro().mObservador(), nave.get());

    const std::string filtro = Entre(texto, "<lockfiltro>", "</lockfiltro>");
    const std::string observador = Entre(filtro, "<observador class=cMeteorito>", "</observador>");
    cMeteorito suplente(observador);
    EXPECT_TRUE(Cerca(suplente.mPosicion(), 0, 0, 0, 1e-12L)) << "posicion del suplente";
    EXPECT_EQ(suplente.mVelocidad(), 0);
    EXPECT_EQ(suplente.mDimension(), 5);
    EXPECT_EQ(suplente.mPotencia(), 5);
    EXPECT_EQ(suplente.mEnergia(), 20);
    EXPECT_EQ(observador.find("<misiles>"), std::string::npos);  // the ship does not hold itself
}

TEST(PruebaNavePropia, LeidaEsLaObservadoraDeSuFiltroYNoQuedaElMeteoro) {
    auto original = NaveNueva();
    const std::string texto = original->mSerializar();

    // The ids that one fresh ship takes are the measure. If the meteor read from the text stayed
    // alive, the ship read would add more than that.
    std::size_t antes = cObjetoPersistente::mIdsVivos();
    auto nueva = NaveNueva();
    const std::size_t idsDeUnaNave = cObjetoPersistente::mIdsVivos() - antes;

    antes = cObjetoPersistente::mIdsVivos();
    auto leida = NaveLeida(texto);
    ASSERT_NE(leida, nullptr);
    EXPECT_EQ(cObjetoPersistente::mIdsVivos() - antes, idsDeUnaNave);
    EXPECT_EQ(leida->mLockFiltro().mObservador(), leida.get());

    // And the filter sees from the ship read.
    tObjetos lista;
    lista.push_back(Meteoro(500, 0, 0));
    leida->mLockearSiguiente(lista);
    EXPECT_EQ(leida->mLockeado(), lista.front().get());
}

// A target that has been destroyed is written like no target at all, so reading the text back
// gives an empty lock. The long match also fixes the order of these fields.
TEST(PruebaNavePropia, UnBlancoDestruidoSeEscribeNil) {
    tEscena escena;
    escena.AgregarMeteoro(500, 0, 0);
    escena.nave->mLockearSiguiente(escena.objetos);
    ASSERT_NE(escena.nave->mLockeado(), nullptr);
    escena.objetos.pop_back();
    const std::string texto = escena.nave->mSerializar();
    EXPECT_NE(
        texto.find("</retardomisdircont><lockeado class=0>nil</lockeado><armaselec>6</armaselec><lockfiltro><id>"),
        std::string::npos)
        << texto;
}

// The target's whole text goes inside the ship's, with its class in the tag so that the right type
// can be built again. A ship made from that text gets a separate copy, even while the first target
// is still alive.
TEST(PruebaNavePropia, UnBlancoVivoSeEscribeEntero) {
    tEscena escena;
    const cVector q(400, 10, 0);
    cObjetoVolador* blanco = escena.Agregar(std::make_unique<cNavePesada>(&q, nullptr));
    escena.nave->mLockearSiguiente(escena.objetos);
    const std::string texto = escena.nave->mSerializar();
    EXPECT_NE(texto.find("<lockeado class=cNavePesada>" + blanco->mSerializar() + "</lockeado><armaselec>"),
              std::string::npos);

    auto leida = NaveLeida(texto);
    ASSERT_NE(leida, nullptr);
    cObjetoVolador* copia = leida->mLockeado();
    ASSERT_NE(copia, nullptr);
    EXPECT_NE(copia, blanco);
    EXPECT_STREQ(copia->mNombreClase(), "cNavePesada");
    EXPECT_EQ(copia->mSerializar(), blanco->mSerializar());
}

/// A ship that has lived a while: moved, turned, shot, hit, locked on something.
struct tNaveUsada {
    tEscena escena;
    cObjetoVolador* blanco;

    // The order matters. The lock is taken while the ship is still at the origin facing the
    // target. The hand-over has to come between the two shots, because a held shot blocks the next
    // one. After the move the target is some 716 units away, within range, so the guided missile
    // does come out.
    tNaveUsada() {
        blanco = escena.AgregarMeteoro(700, -30, 20);
        cNavePropia& nave = *escena.nave;
        nave.mLockearSiguiente(escena.objetos);
        nave.mFijarPosicion(cVector(-12.5L, 40, 1e-7L));
        nave.mGirarIzquierda(0.3L);
        nave.mRotarDerecha(0.2L);
        nave.mFijarVelocidad(0.123L);
        nave.mCambiarArma();
        nave.mDispararArma();         // a missile, held
        nave.mDisparar(nullptr, 50);  // handed over, counters run
        nave.mCambiarArma();          // guided missile selected
        nave.mRestarEnergia(37);
        nave.mDispararArma();  // a guided missile, held and never written
    }
};

TEST(PruebaNavePropia, IdaYVueltaPorLaFabricaConservaTodo) {
    tNaveUsada usada;
    const cNavePropia& nave = *usada.escena.nave;
    // Makes sure that a shot is held here, so that its absence in the ship read shows that held
    // shots are not part of the text.
    ASSERT_NE(nave.mArmaDisparada(), nullptr);
    const std::string texto = nave.mSerializar();

    auto leida = NaveLeida(texto);
    ASSERT_NE(leida, nullptr);
    EXPECT_EQ(leida->mId(), nave.mId());
    EXPECT_TRUE(Cerca(leida->mPosicion(), nave.mPosicion(), 1e-12L)) << "posicion";
    EXPECT_TRUE(Cerca(leida->mI(), nave.mI(), 1e-12L)) << "i";
    EXPECT_TRUE(Cerca(leida->mJ(), nave.mJ(), 1e-12L)) << "j";
    EXPECT_TRUE(Cerca(leida->mK(), nave.mK(), 1e-12L)) << "k";
    EXPECT_EQ(leida->mVelocidad(), nave.mVelocidad());
    // Worked out from tNaveUsada: 100 - 37 = 63 energy, 10 - 1 = 9 missiles and 5 - 1 = 4 guided
    // ones. The guided delay is still the full 2500, because no step has run since that shot.
    EXPECT_EQ(leida->mEnergia(), 63);
    EXPECT_EQ(leida->mMisiles(), 9);
    EXPECT_EQ(leida->mMisilesDirigidos(), 4);
    EXPECT_EQ(leida->mRetardoMisilCont(), nave.mRetardoMisilCont());
    EXPECT_EQ(leida->mRetardoMisDirCont(), 2500);
    EXPECT_EQ(leida->mArmaSeleccionada(), 8);
    EXPECT_EQ(leida->mArmaDisparada(), nullptr);
    ASSERT_NE(leida->mLockeado(), nullptr);
    EXPECT_EQ(leida->mLockeado()->mId(), usada.blanco->mId());
    EXPECT_EQ(leida->mLockFiltro().mId(), nave.mLockFiltro().mId());
    // The tolerance is smaller than the gap between neighbouring doubles at this size, about
    // 1.1e-16, so the two cosines must be equal once cast to double.
    EXPECT_NEAR(double(leida->mLockFiltro().mCosApertura()), double(nave.mLockFiltro().mCosApertura()), 1e-17);
    // Everything else too: written again it gives the same text, but for the stand-in meteor.
    EXPECT_EQ(Quitar(leida->mSerializar(), "observador"), Quitar(texto, "observador"));
}

TEST(PruebaNavePropia, LeerEnUnaNaveQueYaExiste) {
    tNaveUsada usada;
    const std::string texto = usada.escena.nave->mSerializar();
    auto nave = NaveNueva();
    const cFiltroLock* filtro = &nave->mLockFiltro();
    const std::size_t ids = cObjetoPersistente::mIdsVivos();

    // This ship has no locked target, so reading has to create one from the text. The second half
    // of the test covers the other path.
    ASSERT_NO_THROW(nave->mDesSerializar(texto));
    EXPECT_EQ(&nave->mLockFiltro(), filtro);  // its own filter read the text
    EXPECT_EQ(nave->mLockFiltro().mObservador(), nave.get());
    EXPECT_EQ(nave->mId(), usada.escena.nave->mId());
    EXPECT_EQ(Quitar(nave->mSerializar(), "observador"), Quitar(texto, "observador"));
    // Drawn ids gave way to read ones; only the copy of the locked target came in besides.
    EXPECT_EQ(cObjetoPersistente::mIdsVivos(), ids + 6);

    // A locked target that still exists reads the text's target itself.
    tEscena escena;
    cObjetoVolador* blanco = escena.AgregarMeteoro(300, 0, 0);
    escena.nave->mLockearSiguiente(escena.objetos);
    ASSERT_EQ(escena.nave->mLockeado(), blanco);
    // With a live target, the text is read into that very object. The meteor that the list owns
    // keeps its address but takes the id, position and other values of the target in the text, so
    // reading a ship can change an object outside it.
    escena.nave->mDesSerializar(texto);
    EXPECT_EQ(escena.nave->mLockeado(), blanco);
    EXPECT_EQ(blanco->mSerializar(), usada.blanco->mSerializar());

    // A reading that fails inside the filter still leaves the ship observing.
    EXPECT_THROW(nave->mDesSerializar(Quitar(texto, "radiominimo")), ESerializacion);
    EXPECT_EQ(nave->mLockFiltro().mObservador(), nave.get());
}

TEST(PruebaNavePropia, MensajesDeLectura) {
    // Each case spoils this one good text in a single place, so the message belongs to that fault.
    // Errors from nested objects gather a prefix at each level: the meteor's own message ends up
    // behind the ship's.
    const std::string texto = NaveNueva()->mSerializar();
    // The prefix that the ship puts before an error from its filter; the rest of each message
    // comes from the part that failed. A negative weapon gives the same message as a missing one,
    // whereas 262 is accepted and cut.
    const std::string filtro = "cNavePropia: Error al deserializar el filtro de lockeo: ";
    const struct {
        const char* nombre;
        std::string texto;
        std::string mensaje;
    } casos[] = {
        {"SinLockeado", Quitar(texto, "lockeado"),
         "cNavePropia: Error al deserializar el objetivo lockeado: No se encontro el objetivo lockeado"},
        {"LockeadoDeClaseDesconocida", Reemplazar(texto, "<lockeado class=0>", "<lockeado class=cNada>"),
         "cNavePropia: Error al deserializar el objetivo lockeado: No se puede crear un objeto de la clase "
         "\"cNada\". Clase Desconocida!"},
        {"LockeadoIncompleto", Reemplazar(texto, "<lockeado class=0>nil", "<lockeado class=cMeteorito><id>00ABCD</id>"),
         "cNavePropia: Error al deserializar el objetivo lockeado: cMeteorito: Error al deserializar la posicion: "
         "No se encontro la posicion"},
        {"SinArmaSeleccionada", Quitar(texto, "armaselec"), "No se encontro el arma seleccionada"},
        {"ArmaSeleccionadaNegativa", Poner(texto, "armaselec", "-6"), "No se encontro el arma seleccionada"},
        {"SinFiltro", Quitar(texto, "lockfiltro"), filtro + "cNavePropia: No se pudieron extraer el filtro de lockeo"},
        {"FiltroSinObservador", Quitar(texto, "observador"),
         filtro + "cFiltroLock: Error al deserializar la posicion: No se encontro el objetivo"},
        {"FiltroSinRadioMaximo", Quitar(texto, "radiomaximo"), filtro + "No se encontro el radio maximo"},
        {"FiltroSinRadioMinimo", Quitar(texto, "radiominimo"), filtro + "No se encontro el radio minimo"},
        {"FiltroSinCoseno", Quitar(texto, "cosapertura"), filtro + "No se encontro el coseno de la apertura"},
        {"SinMisiles", Quitar(texto, "misiles"), "No se encontro la cantidad de misiles"},
    };
    // The ship is thrown away, since only the exception counts. A text that was read without error
    // would give no such message and fail the comparison under the name of its case.
    for (const auto& caso : casos)
        EXPECT_EQ(MensajeDeError([&] { NaveLeida(caso.texto); }), caso.mensaje) << caso.nombre;
}

}  // namespace
