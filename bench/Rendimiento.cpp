// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the game's costly work at scale. Each fast form is measured beside the
// plain form it replaces, in the same run, and the targets are checked at the end.

#include "FormatoAnterior.h"
#include "Multitud.h"
#include "Oraculos.h"
#include "app/SuperficiePorImagen.h"
#include "app/SuperficieQt.h"
#include "model/Archivos.h"
#include "model/Meteorito.h"
#include "model/SerializacionUtils.h"
#include "ships/NavePropia.h"
#include "view/Superposicion.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tReloj = std::chrono::steady_clock;

/// Seconds per operation, by name, gathered as the benchmarks run.
std::map<std::string, double>& Cifras() {
    static std::map<std::string, double> cifras;
    return cifras;
}

/// Keeps the least figure of the repetitions of a benchmark: the machine is shared, and other work
/// on it only ever adds time, to the large scenes above all, whose data do not fit in the caches.
void Anotar(const std::string& nombre, double segundos) {
    const auto [it, nuevo] = Cifras().emplace(nombre, segundos);
    if (!nuevo) it->second = std::min(it->second, segundos);
}

/// The least figure noted under `nombre`; 0 when none was.
double Cifra(const std::string& nombre) {
    const auto it = Cifras().find(nombre);
    return it == Cifras().end() ? 0 : it->second;
}

double Segundos(tReloj::duration d) { return std::chrono::duration<double>(d).count(); }

/// Keeps the scene alive past the player's ship and stray errors of a long run.
void Paso(cEspacio& espacio) {
    try {
        espacio.mActualizar();
    } catch (const ENavePropiaDestruida&) {}
}

/// Mean seconds of `pasos` steps of a fresh scene in the plain form: every pair tested for collision,
/// the whole list walked for each spy's report.
double PasoLlano(std::uint32_t n, int pasos) {
    auto espacio = Multitud(n);
    espacio->mUsarVecinos(std::make_unique<cVecinosTodos>());
    const auto inicio = tReloj::now();
    for (int k = 0; k < pasos; ++k) Paso(*espacio);
    return Segundos(tReloj::now() - inicio) / pasos;
}

/// How many steps of a fresh crowd a step's figure averages: the scene grows slower over its first
/// few hundred steps, as spies report and weapons fill the space, and a step is timed over all of them.
constexpr int kPasosDeLaMultitud = 400;

/// Every repetition plays steps 0 to 400 of a fresh crowd; building it and tearing it down are not timed.
void BM_Paso(benchmark::State& estado) {
    const auto n = std::uint32_t(estado.range(0));
    double rapido = 0;
    std::size_t objetos = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto espacio = Multitud(n);
        estado.ResumeTiming();
        const auto inicio = tReloj::now();
        for (int k = 0; k < kPasosDeLaMultitud; ++k) Paso(*espacio);
        rapido = Segundos(tReloj::now() - inicio) / kPasosDeLaMultitud;
        estado.PauseTiming();
        objetos = espacio->mObjetos().size();
        espacio.reset();
        estado.ResumeTiming();
        Anotar("paso " + std::to_string(n), rapido);
    }
    estado.counters["objetos"] = double(objetos);
    if (n <= 10000) {
        const double llano = PasoLlano(n, n <= 1000 ? 20 : 2);
        Anotar("paso llano " + std::to_string(n), llano);
        estado.counters["veces_mas_rapido"] = llano / Cifra("paso " + std::to_string(n));
    }
}

/// Reading the list the plain way searches the whole body once for every index: too slow to run
/// whole at 10,000 objects, so a spread sample of the indexes is searched and scaled to all of them.
double LecturaLlanaEstimada(const std::string& texto, std::uint32_t n) {
    const std::uint32_t muestras = std::min<std::uint32_t>(n, 50);
    cExpresion expresion;
    expresion.mEjecutarElemento(eElemento::kLista, "objetos", texto);
    const std::string cuerpo(expresion.mGrupo(2));
    const auto inicio = tReloj::now();
    for (std::uint32_t m = 0; m < muestras; ++m) {
        const auto k = std::uint32_t(std::uint64_t(m) * n / muestras);
        std::string_view clase, item;
        benchmark::DoNotOptimize(BuscarObjetoConElMotor(cuerpo, k, clase, item));
    }
    return Segundos(tReloj::now() - inicio) * n / muestras;
}

