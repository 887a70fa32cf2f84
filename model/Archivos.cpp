// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Archivos.h"

#include "model/Espacio.h"
#include "model/Grabacion.h"
#include "model/SerializacionUtils.h"
#include "ships/NavePropia.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

const std::string kPatronEscenario = "<evz\\s+version=(\\d+[\\.\\d+]*)\\s*>\\s*(.+)\\s*</evz>";
const std::string kPatronJuego = "<jvz\\s+version=(\\d+[\\.\\d+]*)\\s*>\\s*(.+)\\s*</jvz>";
const std::string kPatronNave = PatronElemento(eElemento::kAnidado, "navepropia");
const std::string kPatronLista = PatronElemento(eElemento::kLista, "objetos");

const std::string kVerManual =
    "Por favor lea la Secci\u00f3n de Errores del Manual del Usuario para m\u00e1s informaci\u00f3n";

std::string Comillas(const std::string& texto) { return "\"" + texto + "\""; }

/// What `hacer()` gives, or nothing when the memory ran out on the way: a text too large for what
/// is left raises bad_alloc, one past the longest string length_error, and both mean the same here.
template <typename F>
std::optional<bool> SinAgotarMemoria(F&& hacer) {
    try {
        return hacer();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {}
    return std::nullopt;
}

std::string RazonDelSistema(int error) { return std::strerror(error); }

// ---------------------------------------------------------------- reading files

/// The reason given for a file too large to hold: nothing of it is kept, since nothing could be
/// read from part of it either.
const char* const kSinMemoriaParaElTexto = "No hay memoria suficiente para guardar el texto del archivo";

/// What stands where the player named a file, in the player's words.
std::string QueEs(mode_t modo) {
    if (S_ISDIR(modo)) return "una carpeta";
    if (S_ISFIFO(modo)) return "una tubería con nombre (FIFO)";
    if (S_ISCHR(modo)) return "un dispositivo de caracteres";
    if (S_ISBLK(modo)) return "un dispositivo de bloques";
    if (S_ISSOCK(modo)) return "un socket";
    return "algo de un tipo desconocido";
}

/// "... el juego no lee archivos de más de" the bound, in bytes and, for a bound of some GiB, in GiB.
std::string MasQueElLimite(std::uint64_t limite) {
    std::string texto = "el juego no lee archivos de m\u00e1s de " + std::to_string(limite) + " bytes";
    if (limite >= (std::uint64_t{1} << 30)) texto += " (" + std::to_string(limite >> 30) + " GiB)";
    return texto;
}

/// Only a common file within the size bound is read: a FIFO or a device may never end, a folder
/// holds no text, and a file past the bound could take all the memory there is while it is read.
bool SePuedeLeer(const struct stat& datos, std::uint64_t limite, std::string& razon) {
    if (!S_ISREG(datos.st_mode)) {
        razon = "No es un archivo común: es " + QueEs(datos.st_mode);
        return false;
    }
    if (std::uint64_t(datos.st_size) <= limite) return true;
    razon = "El archivo tiene " + std::to_string(datos.st_size) + " bytes y " + MasQueElLimite(limite);
    return false;
}

/// Reads `fd`, a file of `tamano` bytes when it was opened, up to its end or the first byte 26, and
/// never more than `limite` bytes: a file that grows while it is read, or whose size says nothing
/// of what it holds, is stopped there, and nothing of it is kept.
bool LeerHastaElFin(int fd, std::size_t tamano, std::uint64_t limite, std::string& texto, std::string& razon) {
    char bloque[1 << 16];
    const std::optional<bool> leido = SinAgotarMemoria([&] {
        // Room for the whole file at once: the text does not grow by copies, and a file that
        // cannot be held at all is known before any of it is read.
        texto.reserve(tamano);
        for (;;) {
            const ssize_t leidos = ::read(fd, bloque, sizeof bloque);
            if (leidos < 0 && errno == EINTR) continue;
            if (leidos < 0) {
                razon = RazonDelSistema(errno);
                return false;
            }
            if (leidos == 0) return true;
            // Byte 26 ends a text file: what follows it is never part of the text.
            const void* fin = std::memchr(bloque, 26, std::size_t(leidos));
            const std::size_t utiles = fin ? std::size_t(static_cast<const char*>(fin) - bloque) : std::size_t(leidos);
            if (texto.size() + utiles > limite) {
                std::string().swap(texto);
                razon = "El archivo creci\u00f3 mientras se le\u00eda y " + MasQueElLimite(limite);
                return false;
            }
            texto.append(bloque, utiles);
            if (fin) return true;
        }
    });
    if (leido) return *leido;
    // The text could not be held whole: nothing of it is kept.
    std::string().swap(texto);
    razon = kSinMemoriaParaElTexto;
    return false;
}

/// Reads the open file `fd` if it is one the game reads; nothing of it otherwise.
bool LeerDescriptor(int fd, std::uint64_t limite, std::string& texto, std::string& razon) {
    struct stat datos {};
    if (::fstat(fd, &datos) != 0 || !QuitarNoBloqueante(fd)) {
        razon = RazonDelSistema(errno);
        return false;
    }
    return SePuedeLeer(datos, limite, razon) && LeerHastaElFin(fd, std::size_t(datos.st_size), limite, texto, razon);
}

/// Reads the bytes of `archivo` up to its end or the first byte 26; false with the reason on a failure.
bool LeerBytes(const std::string& archivo, std::uint64_t limite, std::string& texto, std::string& razon) {
    // Without O_NONBLOCK a FIFO that nobody writes would hold the game in open() for ever.
    const int fd = ::open(archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        razon = RazonDelSistema(errno);
        return false;
    }
    const bool bien = LeerDescriptor(fd, limite, texto, razon);
    if (::close(fd) != 0 && bien) {
        razon = RazonDelSistema(errno);
        return false;
    }
    return bien;
}

/// Reads the whole of the open common file `fd`, as bytes, up to `limite` bytes.
bool LeerDatosDe(int fd, std::string& datos, std::uint64_t limite) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || std::uint64_t(info.st_size) > limite ||
        !QuitarNoBloqueante(fd))
        return false;
    char bloque[1 << 16];
    for (;;) {
        const ssize_t leidos = ::read(fd, bloque, sizeof bloque);
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos <= 0) return leidos == 0;
        if (datos.size() + std::size_t(leidos) > limite) return false;
        datos.append(bloque, std::size_t(leidos));
    }
}

