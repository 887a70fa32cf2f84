// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves that must lose nothing: a file written in place keeps its old text until the new one is
// whole, a replaced file keeps its ACL and extended attributes, temporaries that a killed save
// left are cleared, a path near the system's length limit still saves, and a name that stands for
// an open descriptor (/dev/stdout, /dev/fd/N) is written to what that descriptor is.

#include "AyudasArchivos.h"
#include "model/Archivos.h"
#include "model/Grabacion.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Nombres(const fs::path& carpeta) {
    std::vector<std::string> nombres;
    for (const auto& entrada : fs::directory_iterator(carpeta)) nombres.push_back(entrada.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

/// How the process running `hijo` ended, as waitpid tells it; its exit status is what `hijo` returns.
int EnOtroProceso(const std::function<int()>& hijo) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(hijo());
    int estado = -1;
    EXPECT_EQ(::waitpid(pid, &estado, 0), pid);
    return estado;
}

/// Every file a process writes stops at `bytes`; the signal that would end it is left to `senal`.
bool LimitarArchivos(rlim_t bytes, void (*senal)(int)) {
    const rlimit sinVolcado{0, 0}, limitado{bytes, bytes};
    std::signal(SIGXFSZ, senal);
    return ::setrlimit(RLIMIT_CORE, &sinVolcado) == 0 && ::setrlimit(RLIMIT_FSIZE, &limitado) == 0;
}

/// The names of `carpeta` that are backups of `archivo`.
std::vector<fs::path> Respaldos(const fs::path& carpeta, const std::string& archivo) {
    std::vector<fs::path> respaldos;
    for (const auto& entrada : fs::directory_iterator(carpeta))
        if (entrada.path().filename().string().starts_with(archivo + kSufijoRespaldo))
            respaldos.push_back(entrada.path());
    return respaldos;
}

class GrabacionSegura : public ::testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = (fs::path(::testing::TempDir()) / "grabacion-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        aCarpeta = plantilla;
    }
    void TearDown() override { fs::remove_all(aCarpeta); }

    fs::path aCarpeta;
    cInformesAnotados aInformes;
};

/// What `fd` holds from its start, or what waits in it for a pipe.
std::string LeerDesdeElPrincipio(int fd) {
    char leido[256];
    ssize_t n = ::pread(fd, leido, sizeof leido, 0);
    if (n < 0 && errno == ESPIPE) n = ::read(fd, leido, sizeof leido);
    return std::string(leido, std::size_t(std::max<ssize_t>(n, 0)));
}

/// A text of `bytes` bytes that tells one save from another.
std::string Texto(std::size_t bytes, char letra) { return "<jvz version=1.0>" + std::string(bytes, letra) + "</jvz>"; }

}  // namespace

// ---------------------------------------------------------------- writing in place

