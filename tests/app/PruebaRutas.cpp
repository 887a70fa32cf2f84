// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game finds its data: beside the program, else where an install puts it (Debian's
// games layout, then a plain prefix). The program's folder is where its executable is, so each
// case copies this very test program into a tree of its own and asks the copy, run with
// VORTEZA_RUTAS_INFORME set, where it finds the default scenario and the pictures.

#include "app/FormMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <memory>

namespace {

/// The copy's answer: the default scenario's path, then the pictures' folder, one a line.
int Informar() {
    std::printf("%s\n%s\n", qPrintable(RutaDeDato(QStringLiteral("comun.evz"))), CarpetaDeImagenes().c_str());
    return 0;
}

}  // namespace

class PruebaRutas : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> aRaiz;

    /// A path under the tree, as the copy sees it (its folder with symbolic links resolved).
    QString mEn(const QString& relativa) const {
        return QDir::cleanPath(QDir(aRaiz->path()).canonicalPath() + QLatin1Char('/') + relativa);
    }

    /// The default scenario at `carpeta`/comun.evz; the pictures' folder at `carpeta`/bitmaps.
    void mPonerEscenario(const QString& carpeta) {
        QVERIFY(QDir().mkpath(mEn(carpeta)));
        QFile archivo(mEn(carpeta + QStringLiteral("/comun.evz")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
    }
    void mPonerImagenes(const QString& carpeta) { QVERIFY(QDir().mkpath(mEn(carpeta + QStringLiteral("/bitmaps")))); }

    /// Runs the copy installed as `programa` (a path under the tree) and returns its two lines.
    QStringList mPreguntar(const QString& programa) {
        const QString copia = mEn(programa);
        QDir().mkpath(QFileInfo(copia).path());
        if (!QFile::exists(copia) && !QFile::copy(QCoreApplication::applicationFilePath(), copia)) return {};
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("VORTEZA_RUTAS_INFORME"), QStringLiteral("1"));
        proceso.setProcessEnvironment(entorno);
        proceso.start(copia, {});
        if (!proceso.waitForFinished(30000) || proceso.exitCode() != 0) return {};
        return QString::fromLocal8Bit(proceso.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void init() {
        aRaiz = std::make_unique<QTemporaryDir>();
        QVERIFY(aRaiz->isValid());
    }

    void losDatosJuntoAlProgramaVanPrimero() {
        for (const QString& carpeta :
             {QStringLiteral("games"), QStringLiteral("share/games/vorteza"), QStringLiteral("share/vorteza")}) {
            mPonerEscenario(carpeta);
            mPonerImagenes(carpeta);
        }
        QCOMPARE(mPreguntar(QStringLiteral("games/vorteza")),
                 (QStringList{mEn(QStringLiteral("games/comun.evz")), mEn(QStringLiteral("games"))}));
    }

    void instaladoComoJuegoDeDebian() {
        // /usr/games/vorteza with its data in /usr/share/games/vorteza.
        mPonerEscenario(QStringLiteral("share/games/vorteza"));
        mPonerImagenes(QStringLiteral("share/games/vorteza"));
        QCOMPARE(mPreguntar(QStringLiteral("games/vorteza")),
                 (QStringList{mEn(QStringLiteral("share/games/vorteza/comun.evz")),
                              mEn(QStringLiteral("share/games/vorteza"))}));
    }

    void instaladoBajoUnPrefijo() {
        // PREFIX/bin/vorteza with its data in PREFIX/share/vorteza.
        mPonerEscenario(QStringLiteral("share/vorteza"));
        mPonerImagenes(QStringLiteral("share/vorteza"));
        QCOMPARE(mPreguntar(QStringLiteral("bin/vorteza")),
                 (QStringList{mEn(QStringLiteral("share/vorteza/comun.evz")), mEn(QStringLiteral("share/vorteza"))}));
    }

    void elDeLosJuegosVaAntesQueElDelPrefijo() {
        for (const QString& carpeta : {QStringLiteral("share/games/vorteza"), QStringLiteral("share/vorteza")}) {
            mPonerEscenario(carpeta);
            mPonerImagenes(carpeta);
        }
        QCOMPARE(mPreguntar(QStringLiteral("games/vorteza")),
                 (QStringList{mEn(QStringLiteral("share/games/vorteza/comun.evz")),
                              mEn(QStringLiteral("share/games/vorteza"))}));
    }

    void cadaDatoSeBuscaPorSuCuenta() {
        // The scenario beside the program still leaves the installed pictures findable.
        mPonerEscenario(QStringLiteral("games"));
        mPonerImagenes(QStringLiteral("share/games/vorteza"));
        QCOMPARE(mPreguntar(QStringLiteral("games/vorteza")),
                 (QStringList{mEn(QStringLiteral("games/comun.evz")), mEn(QStringLiteral("share/games/vorteza"))}));
    }

    void sinDatosSeNombraJuntoAlPrograma() {
        // Nothing anywhere: the paths beside the program, where the game's messages point.
        QCOMPARE(mPreguntar(QStringLiteral("games/vorteza")),
                 (QStringList{mEn(QStringLiteral("games/comun.evz")), mEn(QStringLiteral("games"))}));
    }
};

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    if (qEnvironmentVariableIsSet("VORTEZA_RUTAS_INFORME")) return Informar();
    PruebaRutas prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaRutas.moc"
