/*
 * Loads skin pictures, throwing SkinPictureError when one fails, and shapes a frameless window
 * from a mask: each mask pixel is classified into a QRegion, then the window is sized to the mask
 * and clipped to that region.
 */
#include "skin/WindowShape.h"

#include <QImageReader>
#include <QWidget>

#include "skin/MaskClass.h"
#include "skin/MaskRegion.h"

namespace vornacle {

SkinPictureError::SkinPictureError(const QString& path)
    : std::runtime_error("cannot load skin picture " + path.toStdString()), path_(path) {}

QImage loadSkinImage(const QString& path) {
    QImageReader reader(path);
    QImage image = reader.read();
    // A null image means the file is missing or cannot be decoded.
    if (image.isNull()) throw SkinPictureError(path);
    return image;
}

QPixmap loadSkinPixmap(const QString& path) { return QPixmap::fromImage(loadSkinImage(path)); }

QRegion regionFromSkinMask(const QImage& mask) {
    // Converted to 32-bit so that each scan line reads directly as QRgb values, whatever format
    // the file had.
    const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
    return regionFromRuns(rgb.width(), rgb.height(), [&rgb](int x, int y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        return isInsideWindow(classifyMaskPixel(row[x]));
    });
}

void makeFrameless(QWidget& window) {
    if (!window.windowFlags().testFlag(Qt::FramelessWindowHint))
        window.setWindowFlag(Qt::FramelessWindowHint, true);
}

WindowShape shapeWindowFromMask(QWidget& window, const QString& backgroundFile,
                                const QString& maskFile) {
    WindowShape shape;
    shape.mask = loadSkinImage(maskFile).convertToFormat(QImage::Format_RGB32);
    shape.background = loadSkinPixmap(backgroundFile);
    shape.region = regionFromSkinMask(shape.mask);

    // All three pictures are loaded first, so a throw leaves the window untouched.
    makeFrameless(window);
    window.setFixedSize(shape.mask.size());
    window.setMask(shape.region);
    return shape;
}

}  // namespace vornacle
