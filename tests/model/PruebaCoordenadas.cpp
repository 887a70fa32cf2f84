// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Orientation frames: turns about their own axes, aligning with a direction, serial text, and the
// angles whose sine, cosine or arc tangent the frame knows without asking the library.

#include "AyudasModelo.h"
#include "Oraculos.h"

#include "model/Coordenadas.h"

#include <gtest/gtest.h>

#include <math.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <utility>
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

// ---------------------------------------------------------------- angles the library need not give

namespace {

/// The ten bytes that hold an extended real's value (its storage pads them to sixteen).
std::string Bits(long double x) {
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x", bytes[9], bytes[8], bytes[7],
                  bytes[6], bytes[5], bytes[4], bytes[3], bytes[2], bytes[1], bytes[0]);
    return texto;
}

/// Read through a volatile, so that the compiler cannot work the library's answer out by itself.
long double Opaco(long double x) {
    volatile long double v = x;
    return v;
}

constexpr long double kUmbral = kAnguloDiminuto;
const long double kMinimo = std::numeric_limits<long double>::min();
const long double kSubnormal = std::numeric_limits<long double>::denorm_min();

/// Magnitudes around the threshold and at the ends of the extended range; each is taken with both signs.
const std::vector<long double> kMagnitudes = {0,
                                              kSubnormal,
                                              3 * kSubnormal,
                                              kMinimo / 2,
                                              std::nextafter(kMinimo, 0.0L),
                                              kMinimo,
                                              0x1p-1000L,
                                              0x1p-64L,
                                              0x1p-34L,
                                              std::nextafter(kUmbral, 0.0L),
                                              kUmbral,
                                              std::nextafter(kUmbral, 1.0L),
                                              0x1.8p-33L,
                                              std::nextafter(0x1p-32L, 0.0L),
                                              0x1p-32L,
                                              0x1.8p-32L,
                                              0x1p-31L,
                                              1e-9L,
                                              0.5L,
                                              1,
                                              kPi / 2,
                                              kPi,
                                              1e4L,
                                              1e18L,
                                              std::numeric_limits<long double>::max(),
                                              std::numeric_limits<long double>::infinity(),
                                              std::numeric_limits<long double>::quiet_NaN()};

std::vector<long double> ConAmbosSignos(const std::vector<long double>& magnitudes) {
    std::vector<long double> valores;
    for (long double m : magnitudes) {
        valores.push_back(m);
        valores.push_back(-m);
    }
    return valores;
}

/// Angles below the threshold with every exponent down to the subnormals, random mantissas.
std::vector<long double> DiminutosAlAzar() {
    std::mt19937_64 azar(33);
    std::vector<long double> valores;
    for (int exponente = -34; exponente >= -16445; --exponente)
        valores.push_back(std::ldexp(1 + (long double)(azar() >> 11) / (1ull << 53), exponente) *
                          (azar() % 2 ? 1 : -1));
    return valores;
}

}  // namespace

TEST(Angulos, SenoYCosenoDanLosBitsDeLaBiblioteca) {
    for (const long double theta : ConAmbosSignos(kMagnitudes)) {
        SCOPED_TRACE(Bits(theta));
        long double seno, coseno, senoJunto, cosenoJunto;
        SenoYCoseno(theta, seno, coseno);
        // Both as the step used to ask for them, one call for the pair, and one call each.
        ::sincosl(Opaco(theta), &senoJunto, &cosenoJunto);
        EXPECT_EQ(Bits(seno), Bits(senoJunto));
        EXPECT_EQ(Bits(coseno), Bits(cosenoJunto));
        EXPECT_EQ(Bits(seno), Bits(std::sin(Opaco(theta))));
        EXPECT_EQ(Bits(coseno), Bits(std::cos(Opaco(theta))));
    }
}

