// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application as a player meets it: Qt's own texts in Spanish, and no file written
// outside what the player saves, even by Qt's real file dialogs.

#include "app/Aplicacion.h"
#include "app/Dialogos.h"
#include "app/FormMain.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

/// The folder given to the program as its home, created before the application.
QString gCasa;

/// The texts of the buttons of the modal box or dialog now open; then it is cancelled.
QStringList BotonesYCancelar() {
    QStringList textos;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return textos;
    for (const QAbstractButton* boton : modal->findChildren<QAbstractButton*>())
        if (boton->isVisible() && !boton->text().isEmpty()) textos << boton->text();
    if (auto* dialogo = qobject_cast<QDialog*>(modal)) dialogo->reject();
    return textos;
}

/// What the player's home holds, as paths below it.
QStringList ContenidoDe(const QString& carpeta) {
    QStringList hallado;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) hallado << it.next();
    return hallado;
}

}  // namespace

class PruebaAplicacion : public QObject {
    Q_OBJECT

    /// Runs `abrir`, which opens a modal box or dialog, and gives the buttons that box showed.
    template <typename F>
    QStringList mBotones(F&& abrir) {
        QStringList textos;
        QTimer::singleShot(200, [&] { textos = BotonesYCancelar(); });
        abrir();
        return textos;
    }

private slots:
    void textosDeQtEnCastellano() {
        cDialogosQt dialogos;
        const QStringList pregunta = mBotones([&] { dialogos.mConfirmar(QStringLiteral("¿Seguro?")); });
        QVERIFY2(pregunta.contains(QString::fromUtf8("&Sí")), qPrintable(pregunta.join(QLatin1Char(','))));
        QVERIFY(pregunta.contains(QStringLiteral("&No")));
        const QStringList abrir = mBotones([&] {
            dialogos.mArchivoAbrir({QStringLiteral("Abrir"), QStringLiteral("J (*.jvz)|*.jvz"), {}, {}});
        });
        QVERIFY2(abrir.contains(QStringLiteral("&Abrir")) && abrir.contains(QStringLiteral("Cancelar")),
                 qPrintable(abrir.join(QLatin1Char(','))));
    }

    void sinPantallaLoDiceYTermina() {
        // No platform asked for and no display to reach: Qt alone would abort the program.
        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            entorno.remove(QString::fromLatin1(variable));
        // A home of its own, so that nothing it may leave there is taken for this program's.
        QTemporaryDir casa;
        entorno.insert(QStringLiteral("HOME"), casa.path());
        programa.setProcessEnvironment(entorno);
        programa.start(QStringLiteral(VORTEZA_VENTANA), {});
        QVERIFY(programa.waitForFinished(30000));
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 1);
        const QString errores = QString::fromLocal8Bit(programa.readAllStandardError());
        QVERIFY2(errores.contains(QString::fromUtf8("No hay pantalla gráfica: ")), qPrintable(errores));
    }

    void losDialogosDeArchivoNoGuardanNada() {
        // Every file dialog of the window, opened and cancelled: the home stays empty.
        cDialogosQt dialogos;
        TMainForm ventana(dialogos, QString());
        dialogos.mFijarPadre(&ventana);
        for (QAction* item : {ventana.aMenuItemAbrirEscenario, ventana.aMenuItemGuardarEscenario})
            QVERIFY(!mBotones([&] { item->trigger(); }).isEmpty());
        ventana.aBtnIniciarClick();
        for (QAction* item : {ventana.aMenuItemAbrir, ventana.aMenuItemGuardar})
            QVERIFY(!mBotones([&] { item->trigger(); }).isEmpty());
        QCOMPARE(ContenidoDe(gCasa), QStringList());
    }
};

int main(int argc, char** argv) {
    // A home of its own, empty, and no other place Qt could keep settings in.
    QTemporaryDir casa;
    gCasa = casa.path();
    qputenv("HOME", gCasa.toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CACHE_HOME");
    cAplicacion aplicacion(argc, argv);
    PruebaAplicacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaAplicacion.moc"
