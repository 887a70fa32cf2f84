// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Running one of the game's programs from a test, as a shell would: its output streams caught,
// its exit status told.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

/// How a run ended: its exit status (128 + the signal for a run a signal killed, −1 for one that
/// could not start) and what it wrote to its standard output and error.
struct tCorrida {
    int aEstado = -1;
    std::string aSalida;
    std::string aErrores;
};

/// The whole of `archivo`.
inline std::string Contenido(const std::filesystem::path& archivo) {
    std::ifstream entrada(archivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

/// Runs `programa` with `argumentos` in `carpeta`, which also holds the files its output streams
/// are caught in until it ends; nothing on its input, every file it writes limited to `limite`
/// bytes, every signal at its default action.
inline tCorrida Correr(const std::string& programa, const std::vector<std::string>& argumentos,
                       const std::filesystem::path& carpeta, rlim_t limite = RLIM_INFINITY) {
    static int corridas = 0;
    const std::string salida =
        (carpeta / ("corrida-" + std::to_string(::getpid()) + "-" + std::to_string(++corridas))).string();
    const std::string errores = salida + ".err";
    std::vector<std::string> todos{programa};
    todos.insert(todos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (auto& a : todos) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t todas;
    sigfillset(&todas);
    posix_spawnattr_setsigdefault(&atributos, &todas);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF);
    // The limit is the child's from its start; this process writes nothing meanwhile.
    rlimit anterior{};
    ::getrlimit(RLIMIT_FSIZE, &anterior);
    rlimit limitado = anterior;
    limitado.rlim_cur = std::min(limite, anterior.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limitado);
    pid_t pid = 0;
    const int lanzado = posix_spawn(&pid, programa.c_str(), &acciones, &atributos, argv.data(), environ);
    ::setrlimit(RLIMIT_FSIZE, &anterior);
    tCorrida corrida;
    if (lanzado == 0) {
        int estado = 0;
        if (::waitpid(pid, &estado, 0) == pid)
            corrida.aEstado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    }
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acciones);
    corrida.aSalida = Contenido(salida);
    corrida.aErrores = Contenido(errores);
    std::filesystem::remove(salida);
    std::filesystem::remove(errores);
    return corrida;
}