TEST(Angulos, PorDebajoDelUmbralLaBibliotecaDaElAnguloYUno) {
    // Why the threshold is exact: just below 1 the extended reals are 2^-64 apart and just below a
    // power of two one in 2^64 of it, so what the series drops, θ²/2 from the cosine and a share θ²/6 of
    // the sine, is under half of either.
    const long double mayor = std::nextafter(kUmbral, 0.0L);
    EXPECT_LT(mayor * mayor / 2, 0x1p-65L);
    EXPECT_LT(mayor * mayor / 6, 0x1p-65L);
    EXPECT_EQ(1 - mayor * mayor / 2, 1.0L);
    EXPECT_EQ(std::nextafter(1.0L, 0.0L), 1 - 0x1p-64L);
    std::vector<long double> diminutos = DiminutosAlAzar();
    for (const long double theta : ConAmbosSignos(kMagnitudes))
        if (std::fabs(theta) < kUmbral) diminutos.push_back(theta);
    for (const long double theta : diminutos) {
        SCOPED_TRACE(Bits(theta));
        long double seno, coseno;
        ::sincosl(Opaco(theta), &seno, &coseno);
        EXPECT_EQ(Bits(seno), Bits(theta));
        EXPECT_EQ(Bits(coseno), Bits(1.0L));
    }
    // Not far above, at 1.5 · 2^-32, θ²/2 passes half the spacing below 1 and the cosine is 1 no longer:
    // the threshold is not so loose that a wrong comparison would go unseen.
    EXPECT_EQ(std::cos(Opaco(0x1p-32L * 1.5L)), 1 - 0x1p-64L);
}

TEST(Angulos, AnguloDaLosBitsDeLaBiblioteca) {
    const std::vector<long double> valores = ConAmbosSignos(kMagnitudes);
    int atajos = 0;
    for (const long double b : valores)
        for (const long double a : valores) {
            SCOPED_TRACE(Bits(b) + " " + Bits(a));
            const long double biblioteca = std::atan2(Opaco(b), Opaco(a));
            EXPECT_EQ(Bits(Angulo(b, a)), Bits(biblioteca));
            // Where the library is not asked, it gives b itself: a zero of b's sign.
            if (b == 0 && a > 0) {
                EXPECT_EQ(Bits(biblioteca), Bits(b));
                ++atajos;
            }
        }
    EXPECT_EQ(atajos, 2 * int(kMagnitudes.size() - 2));  // both zeros against every magnitude but zero and NaN
}

namespace {

tMarcoLlano Llano(const cCoordenadas& c) {
    tMarcoLlano m;
    for (auto [versor, destino] :
         {std::pair{&c.mVersorI(), m.i}, std::pair{&c.mVersorJ(), m.j}, std::pair{&c.mVersorK(), m.k}}) {
        destino[0] = versor->mX();
        destino[1] = versor->mY();
        destino[2] = versor->mZ();
    }
    return m;
}

std::string BitsDelMarco(const tMarcoLlano& m) {
    std::string texto;
    for (const long double* versor : {m.i, m.j, m.k})
        for (int eje = 0; eje < 3; ++eje) texto += Bits(versor[eje]) + " ";
    return texto;
}

}  // namespace

