// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's game menu as a player meets it: the missions with their briefings, trying again,
// a victory with the spy escaped, leaving that asks, keys that go to the game after a menu, the
// panel before the start, the camera marked in "Vista", the key help and Spanish file dialogs.

#include "VentanaDePrueba.h"
#include "app/SuperficieQt.h"
#include "model/Archivos.h"
#include "model/Meteorito.h"
#include "model/Misiones.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

/// Gold pixels (the notices' colour) in the rows from `desde` to `hasta` of the disc.
int Dorados(const QImage& imagen, int desde, int hasta) {
    int cuenta = 0;
    for (int y = desde; y < hasta; ++y)
        for (int x = 20; x < 380; ++x) {
            const QColor c(imagen.pixel(x, y));
            cuenta += c.red() > 200 && c.green() > 150 && c.blue() < 80;
        }
    return cuenta;
}

const QString kPregunta =
    QString::fromUtf8("Se perderán todos los datos del juego actual ¿Está seguro que desea empezar un juego nuevo?");

}  // namespace

class PruebaMenusDelJuego : public QObject, protected cVentanaDePrueba<> {
    Q_OBJECT

    /// A window with a script of its own, which the default error box does not use.
    void mCrear(const QString& escenario = QString()) {
        aVentana.reset();
        aDialogos = std::make_unique<cDialogosGuion>();
        mCrearVentana(escenario);
    }

private slots:
    void init() { mCrear(); }
    void cleanup() {
        // Nothing is in progress any more: the window closes without asking.
        if (aVentana) aVentana->hide();
        aVentana.reset();
    }

    void misionesYSuResumen() {
        aDialogos->aElecciones = {2};
        V().aMenuItemMisiones->trigger();
        QCOMPARE(aDialogos->aListas.size(), 1);
        QCOMPARE(aDialogos->aListas[0].size(), 6);
        QCOMPARE(aDialogos->aListas[0][2],
                 QString::fromUtf8("3. ") +
                     QString::fromUtf8(Misiones()[2].aNombre.data(), qsizetype(Misiones()[2].aNombre.size())));
        QCOMPARE(V().mMision(), std::optional<std::size_t>(2));
        // The panel counts what the victory needs: the spy of the hunt does not count, its escort does.
        QCOMPARE(V().aEditEnemigos->text(), QString::number(NavesParaLaVictoria(V().mObjetos())));
        QVERIFY(V().aEditEnemigos->text() != QStringLiteral("0"));
        QVERIFY(aDialogos->aMensajes.isEmpty());
        // With a game in progress, the question first; declined, the game stays.
        V().aBtnIniciarClick();
        cEspacio* juego = V().mEspacio();
        aDialogos->aElecciones = {0};
        aDialogos->aRespuestas = {false};
        V().aMenuItemMisiones->trigger();
        QCOMPARE(aDialogos->aPreguntas, QStringList{kPregunta});
        QCOMPARE(V().mEspacio(), juego);
        QVERIFY(!V().mCorriendo());
        // Accepted, the first mission replaces it, ready to start.
        aDialogos->aElecciones = {0};
        aDialogos->aRespuestas = {true};
        V().aMenuItemMisiones->trigger();
        QVERIFY(!V().mEspacio());
        QCOMPARE(V().mMision(), std::optional<std::size_t>(0));
        QCOMPARE(V().aBtnIniciar->text(), QStringLiteral("Iniciar"));
    }

    void reintentarVuelveAlPrincipio() {
        const cVector adelante(1500, 0, 0), roca(300, 40, 0);
        mAgregar(std::make_unique<cNaveLiviana>(&adelante, nullptr));
        mAgregar(std::make_unique<cMeteorito>(&roca, nullptr, 10, 1, 30));
        QVERIFY(!V().aMenuItemReintentar->isEnabled());
        V().aBtnIniciarClick();
        const std::string alEmpezar = TextoJuego(*V().mEspacio());
        for (int paso = 0; paso < 40; ++paso) V().aTimerTimer();
        QVERIFY(TextoJuego(*V().mEspacio()) != alEmpezar);
        // In progress: the question; declined, nothing changes but the pause.
        aDialogos->aRespuestas = {false};
        V().aMenuItemReintentar->trigger();
        QCOMPARE(aDialogos->aPreguntas.size(), 1);
        QVERIFY(TextoJuego(*V().mEspacio()) != alEmpezar);
        aDialogos->aRespuestas = {true};
        V().aMenuItemReintentar->trigger();
        QVERIFY(V().mCorriendo());
        QCOMPARE(TextoJuego(*V().mEspacio()), alEmpezar);
    }

