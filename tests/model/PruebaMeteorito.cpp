// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Meteors: their kind, their serial text and every way of reading it wrong.

#include "AyudasModelo.h"

#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The values go in as text, so a case can pass spaces, a sign or a number out of range. The order
// id, X, Y, Z is the one a vector writes.
std::string Vector(const std::string& id, const std::string& x, const std::string& y, const std::string& z) {
    return "<id>" + id + "</id><X>" + x + "</X><Y>" + y + "</Y><Z>" + z + "</Z>";
}

/// The pieces of a meteor's text, so that each case can spoil one of them.
struct tPiezas {
    // The six ids in these pieces are all different, and the values are spelled as the game writes
    // them, so that reading and writing again can give the same text.
    std::string id = "<id>00ABCD</id>";
    std::string posicion = "<posicion>" + Vector("00ABCE", "1,5", "-2", "1E-5") + "</posicion>";
    std::string velocidad = "<velocidad>0,25</velocidad>";
    std::string potencia = "<potencia>5</potencia>";
    std::string energia = "<energia>20</energia>";
    std::string dimension = "<dimension>5</dimension>";
    // The versors are a quarter turn about Z: i is (0, 1, 0), j is (-1, 0, 0), k is (0, 0, 1). A
    // meteor built without a velocity has i at (1, 0, 0), so coordinates left unread would show.
    std::string coordenadas = "<coordenadas><id>00ABD0</id><i>" + Vector("00ABD1", "0", "1", "0") + "</i><j>" +
                              Vector("00ABD2", "-1", "0", "0") + "</j><k>" + Vector("00ABD3", "0", "0", "1") +
                              "</k></coordenadas>";

    // Joined in the order a meteor writes its elements. A piece set to an empty string takes its
    // whole element out of the text.
    std::string mTexto() const { return id + posicion + velocidad + potencia + energia + dimension + coordenadas; }
};

/// All fields of two flying objects are the same, ids included.
::testing::AssertionResult Iguales(const cObjetoVolador& a, const cObjetoVolador& b) {
    const cCoordenadas &ca = a.mCoordenadas(), &cb = b.mCoordenadas();
    if (a.mId() != b.mId() || a.mPosicionActual().mId() != b.mPosicionActual().mId() || ca.mId() != cb.mId() ||
        ca.mVersorI().mId() != cb.mVersorI().mId() || ca.mVersorJ().mId() != cb.mVersorJ().mId() ||
        ca.mVersorK().mId() != cb.mVersorK().mId())
        return ::testing::AssertionFailure() << "ids differ";
    if (a.mVelocidad() != b.mVelocidad() || a.mPotencia() != b.mPotencia() || a.mEnergia() != b.mEnergia() ||
        a.mDimension() != b.mDimension())
        return ::testing::AssertionFailure() << "numbers differ";
    for (auto r :
         {MismasComponentes(a.mPosicionActual(), b.mPosicionActual()), MismasComponentes(ca.mVersorI(), cb.mVersorI()),
          MismasComponentes(ca.mVersorJ(), cb.mVersorJ()), MismasComponentes(ca.mVersorK(), cb.mVersorK())})
        if (!r) return r;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Meteorito, EsDeTipoCuatro) {
    const cMeteorito m(nullptr, nullptr, 5, 5, 20);
    EXPECT_EQ(m.mTipo(), eTipo::kMeteorito);
    EXPECT_STREQ(m.mNombreClase(), "cMeteorito");
}

