// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Textos.h"

#include "model/Misiones.h"
#include "view/Teclas.h"

// The length is passed along because a string_view need not end in a null; the QString holds its
// own copy, so the view may go afterwards.
QString DeUtf8(std::string_view texto) { return QString::fromUtf8(texto.data(), qsizetype(texto.size())); }

namespace {

/// The rows of one device as a table: a long order wraps inside its own column, never under the keys.
QString Tabla(eDispositivo dispositivo) {
    QString tabla = QStringLiteral("<table cellspacing=\"2\">");
    // Rows keep the list's order, and a device with none gives an empty table. Each cell is
    // escaped first, so a key such as "<" shows as itself, and both go into one arg call, so a
    // "%2" inside the keys' text is not taken for the second place.
    for (const tFilaDeTeclas& fila : FilasDeTeclas())
        if (fila.aDispositivo == dispositivo)
            tabla += QStringLiteral(
                         "<tr><td style=\"white-space:nowrap; padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
                         .arg(DeUtf8(fila.aTeclas).toHtmlEscaped(), DeUtf8(fila.aOrden).toHtmlEscaped());
    return tabla + QStringLiteral("</table>");
}

}  // namespace

QString TextoTeclas() {
    // These paragraphs are markup already: a "<" or "&" added here has to be escaped by hand,
    // unlike the rows, which Tabla escapes.
    return QStringLiteral("<p>Mientras el juego corre:</p>") + Tabla(eDispositivo::kTeclado) +
           QString::fromUtf8("<p>Con un mando de juego (se puede enchufar y desenchufar jugando):</p>") +
           Tabla(eDispositivo::kMando) +
           QString::fromUtf8(
               "<p>A fondo, palancas y gatillos dan una orden por paso, como una tecla; a medias, "
               "menos.</p><p>El arma se ve verde cuando está lista y roja mientras se recarga.</p>");
}

QString TextoAcercaDe() {
    // QStringLiteral accepts only a literal, so VORTEZA_VERSION must expand to a quoted string.
    return QString::fromUtf8("Vorteza - Orbania\nVersión ") + QStringLiteral(VORTEZA_VERSION) +
           QString::fromUtf8(
               "\n\nCombate espacial en tiempo real para un jugador.\n\n"
               "Las imágenes, los sonidos, el escenario y el programa son del juego, software libre "
               "bajo la licencia GPL 3 o posterior (GNU General Public License, versión 3 o cualquier "
               "versión posterior), sin ninguna garantía.\n"
               "Usa Qt 6 (LGPL 3), RE2 (BSD de 3 cláusulas) y las fuentes Liberation "
               "(SIL Open Font License 1.1) y DejaVu (licencia de Bitstream Vera), "
               "cada una con su propia licencia.");
}

QString TextoAyudaInicial() {
    return QString::fromUtf8("Pulse «Iniciar» para empezar.\n\n") + DeUtf8(TeclasDelDisco()) +
           QStringLiteral("\n\nDestruya todas las naves enemigas.");
}

QString TextoMision(std::size_t mision) {
    // The index counts from 0 and must belong to an existing mission.
    const tMision& datos = Misiones()[mision];
    // Index 0 reads "Misión 1: ". The number is put in before the name and briefing are joined on,
    // so a "%1" in either stays as written.
    return QStringLiteral("Misión %1: ").arg(mision + 1) + DeUtf8(datos.aNombre) + QStringLiteral("\n\n") +
           DeUtf8(datos.aResumen) +
           QString::fromUtf8("\n\nPulse «Iniciar» para empezar.\nAyuda > Teclas... las muestra todas.");
}

QString TextoOfertaReintentar() { return QStringLiteral("Ctrl+R: reintentar"); }

QString TextoPerderElJuego() {
    return QString::fromUtf8(
        "Se perderán todos los datos del juego actual ¿Está seguro que desea empezar un juego nuevo?");
}
