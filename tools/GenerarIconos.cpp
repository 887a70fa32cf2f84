// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop icons: the player's ship, nose up, inside the black disc the game draws its
// cameras' pictures in. One drawing, described once as shapes, is written both as a scalable
// SVG and, through Qt's raster painter, as a PNG at each size the icon theme asks for, so the
// scalable icon and the fixed sizes never drift apart.
//
//   generar-iconos CARPETA     writes CARPETA/vorteza.svg and CARPETA/vorteza-N.png
//                              for N = 16, 32, 48, 64, 128 and 256
//
// The ship is the one tools/GenerarBitmaps.cpp draws for the game (white and blue delta with
// twin orange engines), on the same 128-unit grid; the disc keeps it visible on light and dark
// panels alike. Every run writes the same bytes.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr double kLado = 128.0;
constexpr double kEje = kLado / 2;

struct tColor {
    int r, g, b;
    double alfa = 1.0;
};

struct tParada {
    double donde;
    tColor color;
};

struct tSolido {
    tColor color;
};
struct tLineal {
    double x1, y1, x2, y2;
    std::vector<tParada> paradas;
};
struct tRadial {
    double cx, cy, radio;
    std::vector<tParada> paradas;
};
using tRelleno = std::variant<tSolido, tLineal, tRadial>;

struct tPunto {
    double x, y;
};
struct tPoligono {
    std::vector<tPunto> puntos;
};
struct tElipse {
    double cx, cy, rx, ry;
};
struct tTrazo {
    tPunto desde, hasta;
    double ancho;
};
using tForma = std::variant<tPoligono, tElipse, tTrazo>;

struct tFigura {
    tForma forma;
    tRelleno relleno;
    bool enNave;  // drawn through the ship's shrink into the disc, else on the disc's own grid
};

/// The point mirrored across the ship's axis.
tPunto mEspejo(tPunto p) { return {kLado - p.x, p.y}; }

tPoligono mEspejo(const tPoligono& p) {
    tPoligono espejo;
    for (const tPunto& q : p.puntos) espejo.puntos.push_back(mEspejo(q));
    return espejo;
}

/// The fill mirrored with its shape, so light falls on both wings alike.
tRelleno mEspejo(tRelleno r) {
    if (auto* l = std::get_if<tLineal>(&r)) {
        l->x1 = kLado - l->x1;
        l->x2 = kLado - l->x2;
    } else if (auto* c = std::get_if<tRadial>(&r)) {
        c->cx = kLado - c->cx;
    }
    return r;
}

/// The half outline from the nose down one side, closed by its mirror image.
tPoligono mSimetrico(std::vector<tPunto> mitad) {
    tPoligono p{mitad};
    for (auto q = mitad.rbegin(); q != mitad.rend(); ++q) p.puntos.push_back(mEspejo(*q));
    return p;
}

constexpr tColor kBlanco{232, 236, 246};
constexpr tColor kAzul{40, 110, 232};
constexpr tColor kAzulOscuro{30, 80, 190};
constexpr tColor kLlama{255, 140, 30};

/// The ship fills 114 of the grid's 128 units; shrunk this much it sits inside the disc.
constexpr double kEscalaNave = 0.8;
/// The ship's centre is a little below its grid's, as its nose is narrower than its tail.
constexpr double kCentroNaveY = 60.0;