void BM_EscribirJuego(benchmark::State& estado) {
    const auto n = std::uint32_t(estado.range(0));
    auto espacio = Multitud(n);
    std::string texto;
    const auto inicio = tReloj::now();
    for (auto _ : estado) benchmark::DoNotOptimize(texto = TextoJuego(*espacio));
    Anotar("escribir " + std::to_string(n), Segundos(tReloj::now() - inicio) / double(estado.iterations()));
    estado.SetBytesProcessed(std::int64_t(texto.size()) * estado.iterations());
}

/// A real element of a game's text: its tag and its value.
struct tElementoReal {
    std::string aEtiqueta;
    long double aValor;
};

/// The real elements of a game's text, in order, read back bit for bit: every element whose body
/// is a number, save the ids, counts and durations, which other writers give.
std::vector<tElementoReal> RealesDelTexto(const std::string& texto) {
    const std::string_view ajenas[] = {"id", "misiles", "misilesdirigidos", "armaselec", "duracion"};
    std::vector<tElementoReal> reales;
    for (std::size_t p = texto.find('<'); p != std::string::npos; p = texto.find('<', p + 1)) {
        const std::size_t cierre = texto.find('>', p), siguiente = texto.find('<', p + 1);
        if (cierre == std::string::npos || siguiente == std::string::npos || siguiente < cierre) continue;
        const std::string_view etiqueta(texto.data() + p + 1, cierre - p - 1);
        const std::string_view cuerpo(texto.data() + cierre + 1, siguiente - cierre - 1);
        if (std::find(std::begin(ajenas), std::end(ajenas), etiqueta) != std::end(ajenas)) continue;
        if (etiqueta.find_first_of(" /") == std::string_view::npos && EsNumeroValido(cuerpo))
            reales.push_back({std::string(etiqueta), ConvertirReal(cuerpo)});
    }
    return reales;
}

/// The element as the game wrote it before: its pieces appended one by one, the real by the
/// earlier writer, from a copy of the value.
void RealAnterior(std::string& salida, std::string_view etiqueta, long double valor) {
    salida += '<';
    salida += etiqueta;
    salida += '>';
    AnexarRealAnterior(salida, valor);
    salida += "</";
    salida += etiqueta;
    salida += '>';
}

/// Seconds to write every real element of a game's text by `escribir`.
template <typename F>
double EscribirReales(const std::vector<tElementoReal>& reales, std::string& texto, F&& escribir) {
    texto.clear();
    const auto inicio = tReloj::now();
    for (const tElementoReal& real : reales) escribir(texto, real);
    benchmark::DoNotOptimize(texto.data());
    return Segundos(tReloj::now() - inicio);
}

