// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Rutas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString RutaDeDato(const QString& nombre) {
    const QDir programa(QCoreApplication::applicationDirPath());
    const QString junto = programa.filePath(nombre);
    if (QFileInfo::exists(junto)) return junto;
    // Installed, the data is kept apart from the program: by Debian's games layout
    // (/usr/games beside /usr/share/games/vorteza), or under a plain prefix (bin beside
    // share/vorteza).
    for (const char* carpeta : {"../share/games/vorteza/", "../share/vorteza/"}) {
        const QString instalado = programa.filePath(QLatin1String(carpeta) + nombre);
        if (QFileInfo::exists(instalado)) return QDir::cleanPath(instalado);
    }
    return junto;
}

std::string CarpetaDeImagenes() { return QFileInfo(RutaDeDato(QStringLiteral("bitmaps"))).dir().path().toStdString(); }
