// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A serial text read piece by piece: the searches that start where the last element ended, and the
// searches remembered across the pieces of a whole, against the plain search of the whole view
// every time.

#include "model/Expresion.h"
#include "model/Lector.h"
#include "model/Subcadenas.h"
#include "model/TextoSerial.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The elements a soup is made of, each with the shape it is read by.
struct tElemento {
    const char* aEtiqueta;
    eElemento aForma;
};
constexpr tElemento kElementos[] = {
    {"X", eElemento::kReal},   {"Y", eElemento::kReal},    {"id", eElemento::kId},     {"energia", eElemento::kEntero},
    {"n", eElemento::kCuenta}, {"p", eElemento::kAnidado}, {"q", eElemento::kAnidado}, {"r", eElemento::kReferencia},
};

std::string Valor(const tElemento& e, std::mt19937_64& azar, int profundidad);

/// The text of one element, well formed, with its content.
std::string Escrito(const tElemento& e, std::mt19937_64& azar, int profundidad) {
    const std::string t = e.aEtiqueta;
    const std::string blanco = azar() % 4 == 0 ? " \n" : "";
    if (e.aForma == eElemento::kReferencia)
        return "<" + t + " class=c" + std::to_string(azar() % 3) + ">" + Valor(e, azar, profundidad) + "</" + t + ">";
    return "<" + t + ">" + blanco + Valor(e, azar, profundidad) + blanco + "</" + t + ">";
}

/// A few elements in a row, as an object writes them.
std::string Fila(std::mt19937_64& azar, int profundidad) {
    std::string texto;
    const int cuantos = 1 + int(azar() % 5);
    for (int k = 0; k < cuantos; ++k) texto += Escrito(kElementos[azar() % std::size(kElementos)], azar, profundidad);
    return texto;
}

std::string Valor(const tElemento& e, std::mt19937_64& azar, int profundidad) {
    switch (e.aForma) {
        case eElemento::kReal: return (azar() % 2 ? "-" : "") + std::to_string(azar() % 1000) + ",5";
        case eElemento::kId: return azar() % 8 ? "00A1F0" : "zz";
        case eElemento::kEntero: return std::to_string(int(azar() % 200) - 100);
        case eElemento::kCuenta: return azar() % 8 ? std::to_string(azar() % 50) : "-1";
        default: return profundidad < 3 ? Fila(azar, profundidad + 1) : "nil";
    }
}

/// A row of elements, then a few edits: a piece cut, a piece doubled, a stray tag put in.
std::string Sopa(std::mt19937_64& azar) {
    std::string texto = Fila(azar, 0) + Fila(azar, 0);
    static const char* const kSueltos[] = {"<X>", "</p>", "<p>", "</q>", "<energia>7</energia>", " ", "</r>", "<r"};
    const int cambios = int(azar() % 4);
    for (int k = 0; k < cambios && !texto.empty(); ++k) {
        const std::size_t p = azar() % texto.size();
        switch (azar() % 3) {
            case 0: texto.erase(p, 1 + azar() % 6); break;
            case 1: texto.insert(p, texto.substr(p, 1 + azar() % 30)); break;
            default: texto.insert(p, kSueltos[azar() % std::size(kSueltos)]);
        }
    }
    return texto;
}