/// The previous form of writing the crowd's game, beside the game's writing in the same rounds, so
/// that the load of a shared machine falls on both alike: the earlier writing is the whole writing
/// now, less its real elements, plus the real elements as they were written before (the other
/// elements and the list are taken as they are now, a little faster than they were).
void BM_EscribirJuegoAnterior(benchmark::State& estado) {
    const auto n = std::uint32_t(estado.range(0));
    auto espacio = Multitud(n);
    const std::vector<tElementoReal> reales = RealesDelTexto(TextoJuego(*espacio));
    auto ahora = [](std::string& t, const tElementoReal& real) { cEscritor(t).mReal(real.aEtiqueta, real.aValor); };
    auto antes = [](std::string& t, const tElementoReal& real) { RealAnterior(t, real.aEtiqueta, real.aValor); };
    std::string textoAhora, textoAntes;
    for (const tElementoReal& real : reales) {
        ahora(textoAhora, real);
        antes(textoAntes, real);
    }
    if (textoAhora != textoAntes) estado.SkipWithError("the two writers differ");
    textoAhora.reserve(textoAhora.size() * 2);
    double juego = 1e9, nuevos = 1e9, anteriores = 1e9;
    for (auto _ : estado) {
        const auto inicio = tReloj::now();
        benchmark::DoNotOptimize(TextoJuego(*espacio));
        juego = std::min(juego, Segundos(tReloj::now() - inicio));
        nuevos = std::min(nuevos, EscribirReales(reales, textoAhora, ahora));
        anteriores = std::min(anteriores, EscribirReales(reales, textoAhora, antes));
    }
    const std::string cuantos = std::to_string(n);
    Anotar("escribir junto a la anterior " + cuantos, juego);
    Anotar("escribir anterior " + cuantos, juego - nuevos + anteriores);
    Anotar("reales " + cuantos, nuevos);
    Anotar("reales anteriores " + cuantos, anteriores);
    estado.counters["reales"] = double(reales.size());
    estado.counters["veces_mas_rapido"] = (juego - nuevos + anteriores) / juego;
}

/// Ten million values where a writer of reals goes wrong first, each written by the game's writer,
/// by its earlier form and by the C library's digits: the three texts must be the same. Most lie
/// around the short ways; one in twenty anywhere in the range, where the C library takes longest.
void BM_FormatoDiezMillones(benchmark::State& estado) {
    std::int64_t distintos = 0, comparados = 0;
    for (auto _ : estado) {
        cValoresDificiles cercanos(41, eAlcance::kCercano), todos(43, eAlcance::kTodo);
        std::mt19937_64 azar(47);
        for (std::int64_t k = 0; k < 10000000; ++k) {
            const long double valor = k % 20 ? cercanos.mSiguiente() : todos.mSiguiente();
            const int digitos = azar() % 8 ? 18 : 1 + int(azar() % 22);
            const std::string texto = FormatearReal(valor, digitos);
            std::string anexado, anterior;
            AnexarReal(anexado, valor);
            AnexarRealAnterior(anterior, valor);
            distintos += texto != FormatearRealAnterior(valor, digitos) ||
                         texto != FormatearRealGeneral(valor, digitos) || anexado != anterior;
            ++comparados;
        }
    }
    estado.counters["comparados"] = double(comparados);
    estado.counters["distintos"] = double(distintos);
    if (distintos != 0) estado.SkipWithError("the writer of reals differs from its earlier form or the C library");
}

/// Opening a game is reading it into a new space; the space read is torn down off the clock, as the
/// step's benchmark tears down its crowd.
void BM_LeerJuego(benchmark::State& estado) {
    const auto n = std::uint32_t(estado.range(0));
    const std::string texto = Multitud(n)->mSerializar();
    tReloj::duration leyendo{};
    for (auto _ : estado) {
        const auto inicio = tReloj::now();
        auto espacio = std::make_unique<cEspacio>(texto);
        leyendo += tReloj::now() - inicio;
        benchmark::DoNotOptimize(espacio.get());
        estado.PauseTiming();
        espacio.reset();
        estado.ResumeTiming();
    }
    const double rapido = Segundos(leyendo) / double(estado.iterations());
    Anotar("leer " + std::to_string(n), rapido);
    estado.SetBytesProcessed(std::int64_t(texto.size()) * estado.iterations());
    if (n == 10000) {
        // The plain reading is the fast one plus the per-index searches it does in place of one pass.
        const double llano = rapido + LecturaLlanaEstimada(texto, n);
        Anotar("leer llano " + std::to_string(n), llano);
        estado.counters["veces_mas_rapido"] = llano / rapido;
    }
}

/// Messages of a benchmark's reading, which should have none.
struct tInformesContados : iInformes {
    int aCantidad = 0;
    void mInformar(const std::string&) override { ++aCantidad; }
};

