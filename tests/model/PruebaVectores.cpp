// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's 3-D vector: in-place arithmetic and its serial text.

#include "AyudasModelo.h"

#include "model/SerializacionUtils.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks the vector's in-place operations, its measures, its copies, and its writing to and
// reading from tagged text. The operations run from a table: each row builds a vector, applies one
// function and compares the result, and the vector must come back as the same object with the same
// id. The text tests rely on a fixed reading order, the id first and then X, Y and Z, which
// decides which error is reported and what is left in a vector when reading fails.
struct tOperacion {
    const char* nombre;
    long double x, y, z;  // the vector operated on
    // The lambdas in the table spell out the return type because deduction would drop the
    // reference and give a copy, and the test compares addresses.
    std::function<cVector&(cVector&)> operar;
    long double ex, ey, ez;  // the result
};

// The arguments of the operations, made at their first use: made before the program starts, they
// would hold two ids all along, and every game played by the tests beside them would draw others.
const cVector& Unos() {
    // One const object shared by all the rows and kept until the program ends, so the id is drawn
    // only once.
    static const cVector unos(1, 1, 1);
    return unos;
}
const cVector& UnoDosTres() {
    static const cVector unoDosTres(1, 2, 3);
    return unoDosTres;
}

// Setting a length scales by the wanted length over the present one: (0, 3, 4) has length 5, and
// 2/5 of it is (0, 1.2, 1.6). A negative length turns the vector round, so (2, 0, 0) with -1 gives
// (-1, 0, 0). The zero vector has no direction and stays zero. The chained row goes (3, 0, 0), (4,
// 1, 1), (3, -1, -2).
const std::vector<tOperacion> kOperaciones = {
    {"escalar", 1, -2, 3, [](cVector& v) -> cVector& { return v.mEscalar(-2); }, -2, 4, -6},
    {"restar", 5, 5, 5, [](cVector& v) -> cVector& { return v.mRestar(UnoDosTres()); }, 4, 3, 2},
    {"sumar", 5, 5, 5, [](cVector& v) -> cVector& { return v.mSumar(UnoDosTres()); }, 6, 7, 8},
    {"sumar escalado", 3, 3, 3, [](cVector& v) -> cVector& { return v.mSumarEscalado(Unos(), -2); }, 1, 1, 1},
    {"normalizar", 3, 0, -4, [](cVector& v) -> cVector& { return v.mNormalizar(); }, 0.6L, 0, -0.8L},
    {"normalizar el cero", 0, 0, 0, [](cVector& v) -> cVector& { return v.mNormalizar(); }, 0, 0, 0},
    {"fijar modulo", 0, 3, 4, [](cVector& v) -> cVector& { return v.mFijarModulo(2); }, 0, 1.2L, 1.6L},
    {"fijar modulo negativo", 2, 0, 0, [](cVector& v) -> cVector& { return v.mFijarModulo(-1); }, -1, 0, 0},
    {"fijar modulo del cero", 0, 0, 0, [](cVector& v) -> cVector& { return v.mFijarModulo(5); }, 0, 0, 0},
    {"encadenadas", 1, 0, 0, [](cVector& v) -> cVector& { return v.mEscalar(3).mSumar(Unos()).mRestar(UnoDosTres()); },
     3, -1, -2},
};

}  // namespace

TEST(Vector, OperacionesCambianElVectorYLoDevuelven) {
    for (const auto& fila : kOperaciones) {
        SCOPED_TRACE(fila.nombre);
        cVector v(fila.x, fila.y, fila.z);
        const std::string id = v.mId();
        // Returning the vector itself is what lets a chain of calls work on one object.
        EXPECT_EQ(&fila.operar(v), &v);
        // A tolerance is needed because results such as 0.6 come from a division and have no exact
        // binary form.
        EXPECT_TRUE(Cerca(v, fila.ex, fila.ey, fila.ez, kTolerancia));
        EXPECT_EQ(v.mId(), id);
    }
    // Arguments are left as they were.
    EXPECT_TRUE(EsExactamente(Unos(), 1, 1, 1));
    EXPECT_TRUE(EsExactamente(UnoDosTres(), 1, 2, 3));
}

TEST(Vector, ModuloProductoYDistancia) {
    // The squares add up to 169, whose root is a whole number, so an exact comparison is sound.
    // The same goes for the distance of 5 below, from the difference (3, 4, 0).
    EXPECT_EQ(cVector(3, 4, 12).mModulo(), 13);
    EXPECT_EQ(cVector(0, 0, 0).mModulo(), 0);
    EXPECT_EQ(cVector(0, -2, 0).mModulo(), 2);
    EXPECT_EQ(cVector(1, 2, 3).mProductoEscalar(cVector(4, -5, 6)), 12);

    const cVector a(1, 2, 3), b(4, 6, 3);
    EXPECT_EQ(a.mDistancia(b), 5);
    EXPECT_EQ(b.mDistancia(a), 5);
    EXPECT_TRUE(EsExactamente(a, 1, 2, 3));
    EXPECT_TRUE(EsExactamente(b, 4, 6, 3));
}

