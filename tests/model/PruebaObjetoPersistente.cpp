// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ids of persistent objects: how they are drawn, read, copied and given back.

#include "AyudasModelo.h"

#include "model/Coordenadas.h"
#include "model/Meteorito.h"
#include "model/ObjetoPersistente.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Accepts exactly six characters, each 0-9 or A-F. Lower case fails on purpose: drawn ids come out
// in capitals, so a drawn "a1b2c3" would count as malformed.
bool SeisHexMayusculas(const std::string& id) {
    if (id.size() != 6) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// The id goes in untouched, blanks and wrong lengths included, so the reading tests can pass bad
// ids. The layout is also what mSerializar writes for the components 1, 2, 3, which lets other
// tests compare whole texts.
std::string TextoVector(const std::string& id) { return "<id>" + id + "</id><X>1</X><Y>2</Y><Z>3</Z>"; }

/// The same little history of draws and releases; gives the ids it saw, in order.
std::string SortearUnaHistoria() {
    std::string ids;
    std::vector<std::unique_ptr<cVector>> vivos;
    for (int n = 0; n < 4; ++n) vivos.push_back(std::make_unique<cVector>(n, 0, 0));
    // Frees the second vector's id in mid-history, so the draws that follow also depend on how a
    // release is handled.
    vivos.erase(vivos.begin() + 1);
    for (int n = 0; n < 3; ++n) vivos.push_back(std::make_unique<cVector>(0, n, 0));
    const cCoordenadas marco;
    // Six vectors remain (4 - 1 + 3); with the frame and two of its versors that makes nine ids,
    // 54 characters.
    for (const auto& v : vivos) ids += v->mId();
    ids += marco.mId() + marco.mVersorI().mId() + marco.mVersorK().mId();
    return ids;
}

}  // namespace

TEST(Id, DibujadosSonSeisCifrasHexMayusculasYDistintos) {
    // The vectors must stay alive: only live ids have to differ, and a released one may be drawn
    // again.
    std::vector<std::unique_ptr<cVector>> vivos;
    std::set<std::string> vistos;
    for (int n = 0; n < 2000; ++n) {
        vivos.push_back(std::make_unique<cVector>(0, 0, 0));
        const std::string id = vivos.back()->mId();
        EXPECT_TRUE(SeisHexMayusculas(id)) << id;
        vistos.insert(id);
    }
    EXPECT_EQ(vistos.size(), vivos.size());
}

TEST(Id, UnCicloCompletoEsquivaLosVivosYVuelveALosLiberados) {
    const cVector vivo(0, 0, 0);
    // Read ids also take up their number, whatever their case: this one must keep the draw from
    // giving "A1B2C3".
    const cVector leidoMinuscula(TextoVector("a1b2c3"));
    const cVector leidoMayuscula(TextoVector("00BEEF"));
    std::string liberado;
    {
        // Dies at the end of the block, so its number is already free when the free ones are
        // counted below.
        const cVector efimero(0, 0, 0);
        liberado = efimero.mId();
    }
    // One draw for each free number is enough to come back to the released one.
    const std::size_t libres = (std::size_t{1} << 24) - cObjetoPersistente::mIdsVivos();
    bool reaparecio = false;
    std::size_t sorteos = 0, malFormados = 0, repetidos = 0;
    while (!reaparecio && sorteos < libres) {
        // Lives for one turn only, so its number is back before the next draw and the count of
        // free numbers holds through the loop.
        const cVector v(0, 0, 0);
        const std::string id = v.mId();
        ++sorteos;
        // Failures are added up and checked after the loop, which may run over sixteen million
        // times; an expectation in here could print a line for each turn.
        malFormados += !SeisHexMayusculas(id);
        repetidos += id == vivo.mId() || id == "A1B2C3" || id == "00BEEF";
        reaparecio = id == liberado;
    }
    EXPECT_TRUE(reaparecio) << "a released id was not drawn again in " << sorteos << " draws";
    EXPECT_EQ(malFormados, 0u);
    EXPECT_EQ(repetidos, 0u);
}