/// A scenario of `n` meteors whose every item lacks its speed, with every item's closing tag again
/// at the end of the list: each item is read to its end, reported, and left out.
void BM_LeerEscenarioSinVelocidades(benchmark::State& estado) {
    const auto n = std::uint32_t(estado.range(0));
    const cNavePropia nave(nullptr, nullptr);
    tObjetos objetos;
    for (std::uint32_t k = 0; k < n; ++k) objetos.push_back(std::make_unique<cMeteorito>(nullptr, nullptr, 5, 1, 1));
    const std::string escrito = TextoEscenario(nave, objetos);
    const std::size_t lista = escrito.find("<objetos");
    std::string texto = escrito.substr(0, lista);
    for (std::size_t p = lista;;) {
        const std::size_t q = escrito.find("<velocidad>", p);
        if (q == std::string::npos) {
            texto += escrito.substr(p);
            break;
        }
        texto += escrito.substr(p, q - p);
        p = escrito.find("</velocidad>", q) + std::string_view("</velocidad>").size();
    }
    std::string cierres;
    for (std::uint32_t k = 0; k < n; ++k) cierres += "</objeto" + std::to_string(k) + ">";
    texto.insert(texto.rfind("</objetos>"), cierres);
    double mejor = 1e9;
    for (auto _ : estado) {
        tInformesContados informes;
        tEscenario escenario = EscenarioVacio();
        const auto inicio = tReloj::now();
        LeerEscenario(texto, "editado.evz", escenario, informes);
        mejor = std::min(mejor, Segundos(tReloj::now() - inicio));
        if (!escenario.aObjetos->empty()) estado.SkipWithError("an item without its speed was read");
    }
    Anotar("leer escenario sin velocidades " + std::to_string(n), mejor);
}

/// A game file read as it was written, and again with every item's closing tag written once more
/// at the end of the list, as a hand may leave it: each item's text then runs on to there.
void BM_LeerJuegoEditado(benchmark::State& estado) {
    const auto n = std::uint32_t(estado.range(0));
    auto espacio = Multitud(n);
    const std::string texto = TextoJuego(*espacio);
    std::string cierres;
    for (std::size_t k = 0; k < espacio->mObjetos().size(); ++k) cierres += "</objeto" + std::to_string(k) + ">";
    std::string editado = texto;
    editado.insert(editado.rfind("</objetos>"), cierres);
    espacio.reset();
    tInformesContados informes;
    double comoSeEscribio = 1e9, conCierres = 1e9;
    for (auto _ : estado) {
        const std::string* const textos[] = {&texto, &editado};
        for (const std::string* t : textos) {
            std::unique_ptr<cEspacio> leido;
            const auto inicio = tReloj::now();
            LeerJuego(*t, "editado.jvz", leido, informes);
            const double segundos = Segundos(tReloj::now() - inicio);
            (t == &texto ? comoSeEscribio : conCierres) = std::min(t == &texto ? comoSeEscribio : conCierres, segundos);
            if (!leido) estado.SkipWithError("the game was not read back");
        }
    }
    if (informes.aCantidad != 0) estado.SkipWithError("the edited game was read with messages");
    Anotar("leer archivo " + std::to_string(n), comoSeEscribio);
    Anotar("leer archivo editado " + std::to_string(n), conCierres);
    estado.counters["editado_por_llano"] = conCierres / comoSeEscribio;
}

/// A process figure of /proc/self/status, in bytes ("VmRSS", "VmHWM").
std::int64_t Memoria(const std::string& campo) {
    std::ifstream estado("/proc/self/status");
    std::string linea;
    while (std::getline(estado, linea))
        if (linea.rfind(campo + ":", 0) == 0) return std::stoll(linea.substr(campo.size() + 1)) * 1024;
    return 0;
}

