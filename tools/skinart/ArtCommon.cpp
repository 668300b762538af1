/*
 * Shared Qt helpers used by the skin generators: blank premultiplied images, PNG and 24-bit BMP
 * writers, a rounded-rectangle path with a separate radius per corner, a label font builder and
 * linear colour mixing. Both writers create the target folder first, and if a save fails they
 * print the path and end the process with exit code 1.
 */
#include "tools/skinart/ArtCommon.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace skinart {

// Every generator paints into images made here, so they all share the premultiplied ARGB format;
// the writers convert it before saving.
QImage newImage(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// mkpath creates every missing parent folder of the file and succeeds if the folder already
// exists.
static void ensureFolder(const QString& path) { QDir().mkpath(QFileInfo(path).absolutePath()); }

void savePng(const QImage& image, const QString& path) {
    ensureFolder(path);
    // Converting to plain ARGB32 undoes the premultiplication, so the PNG stores straight alpha.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void saveBmp24(const QImage& image, const QString& path) {
    ensureFolder(path);
    // RGB888 makes Qt write a 24-bit BMP: blue, green, red byte triples.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Traces clockwise from the end of the top-left corner. Each arc's box is twice its radius, and a
// zero radius skips the arc so the two lines meet in a square corner. Example: for r =
// (0,0,100,50) and tr = 10, the top edge ends at x = 90, and the arc in box (80,0,20,20) sweeps
// -90° from 90° down to (100,10).
QPainterPath roundedRect(const QRectF& r, qreal tl, qreal tr, qreal br, qreal bl) {
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    if (tr > 0) p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r.right(), r.bottom() - br);
    if (br > 0) p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(r.left(), r.top() + tl);
    if (tl > 0) p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}

// The pixel size is rounded, so 7.4 becomes 7. Letter spacing is set only when it is nonzero,
// which leaves the font's default spacing otherwise.
QFont labelFont(qreal pixelSize, int weight, qreal letterSpacing) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferFullHinting);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// Each channel, including alpha, is interpolated in floating point. Example: t = 0.25 from black
// to white gives 0.25 in each colour channel.
QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

}  // namespace skinart