TEST_F(GrabacionSegura, UnArchivoConOtroNombreQueNoSePudoGrabarConservaSuTextoAnterior) {
    // The other name forces the save in place; the size limit makes it fail half-way, as a full disk would.
    const fs::path archivo = aCarpeta / "juego.jvz", otroNombre = aCarpeta / "copia.jvz";
    const std::string antes = Texto(3000, 'a'), nuevo = Texto(200000, 'b');
    Grabar(archivo, antes);
    fs::create_hard_link(archivo, otroNombre);
    const int estado = EnOtroProceso([&] {
        if (!LimitarArchivos(100000, SIG_IGN)) return 2;
        cInformesAnotados informes;
        const bool grabado = EscribirArchivo(archivo.string(), nuevo, informes);
        return !grabado && informes.aMensajes == std::vector<std::string>{ErrorDeGrabacion(archivo, EFBIG)} ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "estado " << estado;
    EXPECT_EQ(Contenido(archivo), antes);
    EXPECT_EQ(fs::hard_link_count(archivo), 2u);
    // The backup went once the old text was back.
    EXPECT_EQ(Nombres(aCarpeta), (std::vector<std::string>{"copia.jvz", "juego.jvz"}));
}

TEST_F(GrabacionSegura, UnaGrabacionEnSuLugarCortadaPorLaMuerteDelJuegoDejaElTextoAnteriorEnUnRespaldo) {
    // The default action of the size limit's signal kills the saving process at its first write
    // past the limit, in the middle of the new text, with no chance to put anything back.
    const fs::path archivo = aCarpeta / "juego.jvz", otroNombre = aCarpeta / "copia.jvz";
    const std::string antes = Texto(3000, 'a'), nuevo = Texto(300000, 'b');
    Grabar(archivo, antes);
    fs::create_hard_link(archivo, otroNombre);
    const int estado = EnOtroProceso([&] {
        if (!LimitarArchivos(100000, SIG_DFL)) return 2;
        cInformesAnotados informes;
        EscribirArchivo(archivo.string(), nuevo, informes);
        return 1;
    });
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGXFSZ) << "estado " << estado;
    const std::vector<fs::path> respaldos = Respaldos(aCarpeta, "juego.jvz");
    ASSERT_EQ(respaldos.size(), 1u) << "en la carpeta: " << ::testing::PrintToString(Nombres(aCarpeta));
    EXPECT_EQ(Contenido(respaldos.front()), antes);
    EXPECT_EQ(Nombres(aCarpeta).size(), 3u);
}

TEST_F(GrabacionSegura, UnaGrabacionEnSuLugarLograda) {
    // Written in place, a shorter text leaves nothing of the longer one, and no backup stays.
    const fs::path archivo = aCarpeta / "juego.jvz", otroNombre = aCarpeta / "copia.jvz";
    Grabar(archivo, Texto(5000, 'a'));
    fs::create_hard_link(archivo, otroNombre);
    for (const std::string& nuevo : {Texto(20, 'b'), Texto(9000, 'c'), std::string()}) {
        SCOPED_TRACE(nuevo.size());
        ASSERT_TRUE(EscribirArchivo(archivo.string(), nuevo, aInformes));
        EXPECT_EQ(Contenido(otroNombre), nuevo);
        EXPECT_EQ(Nombres(aCarpeta), (std::vector<std::string>{"copia.jvz", "juego.jvz"}));
    }
    EXPECT_TRUE(aInformes.aMensajes.empty());
}

// ---------------------------------------------------------------- what a replaced file keeps

namespace {

/// One entry of a POSIX access ACL as the system keeps it in its extended attribute.
struct tEntradaAcl {
    std::uint16_t aEtiqueta, aPermisos;
    std::uint32_t aId;
};

constexpr std::uint16_t kDueno = 0x01, kUsuario = 0x02, kGrupoDueno = 0x04, kMascara = 0x10, kOtros = 0x20;
constexpr std::uint32_t kSinId = 0xFFFFFFFFu;

/// The attribute's bytes: a version word, then each entry, in the order of their tags.
std::string Acl(const std::vector<tEntradaAcl>& entradas) {
    std::string bytes;
    const auto anexar = [&](const auto& valor) { bytes.append(reinterpret_cast<const char*>(&valor), sizeof valor); };
    anexar(std::uint32_t{2});
    for (const tEntradaAcl& e : entradas) {
        anexar(e.aEtiqueta);
        anexar(e.aPermisos);
        anexar(e.aId);
    }
    return bytes;
}

/// The value of attribute `nombre` of `archivo`; empty when it has none.
std::string Atributo(const fs::path& archivo, const char* nombre) {
    char valor[512];
    const ssize_t n = ::getxattr(archivo.c_str(), nombre, valor, sizeof valor);
    return n < 0 ? std::string() : std::string(valor, std::size_t(n));
}

}  // namespace

TEST_F(GrabacionSegura, UnArchivoReemplazadoConservaSuAclYSusAtributos) {
    // Another user may read and write; the owning group may only read. The group bits of the
    // permissions show the ACL's mask, rw-, not what the group may do.
    const std::string acl = Acl({{kDueno, 6, kSinId},
                                 {kUsuario, 6, 4321},
                                 {kGrupoDueno, 4, kSinId},
                                 {kMascara, 6, kSinId},
                                 {kOtros, 0, kSinId}});
    const struct {
        const char* aCaso;
        const char* aAtributo;
        std::string aValor;
    } casos[] = {
        {"acl", "system.posix_acl_access", acl},
        {"atributo del usuario", "user.vorteza.nota", "partida del martes"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        const fs::path archivo = aCarpeta / "juego.jvz";
        Grabar(archivo, "antes");
        ASSERT_EQ(::chmod(archivo.c_str(), 0640), 0);
        if (::setxattr(archivo.c_str(), caso.aAtributo, caso.aValor.data(), caso.aValor.size(), 0) != 0)
            GTEST_SKIP() << "the test folder keeps no " << caso.aAtributo << ": " << std::strerror(errno);
        struct stat antes {};
        ASSERT_EQ(::stat(archivo.c_str(), &antes), 0);

        ASSERT_TRUE(EscribirArchivo(archivo.string(), "nuevo", aInformes));
        EXPECT_EQ(Contenido(archivo), "nuevo");
        EXPECT_EQ(Atributo(archivo, caso.aAtributo), caso.aValor);
        struct stat despues {};
        ASSERT_EQ(::stat(archivo.c_str(), &despues), 0);
        EXPECT_EQ(despues.st_mode & 07777, antes.st_mode & 07777);
        EXPECT_EQ(Nombres(aCarpeta), std::vector<std::string>{"juego.jvz"});
        fs::remove(archivo);
    }
}

TEST_F(GrabacionSegura, UnArchivoReemplazadoSinAclNoTomaLaDeSuCarpeta) {
    // A folder's default ACL would give the new file one, by which another user may write.
    const std::string porDefecto = Acl({{kDueno, 7, kSinId},
                                        {kUsuario, 7, 4321},
                                        {kGrupoDueno, 7, kSinId},
                                        {kMascara, 7, kSinId},
                                        {kOtros, 7, kSinId}});
    if (::setxattr(aCarpeta.c_str(), "system.posix_acl_default", porDefecto.data(), porDefecto.size(), 0) != 0)
        GTEST_SKIP() << "the test folder keeps no ACL: " << std::strerror(errno);
    const fs::path archivo = aCarpeta / "juego.jvz";
    Grabar(archivo, "antes");
    ASSERT_EQ(::removexattr(archivo.c_str(), "system.posix_acl_access"), 0);
    ASSERT_EQ(::chmod(archivo.c_str(), 0640), 0);
    ASSERT_TRUE(EscribirArchivo(archivo.string(), "nuevo", aInformes));
    EXPECT_EQ(Atributo(archivo, "system.posix_acl_access"), "");
    struct stat datos {};
    ASSERT_EQ(::stat(archivo.c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0640u);
}

// ---------------------------------------------------------------- what killed saves left

TEST_F(GrabacionSegura, LaSiguienteGrabacionQuitaLosTemporalesQueDejoUnaGrabacionMuerta) {
    const std::string abandonado = std::string(kPrefijoTemporal) + "a1B2c3",
                      enUso = std::string(kPrefijoTemporal) + "zZ9yY8";
    const std::vector<std::string> ajenos = {std::string(kPrefijoTemporal) + "corto",
                                             std::string(kPrefijoTemporal) + "largo77", "juego.jvz.respaldo-a1B2c3",
                                             "notas.txt"};
    for (const std::string& nombre : ajenos) Grabar(aCarpeta / nombre, "del jugador");
    Grabar(aCarpeta / abandonado, "a medias");
    Grabar(aCarpeta / enUso, "a medias");
    // A save of another game still running holds its temporary locked.
    const int vivo = ::open((aCarpeta / enUso).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(vivo, 0);
    ASSERT_EQ(::flock(vivo, LOCK_EX), 0);

    ASSERT_TRUE(EscribirArchivo((aCarpeta / "juego.jvz").string(), "nuevo", aInformes));
    ::close(vivo);
    std::vector<std::string> quedan = ajenos;
    quedan.push_back(enUso);
    quedan.push_back("juego.jvz");
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(Nombres(aCarpeta), quedan);
}

// ---------------------------------------------------------------- names the system accepts

TEST_F(GrabacionSegura, UnaRutaCercaDelLimiteDelSistemaSeGraba) {
    // 4,084 characters in all, in folders of 200 and a one-letter name: the system takes it, and
    // a hidden temporary named by its whole path would not fit.
    fs::path carpeta = aCarpeta;
    while (carpeta.string().size() + 201 + 2 <= 4084) carpeta /= std::string(200, 'c');
    carpeta /= std::string(4084 - carpeta.string().size() - 3, 'd');
    fs::create_directories(carpeta);
    const fs::path archivo = carpeta / "j";
    ASSERT_EQ(archivo.string().size(), 4084u);
    const struct {
        const char* aCaso;
        bool aConOtroNombre;
    } casos[] = {{"reemplazado", false}, {"en su lugar", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        Grabar(archivo, "antes");
        if (caso.aConOtroNombre) fs::create_hard_link(archivo, carpeta / "k");
        aInformes.aMensajes.clear();
        EXPECT_TRUE(EscribirArchivo(archivo.string(), "nuevo", aInformes));
        EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{});
        EXPECT_EQ(Contenido(archivo), "nuevo");
    }
}

TEST_F(GrabacionSegura, UnNombreDeDescriptorSeGrabaEnLoQueElDescriptorEs) {
    // A pipe, as the standard output of a command in a pipeline, and a file removed while open.
    int tuberia[2];
    ASSERT_EQ(::pipe2(tuberia, O_CLOEXEC), 0);
    // A text that never came must not leave the test waiting for it.
    ASSERT_EQ(::fcntl(tuberia[0], F_SETFL, O_NONBLOCK), 0);
    const fs::path borrado = aCarpeta / "borrado.jvz";
    const int abierto = ::open(borrado.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(abierto, 0);
    ASSERT_EQ(::unlink(borrado.c_str()), 0);
    const struct {
        const char* aCaso;
        int aEscribir, aLeer;
    } casos[] = {{"tuberia", tuberia[1], tuberia[0]}, {"archivo borrado", abierto, abierto}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.aCaso);
        for (const std::string carpeta : {"/dev/fd/", "/proc/self/fd/"}) {
            aInformes.aMensajes.clear();
            const std::string nombre = carpeta + std::to_string(caso.aEscribir);
            EXPECT_TRUE(EscribirArchivo(nombre, "<jvz version=1.0>" + carpeta + "</jvz>", aInformes)) << nombre;
            EXPECT_EQ(aInformes.aMensajes, std::vector<std::string>{});
            EXPECT_EQ(LeerDesdeElPrincipio(caso.aLeer), "<jvz version=1.0>" + carpeta + "</jvz>");
        }
    }
    EXPECT_EQ(Nombres(aCarpeta), std::vector<std::string>{});
    ::close(abierto);
    ::close(tuberia[0]);
    ::close(tuberia[1]);
}