TEST(MeteoritoTexto, TieneElIdYSeisElementosSinNadaMas) {
    const cVector posicion(1.5L, -2, 0.1L), velocidad(0, 0, 3);
    // The numbers after the two vectors are dimension, potencia and energia, in that order. The
    // text keeps a single number for the velocity: (0, 0, 3) is written as 3.
    const cMeteorito m(&posicion, &velocidad, 2.5L, -7, 20);
    const cCoordenadas& c = m.mCoordenadas();
    const std::string esperado = "<id>" + m.mId() + "</id><posicion>" + m.mPosicionActual().mSerializar() +
                                 "</posicion><velocidad>3</velocidad><potencia>-7</potencia><energia>20</energia>"
                                 "<dimension>2,5</dimension><coordenadas>" +
                                 c.mSerializar() + "</coordenadas>";
    EXPECT_EQ(m.mSerializar(), esperado);
    // The expected text above takes the position from its own mSerializar, so what that gives is
    // checked here against a literal.
    EXPECT_EQ(m.mPosicionActual().mSerializar(),
              "<id>" + m.mPosicionActual().mId() + "</id><X>1,5</X><Y>-2</Y><Z>0,1</Z>");
}

TEST(MeteoritoTexto, IdaYVueltaExacta) {
    // Written by the game: every field with at most 18 significant digits comes back exactly.
    const cVector posicion(0.123456789012345678L, -987654321.987654321L, 1.5e20L);
    // The two integers sit at the ends of the 32-bit range.
    cMeteorito m(&posicion, nullptr, 1e-7L, std::numeric_limits<std::int32_t>::min(),
                 std::numeric_limits<std::int32_t>::max());
    m.mFijarVelocidad(0.1L);
    // m is still alive here, and the meteor read from its text must have the same ids, not new
    // ones.
    EXPECT_TRUE(Iguales(cMeteorito(m.mSerializar()), m));

    // Read from a text: writing it again gives the very same text.
    const std::string texto = tPiezas().mTexto();
    const cMeteorito leido(texto);
    EXPECT_EQ(leido.mSerializar(), texto);
    EXPECT_EQ(leido.mId(), "00ABCD");
    EXPECT_TRUE(EsExactamente(leido.mPosicionActual(), 1.5L, -2, 1e-5L));
    EXPECT_EQ(leido.mVelocidad(), 0.25L);
    EXPECT_EQ(leido.mPotencia(), 5);
    EXPECT_EQ(leido.mEnergia(), 20);
    EXPECT_EQ(leido.mDimension(), 5);
    EXPECT_TRUE(EsExactamente(leido.mI(), 0, 1, 0));
}

TEST(MeteoritoTexto, OrdenYEspaciosLibres) {
    // Any order, as long as the meteor's own id comes before the ids of its nested objects.
    const tPiezas p;
    // Besides the order, this tries spaces, tabs, line ends and form feeds around the values, an
    // id in lower case and a plus sign.
    const std::string texto = " \r\n<id>\r\n00abcd </id>\t<dimension>\f 5 \r\n</dimension>" + p.coordenadas +
                              "<energia>\t20\t</energia><potencia> +5 </potencia>\n" +
                              "<velocidad>\n\n0,25\n</velocidad><posicion> \r\n" +
                              Vector("00ABCE", " 1,5", "\t-2 ", "\r1E-5\n") + " \r\n</posicion>\f";
    const cMeteorito m(texto);
    EXPECT_EQ(m.mId(), "00abcd");
    // Writing restores the fixed order and spelling: +5 becomes 5 and the spaces go, but the id
    // keeps its lower case. The substr skips the default id piece.
    EXPECT_EQ(m.mSerializar(), "<id>00abcd</id>" + p.mTexto().substr(p.id.size()));
}

TEST(MeteoritoTexto, LeerEnUnMeteoritoExistente) {
    // Potencia, energia and dimension start at 1, a value the text gives to none of them, so a
    // field left unread would show.
    cMeteorito m(nullptr, nullptr, 1, 1, 1);
    const cVector* posicion = &m.mPosicionActual();
    const cCoordenadas* coordenadas = &m.mCoordenadas();
    m.mDesSerializar(tPiezas().mTexto());
    EXPECT_TRUE(Iguales(m, cMeteorito(tPiezas().mTexto())));
    // The nested objects it owns are reused.
    EXPECT_EQ(&m.mPosicionActual(), posicion);
    EXPECT_EQ(&m.mCoordenadas(), coordenadas);
}