/// Starts the process's peak of resident memory over from what it holds now.
void ReiniciarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// A game file of about `estado.range(0)` megabytes, opened the way the window opens one: the
/// seconds and the peak of memory the reading takes, both per byte of the file.
void BM_LeerArchivoGrande(benchmark::State& estado) {
    const double buscado = double(estado.range(0)) * 1e6;
    const double porObjeto = double(TextoJuego(*Multitud(2000)).size()) / 2000;
    const std::string archivo =
        (std::filesystem::temp_directory_path() / ("vorteza-grande-" + std::to_string(estado.range(0)) + ".jvz"))
            .string();
    tInformesContados informes;
    SerializarJuego(archivo, *Multitud(std::uint32_t(buscado / porObjeto)), informes);
    const double bytes = double(std::filesystem::file_size(archivo));
    std::unique_ptr<cEspacio> espacio;
    double segundos = 0, pico = 0;
    for (auto _ : estado) {
        espacio.reset();
        malloc_trim(0);
        ReiniciarPico();
        const std::int64_t base = Memoria("VmRSS");
        const auto inicio = tReloj::now();
        DesSerializarJuego(archivo, espacio, informes);
        segundos = Segundos(tReloj::now() - inicio);
        pico = double(Memoria("VmHWM") - base);
    }
    std::filesystem::remove(archivo);
    if (!espacio || informes.aCantidad != 0) estado.SkipWithError("the game file was not read back");
    const std::string nombre = "archivo " + std::to_string(estado.range(0)) + " MB";
    Anotar("leer un MB, " + nombre, segundos / bytes * 1e6);
    Anotar("bytes de pico por byte, " + nombre, pico / bytes);
    estado.counters["MB"] = bytes / 1e6;
    estado.counters["pico_por_byte"] = pico / bytes;
}

/// `n` meteors spread in the front camera's cone, 200 to 4000 ahead of the player's ship.
std::unique_ptr<cEspacio> CieloLleno(std::uint32_t n) {
    auto objetos = std::make_unique<tObjetos>();
    for (std::uint32_t k = 0; k < n; ++k) {
        const long double x = 200 + 3800.0L * k / n;
        const long double lateral = x * 0.6L * ((k * 7919 % 1000) / 500.0L - 1);
        const long double altura = x * 0.6L * ((k * 104729 % 1000) / 500.0L - 1);
        const cVector p(x, lateral, altura);
        objetos->push_back(std::make_unique<cMeteorito>(&p, nullptr, 5, 5, 20));
    }
    return std::make_unique<cEspacio>(nullptr, std::move(objetos), 50);
}

/// The same sky in motion: every meteor drifting sideways, the player's ship flying at 0.05 and
/// turning to and fro, as in play, so that every picture moves and changes its size from frame to
/// frame while the sky stays in view. The ship cannot be lost on the way.
std::unique_ptr<cEspacio> CieloEnMovimiento(std::uint32_t n) {
    auto espacio = CieloLleno(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const cVector deriva(0, (k % 2 ? 0.02L : -0.02L), (k % 3 ? 0.01L : -0.01L));
        espacio->mObjetos()[k]->mFijarVectorVelocidad(deriva);
    }
    espacio->mNavePropia()->mFijarVelocidad(0.05L);
    espacio->mNavePropia()->mFijarEnergia(1 << 30);
    return espacio;
}

/// Frames of a full sky on a surface of the window's client size, in `presentacion`. One frame is
/// drawn before the clock starts: the game draws frames for as long as a view lives, and its first
/// frame alone scales the pictures to the sizes of the scene. In motion the space takes a step and
/// the ship turns between two frames, off the clock, and each frame is drawn halfway between steps.
template <class tSuperficie>
void Cuadros(benchmark::State& estado, const std::string& nombre, ePresentacion presentacion = ePresentacion::kClasica,
             bool enMovimiento = false) {
    const auto n = std::uint32_t(estado.range(0));
    auto espacio = enMovimiento ? CieloEnMovimiento(n) : CieloLleno(n);
    tSuperficie superficie(401, 433);
    cVista vista(superficie, espacio->mNavePropia(), true);
    vista.mFijarPresentacion(presentacion);
    vista.mDibujar(*espacio);
    tReloj::duration dibujando{};
    int paso = 0;
    for (auto _ : estado) {
        if (enMovimiento) {
            estado.PauseTiming();
            vista.mRecordarPaso(*espacio);
            Paso(*espacio);
            // A key's turn a step, forty steps one way and forty the other.
            espacio->mNavePropia()->mGirarIzquierda(paso++ / 40 % 2 ? -0.0087L : 0.0087L);
            estado.ResumeTiming();
        }
        const auto inicio = tReloj::now();
        vista.mDibujar(*espacio, 0.5);
        dibujando += tReloj::now() - inicio;
    }
    Anotar(nombre + std::to_string(n), Segundos(dibujando) / double(estado.iterations()));
}