std::vector<tFigura> mDibujo() {
    std::vector<tFigura> f;
    // The disc: deep blue fading to black, with a thin blue rim and a few stars.
    f.push_back({tElipse{kEje, kEje, 62, 62}, tRadial{kEje, 48, 70, {{0.0, {18, 28, 72}}, {1.0, {0, 0, 6}}}}, false});
    f.push_back({tElipse{kEje, kEje, 62, 62}, tSolido{{60, 110, 210, 0.9}}, false});
    f.push_back({tElipse{kEje, kEje, 59, 59}, tRadial{kEje, 48, 70, {{0.0, {18, 28, 72}}, {1.0, {0, 0, 6}}}}, false});
    for (const tPunto estrella : std::array<tPunto, 5>{{{26, 40}, {100, 30}, {94, 100}, {30, 92}, {52, 18}}})
        f.push_back({tElipse{estrella.x, estrella.y, 1.6, 1.6}, tSolido{{210, 220, 255, 0.85}}, false});

    auto par = [&](const tPoligono& p, const tRelleno& r) {
        f.push_back({p, r, true});
        f.push_back({mEspejo(p), mEspejo(r), true});
    };
    // Wings with blue leading edges, tip fins and canards.
    par({{{72, 44}, {112, 90}, {116, 104}, {78, 102}}},
        tLineal{72, 50, 116, 104, {{0.0, {255, 255, 255}}, {1.0, {170, 180, 200}}}});
    par({{{72, 44}, {112, 90}, {108, 94}, {72, 54}}}, tSolido{kAzul});
    par({{{108, 76}, {116, 86}, {118, 106}, {110, 104}}}, tSolido{kAzulOscuro});
    par({{{70, 30}, {84, 36}, {84, 42}, {70, 42}}}, tSolido{kAzul});
    // Engine nacelles and their glowing exhausts.
    par({{{68, 84}, {80, 84}, {80, 112}, {68, 112}}},
        tLineal{68, 0, 80, 0, {{0.0, {150, 158, 176}}, {0.5, {214, 220, 234}}, {1.0, {130, 138, 156}}}});
    for (const double x : {74.0, 54.0})
        f.push_back({tElipse{x, 117, 9, 11},
                     tRadial{x, 115, 11, {{0.0, {255, 244, 200}}, {0.45, kLlama}, {1.0, {255, 90, 10, 0.0}}}}, true});
    // Fuselage lit down its middle, its blue stripe and the canopy.
    f.push_back({mSimetrico({{64, 4}, {69, 18}, {72, 40}, {75, 64}, {76, 92}, {72, 108}, {64, 110}}),
                 tLineal{52, 0, 76, 0, {{0.0, {150, 158, 178}}, {0.5, {255, 255, 255}}, {1.0, {150, 158, 178}}}},
                 true});
    f.push_back({tTrazo{{64, 46}, {64, 96}, 3.5}, tSolido{kAzul}, true});
    f.push_back(
        {tElipse{64, 32, 5, 12}, tLineal{64, 20, 64, 44, {{0.0, {180, 230, 255}}, {1.0, {30, 60, 150}}}}, true});
    return f;
}

// ---------------------------------------------------------------- SVG

std::string mNumero(double x) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.6g", x);
    return texto;
}

std::string mColorSvg(const tColor& c) {
    char texto[8];
    std::snprintf(texto, sizeof texto, "#%02x%02x%02x", c.r, c.g, c.b);
    return texto;
}

std::string mParadasSvg(const std::vector<tParada>& paradas) {
    std::string s;
    for (const tParada& p : paradas)
        s += "<stop offset=\"" + mNumero(p.donde) + "\" stop-color=\"" + mColorSvg(p.color) + "\" stop-opacity=\"" +
             mNumero(p.color.alfa) + "\"/>";
    return s;
}

/// The fill attributes of a shape; a gradient is defined once, under its own id.
std::string mRellenoSvg(const tRelleno& relleno, int numero, std::string& definiciones) {
    const std::string id = "g" + std::to_string(numero);
    if (const auto* s = std::get_if<tSolido>(&relleno))
        return "fill=\"" + mColorSvg(s->color) + "\" fill-opacity=\"" + mNumero(s->color.alfa) + "\"";
    if (const auto* l = std::get_if<tLineal>(&relleno)) {
        definiciones += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + mNumero(l->x1) +
                        "\" y1=\"" + mNumero(l->y1) + "\" x2=\"" + mNumero(l->x2) + "\" y2=\"" + mNumero(l->y2) +
                        "\">" + mParadasSvg(l->paradas) + "</linearGradient>\n";
    } else {
        const auto& r = std::get<tRadial>(relleno);
        definiciones += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + mNumero(r.cx) +
                        "\" cy=\"" + mNumero(r.cy) + "\" r=\"" + mNumero(r.radio) + "\">" + mParadasSvg(r.paradas) +
                        "</radialGradient>\n";
    }
    return "fill=\"url(#" + id + ")\"";
}

