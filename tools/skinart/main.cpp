// vornacle-skinart OUTPUT_FOLDER: draws every picture of the design into the
// program's data folder (the repository's data/).
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "tools/skinart/ArtCommon.h"
#include "tools/skinart/DialogArt.h"
#include "tools/skinart/IconArt.h"
#include "tools/skinart/SkinArt.h"
#include "tools/skinart/SkinDesign.h"

using namespace skinart;

namespace {

// Any failure to open or write ends the whole program with status 1.
void writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object exists so drawing works without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornacle-skinart DATA_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    const SkinDesign skins[] = {evolutionDesign(), pebbleDesign()};
    QString ini;
    for (const SkinDesign& skin : skins) {
        writeSkin(skin, out + "/Skins/" + skin.name);
        // Each section already ends in CR LF; the extra CR LF leaves a blank line between
        // sections.
        ini += skinsIniSection(skin) + "\r\n";
    }
    // Written once, after every skin's pictures are done.
    writeText(out + "/Skins.ini", ini);

    // One folder holds the skins and the dialog skin; the program finds
    // "skins/stddialog.png" in it through its case-insensitive lookup.
    savePng(drawDialogBackground(), out + "/Skins/stddialog.png");
    saveBmp24(drawDialogMask(), out + "/Skins/stddialog.bmp");
    savePng(drawCloseButton(), out + "/Skins/x.png");

    savePng(drawMenuIcons(), out + "/menuicons.png");
    const char* states[] = {"playdisplay.png", "pausedisplay.png", "stopdisplay.png"};
    // Indices 0, 1 and 2 are drawn as the play, pause and stop pictures, in the order of the file
    // names.
    for (int i = 0; i < 3; ++i) savePng(drawStatePicture(i), out + '/' + states[i]);

    // The 256 pixel icon is written both at the top of the data folder and in the hicolor tree,
    // along with the smaller sizes.
    savePng(drawAppIcon(256), out + "/vornacle.png");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        savePng(drawAppIcon(size),
                out + QStringLiteral("/icons/hicolor/%1x%1/apps/vornacle.png").arg(size));
    }
    return 0;
}
