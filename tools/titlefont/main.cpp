// Writes the title font's glyph strip as a PNG:
//   vornacle-titlefont OUTPUT.png
// The shipped strip is data/fonts/titlefont.png.
#include <QGuiApplication>
#include <cstdio>

#include "tools/titlefont/TitleFontStrip.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QImage strip = TitleFontStrip::render();
    if (!strip.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