std::string mSvg(const std::vector<tFigura>& figuras) {
    std::string definiciones, disco, nave;
    int numero = 0;
    for (const tFigura& f : figuras) {
        std::string relleno = mRellenoSvg(f.relleno, ++numero, definiciones);
        std::string forma;
        if (const auto* p = std::get_if<tPoligono>(&f.forma)) {
            forma = "<polygon points=\"";
            for (const tPunto& q : p->puntos) forma += mNumero(q.x) + "," + mNumero(q.y) + " ";
            forma.back() = '"';
            forma += " " + relleno + "/>";
        } else if (const auto* e = std::get_if<tElipse>(&f.forma)) {
            forma = "<ellipse cx=\"" + mNumero(e->cx) + "\" cy=\"" + mNumero(e->cy) + "\" rx=\"" + mNumero(e->rx) +
                    "\" ry=\"" + mNumero(e->ry) + "\" " + relleno + "/>";
        } else {
            // A stroke takes its colour as a stroke, not a fill.
            const auto& t = std::get<tTrazo>(f.forma);
            relleno.replace(0, 4, "stroke");
            const auto opacidad = relleno.find("fill-opacity");
            if (opacidad != std::string::npos) relleno.replace(opacidad, 4, "stroke");
            forma = "<line x1=\"" + mNumero(t.desde.x) + "\" y1=\"" + mNumero(t.desde.y) + "\" x2=\"" +
                    mNumero(t.hasta.x) + "\" y2=\"" + mNumero(t.hasta.y) + "\" stroke-width=\"" + mNumero(t.ancho) +
                    "\" stroke-linecap=\"round\" " + relleno + "/>";
        }
        (f.enNave ? nave : disco) += forma + "\n";
    }
    const double desplazamientoX = kEje * (1 - kEscalaNave);
    const double desplazamientoY = kEje - kCentroNaveY * kEscalaNave;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n"
           "<title>Vorteza</title>\n<defs>\n" +
           definiciones + "</defs>\n" + disco + "<g transform=\"translate(" + mNumero(desplazamientoX) + " " +
           mNumero(desplazamientoY) + ") scale(" + mNumero(kEscalaNave) + ")\">\n" + nave + "</g>\n</svg>\n";
}

// ---------------------------------------------------------------- PNG

QColor mColorQt(const tColor& c) { return QColor(c.r, c.g, c.b, int(c.alfa * 255 + 0.5)); }

template <typename tGradiente>
QBrush mConParadas(tGradiente gradiente, const std::vector<tParada>& paradas) {
    for (const tParada& p : paradas) gradiente.setColorAt(p.donde, mColorQt(p.color));
    return QBrush(gradiente);
}

QBrush mBrochaQt(const tRelleno& relleno) {
    if (const auto* s = std::get_if<tSolido>(&relleno)) return QBrush(mColorQt(s->color));
    if (const auto* l = std::get_if<tLineal>(&relleno))
        return mConParadas(QLinearGradient(l->x1, l->y1, l->x2, l->y2), l->paradas);
    const auto& r = std::get<tRadial>(relleno);
    return mConParadas(QRadialGradient(r.cx, r.cy, r.radio), r.paradas);
}

QImage mImagen(const std::vector<tFigura>& figuras, int lado) {
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    const double escala = lado / kLado;
    QTransform rejilla;
    rejilla.scale(escala, escala);
    QTransform enNave;
    enNave.translate(kEje * (1 - kEscalaNave), kEje - kCentroNaveY * kEscalaNave);
    enNave.scale(kEscalaNave, kEscalaNave);
    for (const tFigura& f : figuras) {
        pintor.setTransform(f.enNave ? enNave * rejilla : rejilla);
        const QBrush brocha = mBrochaQt(f.relleno);
        if (const auto* p = std::get_if<tPoligono>(&f.forma)) {
            QPolygonF poligono;
            for (const tPunto& q : p->puntos) poligono << QPointF(q.x, q.y);
            pintor.setPen(Qt::NoPen);
            pintor.setBrush(brocha);
            pintor.drawPolygon(poligono);
        } else if (const auto* e = std::get_if<tElipse>(&f.forma)) {
            pintor.setPen(Qt::NoPen);
            pintor.setBrush(brocha);
            pintor.drawEllipse(QPointF(e->cx, e->cy), e->rx, e->ry);
        } else {
            const auto& t = std::get<tTrazo>(f.forma);
            pintor.setPen(QPen(brocha, t.ancho, Qt::SolidLine, Qt::RoundCap));
            pintor.drawLine(QPointF(t.desde.x, t.desde.y), QPointF(t.hasta.x, t.hasta.y));
        }
    }
    pintor.end();
    return imagen.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s CARPETA\n", argv[0]);
        return 2;
    }
    const std::string carpeta = argv[1];
    const std::vector<tFigura> figuras = mDibujo();
    std::ofstream svg(carpeta + "/vorteza.svg", std::ios::binary);
    svg << mSvg(figuras);
    if (!svg.flush()) {
        std::fprintf(stderr, "%s: no se pudo escribir %s/vorteza.svg\n", argv[0], argv[1]);
        return 1;
    }
    for (const int lado : {16, 32, 48, 64, 128, 256}) {
        const std::string nombre = carpeta + "/vorteza-" + std::to_string(lado) + ".png";
        if (!mImagen(figuras, lado).save(QString::fromStdString(nombre), "PNG")) {
            std::fprintf(stderr, "%s: no se pudo escribir %s\n", argv[0], nombre.c_str());
            return 1;
        }
    }
    return 0;
}