/// The game's frame: one painter, the disc's clip laid down once, the pictures from kept copies.
void BM_Cuadro(benchmark::State& estado) { Cuadros<cSuperficieQt>(estado, "cuadro "); }

/// The same frames drawn picture by picture: a painter, the clip and a scaling for each.
void BM_CuadroPorImagen(benchmark::State& estado) { Cuadros<cSuperficiePorImagen>(estado, "cuadro por imagen "); }

/// The classic frame of a sky in motion: most pictures come at a size not drawn before.
void BM_CuadroEnMovimiento(benchmark::State& estado) {
    Cuadros<cSuperficieQt>(estado, "cuadro en movimiento ", ePresentacion::kClasica, true);
}

/// The modern frame, stars and dust included, of a still sky and of one in motion.
void BM_CuadroModerno(benchmark::State& estado) {
    Cuadros<cSuperficieQt>(estado, "cuadro moderno ", ePresentacion::kModerna);
}
void BM_CuadroModernoEnMovimiento(benchmark::State& estado) {
    Cuadros<cSuperficieQt>(estado, "cuadro moderno en movimiento ", ePresentacion::kModerna, true);
}

/// The shipped scenario, as the window reads it at start.
std::unique_ptr<cEspacio> EscenarioComun() {
    struct tCallado : iInformes {
        void mInformar(const std::string&) override {}
    } callado;
    tEscenario escenario = EscenarioVacio();
    DesSerializarEscenario(CarpetaDelPrograma() + "/comun.evz", escenario, callado);
    return std::make_unique<cEspacio>(std::move(escenario.aNavePropia), std::move(escenario.aObjetos), 50);
}

/// The modern overlay alone, over the front camera of the player's ship, on the window's surface: for
/// the shipped scenario (argument 0) and for the benchmark's crowd of 1,000 objects of every kind,
/// the ship locked on the first object it can lock and something of every effect under way.
void BM_Superposicion(benchmark::State& estado) {
    const auto n = std::uint32_t(estado.range(0));
    auto espacio = n == 0 ? EscenarioComun() : Multitud(n);
    cNavePropia& nave = *espacio->mNavePropia();
    nave.mLockearSiguiente(espacio->mObjetos());
    cSuperficieQt superficie(401, 433);
    const auto camara = cVista::mCrearCamara(0, &nave);
    const tOjo ojo = OjoDe(*camara, PoseActual(nave), 401);
    cRecuerdoDePaso recuerdo;
    cEfectos efectos;
    efectos.mNuevoPaso();
    for (std::size_t k = 0; k < std::min<std::size_t>(20, espacio->mObjetos().size()); ++k)
        efectos.mDestruido(*espacio->mObjetos()[k]);
    efectos.mChocaron(nave, *espacio->mObjetos().front());
    const tEscenaSuperposicion escena{superficie,       ojo,      0,       nave, nave.mLockeado(),
                                      PoseActual(nave), recuerdo, efectos, 0.5,  50};
    tReloj::duration dibujando{};
    for (auto _ : estado) {
        const auto inicio = tReloj::now();
        cSuperposicion::mDibujar(escena, espacio->mObjetos());
        superficie.mTerminarCuadro();
        dibujando += tReloj::now() - inicio;
    }
    Anotar(n == 0 ? "superposicion comun" : "superposicion " + std::to_string(n),
           Segundos(dibujando) / double(estado.iterations()));
}

