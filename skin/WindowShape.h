// Shaping a frameless window from a mask picture.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <stdexcept>

class QWidget;

namespace vornacle {

// A skin picture that is missing or cannot be decoded.
class SkinPictureError : public std::runtime_error {
public:
    explicit SkinPictureError(const QString& path);
    QString path() const { return path_; }

private:
    QString path_;
};

// Loads a picture (PNG, BMP or any format Qt reads); throws SkinPictureError.
QImage loadSkinImage(const QString& path);
QPixmap loadSkinPixmap(const QString& path);

// The main window's region from a skin mask (see MaskClass.h): every row is
// walked in runs of one class, and each white or red run becomes one rectangle
// one pixel high. Neighbouring rows with equal runs merge into taller
// rectangles (QRegion keeps its bands that way), so the count of rectangles
// follows the shape's edges, not its pixels.
QRegion regionFromSkinMask(const QImage& mask);

// What ShapeWindowFromMask leaves for the window to keep and paint.
struct WindowShape {
    QImage mask;
    QPixmap background;
    QRegion region;
};

// Makes `window` frameless, sizes it to the mask, sets the mask's region as its
// shape and returns the pictures. The window draws `background` at (0, 0)
// whenever it paints. Throws SkinPictureError (the window is then untouched).
WindowShape shapeWindowFromMask(QWidget& window, const QString& backgroundFile,
                                const QString& maskFile);

// Sets Qt::FramelessWindowHint unless it is set already (setting window flags
// hides a visible window, so an unchanged flag is left alone).
void makeFrameless(QWidget& window);

}  // namespace vornacle