/// Reads elements of `texto` as a class would, mostly in the order of a row, and checks each search
/// against the plain search of the whole view; nested groups are read the same way, as pieces.
void LeerComoUnaClase(const cTextoSerial& texto, std::mt19937_64& azar, int profundidad, int& halladas) {
    const int lecturas = 1 + int(azar() % 8);
    for (int k = 0; k < lecturas; ++k) {
        const tElemento& e = kElementos[azar() % std::size(kElementos)];
        cExpresion leida, llana;
        const bool hallado = leida.mBuscarElemento(e.aForma, e.aEtiqueta, texto);
        const bool esperado = llana.mEjecutarElemento(e.aForma, e.aEtiqueta, texto.mVista());
        ASSERT_EQ(hallado, esperado) << e.aEtiqueta << " en " << texto.mVista();
        for (int g = 0; g < 4; ++g) {
            ASSERT_EQ(leida.mGrupo(g).data(), llana.mGrupo(g).data()) << e.aEtiqueta << " " << g;
            ASSERT_EQ(leida.mGrupo(g).size(), llana.mGrupo(g).size()) << e.aEtiqueta << " " << g;
        }
        if (!hallado) continue;
        ++halladas;
        const bool anidado = e.aForma == eElemento::kAnidado || e.aForma == eElemento::kReferencia;
        if (!anidado || profundidad >= 3) continue;
        const std::string_view grupo = leida.mGrupo(e.aForma == eElemento::kAnidado ? 1 : 2);
        const cTextoSerial pieza(texto, grupo);
        LeerComoUnaClase(pieza, azar, profundidad + 1, halladas);
        const std::string_view todo = leida.mGrupo(0);
        const auto inicio = std::size_t(todo.data() - texto.mVista().data());
        texto.mLeidoAnidado(e.aEtiqueta, inicio, inicio + todo.size(), pieza);
    }
}

}  // namespace

TEST(TextoSerial, LeerPorPartesDaLoMismoQueBuscarEnTodaLaVista) {
    std::mt19937_64 azar(5);
    int halladas = 0, buscadas = 0;
    for (int prueba = 0; prueba < 4000; ++prueba) {
        const std::string sopa = Sopa(azar);
        const cTextoSerial texto(sopa);
        // Several classes read the same text one after another, as a class and its parents do.
        for (int clase = 0; clase < 3; ++clase) LeerComoUnaClase(texto, azar, 0, halladas);
        if (testing::Test::HasFatalFailure()) return;
        buscadas += 1;
    }
    // The soups must exercise matches as well as misses.
    EXPECT_GT(halladas, 4000);
    EXPECT_EQ(buscadas, 4000);
}

TEST(TextoSerial, UnTextoLeidoEnOrdenNoBuscaDeNuevoDesdeElPrincipio) {
    // "<X>" stands before and after the read part: once "id" and "X" are read, Y is searched from
    // past them, and a second X from the start finds the first one again.
    const std::string t = "<id>00A1F0</id><X>1,5</X><Y>2</Y><X>9</X>";
    const cTextoSerial texto(t);
    EXPECT_EQ(texto.mDesde("X"), 0u);
    cExpresion e;
    ASSERT_TRUE(e.mBuscarElemento(eElemento::kId, "id", texto));
    ASSERT_TRUE(e.mBuscarElemento(eElemento::kReal, "X", texto));
    EXPECT_EQ(e.mGrupo(1), "1,5");
    EXPECT_EQ(texto.mDesde("Y"), t.find("<Y>"));
    EXPECT_EQ(texto.mDesde("X"), 0u);
    ASSERT_TRUE(e.mBuscarElemento(eElemento::kReal, "X", texto));
    EXPECT_EQ(e.mGrupo(1).data(), t.data() + t.find("1,5"));
}

TEST(MemoriaBusquedas, DaLoMismoQueBuscarEnCadaVentana) {
    std::mt19937_64 azar(9);
    static const char* const kPiezas[] = {"</a>", "</ab>", "<a>", "x", "</a", "a>", "</b>", "  "};
    for (int prueba = 0; prueba < 300; ++prueba) {
        std::string todo;
        const int piezas = int(azar() % 200);
        for (int k = 0; k < piezas; ++k) todo += kPiezas[azar() % std::size(kPiezas)];
        cMemoriaBusquedas memoria;
        // Windows that grow from a fixed start, that slide, that nest, and at random: the ways the
        // items and the nested elements of a game ask.
        std::size_t desde = 0, hasta = 0;
        for (int pregunta = 0; pregunta < 60; ++pregunta) {
            const std::size_t n = todo.size() + 1;
            switch (azar() % 4) {
                case 0: hasta = std::min(todo.size(), hasta + azar() % 12); break;
                case 1:
                    desde = std::min(todo.size(), desde + azar() % 12);
                    hasta = std::min(todo.size(), std::max(desde, hasta) + azar() % 12);
                    break;
                case 2: desde = std::min(hasta, desde + azar() % 6); break;
                default: desde = azar() % n; hasta = desde + azar() % (n - desde);
            }
            const std::string_view ventana = std::string_view(todo).substr(desde, hasta - desde);
            const auto absoluto = [&](std::size_t r) { return r == std::string_view::npos ? r : desde + r; };
            ASSERT_EQ(memoria.mUltimo(todo, "</a>", desde, hasta), absoluto(UltimaAparicion(ventana, "</a>")))
                << todo << " [" << desde << ", " << hasta << ")";
            ASSERT_EQ(memoria.mPrimero(todo, "<a>", desde, hasta), absoluto(PrimeraAparicion(ventana, "<a>", 0)))
                << todo << " [" << desde << ", " << hasta << ")";
        }
    }
}