// ---------------------------------------------------------------- reading texts

/// Version and body of the envelope found in `texto`, with the messages of each kind of file.
struct tSobre {
    const std::string& aPatron;
    const char* aNoEncontrado;  // before the quoted file name
    const char* aVersionMala;   // before the version
    const char* aErrorPatron;
};

const tSobre kSobreEscenario{kPatronEscenario, "No se encontr\u00f3 un escenario almacenado en el archivo ",
                             "El escenario almacenado es de una versi\u00f3n incorrecta (",
                             "Error al recuperar el escenario utilizando expresiones regulares: "};
const tSobre kSobreJuego{kPatronJuego, "No se encontr\u00f3 un juego almacenado en el archivo ",
                         "El juego almacenado es de una versi\u00f3n incorrecta (",
                         "Error al recuperar el juego utilizando expresiones regulares: "};

/// Finds the envelope and checks its version; the body is left in group 2 of `expresion`.
bool AbrirSobre(const tSobre& sobre, const std::string& texto, const std::string& archivo, cExpresion& expresion,
                iInformes& informes) {
    try {
        expresion.mFijar(sobre.aPatron);
        if (!expresion.mEjecutar(texto)) {
            informes.mInformar(sobre.aNoEncontrado + Comillas(archivo) + ".");
            return false;
        }
    } catch (const ERegExpr& e) {
        informes.mInformar(sobre.aErrorPatron + e.mMensaje());
        return false;
    }
    const std::string_view version = expresion.mGrupo(1);
    if (version == kVersionArchivo) return true;
    informes.mInformar(sobre.aVersionMala + std::string(version) + ").");
    return false;
}