TEST(Coordenadas, AlinearConDaLosBitsDeLaFormaPrimera) {
    // Frames turned at random, aimed along directions near their own axes (the turns the step makes
    // most, by angles of zero or below the threshold), along the axes exactly, and at odd vectors.
    std::mt19937_64 azar(34);
    auto entre = [&](long double a, long double b) { return a + (b - a) * (long double)(azar() >> 11) / (1ull << 53); };
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double desvios[] = {0, 0x1p-70L, -0x1p-40L, 0x1p-34L, -kUmbral, 0x1p-32L, 1e-6L, 0.3L};
    int casos = 0;
    for (int prueba = 0; prueba < 400; ++prueba) {
        cCoordenadas c;
        if (prueba % 4)
            c.mRotarAlrededorDeK(entre(-4, 4)).mRotarAlrededorDeJ(entre(-4, 4)).mRotarAlrededorDeI(entre(-4, 4));
        const tMarcoLlano m = Llano(c);
        const long double e1 = desvios[azar() % std::size(desvios)], e2 = desvios[azar() % std::size(desvios)];
        const long double escala = azar() % 2 ? entre(0.1L, 3000) : -entre(0.1L, 3000);
        std::vector<std::array<long double, 3>> direcciones;
        auto cerca = [&](int eje) { return (m.i[eje] + m.j[eje] * e1 + m.k[eje] * e2) * escala; };
        direcciones.push_back({cerca(0), cerca(1), cerca(2)});
        direcciones.push_back({-m.i[0], -m.i[1], -m.i[2]});
        direcciones.push_back({m.i[0], m.i[1], m.i[2]});
        direcciones.push_back({m.j[0] * escala, m.j[1] * escala, m.j[2] * escala});
        direcciones.push_back({entre(-1, 1), entre(-1, 1), entre(-1, 1)});
        direcciones.push_back({0, 0, 0});
        direcciones.push_back({-0.0L, kSubnormal, 0});
        // Lengths whose squares vanish: an unturned frame sees angles of zero, which turn nothing
        // whether the length is asked or not.
        direcciones.push_back({kSubnormal, 0, 0});
        direcciones.push_back({kMinimo, 0, -0.0L});
        direcciones.push_back({nan, 1, 0});
        direcciones.push_back({inf, 0, 0});
        direcciones.push_back({-inf, 1, 2});
        for (const auto& v : direcciones) {
            // The same frame aimed along the same direction again and again, as spies' reports do.
            cCoordenadas rapido(c);
            tMarcoLlano primera = m;
            for (int vez = 0; vez < 3; ++vez, ++casos) {
                rapido.mAlinearCon(v[0], v[1], v[2]);
                AlinearComoAntes(primera, v[0], v[1], v[2]);
                ASSERT_EQ(BitsDelMarco(Llano(rapido)), BitsDelMarco(primera))
                    << "prueba " << prueba << ", vez " << vez << ": " << Bits(v[0]) << " " << Bits(v[1]) << " "
                    << Bits(v[2]);
            }
        }
    }
    EXPECT_EQ(casos, 400 * 3 * 12);
}

TEST(Coordenadas, AlinearConSobreMarcosLeidosDeUnArchivoEditado) {
    // Frames as an edited file may give them, with versors so short that a projection's square vanishes
    // while the direction's own does not: the angle then comes out a half turn, and the length must
    // still be asked. Each frame is aimed along each direction, as the first form would.
    struct tFila {
        const char* nombre;
        std::string i, j, k;
    };
    const std::string uno = "1", cero = "0", diminuto = "1E-3000";
    const std::vector<tFila> marcos = {
        {"i diminuto", diminuto, uno, uno},
        {"i y j diminutos", diminuto, diminuto, uno},
        {"todos diminutos", diminuto, diminuto, diminuto},
        {"j nulo", uno, cero, uno},
        {"sin unidad", "3", "-2", "0,5"},
    };
    const long double direcciones[][3] = {{-1, 0, 0},  {1, 0, 0},   {0, -1, 0}, {0, 0, -1},
                                          {-1, 0, -1}, {-1, -1, 0}, {0, 0, 0},  {-kSubnormal, 0, 0}};
    int casos = 0;
    for (const auto& fila : marcos) {
        // Every versor along its own axis, scaled by the row's length.
        const std::string texto = "<id>00C0DE</id><i>" + Vector("0000B1", fila.i, "0", "0") + "</i><j>" +
                                  Vector("0000B2", "0", fila.j, "0") + "</j><k>" + Vector("0000B3", "0", "0", fila.k) +
                                  "</k>";
        for (const auto& v : direcciones) {
            SCOPED_TRACE(testing::Message()
                         << fila.nombre << ": " << Bits(v[0]) << " " << Bits(v[1]) << " " << Bits(v[2]));
            cCoordenadas rapido(texto);
            tMarcoLlano primera = Llano(rapido);
            rapido.mAlinearCon(v[0], v[1], v[2]);
            AlinearComoAntes(primera, v[0], v[1], v[2]);
            EXPECT_EQ(BitsDelMarco(Llano(rapido)), BitsDelMarco(primera));
            ++casos;
        }
    }
    EXPECT_EQ(casos, 5 * 8);
}