    void trasGameOverReintentarSinPregunta() {
        const cVector encima(0, 0, 0);
        mAgregar(std::make_unique<cMeteorito>(&encima, nullptr, 5, 1000, 20));
        V().aBtnIniciarClick();
        V().aTimerTimer();
        QCOMPARE(aDialogos->aMensajes, QStringList{QStringLiteral("GAME OVER!!!")});
        // The disc offers it under the game-over picture.
        QVERIFY(Dorados(V().mSuperficie().mImagen(), 255, 300) > 30);
        QVERIFY(V().aMenuItemReintentar->isEnabled());
        V().aMenuItemReintentar->trigger();
        QVERIFY(aDialogos->aPreguntas.isEmpty());
        QVERIFY(V().mCorriendo());
        QVERIFY(V().aBtnIniciar->isEnabled());
    }

    void victoriaConLaEspiaEscapada() {
        // A light ship on a rock of power 1000 is lost in the first step; a spy far away lives on.
        const cVector liviana(3000, 0, 0), espia(-6000, 0, 0);
        mAgregar(std::make_unique<cNaveLiviana>(&liviana, nullptr));
        mAgregar(std::make_unique<cMeteorito>(&liviana, nullptr, 5, 1000, 1000));
        mAgregar(std::make_unique<cNaveEspia>(&espia, nullptr));
        V().mFijarPresentacion(ePresentacion::kClasica);
        V().aBtnIniciarClick();
        V().aTimerVistaTimer();
        QCOMPARE(V().aEditEnemigos->text(), QStringLiteral("1"));
        QCOMPARE(Dorados(V().mSuperficie().mImagen(), 170, 230), 0);
        V().aTimerTimer();
        QCOMPARE(V().mEspacio()->mNavesEnemigasRestantes(), std::size_t(0));
        QCOMPARE(V().mEspacio()->mNavesEspiaRestantes(), std::size_t(1));
        V().aTimerVistaTimer();
        QCOMPARE(V().aEditEnemigos->text(), QStringLiteral("0"));
        const QImage& imagen = V().mSuperficie().mImagen();
        // "¡Victoria!" large at the middle, the escape and the offer to try again in lines below.
        QVERIFY(Dorados(imagen, 180, 222) > 200);
        QVERIFY(Dorados(imagen, 240, 262) > 50);
        QVERIFY(Dorados(imagen, 272, 300) > 30);
        QCOMPARE(QString::fromUtf8(V().mEspacio()->mAvisoDeVictoria()),
                 QString::fromUtf8("¡Victoria! La nave espía escapó."));
    }

    void salirConUnJuegoEnCursoPregunta() {
        QVERIFY(mActivar());
        V().aBtnIniciarClick();
        aDialogos->aRespuestas = {false};
        V().aMenuItemSalir->trigger();
        QCOMPARE(aDialogos->aPreguntas, QStringList{kPregunta});
        QVERIFY(V().isVisible());
        QVERIFY(!V().mCorriendo());
        aDialogos->aRespuestas = {true};
        QVERIFY(V().close());
        QVERIFY(!V().isVisible());
        // Preparing, nothing is lost: no question.
        mCrear();
        QVERIFY(mActivar());
        QVERIFY(V().close());
        QVERIFY(aDialogos->aPreguntas.isEmpty());
    }