/// Replaces the scenario's ship by the one in `cuerpo` once it has been read whole.
bool LeerNave(std::string_view cuerpo, tEscenario& escenario, iInformes& informes) {
    cExpresion expresion;
    try {
        expresion.mFijar(kPatronNave);
        if (!expresion.mEjecutar(cuerpo)) {
            informes.mInformar("No se encontro la nave propia");
            return false;
        }
        auto nave = std::make_unique<cNavePropia>(cTextoSerial(expresion.mGrupo(1)));
        escenario.aNavePropia = std::move(nave);
        return true;
    } catch (const ESerializacion& e) {
        informes.mInformar("Error al recuperar la nave propia: " + e.mMensaje());
    } catch (const ERegExpr& e) {
        informes.mInformar("Error al recuperar la nave propia utilizando expresiones regulares: " + e.mMensaje());
    }
    return false;
}

/// The total and the items' text of the numbered list in `cuerpo`; EConversion when the total
/// does not fit in 32 bits.
bool BuscarLista(std::string_view cuerpo, std::int32_t& total, std::string_view& items, iInformes& informes) {
    cExpresion expresion;
    try {
        expresion.mFijar(kPatronLista);
        if (!expresion.mEjecutar(cuerpo)) {
            informes.mInformar("No se encontro la cantidad total de objetos");
            return false;
        }
    } catch (const ERegExpr& e) {
        informes.mInformar("Error al extraer la cantidad total de objetos utilizando expresiones regulares: " +
                           e.mMensaje());
        return false;
    }
    total = ConvertirEntero(expresion.mGrupo(1));
    items = expresion.mGrupo(2);
    return true;
}

/// The messages about the items of a list. A hand-edited total may run far past the items that are
/// there, and a file may hold millions of broken items: the player reads the first few of each kind
/// one by one, and how many more there were in one message at the end.
class cAvisosDeObjetos {
public:
    explicit cAvisosDeObjetos(iInformes& informes) : aInformes(informes) {}
    cAvisosDeObjetos(const cAvisosDeObjetos&) = delete;
    cAvisosDeObjetos& operator=(const cAvisosDeObjetos&) = delete;

    /// Items `desde` to `hasta` − 1 are not in the text.
    void mFaltan(std::uint32_t desde, std::uint32_t hasta) {
        std::uint32_t k = desde;
        for (; k < hasta && aFaltantes < kAvisosPorClase; ++k, ++aFaltantes)
            aInformes.mInformar("No se encontro el objeto " + std::to_string(k));
        aFaltantes += hasta - k;
    }
    /// An item that is there could not be read; `mensaje` says why.
    void mIlegible(const std::string& mensaje) {
        if (aIlegibles++ < kAvisosPorClase) aInformes.mInformar(mensaje);
    }
    /// The counts of what was not told one by one.
    void mCerrar() {
        if (aFaltantes > kAvisosPorClase) {
            const std::uint64_t otros = aFaltantes - kAvisosPorClase;
            aInformes.mInformar(otros == 1 ? std::string("No se encontro otro objeto")
                                           : "No se encontraron otros " + std::to_string(otros) + " objetos");
        }
        if (aIlegibles > kAvisosPorClase) {
            const std::uint64_t otros = aIlegibles - kAvisosPorClase;
            aInformes.mInformar(otros == 1 ? std::string("No se pudo leer otro objeto")
                                           : "No se pudieron leer otros " + std::to_string(otros) + " objetos");
        }
    }

private:
    static constexpr std::uint64_t kAvisosPorClase = 10;
    iInformes& aInformes;
    std::uint64_t aFaltantes = 0;
    std::uint64_t aIlegibles = 0;
};