// A failure inside a nested element gains a prefix at each level it passes through, while a
// missing number or id of the meteor itself gives its bare message. A value in the wrong form
// counts as not found: 1.5 as the velocity gives the same message as no velocity.
TEST(MeteoritoTexto, ErroresEncadenados) {
    struct tFila {
        const char* nombre;
        std::function<void(tPiezas&)> estropear;
        const char* mensaje;
    };
    const std::vector<tFila> filas = {
        {"texto vacio", [](tPiezas& p) { p = {"", "", "", "", "", "", ""}; }, "No se encontro el ID del Objeto"},
        {"id de cinco cifras, sin objetos dentro",
         [](tPiezas& p) {
             // The nested objects are taken out as well, because one of their six-digit ids could
             // be found in place of the spoiled one.
             p.id = "<id>0ABCD</id>";
             p.posicion = p.coordenadas = "";
         },
         "No se encontro el ID del Objeto"},
        {"sin posicion", [](tPiezas& p) { p.posicion = ""; },
         "cMeteorito: Error al deserializar la posicion: No se encontro la posicion"},
        {"posicion sin Y", [](tPiezas& p) { p.posicion = "<posicion><id>00ABCE</id><X>1</X><Z>1</Z></posicion>"; },
         "cMeteorito: Error al deserializar la posicion: No se encontro la componente en Y"},
        {"posicion sin id", [](tPiezas& p) { p.posicion = "<posicion><X>1</X><Y>1</Y><Z>1</Z></posicion>"; },
         "cMeteorito: Error al deserializar la posicion: No se encontro el ID del Objeto"},
        {"sin velocidad", [](tPiezas& p) { p.velocidad = ""; }, "No se encontro la velocidad"},
        {"velocidad con punto", [](tPiezas& p) { p.velocidad = "<velocidad>1.5</velocidad>"; },
         "No se encontro la velocidad"},
        {"velocidad tras tabulador vertical", [](tPiezas& p) { p.velocidad = "<velocidad>\v2</velocidad>"; },
         "No se encontro la velocidad"},
        {"sin potencia", [](tPiezas& p) { p.potencia = ""; }, "No se encontro la potencia"},
        {"potencia con coma", [](tPiezas& p) { p.potencia = "<potencia>5,5</potencia>"; },
         "No se encontro la potencia"},
        {"potencia con exponente", [](tPiezas& p) { p.potencia = "<potencia>5E1</potencia>"; },
         "No se encontro la potencia"},
        {"sin energia", [](tPiezas& p) { p.energia = ""; }, "No se encontro la energia"},
        {"sin dimension", [](tPiezas& p) { p.dimension = ""; }, "No se encontro la dimension"},
        {"sin coordenadas", [](tPiezas& p) { p.coordenadas = ""; },
         "cMeteorito: Error al deserializar las coordenadas: cMeteorito: No se pudieron extraer las coordenadas"},
        {"coordenadas sin j",
         [](tPiezas& p) {
             // Two levels wrap this failure: cCoordenadas names the versor j, then cMeteorito puts
             // its own prefix before that.
             p.coordenadas = "<coordenadas><id>00ABD0</id><i>" + Vector("00ABD1", "1", "0", "0") + "</i><k>" +
                             Vector("00ABD3", "0", "0", "1") + "</k></coordenadas>";
         },
         "cMeteorito: Error al deserializar las coordenadas: cCoordenadas: Error al deserializar el versor j: No se "
         "encontro el versor j"},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.nombre);
        tPiezas p;
        fila.estropear(p);
        const std::string texto = p.mTexto();
        EXPECT_EQ(MensajeDeError([&] { cMeteorito m(texto); }), fila.mensaje);
        // Building by class name must give the same message, with nothing added around it.
        EXPECT_EQ(MensajeDeError([&] { CrearObjeto("cMeteorito", texto); }), fila.mensaje);
    }
}

