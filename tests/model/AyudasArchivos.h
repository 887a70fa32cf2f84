// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the tests of reading and saving files share: the messages kept, files written and read
// whole, and the message of a failed save.

#include "model/Archivos.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

/// Keeps every message, in order, as the window's boxes would show them.
class cInformesAnotados : public iInformes {
public:
    void mInformar(const std::string& mensaje) override { aMensajes.push_back(mensaje); }
    std::vector<std::string> aMensajes;
};

/// Writes `bytes` as the whole of `archivo`.
inline void Grabar(const std::filesystem::path& archivo, const std::string& bytes) {
    std::ofstream(archivo, std::ios::binary) << bytes;
}

/// The whole of `archivo`.
inline std::string Contenido(const std::filesystem::path& archivo) {
    std::ifstream entrada(archivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

/// The message of a save of `archivo` that failed with `error`.
inline std::string ErrorDeGrabacion(const std::filesystem::path& archivo, int error) {
    return "Hubo un error al grabar el archivo \"" + archivo.string() + "\": \r\n" + std::strerror(error) +
           "\r\nPor favor lea la Secci\u00f3n de Errores del Manual del Usuario para m\u00e1s informaci\u00f3n";
}