/// Reads item `k` of the list into the scenario; a failure is reported and the item left out.
void LeerObjeto(std::uint32_t k, const cIndiceObjetos& indice, const cTextoSerial& cuerpo, tEscenario& escenario,
                cAvisosDeObjetos& avisos) {
    try {
        std::string_view clase, texto;
        if (!indice.mBuscar(k, clase, texto)) {
            avisos.mFaltan(k, k + 1);
            return;
        }
        auto objeto = CrearObjeto(clase, cTextoSerial(cuerpo, texto));
        // Every guided missile of a scenario hunts the player; the copy of the target it read goes.
        if (auto* misil = dynamic_cast<cMisilDirigido*>(objeto.get()))
            misil->mFijarObjetivo(escenario.aNavePropia.get());
        escenario.aObjetos->push_back(std::move(objeto));
    } catch (const ESerializacion& e) {
        avisos.mIlegible("Error al deserializar el objeto " + std::to_string(k) + ": " + e.mMensaje());
    }
}

/// The whole numbered list of a scenario, in index order. One pass over the text tells which items
/// are there, so the time goes with the text and not with the total, however large the total is.
void LeerObjetosDeEscenario(std::string_view items, std::int32_t total, tEscenario& escenario, iInformes& informes) {
    tObjetos& objetos = *escenario.aObjetos;
    for (auto& objeto : objetos) objeto.reset();
    objetos.clear();
    const auto cantidad = std::uint32_t(std::max(total, 0));
    const cIndiceObjetos indice(items, cantidad);
    // Every item reads a piece of the list's text.
    const cTextoSerial cuerpo(items);
    cAvisosDeObjetos avisos(informes);
    std::uint32_t siguiente = 0;
    for (const std::uint32_t k : indice.mPresentes()) {
        avisos.mFaltan(siguiente, k);
        LeerObjeto(k, indice, cuerpo, escenario, avisos);
        siguiente = k + 1;
    }
    avisos.mFaltan(siguiente, cantidad);
    avisos.mCerrar();
}

}  // namespace

tEscenario EscenarioVacio() { return {std::make_unique<cNavePropia>(nullptr, nullptr), std::make_unique<tObjetos>()}; }

std::string TextoEscenario(const cNavePropia& nave, const tObjetos& objetos) {
    std::string texto = "<evz version=" + std::string(kVersionArchivo) + "><navepropia>";
    nave.mEscribirEn(texto);
    texto += "</navepropia>";
    AnexarListaNumerada(texto, objetos);
    texto += "</evz>";
    return texto;
}

std::string TextoJuego(const cEspacio& espacio) {
    std::string texto = "<jvz version=" + std::string(kVersionArchivo) + ">";
    espacio.mEscribirEn(texto);
    texto += "</jvz>";
    return texto;
}

std::string MensajeErrorLectura(const std::string& archivo, const std::string& razon) {
    return "Hubo un error al leer el archivo " + Comillas(archivo) + ": \r\n" + razon + "\r\n" + kVerManual;
}

std::string MensajeErrorGrabacion(const std::string& archivo, const std::string& razon) {
    return "Hubo un error al grabar el archivo " + Comillas(archivo) + ": \r\n" + razon + "\r\n" + kVerManual;
}

std::string MensajeSinMemoria(const std::string& archivo) {
    return "El archivo " + Comillas(archivo) + " es demasiado grande: no hay memoria suficiente para leerlo.";
}

bool LeerArchivo(const std::string& archivo, std::string& texto, iInformes& informes, std::uint64_t limite) {
    texto.clear();
    std::string razon;
    if (LeerBytes(archivo, limite, texto, razon)) return true;
    informes.mInformar(MensajeErrorLectura(archivo, razon));
    return false;
}