// A failed reading is not undone. Id, position and energia already hold the text's values when
// dimension is missed; dimension keeps its 1, and the coordinates, read after it, keep i at (1, 0,
// 0) instead of (0, 1, 0).
TEST(MeteoritoTexto, LoLeidoAntesDelFalloSeQueda) {
    cMeteorito m(nullptr, nullptr, 1, 1, 1);
    tPiezas p;
    p.dimension = "";
    EXPECT_THROW(m.mDesSerializar(p.mTexto()), ESerializacion);
    EXPECT_EQ(m.mId(), "00ABCD");
    EXPECT_TRUE(EsExactamente(m.mPosicionActual(), 1.5L, -2, 1e-5L));
    EXPECT_EQ(m.mEnergia(), 20);
    EXPECT_EQ(m.mDimension(), 1);
    EXPECT_TRUE(EsExactamente(m.mI(), 1, 0, 0));
}

// These values have a valid form but do not fit their type: 2147483648 is one past the 32-bit
// maximum, -2147483649 one below the minimum, and 1E5000 is beyond an extended real. They raise
// EConversion, which keeps its type even when it comes from inside the position.
TEST(MeteoritoTexto, NumeroFueraDeRangoPasaSinEnvolver) {
    struct tFila {
        const char* nombre;
        std::function<void(tPiezas&)> estropear;
    };
    const std::vector<tFila> filas = {
        {"energia de 33 bits", [](tPiezas& p) { p.energia = "<energia>2147483648</energia>"; }},
        {"potencia bajo el minimo", [](tPiezas& p) { p.potencia = "<potencia>-2147483649</potencia>"; }},
        {"velocidad enorme", [](tPiezas& p) { p.velocidad = "<velocidad>1E5000</velocidad>"; }},
        {"componente enorme de la posicion",
         [](tPiezas& p) { p.posicion = "<posicion>" + Vector("00ABCE", "1", "-1E9999", "1") + "</posicion>"; }},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.nombre);
        tPiezas p;
        fila.estropear(p);
        const std::string texto = p.mTexto();
        EXPECT_THROW(cMeteorito m(texto), EConversion);
        EXPECT_THROW(CrearObjeto("cMeteorito", texto), EConversion);
    }
}

TEST(MeteoritoTexto, LecturaFallidaNoDejaIdsTomados) {
    // Other objects may be alive, so the count is compared with its earlier value and not with
    // zero.
    const std::size_t antes = cObjetoPersistente::mIdsVivos();
    tPiezas p;
    // With j missing the reading fails late, after the ids of the meteor, its position and the
    // versor i have been read, so there are several to give back.
    p.coordenadas = "<coordenadas><id>00ABD0</id><i>" + Vector("00ABD1", "1", "0", "0") + "</i></coordenadas>";
    EXPECT_THROW(cMeteorito m(p.mTexto()), ESerializacion);
    EXPECT_THROW(CrearObjeto("cMeteorito", p.mTexto()), ESerializacion);
    EXPECT_EQ(cObjetoPersistente::mIdsVivos(), antes);
}

TEST(CrearObjeto, ConstruyeUnMeteoritoDesdeSuTexto) {
    const std::unique_ptr<cObjetoVolador> objeto = CrearObjeto("cMeteorito", tPiezas().mTexto());
    // ASSERT stops the test on a null pointer, which the lines below would dereference.
    ASSERT_NE(objeto, nullptr);
    EXPECT_EQ(objeto->mTipo(), eTipo::kMeteorito);
    EXPECT_STREQ(objeto->mNombreClase(), "cMeteorito");
    // mTipo and mNombreClase are what the object says of itself; the cast checks its real class.
    EXPECT_NE(dynamic_cast<cMeteorito*>(objeto.get()), nullptr);
    EXPECT_TRUE(Iguales(*objeto, cMeteorito(tPiezas().mTexto())));
}