// The searches by hand stand in for the pattern engine, so their classes of characters are the
// engine's own, over every byte a Latin-1 text may hold.
TEST(ClasesDeCaracteres, LasDelMotorDePatrones) {
    RE2::Options opciones;
    opciones.set_encoding(RE2::Options::EncodingLatin1);
    const RE2 blanco("\\s", opciones), palabra("\\w", opciones), cifra("\\d", opciones);
    for (int i = 0; i < 256; ++i) {
        const std::string c(1, char(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(EsBlanco(c[0]), RE2::FullMatch(c, blanco));
        EXPECT_EQ(EsPalabra(c[0]), RE2::FullMatch(c, palabra));
        EXPECT_EQ(EsDigito(c[0]), RE2::FullMatch(c, cifra));
    }
}

// The last closing tag of a view is looked for directly in a view of a few kilobytes, and through
// what the whole remembers in a longer one: on both sides of the limit, from any start, pieces of
// one whole asked one after another give the plain search of the view.
TEST(TextoSerial, UltimoCierreAAmbosLadosDelLimite) {
    std::mt19937_64 azar(13);
    static const char* const kPiezas[] = {"</a>", "x", "</a", "a>", "<a>", "</ab>", "          "};
    const std::size_t limite = cTextoSerial::kCercaDelFin;
    for (int prueba = 0; prueba < 40; ++prueba) {
        // Closing tags everywhere, or a few kilobytes apart, so that the last one may lie far from
        // the end of a view.
        const bool raros = prueba % 2;
        std::string todo;
        while (todo.size() < 3 * limite)
            todo += raros && azar() % 300 ? std::string("x") : kPiezas[azar() % std::size(kPiezas)];
        const cTextoSerial entero(todo);
        for (int pregunta = 0; pregunta < 200; ++pregunta) {
            // Views and starts whose searched part is around the limit, give or take a tag.
            // Now and then the view ends right after a closing tag, or the start is at its last one or just
            // past it.
            std::size_t largo = std::min(todo.size(), limite - 8 + azar() % 17 + (azar() % 4 == 0 ? limite : 0));
            const std::size_t inicio = azar() % (todo.size() - largo + 1);
            const std::size_t cierre = todo.rfind("</a>", inicio + largo - 4);
            if (azar() % 3 == 0 && cierre != std::string::npos && cierre >= inicio) largo = cierre + 4 - inicio;
            const cTextoSerial pieza(entero, std::string_view(todo).substr(inicio, largo));
            std::size_t desde = azar() % 3 == 0 ? 0 : azar() % (largo + 2);
            const std::size_t ultimo = pieza.mVista().rfind("</a>");
            if (azar() % 3 == 0 && ultimo != std::string::npos) desde = ultimo + azar() % 2;
            const std::string_view vista = pieza.mVista();
            const std::size_t llano = desde > vista.size() ? std::string_view::npos : vista.substr(desde).rfind("</a>");
            const std::size_t esperado = llano == std::string_view::npos ? llano : desde + llano;
            ASSERT_EQ(pieza.mUltimoCierre("</a>", desde), esperado) << inicio << " " << largo << " " << desde;
            ASSERT_EQ(pieza.mUltimoCierre("", desde), std::string_view::npos);
        }
    }
}