void BM_MemoriaPorMeteorito(benchmark::State& estado) {
    for (auto _ : estado) {
        const std::size_t antes = mallinfo2().uordblks;
        auto espacio = Multitud(100000, 1, eContenido::kMeteoritos);
        const std::size_t despues = mallinfo2().uordblks;
        const double porObjeto = double(despues - antes) / double(espacio->mObjetos().size());
        estado.counters["bytes_por_meteorito"] = porObjeto;
        Anotar("bytes por meteorito", porObjeto);
    }
}

// Several repetitions of each, the least kept. A fixed number of iterations makes every repetition
// the same work (the same steps of the same scene) and keeps out the library's short trial runs;
// about a second each, so that the large game too is timed over more than its first, cold pass.
// A step's repetition is one iteration: the steps 0 to 400 of its own fresh crowd, the large one
// repeated fewer times for the ten seconds each takes. The files, whose large figures move most
// with the machine's load, are repeated five times.
BENCHMARK(BM_Paso)->Arg(1000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paso)->Arg(10000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paso)->Arg(100000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscribirJuego)->Arg(10000)->Iterations(50)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscribirJuego)->Arg(100000)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscribirJuegoAnterior)->Arg(10000)->Iterations(40)->Repetitions(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatoDiezMillones)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerJuego)->Arg(10000)->Iterations(30)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerJuego)->Arg(100000)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerEscenarioSinVelocidades)->Arg(20000)->Iterations(3)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerJuegoEditado)->Arg(20000)->Iterations(5)->Repetitions(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerArchivoGrande)->Arg(50)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerArchivoGrande)->Arg(200)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cuadro)->Arg(1000)->Iterations(400)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cuadro)->Arg(10000)->Iterations(40)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuadroPorImagen)->Arg(1000)->Iterations(40)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuadroPorImagen)->Arg(10000)->Iterations(4)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuadroEnMovimiento)->Arg(1000)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuadroEnMovimiento)->Arg(10000)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuadroModerno)->Arg(1000)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuadroModerno)->Arg(10000)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuadroModernoEnMovimiento)->Arg(1000)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuadroModernoEnMovimiento)->Arg(10000)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Superposicion)->Arg(0)->Iterations(400)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Superposicion)->Arg(1000)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoriaPorMeteorito)->Iterations(1)->Unit(benchmark::kMillisecond);

/// One line of the table of targets.
bool Meta(const char* que, double valor, const char* comparacion, double limite) {
    const bool cumple = std::string(comparacion) == ">=" ? valor >= limite : valor <= limite;
    std::printf("| %-52s | %12.3f | %s %-8g | %s |\n", que, valor, comparacion, limite,
                cumple ? "cumple" : "NO cumple");
    return cumple;
}

/// The figures themselves, in milliseconds (bytes for the memory).
void TablaDeCifras() {
    std::printf("\n| cifra | ms |\n|---|---|\n");
    for (const auto& [nombre, valor] : Cifras())
        std::printf("| %-24s | %10.3f |\n", nombre.c_str(), nombre.rfind("bytes", 0) == 0 ? valor : valor * 1000);
}