TEST(Id, ElSorteoEsDeterminista) {
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    // fork copies the process memory, so both sides start from the same drawing state. Nothing may
    // draw an id between this call and either history.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The child repeats the history from the very same state and reports what it drew.
        const std::string ids = SortearUnaHistoria();
        const bool escrito = write(tubo[1], ids.data(), ids.size()) == ssize_t(ids.size());
        // _exit skips the exit handlers and stream buffers inherited from the parent, so the child
        // doesn't go on with the test run or print its output twice.
        _exit(escrito ? 0 : 1);
    }
    // While the parent holds a write end open, read would wait for more data instead of returning
    // 0 at the end.
    close(tubo[1]);
    const std::string propios = SortearUnaHistoria();
    std::string delHijo;
    char trozo[256];
    // A pipe may deliver the text in pieces, so they are joined until read gives 0, or a negative
    // value on error.
    for (ssize_t n; (n = read(tubo[0], trozo, sizeof trozo)) > 0;) delHijo.append(trozo, std::size_t(n));
    close(tubo[0]);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_EQ(delHijo, propios);
}

TEST(Id, CopiaDibujaUnoNuevoYAsignarLoConserva) {
    const cVector original(1, 2, 3);
    const cVector copia(original);
    EXPECT_NE(copia.mId(), original.mId());
    EXPECT_TRUE(MismasComponentes(copia, original));

    cVector destino(9, 9, 9);
    const std::string id = destino.mId();
    EXPECT_EQ(&destino.mAsignar(original), &destino);
    // Changes the components so that the second assignment has something to restore; the id must
    // survive both.
    destino.mFijar(4, 5, 6);
    destino.mAsignar(original);
    EXPECT_EQ(destino.mId(), id);
    EXPECT_TRUE(MismasComponentes(destino, original));

    // Copying a frame reaches its parts: each versor of the copy gets an id of its own too.
    const cCoordenadas marco;
    const cCoordenadas otro(marco);
    EXPECT_NE(otro.mId(), marco.mId());
    EXPECT_NE(otro.mVersorI().mId(), marco.mVersorI().mId());
    EXPECT_NE(otro.mVersorJ().mId(), marco.mVersorJ().mId());
    EXPECT_NE(otro.mVersorK().mId(), marco.mVersorK().mId());
}

TEST(Id, LecturaDelId) {
    struct tFila {
        const char* nombre;
        std::string id;     // as it stands between the tags
        const char* leido;  // null: not found
    };
    const std::vector<tFila> filas = {
        {"minusculas se conservan", "a1b2c3", "a1b2c3"},
        {"mayusculas", "A1B2C3", "A1B2C3"},
        {"mezcladas", "aB09fF", "aB09fF"},
        {"espacios alrededor", " \t00A1F0\r\n\f ", "00A1F0"},
        {"cinco cifras", "A1B2C", nullptr},
        {"siete cifras", "A1B2C3D", nullptr},
        {"letra que no es hex", "A1B2G3", nullptr},
        {"tabulador vertical", "\v00A1F0", nullptr},
        {"vacio", "", nullptr},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.nombre);
        const std::string texto = TextoVector(fila.id);
        if (fila.leido) {
            EXPECT_EQ(cVector(texto).mId(), fila.leido);
        } else {
            EXPECT_EQ(MensajeDeError([&] { cVector v(texto); }), "No se encontro el ID del Objeto");
        }
    }
    // The inner braces matter: with parentheses the line would declare a function v and build
    // nothing.
    EXPECT_EQ(MensajeDeError([] { cVector v{std::string()}; }), "No se encontro el ID del Objeto");
}