namespace {

/// A versor pair as plain numbers, and back.
struct tDosVersores {
    long double a[3], b[3];
};

tDosVersores Leer(const cVector& a, const cVector& b) { return {{a.mX(), a.mY(), a.mZ()}, {b.mX(), b.mY(), b.mZ()}}; }

std::string BitsDelPar(const tDosVersores& p) {
    std::string texto;
    for (const long double* v : {p.a, p.b})
        for (int eje = 0; eje < 3; ++eje) texto += Bits(v[eje]) + " ";
    return texto;
}

/// Ratios num/den of every size around the window's thresholds, as (num, den).
std::vector<std::pair<long double, long double>> CocientesDePrueba() {
    std::mt19937_64 azar(35);
    auto mantisa = [&] { return 1 + (long double)(azar() >> 11) / (1ull << 53); };
    std::vector<std::pair<long double, long double>> cocientes;
    const long double den = 0x1.3p5L;
    for (long double q :
         {kCocienteDiminuto, std::nextafter(kCocienteDiminuto, 0.0L), std::nextafter(kCocienteDiminuto, 1.0L),
          kCocienteMinimo, std::nextafter(kCocienteMinimo, 0.0L), std::nextafter(kCocienteMinimo, 1.0L), 0x1.8p-33L,
          0x1.8p-32L, 0x1p-31L, 1e-3L, 0.0L, kSubnormal, kMinimo})
        for (long double signo : {1.0L, -1.0L}) cocientes.push_back({signo * q * den, den});
    // The angles a report leaves, a few units of 2^-64 of a versor's length over the distance it turns
    // toward, then every exponent down to the normals' end, with random mantissas and signs.
    for (int exponente = -34; exponente >= -16390; exponente -= (exponente > -200 ? 1 : 97)) {
        const long double d = std::ldexp(mantisa(), int(azar() % 30) - 10);
        cocientes.push_back({std::ldexp(mantisa(), exponente) * d * (azar() % 2 ? 1 : -1), d});
    }
    // Where the angle is not small: behind (den below zero), square, undefined.
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    for (auto [num, d] : std::vector<std::pair<long double, long double>>{{1e-25L, -1},
                                                                          {-1e-25L, -3},
                                                                          {1e-25L, 0},
                                                                          {1e-25L, -0.0L},
                                                                          {1, 1},
                                                                          {1e-25L, inf},
                                                                          {1e-25L, nan},
                                                                          {nan, 1},
                                                                          {inf, 1},
                                                                          {-inf, 1e30L},
                                                                          {1e-25L, kSubnormal},
                                                                          {1e-4900L, 1e30L}})
        cocientes.push_back({num, d});
    return cocientes;
}

/// Versor pairs: a frame's, turned at random, and odd ones with zeros of both signs, tiny, huge and
/// unequal components.
std::vector<tDosVersores> ParesDePrueba() {
    std::mt19937_64 azar(36);
    auto entre = [&](long double a, long double b) { return a + (b - a) * (long double)(azar() >> 11) / (1ull << 53); };
    std::vector<tDosVersores> pares;
    for (int k = 0; k < 24; ++k) {
        cCoordenadas c;
        c.mRotarAlrededorDeK(entre(-4, 4)).mRotarAlrededorDeJ(entre(-4, 4)).mRotarAlrededorDeI(entre(-4, 4));
        pares.push_back(Leer(c.mVersorI(), c.mVersorJ()));
        pares.push_back(Leer(c.mVersorI(), c.mVersorK()));
    }
    pares.push_back({{1, 0, -0.0L}, {0, 1, 0}});
    pares.push_back({{-0.0L, 1, 0}, {0, -0.0L, 1}});
    pares.push_back({{1e-30L, 3e20L, -kSubnormal}, {7, -2e-10L, 0.5L}});
    return pares;
}

}  // namespace