bool TablaDeMetas() {
    TablaDeCifras();
    std::printf("\n| meta | valor | límite | |\n|---|---|---|---|\n");
    bool todas = true;
    todas &= Meta("paso 10000: veces más rápido que todos los pares", Cifra("paso llano 10000") / Cifra("paso 10000"),
                  ">=", 50);
    todas &= Meta("paso 10000 en ms (pasos 0 a 400)", Cifra("paso 10000") * 1000, "<=", 3);
    todas &= Meta("paso 100000 en ms", Cifra("paso 100000") * 1000, "<=", 15);
    todas &= Meta("paso 100000 / paso 10000", Cifra("paso 100000") / Cifra("paso 10000"), "<=", 15);
    todas &= Meta("paso 100000 en ms (un tic de 50 ms)", Cifra("paso 100000") * 1000, "<=", 50);
    todas &= Meta("leer 10000: veces más rápido que buscar cada índice",
                  Cifra("leer llano 10000") / Cifra("leer 10000"), ">=", 20);
    todas &= Meta("escribir 100000 / escribir 10000", Cifra("escribir 100000") / Cifra("escribir 10000"), "<=", 12);
    todas &= Meta("escribir 10000 en ms", Cifra("escribir 10000") * 1000, "<=", 8);
    todas &= Meta("escribir 10000: veces más rápido que la forma anterior",
                  Cifra("escribir anterior 10000") / Cifra("escribir junto a la anterior 10000"), ">=", 2);
    todas &= Meta("leer 10000 en ms", Cifra("leer 10000") * 1000, "<=", 15);
    todas &= Meta("leer 20000 con los cierres al final / sin editar",
                  Cifra("leer archivo editado 20000") / Cifra("leer archivo 20000"), "<=", 3);
    todas &= Meta("leer 20000 con los cierres al final, en ms", Cifra("leer archivo editado 20000") * 1000, "<=", 1000);
    todas &= Meta("escenario de 20000 sin velocidades, cierres al final, en ms",
                  Cifra("leer escenario sin velocidades 20000") * 1000, "<=", 1000);
    todas &= Meta("leer 100000 / leer 10000", Cifra("leer 100000") / Cifra("leer 10000"), "<=", 12);
    todas &= Meta("archivo de 200 MB: tiempo por byte / el de 50 MB",
                  Cifra("leer un MB, archivo 200 MB") / Cifra("leer un MB, archivo 50 MB"), "<=", 1.5);
    todas &= Meta("archivo de 200 MB: memoria de pico por byte / la de 50 MB",
                  Cifra("bytes de pico por byte, archivo 200 MB") / Cifra("bytes de pico por byte, archivo 50 MB"),
                  "<=", 1.25);
    todas &= Meta("cuadro 10000 / cuadro 1000 (lineal: cerca de 10)", Cifra("cuadro 10000") / Cifra("cuadro 1000"),
                  "<=", 15);
    todas &= Meta("cuadro 1000 en ms", Cifra("cuadro 1000") * 1000, "<=", 2);
    todas &= Meta("cuadro 10000 en ms (un tic de 50 ms)", Cifra("cuadro 10000") * 1000, "<=", 20);
    todas &= Meta("cuadro 1000: veces más rápido que imagen por imagen",
                  Cifra("cuadro por imagen 1000") / Cifra("cuadro 1000"), ">=", 7);
    todas &= Meta("cuadro 10000: veces más rápido que imagen por imagen",
                  Cifra("cuadro por imagen 10000") / Cifra("cuadro 10000"), ">=", 7);
    todas &=
        Meta("cuadro moderno en movimiento 1000 en ms", Cifra("cuadro moderno en movimiento 1000") * 1000, "<=", 6);
    todas &=
        Meta("cuadro moderno en movimiento 10000 en ms", Cifra("cuadro moderno en movimiento 10000") * 1000, "<=", 25);
    todas &= Meta("cuadro moderno 1000: en movimiento / quieto",
                  Cifra("cuadro moderno en movimiento 1000") / Cifra("cuadro moderno 1000"), "<=", 2);
    todas &= Meta("cuadro moderno 10000: en movimiento / quieto",
                  Cifra("cuadro moderno en movimiento 10000") / Cifra("cuadro moderno 10000"), "<=", 2);
    todas &= Meta("superposicion del escenario comun en ms", Cifra("superposicion comun") * 1000, "<=", 0.5);
    todas &= Meta("superposicion de 1000 objetos en ms", Cifra("superposicion 1000") * 1000, "<=", 2);
    todas &= Meta("bytes por meteorito (100000 objetos)", Cifra("bytes por meteorito"), "<=", 1024);
    return todas;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return TablaDeMetas() ? 0 : 1;
}