    void trasCerrarUnMenuLaTeclaVaAlJuego() {
        QVERIFY(mActivar());
        V().aBtnIniciarClick();
        // "Vista" open does not pause the game; Escape closes it, and J turns the ship.
        QTest::keyClick(&V(), Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(V().aMenuVista->isVisible());
        QTest::keyClick(V().aMenuVista, Qt::Key_Escape);
        QTRY_VERIFY(!V().aMenuVista->isVisible());
        QVERIFY(V().mCorriendo());
        const long double antes = V().mNavePropia()->mI().mY();
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : &V();
        QTest::keyClick(destino, Qt::Key_J);
        QVERIFY(V().mCorriendo());
        QVERIFY(!V().aMenuJuego->isVisible());
        QVERIFY(V().mNavePropia()->mI().mY() > antes);
    }

    void elPanelMuestraLaNaveAntesDeEmpezar() {
        mCrear(RutaDeDato(QStringLiteral("comun.evz")));
        // The default scenario's ship, and its heavy, light and two suicide ships (the spy escapes).
        QCOMPARE(V().aEditEnergia->text(), QStringLiteral("100"));
        QCOMPARE(V().aEditMisiles->text(), QStringLiteral("10"));
        QCOMPARE(V().aEditMisilesDirigidos->text(), QStringLiteral("5"));
        QCOMPARE(V().aEditArma->text(), QString::fromUtf8("Láser"));
        QCOMPARE(V().aEditEnemigos->text(), QStringLiteral("4"));
        V().aBtnIniciarClick();
        V().aTimerVistaTimer();
        QVERIFY(V().windowTitle().contains(QStringLiteral(" @ ")));
        aDialogos->aRespuestas = {true};
        V().aMenuItemNuevoJuegoClick();
        QCOMPARE(V().windowTitle(), QStringLiteral("Vorteza - Orbania"));
    }

    void vistaMarcaLaCamara() {
        QVERIFY(mActivar());
        V().aBtnIniciarClick();
        V().aTimerVistaTimer();
        QVERIFY(V().aMenuItemFrontal->isChecked());
        V().aMenuItemIzquierda->trigger();
        QVERIFY(V().aMenuItemIzquierda->isChecked());
        QVERIFY(!V().aMenuItemFrontal->isChecked());
        // Before a shot the weapon's camera does not exist: the mark stays where the camera is.
        V().aMenuItemDelArma->trigger();
        QVERIFY(V().aMenuItemIzquierda->isChecked());
        QVERIFY(!V().aMenuItemDelArma->isChecked());
    }

    void lasTeclasEnDosColumnas() {
        V().aMenuItemTeclas->trigger();
        QCOMPARE(aDialogos->aMensajes.size(), 1);
        const QString& ayuda = aDialogos->aMensajes[0];
        QVERIFY(Qt::mightBeRichText(ayuda));
        // Each controller row a row of a table: its order wraps in its own cell, never under the keys.
        for (const char* mando :
             {"Palanca izquierda", "Palanca derecha", "Gatillo derecho / izquierdo", "A, B, X, Y", "Back", "Start"})
            QVERIFY2(ayuda.contains(QStringLiteral("<b>%1</b></td><td>").arg(QString::fromUtf8(mando))), mando);
    }

    void dialogosDeArchivoEnEspanol() {
        QTemporaryDir carpeta;
        QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("partidas")));
        QFile archivo(carpeta.filePath(QStringLiteral("uno.evz")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write("<evz version=1.0></evz>");
        archivo.close();
        cDialogosQt dialogos;
        QStringList vistos;
        bool cabe = true;
        QTimer::singleShot(300, [&] {
            auto* ventana = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!ventana) return;
            auto* lista = ventana->findChild<QTreeView*>(QStringLiteral("treeView"));
            QTRY_VERIFY(lista && lista->model()->rowCount(lista->rootIndex()) == 2);
            const QFontMetrics metricas(lista->font());
            const int ancho = lista->viewport()->width();
            int total = 0;
            for (int columna = 0; columna < 4; ++columna) {
                total += lista->columnWidth(columna);
                const QString cabecera = lista->model()->headerData(columna, Qt::Horizontal).toString();
                vistos << cabecera;
                cabe = cabe &&
                       QFontMetrics(lista->header()->font()).horizontalAdvance(cabecera) < lista->columnWidth(columna);
                for (int fila = 0; fila < 2; ++fila) {
                    const QString texto = lista->model()->index(fila, columna, lista->rootIndex()).data().toString();
                    vistos << texto;
                    cabe = cabe && metricas.horizontalAdvance(texto) < lista->columnWidth(columna);
                }
            }
            cabe = cabe && total <= ancho;
            ventana->reject();
        });
        const tDialogoArchivo dialogo{QStringLiteral("Vorteza - Abrir Escenario ..."),
                                      QStringLiteral("Escenario de Vorteza (*.evz)|*.evz|Todos los archivos (*.*)|*.*"),
                                      QStringLiteral("evz"), carpeta.filePath(QStringLiteral("uno.evz"))};
        QVERIFY(!dialogos.mArchivoAbrir(dialogo));
        QVERIFY2(vistos.contains(QStringLiteral("Carpeta")), qPrintable(vistos.join(QLatin1Char('|'))));
        QVERIFY(vistos.contains(QStringLiteral("Escenario de Vorteza")));
        QVERIFY(vistos.contains(FechaEnEspanol(QFileInfo(carpeta.filePath(QStringLiteral("uno.evz"))).lastModified())));
        for (const char* ingles : {"Folder", "File", "Jan", "Feb", "Date Modified", "Name", "Size", "Type"})
            QVERIFY2(!vistos.join(QLatin1Char('|')).contains(QLatin1String(ingles)), ingles);
        QVERIFY2(cabe, qPrintable(vistos.join(QLatin1Char('|'))));
    }
};

VORTEZA_PRUEBA_DE_VENTANA(PruebaMenusDelJuego)

#include "PruebaMenusDelJuego.moc"
