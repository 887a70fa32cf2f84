// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Panel.h"

#include "model/SerializacionUtils.h"
#include "ships/NavePropia.h"

#include <QLabel>
#include <QLineEdit>

namespace {

/// `familia` where the system has it; otherwise free faces of close metrics (Liberation's are
/// drawn to the metrics of the classic faces), then whatever the system has.
QFont Fuente(const char* familia, int pixeles, const QStringList& sustitutas) {
    QFont fuente;
    fuente.setFamilies(QStringList{QString::fromLatin1(familia)} + sustitutas);
    fuente.setPixelSize(pixeles);
    return fuente;
}

/// For the labels whose size is fixed: a narrow face keeps their whole text inside them.
QFont FuenteEtiquetaFija() {
    return Fuente("MS Sans Serif", 11,
                  {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
}

/// The panel fields' face.
QFont FuentePanel() {
    return Fuente("Courier New", 13, {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
}

/// A label of the panel: blue text, as wide as its text unless its size is fixed.
QLabel* Etiqueta(QWidget* padre, const char* texto, int izquierda, int arriba, int ancho, int alto, bool fija = false) {
    auto* label = new QLabel(QString::fromUtf8(texto), padre);
    label->setGeometry(izquierda, arriba, ancho, alto);
    QPalette paleta = label->palette();
    paleta.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(paleta);
    if (fija) {
        label->setFont(FuenteEtiquetaFija());
    } else {
        label->adjustSize();
        label->move(izquierda, arriba);
    }
    return label;
}

/// "km/h" beside the speed: lime on black, as the field it belongs to.
QLabel* EtiquetaDeUnidad(QWidget* padre, int izquierda, int arriba, int ancho, int alto) {
    auto* label = new QLabel(QStringLiteral("km/h"), padre);
    label->setGeometry(izquierda, arriba, ancho, alto);
    label->setAutoFillBackground(true);
    QPalette limaSobreNegro = label->palette();
    limaSobreNegro.setColor(QPalette::Window, Qt::black);
    limaSobreNegro.setColor(QPalette::WindowText, kLima);
    label->setPalette(limaSobreNegro);
    label->setFont(FuenteEtiquetaFija());
    return label;
}

/// A field of the panel: read-only, no border, lime "Courier New" on black, out of the Tab order.
QLineEdit* CampoPanel(QWidget* padre, const char* texto, int izquierda, int arriba, int ancho, int alto) {
    auto* campo = new QLineEdit(QString::fromUtf8(texto), padre);
    campo->setGeometry(izquierda, arriba, ancho, alto);
    campo->setReadOnly(true);
    campo->setFrame(false);
    campo->setTextMargins(0, 0, 0, 0);
    // No focus at all: a focused field would take Ctrl+C for itself instead of the menu.
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setFont(FuentePanel());
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, Qt::black);
    paleta.setColor(QPalette::Text, kLima);
    campo->setPalette(paleta);
    return campo;
}

/// The text of a panel field's colour.
void FijarColor(QLineEdit* campo, const QColor& color) {
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Text, color);
    campo->setPalette(paleta);
}

/// What the weapon field says of `arma`; empty for a kind it does not know, which leaves it as it was.
QString NombreDeArma(eTipo arma) {
    switch (arma) {
        case eTipo::kLaser: return QString::fromUtf8("Láser");
        case eTipo::kMisil: return QStringLiteral("Misil");
        case eTipo::kMisilDirigido: return QStringLiteral("Misil Dirigido");
        default: return {};
    }
}

/// Whether the weapon `arma` of `nave` would fire now, with no target.
bool ArmaLista(const cNavePropia& nave, eTipo arma) {
    switch (arma) {
        case eTipo::kLaser: return nave.mPuedeDispararLaser(nullptr);
        case eTipo::kMisil: return nave.mPuedeDispararMisil(nullptr);
        default: return nave.mPuedeDispararMisilDirigido(nullptr);
    }
}

}  // namespace

QFont FuenteEtiqueta() {
    return Fuente("MS Sans Serif", 11, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

void cPanel::mCrearPanel(QWidget* cliente) {
    aLblVelocidad = Etiqueta(cliente, "Velocidad", 344, 360, 47, 13);
    aEditVelocidad = CampoPanel(cliente, "0", 344, 376, 33, 17);
    aLblKMH = EtiquetaDeUnidad(cliente, 376, 376, 25, 17);
    aLblEnergia = Etiqueta(cliente, "Energía", 360, 400, 38, 13);
    aEditEnergia = CampoPanel(cliente, "0", 360, 416, 41, 17);
    aLblMisilesDir = Etiqueta(cliente, "Misiles Dirigidos", 0, 383, 41, 26, true);
    aLblMisilesDir->setWordWrap(true);
    aEditMisilesDirigidos = CampoPanel(cliente, "0", 42, 391, 15, 17);
    aLblMisiles = Etiqueta(cliente, "Misiles", 0, 416, 31, 13);
    aEditMisiles = CampoPanel(cliente, "0", 33, 416, 24, 17);
    aLblArma = Etiqueta(cliente, "Arma", 67, 416, 24, 13);
    aEditArma = CampoPanel(cliente, "Laser", 96, 417, 121, 17);
    // The goal, in the free space between the weapon and the speed.
    aLblEnemigos = Etiqueta(cliente, "Enemigos", 232, 400, 45, 13);
    aEditEnemigos = CampoPanel(cliente, "0", 232, 416, 41, 17);
}

void cPanel::mMostrarNave(const cNavePropia& nave, std::size_t enemigos) {
    aEditEnergia->setText(QString::number(nave.mEnergia()));
    aEditVelocidad->setText(QString::fromStdString(FormatearReal(nave.mVelocidad() * 3600, 15)));
    aEditMisiles->setText(QString::number(nave.mMisiles() & 0x7F));
    aEditMisilesDirigidos->setText(QString::number(nave.mMisilesDirigidos() & 0x7F));
    aEditEnemigos->setText(QString::number(enemigos));
}

void cPanel::mRefrescarPanel(const cNavePropia& nave, std::size_t enemigos, bool avisarEnergiaBaja) {
    mMostrarNave(nave, enemigos);
    mAvisarEnergiaBaja(nave.mEnergia(), avisarEnergiaBaja);
    // A weapon kind the panel does not know leaves the field, text and colour, as it was.
    const QString arma = NombreDeArma(nave.mTipoArma());
    if (arma.isEmpty()) return;
    aEditArma->setText(arma);
    FijarColor(aEditArma, ArmaLista(nave, nave.mTipoArma()) ? kLima : kRojo);
}

void cPanel::mPanelInicial(const cNavePropia& nave, std::size_t enemigos) {
    mMostrarNave(nave, enemigos);
    // As in flight, a weapon kind the panel does not know leaves the field's text as it was.
    const QString arma = NombreDeArma(nave.mTipoArma());
    if (!arma.isEmpty()) aEditArma->setText(arma);
    FijarColor(aEditArma, kLima);
    FijarColor(aEditEnergia, kLima);
}

void cPanel::mAvisarEnergiaBaja(std::int32_t energia, bool avisar) {
    // A ship close to its end says so: the energy blinks red, on and off every three refreshes.
    const bool baja = avisar && energia < kEnergiaBaja;
    aRefrescosConEnergiaBaja = baja ? aRefrescosConEnergiaBaja + 1 : 0;
    const bool encendida = (aRefrescosConEnergiaBaja - 1) / 3 % 2 == 0;
    FijarColor(aEditEnergia, !baja ? kLima : encendida ? kRojo : QColor(70, 0, 0));
}