TEST(Vector, ConstructoresYFijar) {
    const cVector v(1.5L, -2, 7);
    EXPECT_TRUE(EsExactamente(v, 1.5L, -2, 7));
    cVector w(v);
    EXPECT_TRUE(MismasComponentes(w, v));
    w.mEscalar(2);
    EXPECT_TRUE(EsExactamente(v, 1.5L, -2, 7));  // the copy is independent
    const std::string id = w.mId();
    w.mFijar(-1, 0, 1e300L);
    EXPECT_TRUE(EsExactamente(w, -1, 0, 1e300L));
    EXPECT_EQ(w.mId(), id);
}

TEST(Vector, NormalizarConNaNNoCambiaNada) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    cVector v(nan, 3, 4);
    // The length of this vector is NaN, and dividing by it would turn the other components into
    // NaN as well. That 3 and 4 survive shows the division is not made.
    v.mNormalizar();
    // NaN is not equal even to itself, so EXPECT_EQ could not check this component.
    EXPECT_TRUE(std::isnan(v.mX()));
    EXPECT_EQ(v.mY(), 3);
    EXPECT_EQ(v.mZ(), 4);
}

// ---------------------------------------------------------------- serial text

TEST(VectorTexto, EscribeIdYComponentesSinSeparadores) {
    const std::string texto = "<id>00A1F0</id><X>1</X><Y>0</Y><Z>-2,5</Z>";
    const cVector v(texto);
    EXPECT_TRUE(EsExactamente(v, 1, 0, -2.5L));
    EXPECT_EQ(v.mSerializar(), texto);

    const cVector dibujado(0.1L, -1e-5L, 1.5e20L);
    // The id is drawn by the constructor, so the expected text has to ask the vector for it.
    EXPECT_EQ(dibujado.mSerializar(), "<id>" + dibujado.mId() + "</id><X>0,1</X><Y>-1E-5</Y><Z>1,5E20</Z>");
}

TEST(VectorTexto, IdaYVueltaExacta) {
    // No component needs more than 18 significant digits, the number that is written, so exact
    // equality can be asked of the copy.
    const std::vector<cVector> vectores = {
        cVector(1.0L / 8, -123456789.123456789L, 0.000123456789012345678L),
        cVector(1.23456789012345678e300L, -9.87654321098765432e-300L, 0),
        cVector(0.1L, 0.2L, 0.3L),
    };
    for (const cVector& v : vectores) {
        const cVector leido(v.mSerializar());
        EXPECT_EQ(leido.mId(), v.mId());
        EXPECT_TRUE(MismasComponentes(leido, v));
    }
}

TEST(VectorTexto, OrdenYEspaciosLibres) {
    // The elements are found by tag and not by position, and the blanks around a value are
    // dropped. The id keeps its lower-case letters as written.
    const cVector v("<Y> 2 </Y>\r\n<id>\t00a1f0\f</id>\t<Z>\n3,5E1\r</Z> <X>1</X>");
    EXPECT_EQ(v.mId(), "00a1f0");
    EXPECT_TRUE(EsExactamente(v, 1, 2, 35));
}

TEST(VectorTexto, ComponenteQueFalta) {
    struct tFila {
        const char* texto;
        const char* mensaje;
    };
    // Tags are matched by case, so "<z>" does not stand in for Z, and "2.5" with a point counts as
    // a missing Y. The last row has all the components but no id.
    const std::vector<tFila> filas = {
        {"<id>00A1F0</id><Y>2</Y><Z>3</Z>", "No se encontro la componente en X"},
        {"<id>00A1F0</id><X>1</X><Z>3</Z>", "No se encontro la componente en Y"},
        {"<id>00A1F0</id><X>1</X><Y>2</Y>", "No se encontro la componente en Z"},
        {"<id>00A1F0</id><X>1</X><Y>2.5</Y><Z>3</Z>", "No se encontro la componente en Y"},
        {"<id>00A1F0</id><X>1</X><Y>2</Y><z>3</z>", "No se encontro la componente en Z"},
        {"<X>1</X><Y>2</Y><Z>3</Z>", "No se encontro el ID del Objeto"},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.texto);
        EXPECT_EQ(MensajeDeError([&] { cVector v{std::string(fila.texto)}; }), fila.mensaje);
    }
}

TEST(VectorTexto, LoLeidoAntesDelFalloSeQueda) {
    cVector v(9, 9, 9);
    EXPECT_EQ(MensajeDeError([&] { v.mDesSerializar("<id>00A1F0</id><X>1</X><Z>3</Z>"); }),
              "No se encontro la componente en Y");
    EXPECT_EQ(v.mId(), "00A1F0");
    // Each component is stored as soon as it is read. The missing Y stops the reading, so Z keeps
    // its 9 although the text has a value for it. A caller that catches the error is left with a
    // half-updated vector.
    EXPECT_TRUE(EsExactamente(v, 1, 9, 9));

    // Without an id nothing at all is read.
    cVector w(9, 9, 9);
    const std::string id = w.mId();
    EXPECT_THROW(w.mDesSerializar("<X>1</X><Y>1</Y><Z>1</Z>"), ESerializacion);
    EXPECT_EQ(w.mId(), id);
    EXPECT_TRUE(EsExactamente(w, 9, 9, 9));
}

TEST(VectorTexto, ComponenteFueraDeRangoNoEsErrorDeLectura) {
    // "1E5000" has the shape of a real, so X is found and its conversion fails; the error leaves
    // the constructor with its type unchanged.
    EXPECT_THROW(cVector v{std::string("<id>00A1F0</id><X>1E5000</X><Y>0</Y><Z>0</Z>")}, EConversion);
}