TEST(Id, SeEscribeComoSeLeyoYComoSeDibujo) {
    // Every digit value at every place, capital and lower-case, then ids drawn at random: what is
    // written is what was read, character for character.
    const std::string kCifras = "0123456789ABCDEFabcdef";
    std::vector<std::string> ids;
    // Six places by 22 digits by five fillers give 660 ids, mixed-case ones such as "Faffff" among
    // them.
    for (std::size_t lugar = 0; lugar < 6; ++lugar)
        for (const char c : kCifras)
            for (const char resto : {'0', 'F', 'f', '9', 'a'}) {
                std::string id(6, resto);
                id[lugar] = c;
                ids.push_back(id);
            }
    std::mt19937 azar(5);
    for (int k = 0; k < 20000; ++k) {
        std::string id;
        for (int c = 0; c < 6; ++c) id += kCifras[azar() % kCifras.size()];
        ids.push_back(id);
    }
    for (const std::string& id : ids) {
        const cVector v(TextoVector(id));
        ASSERT_EQ(v.mId(), id);
        ASSERT_EQ(v.mSerializar(), TextoVector(id));
    }
    // A drawn id is its number's six hexadecimal digits, in capitals.
    std::vector<std::unique_ptr<cVector>> dibujados;
    for (int k = 0; k < 300; ++k) dibujados.push_back(std::make_unique<cVector>(1, 2, 3));
    for (const auto& v : dibujados) {
        char esperado[16];
        // The key is the number plus one: key 0xA1F1 stands for 0xA1F0, written "00A1F0" with its
        // leading zeros.
        std::snprintf(esperado, sizeof esperado, "%06llX", static_cast<unsigned long long>(v->mClaveId() - 1));
        ASSERT_EQ(v->mId(), esperado);
        ASSERT_EQ(v->mSerializar(), TextoVector(esperado));
    }
}

TEST(Id, LosLeidosPuedenRepetirse) {
    const cVector a(TextoVector("00BEEF")), b(TextoVector("00BEEF"));
    EXPECT_EQ(a.mId(), "00BEEF");
    EXPECT_TRUE(a.mMismoId(b));
    // The argument is a copy, which draws a new id, so it differs from the object it came from.
    EXPECT_FALSE(a.mMismoId(cVector(a)));

    // Reading into a plainly built object replaces its id.
    cVector c(0, 0, 0);
    const std::size_t vivos = cObjetoPersistente::mIdsVivos();
    c.mDesSerializar(TextoVector("00fAcE"));
    EXPECT_EQ(c.mId(), "00fAcE");
    // An unchanged count means the drawn id was given back when the read one was taken.
    EXPECT_EQ(cObjetoPersistente::mIdsVivos(), vivos);
}

TEST(Id, LecturaFallidaDevuelveTodoLoQueTomo) {
    const std::size_t antes = cObjetoPersistente::mIdsVivos();
    // Versors i and j are built before the missing k stops the reading.
    const std::string sinK = "<id>000F00</id><i>" + TextoVector("000F01") + "</i><j>" + TextoVector("000F02") + "</j>";
    // A constructor that throws leaves no object to destroy later, so the ids taken for the frame,
    // i and j must be back by the time the exception arrives.
    EXPECT_THROW(cCoordenadas c(sinK), ESerializacion);
    EXPECT_EQ(cObjetoPersistente::mIdsVivos(), antes);
    {
        const cCoordenadas marco;
        // Four ids: the frame's own and one for each of its three versors.
        EXPECT_EQ(cObjetoPersistente::mIdsVivos(), antes + 4);
    }
    EXPECT_EQ(cObjetoPersistente::mIdsVivos(), antes);
}

TEST(Ids, NoDependenDeLosVectoresPasajeros) {
    // Short-lived vectors come and go; the next lasting object still gets the same id.
    const cMeteorito primero(nullptr, nullptr, 1, 1, 1);
    // The temporary is gone at the semicolon, which frees its id for the meteorite built after the
    // loop; primero stays alive throughout.
    const std::string antes = cMeteorito(nullptr, nullptr, 1, 1, 1).mId();
    for (int k = 0; k < 1000; ++k) cVector(1, 2, 3).mNormalizar();
    EXPECT_EQ(cMeteorito(nullptr, nullptr, 1, 1, 1).mId(), antes);
}

TEST(Serializar, ReemplazaLoQueHabiaEnElTexto) {
    const cVector v(TextoVector("00A1F0"));
    std::string texto = "basura previa";
    v.mSerializar(texto);
    EXPECT_EQ(texto, "<id>00A1F0</id><X>1</X><Y>2</Y><Z>3</Z>");
    // The second pass starts from a text that is already right: appending instead of replacing
    // would double it.
    v.mSerializar(texto);
    EXPECT_EQ(texto, v.mSerializar());
}