TEST(Angulos, ElArcoTangenteDeUnCocienteDiminutoCaeEnLaVentana) {
    // What the turn without the angle stands on: the processor's arc tangent lies within a unit or so
    // of the rounded ratio, far inside the window.
    int dentro = 0;
    for (const auto& [num, den] : CocientesDePrueba()) {
        const long double q = num / den;
        if (!(den > 0 && std::fabs(q) < kCocienteDiminuto && std::fabs(q) > kCocienteMinimo)) continue;
        SCOPED_TRACE(Bits(num) + " " + Bits(den));
        const long double angulo = std::atan2(Opaco(num), Opaco(den));
        const long double bajo = q * (1 - kVentanaAngulo), alto = q * (1 + kVentanaAngulo);
        EXPECT_LE(std::min(bajo, alto), angulo);
        EXPECT_LE(angulo, std::max(bajo, alto));
        EXPECT_LE(std::fabs(angulo - q), 2 * (std::nextafter(std::fabs(q), 1.0L) - std::fabs(q)));
        ++dentro;
    }
    EXPECT_GT(dentro, 300);
}

TEST(Angulos, GirarPocoDaLosBitsDelGiroPorElAngulo) {
    // Against the turn by the library's own angle, sine and cosine: a turn made without the angle has
    // the same bits; one refused leaves both versors as they were.
    int hechos = 0, rehusados = 0;
    const auto cocientes = CocientesDePrueba();
    for (const tDosVersores& par : ParesDePrueba())
        for (const auto& [num, den] : cocientes) {
            SCOPED_TRACE(BitsDelPar(par) + "| " + Bits(num) + " " + Bits(den));
            cVector a(par.a[0], par.a[1], par.a[2]), b(par.b[0], par.b[1], par.b[2]);
            tDosVersores esperado = par;
            const long double theta = std::atan2(Opaco(num), Opaco(den));
            if (theta != 0) GirarComoAntes(esperado.a, esperado.b, theta);
            if (GirarPoco(a, b, num, den)) {
                ++hechos;
                ASSERT_EQ(BitsDelPar(Leer(a, b)), BitsDelPar(esperado));
            } else {
                ++rehusados;
                ASSERT_EQ(BitsDelPar(Leer(a, b)), BitsDelPar(par));
            }
        }
    EXPECT_GT(hechos, rehusados);
}

TEST(Angulos, GirarPocoNoSeFiaDelCocienteRedondeado) {
    // Where the arc tangent and the rounded ratio differ, a component that the ratio would cancel
    // exactly keeps the difference: only the angle itself gives its bits, so the turn is refused and
    // left to the angle.
    std::mt19937_64 azar(37);
    int distintos = 0;
    for (int prueba = 0; prueba < 100000 && distintos < 20; ++prueba) {
        const long double den = 1 + (long double)(azar() >> 11) / (1ull << 53);
        const long double num = std::ldexp(1 + (long double)(azar() >> 1) / (1ull << 63), -40) * den;
        const long double q = num / den, theta = std::atan2(Opaco(num), Opaco(den));
        if (theta == q) continue;
        ++distintos;
        SCOPED_TRACE(Bits(num) + " " + Bits(den));
        const tDosVersores par = {{-q, 1, 0}, {1, 0, 1}};
        tDosVersores esperado = par;
        GirarComoAntes(esperado.a, esperado.b, theta);
        ASSERT_NE(esperado.a[0], 0);
        cVector a(par.a[0], par.a[1], par.a[2]), b(par.b[0], par.b[1], par.b[2]);
        EXPECT_FALSE(GirarPoco(a, b, num, den));
        EXPECT_EQ(BitsDelPar(Leer(a, b)), BitsDelPar(par));
    }
    EXPECT_EQ(distintos, 20);
}
