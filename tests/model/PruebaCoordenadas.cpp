// Orientation frames: turns about their own axes, aligning with a direction, serial text.

#include "AyudasModelo.h"

#include "model/Coordenadas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

struct tMarco {
    long double i[3], j[3], k[3];
};

constexpr tMarco kInicial = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

::testing::AssertionResult MarcoCerca(const cCoordenadas& c, const tMarco& m, long double tol = kTolerancia) {
    for (auto [versor, esperado, nombre] : {std::tuple{&c.mVersorI(), m.i, "i"}, std::tuple{&c.mVersorJ(), m.j, "j"},
                                            std::tuple{&c.mVersorK(), m.k, "k"}}) {
        const auto r = Cerca(*versor, esperado[0], esperado[1], esperado[2], tol);
        if (!r) return ::testing::AssertionFailure() << "versor " << nombre << ": " << r.message();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MarcoExacto(const cCoordenadas& c, const tMarco& m) { return MarcoCerca(c, m, 0); }

::testing::AssertionResult Ortonormal(const cCoordenadas& c) {
    const cVector &i = c.mVersorI(), &j = c.mVersorJ(), &k = c.mVersorK();
    const long double valores[] = {i.mModulo() - 1,       j.mModulo() - 1,       k.mModulo() - 1,
                                   i.mProductoEscalar(j), j.mProductoEscalar(k), k.mProductoEscalar(i)};
    for (long double v : valores)
        if (std::fabs(v) > kTolerancia) return ::testing::AssertionFailure() << "not orthonormal: " << v;
    return ::testing::AssertionSuccess();
}

std::string Vector(const std::string& id, const std::string& x, const std::string& y, const std::string& z) {
    return "<id>" + id + "</id><X>" + x + "</X><Y>" + y + "</Y><Z>" + z + "</Z>";
}

const std::string kTextoI = Vector("0000B1", "1", "0", "0");
const std::string kTextoJ = Vector("0000B2", "0", "1", "0");
const std::string kTextoK = Vector("0000B3", "0", "0", "1");

}  // namespace

TEST(Coordenadas, UnMarcoNuevoEsElDeLosEjes) {
    const cCoordenadas c;
    EXPECT_TRUE(EsExactamente(c.mI(), 1, 0, 0));
    EXPECT_TRUE(EsExactamente(c.mJ(), 0, 1, 0));
    EXPECT_TRUE(EsExactamente(c.mK(), 0, 0, 1));
}

TEST(Coordenadas, GirosYSusSentidos) {
    struct tFila {
        const char* nombre;
        cCoordenadas& (cCoordenadas::*girar)(long double);
        long double angulo;
        tMarco esperado;
    };
    const std::vector<tFila> filas = {
        {"k: i hacia +y", &cCoordenadas::mRotarAlrededorDeK, kPi / 2, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        {"j: i hacia +z", &cCoordenadas::mRotarAlrededorDeJ, kPi / 2, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
        {"i: j hacia +z", &cCoordenadas::mRotarAlrededorDeI, kPi / 2, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
        {"k negativo: i hacia -y", &cCoordenadas::mRotarAlrededorDeK, -kPi / 2, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"j negativo: i hacia -z", &cCoordenadas::mRotarAlrededorDeJ, -kPi / 2, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {"i media vuelta", &cCoordenadas::mRotarAlrededorDeI, kPi, {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.nombre);
        cCoordenadas c;
        const std::string ids = c.mVersorI().mId() + c.mVersorJ().mId() + c.mVersorK().mId();
        EXPECT_EQ(&(c.*fila.girar)(fila.angulo), &c);
        EXPECT_TRUE(MarcoCerca(c, fila.esperado));
        // The versors are turned in place: same objects, same ids.
        EXPECT_EQ(c.mVersorI().mId() + c.mVersorJ().mId() + c.mVersorK().mId(), ids);
    }
}

TEST(Coordenadas, GiraSobreSusPropiosEjes) {
    cCoordenadas c;
    c.mRotarAlrededorDeK(kPi / 2);  // i along +y, j along -x
    c.mRotarAlrededorDeI(kPi / 2);  // about the new i (+y): j goes to +z, k to +x
    EXPECT_TRUE(MarcoCerca(c, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}));
}

TEST(Coordenadas, UnGiroYSuContrarioDejanElMarco) {
    cCoordenadas c;
    c.mRotarAlrededorDeK(0.3L).mRotarAlrededorDeJ(-1.1L).mRotarAlrededorDeI(2.2L);
    const cVector i = c.mI(), j = c.mJ(), k = c.mK();
    for (auto girar :
         {&cCoordenadas::mRotarAlrededorDeI, &cCoordenadas::mRotarAlrededorDeJ, &cCoordenadas::mRotarAlrededorDeK}) {
        (c.*girar)(0.77L);
        (c.*girar)(-0.77L);
        EXPECT_TRUE(Cerca(c.mVersorI(), i.mX(), i.mY(), i.mZ(), kTolerancia));
        EXPECT_TRUE(Cerca(c.mVersorJ(), j.mX(), j.mY(), j.mZ(), kTolerancia));
        EXPECT_TRUE(Cerca(c.mVersorK(), k.mX(), k.mY(), k.mZ(), kTolerancia));
    }
    EXPECT_TRUE(Ortonormal(c));
}

TEST(Coordenadas, AlinearConEjes) {
    struct tFila {
        const char* nombre;
        cVector v;
        tMarco esperado;
        bool exacto;  // nothing turns: the frame stays bit for bit
    };
    const std::vector<tFila> filas = {
        {"a lo largo de i", cVector(2, 0, 0), kInicial, true},
        {"vector cero", cVector(0, 0, 0), kInicial, true},
        {"a lo largo de j: solo gira sobre k", cVector(0, 5, 0), {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, false},
        {"a lo largo de k: solo gira sobre j", cVector(0, 0, 3), {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, false},
        {"hacia -z", cVector(0, 0, -3), {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, false},
        {"hacia atras: media vuelta sobre k", cVector(-1, 0, 0), {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, false},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.nombre);
        cCoordenadas c;
        EXPECT_EQ(&c.mAlinearCon(fila.v), &c);
        EXPECT_TRUE(fila.exacto ? MarcoExacto(c, fila.esperado) : MarcoCerca(c, fila.esperado));
    }
    // A turn that is not needed is not made: k stays exact after the turn about k alone,
    // and j after the turn about j alone.
    cCoordenadas soloK, soloJ;
    soloK.mAlinearCon(cVector(0, 5, 0));
    soloJ.mAlinearCon(cVector(0, 0, 3));
    EXPECT_TRUE(EsExactamente(soloK.mVersorK(), 0, 0, 1));
    EXPECT_TRUE(EsExactamente(soloJ.mVersorJ(), 0, 1, 0));
}

TEST(Coordenadas, AlinearConApuntaISinRolar) {
    const std::vector<cVector> direcciones = {cVector(1, 2, 3), cVector(-4, 0.5L, -2), cVector(0, -3, 1),
                                              cVector(-1e-3L, 1e-3L, 7), cVector(-2, -2, -2)};
    for (bool girado : {false, true}) {
        for (const cVector& v : direcciones) {
            SCOPED_TRACE(testing::Message()
                         << (girado ? "turned frame, " : "") << v.mX() << " " << v.mY() << " " << v.mZ());
            cCoordenadas c;
            if (girado) c.mRotarAlrededorDeK(0.3L).mRotarAlrededorDeJ(-0.4L).mRotarAlrededorDeI(1.1L);
            const cVector kViejo = c.mK();
            const cVector copia(v);
            c.mAlinearCon(v);
            EXPECT_NEAR(c.mVersorI().mProductoEscalar(v), v.mModulo(), kTolerancia * 10);
            // j stays in the old i-j plane: no roll about the new forward axis.
            EXPECT_NEAR(c.mVersorJ().mProductoEscalar(kViejo), 0, kTolerancia);
            EXPECT_TRUE(Ortonormal(c));
            EXPECT_TRUE(MismasComponentes(v, copia));
        }
    }
}

TEST(Coordenadas, LasCopiasDeLosVersoresSonIndependientes) {
    cCoordenadas c;
    cVector i = c.mI(), j = c.mJ(), k = c.mK();
    EXPECT_NE(i.mId(), c.mVersorI().mId());
    EXPECT_NE(j.mId(), c.mVersorJ().mId());
    EXPECT_NE(k.mId(), c.mVersorK().mId());
    i.mEscalar(5);
    j.mFijar(7, 7, 7);
    k.mSumar(i);
    EXPECT_TRUE(MarcoExacto(c, kInicial));
}

// ---------------------------------------------------------------- serial text

TEST(CoordenadasTexto, EscribeIdYLosTresVersoresCompletos) {
    const cCoordenadas c;
    EXPECT_EQ(c.mSerializar(), "<id>" + c.mId() + "</id><i>" + c.mVersorI().mSerializar() + "</i><j>" +
                                   c.mVersorJ().mSerializar() + "</j><k>" + c.mVersorK().mSerializar() + "</k>");
}

TEST(CoordenadasTexto, IdaYVueltaExactaConIds) {
    const std::string texto = "<id>00C0DE</id><i>" + Vector("0000B1", "0,123456789012345678", "-0,5", "1E-7") +
                              "</i><j>" + Vector("0000b2", "3", "-987654321,987654321", "0") + "</j><k>" +
                              Vector("0000B3", "1,5E20", "0", "-1") + "</k>";
    const cCoordenadas c(texto);
    EXPECT_EQ(c.mSerializar(), texto);
    const cCoordenadas otra(c.mSerializar());
    EXPECT_EQ(otra.mId(), "00C0DE");
    EXPECT_EQ(otra.mVersorJ().mId(), "0000b2");
    EXPECT_TRUE(MismasComponentes(otra.mVersorI(), c.mVersorI()));
    EXPECT_TRUE(MismasComponentes(otra.mVersorJ(), c.mVersorJ()));
    EXPECT_TRUE(MismasComponentes(otra.mVersorK(), c.mVersorK()));

    // Written by the game after turns: read back within rounding, with the same ids.
    cCoordenadas girado;
    girado.mRotarAlrededorDeK(0.4L).mRotarAlrededorDeJ(0.9L);
    const cCoordenadas leido(girado.mSerializar());
    EXPECT_EQ(leido.mVersorK().mId(), girado.mVersorK().mId());
    const cVector i = girado.mI(), j = girado.mJ(), k = girado.mK();
    EXPECT_TRUE(MarcoCerca(leido, {{i.mX(), i.mY(), i.mZ()}, {j.mX(), j.mY(), j.mZ()}, {k.mX(), k.mY(), k.mZ()}}));
}

TEST(CoordenadasTexto, OrdenLibreYNoSeNormaliza) {
    // Any order, as long as the frame's own id comes before the ids of its versors.
    const std::string texto = "\r\n<id> 00c0de </id><k>\t" + Vector("0000B3", "0", "0", "2") + " </k>\f<j>" + kTextoJ +
                              "</j><i>\n" + Vector("0000B1", "1", "1", "0") + "\n</i>";
    const cCoordenadas c(texto);
    EXPECT_EQ(c.mId(), "00c0de");
    EXPECT_TRUE(MarcoExacto(c, {{1, 1, 0}, {0, 1, 0}, {0, 0, 2}}));
}

TEST(CoordenadasTexto, ErroresEncadenados) {
    const std::string id = "<id>00C0DE</id>";
    struct tFila {
        const char* nombre;
        std::string texto;
        const char* mensaje;
    };
    const std::vector<tFila> filas = {
        {"sin i", id + "<j>" + kTextoJ + "</j><k>" + kTextoK + "</k>",
         "cCoordenadas: Error al deserializar el versor i: No se encontro el versor i"},
        {"sin j", id + "<i>" + kTextoI + "</i><k>" + kTextoK + "</k>",
         "cCoordenadas: Error al deserializar el versor j: No se encontro el versor j"},
        {"sin k", id + "<i>" + kTextoI + "</i><j>" + kTextoJ + "</j>",
         "cCoordenadas: Error al deserializar el versor k: No se encontro el versor k"},
        {"k sin Z", id + "<i>" + kTextoI + "</i><j>" + kTextoJ + "</j><k><id>0000B3</id><X>0</X><Y>0</Y></k>",
         "cCoordenadas: Error al deserializar el versor k: No se encontro la componente en Z"},
        {"i sin id", id + "<i><X>1</X><Y>0</Y><Z>0</Z></i><j>" + kTextoJ + "</j><k>" + kTextoK + "</k>",
         "cCoordenadas: Error al deserializar el versor i: No se encontro el ID del Objeto"},
        {"sin id propio", "<i></i>", "No se encontro el ID del Objeto"},
        {"vacio", "", "No se encontro el ID del Objeto"},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.nombre);
        EXPECT_EQ(MensajeDeError([&] { cCoordenadas c(fila.texto); }), fila.mensaje);
    }
}

TEST(CoordenadasTexto, LeerEnUnMarcoExistenteReusaSusVersores) {
    cCoordenadas c;
    const cVector* i = &c.mVersorI();
    c.mRotarAlrededorDeK(1);
    // j is read and k is missing: i and j keep what they read, k stays as it was.
    const cVector kAntes = c.mK();
    EXPECT_EQ(
        MensajeDeError([&] {
            c.mDesSerializar("<id>00C0DE</id><i>" + kTextoI + "</i><j>" + Vector("0000B2", "0", "0", "1") + "</j>");
        }),
        "cCoordenadas: Error al deserializar el versor k: No se encontro el versor k");
    EXPECT_EQ(&c.mVersorI(), i);
    EXPECT_EQ(c.mVersorI().mId(), "0000B1");
    EXPECT_TRUE(EsExactamente(c.mVersorI(), 1, 0, 0));
    EXPECT_TRUE(EsExactamente(c.mVersorJ(), 0, 0, 1));
    EXPECT_TRUE(MismasComponentes(c.mVersorK(), kAntes));
}