bool LeerDatos(const std::string& archivo, std::string& datos, std::uint64_t limite) {
    datos.clear();
    // Without O_NONBLOCK a FIFO that nobody writes would hold the game in open() for ever.
    const int fd = ::open(archivo.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool bien = SinAgotarMemoria([&] { return LeerDatosDe(fd, datos, limite); }).value_or(false);
    ::close(fd);
    if (!bien) std::string().swap(datos);
    return bien;
}

bool EscribirArchivo(const std::string& archivo, const std::string& texto, iInformes& informes) {
    std::string razon;
    if (GrabarEntero(archivo, texto, razon)) return true;
    informes.mInformar(MensajeErrorGrabacion(archivo, razon));
    return false;
}

bool SerializarEscenario(const std::string& archivo, const cNavePropia& nave, const tObjetos& objetos,
                         iInformes& informes) {
    return EscribirArchivo(archivo, TextoEscenario(nave, objetos), informes);
}

bool SerializarJuego(const std::string& archivo, const cEspacio& espacio, iInformes& informes) {
    return EscribirArchivo(archivo, TextoJuego(espacio), informes);
}

eLecturaEscenario LeerEscenario(const std::string& texto, const std::string& archivo, tEscenario& escenario,
                                iInformes& informes) {
    eLecturaEscenario etapa = eLecturaEscenario::kSinEscenario;
    const std::optional<bool> leido = SinAgotarMemoria([&] {
        cExpresion sobre;
        if (!AbrirSobre(kSobreEscenario, texto, archivo, sobre, informes)) return false;
        const std::string_view cuerpo = sobre.mGrupo(2);
        etapa = eLecturaEscenario::kSinNave;
        if (!LeerNave(cuerpo, escenario, informes)) return false;
        etapa = eLecturaEscenario::kSinLista;
        std::int32_t total = 0;
        std::string_view items;
        if (!BuscarLista(cuerpo, total, items, informes)) return false;
        if (!escenario.aObjetos) escenario.aObjetos = std::make_unique<tObjetos>();
        etapa = eLecturaEscenario::kLeido;
        LeerObjetosDeEscenario(items, total, escenario, informes);
        return true;
    });
    // What was applied stays, as after any other failure of a piece.
    if (!leido) informes.mInformar(MensajeSinMemoria(archivo));
    return etapa;
}

eLecturaEscenario DesSerializarEscenario(const std::string& archivo, tEscenario& escenario, iInformes& informes) {
    std::string texto;
    LeerArchivo(archivo, texto, informes);  // a failure was reported; the text read so far is still searched
    return LeerEscenario(texto, archivo, escenario, informes);
}

eLecturaJuego LeerJuego(const std::string& texto, const std::string& archivo, std::unique_ptr<cEspacio>& espacio,
                        iInformes& informes) {
    cExpresion sobre;
    if (!AbrirSobre(kSobreJuego, texto, archivo, sobre, informes)) return eLecturaJuego::kSinCambios;
    // The new game is built beside the one in progress, which goes only once the new one was read
    // whole: a broken file, or one too large for the memory there is, costs the player nothing.
    std::unique_ptr<cEspacio> nuevo;
    // Every engine error while the space reads comes out of its readers as an ESerializacion.
    const std::optional<bool> leido = SinAgotarMemoria([&] {
        try {
            nuevo = std::make_unique<cEspacio>(cTextoSerial(sobre.mGrupo(2)));
            return true;
        } catch (const ESerializacion& e) {
            informes.mInformar("Error al recuperar el juego: " + e.mMensaje());
            return false;
        }
    });
    if (!leido) informes.mInformar(MensajeSinMemoria(archivo));
    if (!leido.value_or(false)) return eLecturaJuego::kSinCambios;
    espacio = std::move(nuevo);
    return eLecturaJuego::kNuevoEspacio;
}

eLecturaJuego DesSerializarJuego(const std::string& archivo, std::unique_ptr<cEspacio>& espacio, iInformes& informes) {
    std::string texto;
    LeerArchivo(archivo, texto, informes);  // a failure was reported; the text read so far is still searched
    return LeerJuego(texto, archivo, espacio, informes);
}
