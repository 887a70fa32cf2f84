// The desktop icon: a picture of the game turned into a PNG whose black is transparent,
// as black is the transparent colour of every picture in the game.
//
//   icono-png picture.bmp icon.png

#include <QColor>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s imagen.bmp icono.png\n", argv[0]);
        return 2;
    }
    const QImage imagen(QString::fromLocal8Bit(argv[1]));
    if (imagen.isNull()) return 1;
    QImage icono = imagen.convertToFormat(QImage::Format_ARGB32);
    for (int fila = 0; fila < icono.height(); ++fila) {
        auto* pixel = reinterpret_cast<QRgb*>(icono.scanLine(fila));
        for (int columna = 0; columna < icono.width(); ++columna)
            if ((pixel[columna] & 0xFFFFFFu) == 0) pixel[columna] = 0;
    }
    return icono.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
