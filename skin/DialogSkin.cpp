/*
 * Shapes and skins secondary windows. A key-colour mask becomes a region through regionFromRuns,
 * and that region masks a frameless window sized to the mask. applyDialogSkin loads all three
 * pictures first and only then changes the labels and the window.
 */
#include "skin/DialogSkin.h"

#include <QLabel>
#include <QWidget>

#include "platform/DataFilePath.h"
#include "platform/ErrorBox.h"
#include "platform/ProgramFolder.h"
#include "skin/LoadSkin.h"
#include "skin/MaskRegion.h"
#include "skin/WindowShape.h"

namespace vornacle {

QRegion regionFromKeyColourMask(const QImage& mask) {
    if (mask.isNull()) return {};
    const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
    // The key is the top-left pixel. The RGB32 conversion gives every pixel full alpha, so only
    // red, green and blue are compared.
    const QRgb key = rgb.pixel(0, 0);
    return regionFromRuns(rgb.width(), rgb.height(), [&rgb, key](int x, int y) {
        return reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x] != key;
    });
}

void applyDialogShape(QWidget& window, const QImage& mask) {
    makeFrameless(window);
    // The window is locked to the mask's size; removeDialogShape undoes this by resetting the
    // minimum and maximum sizes.
    window.setFixedSize(mask.size());
    window.setMask(regionFromKeyColourMask(mask));
}

void removeDialogShape(QWidget& window) {
    // The flag is changed only when it is set, because setWindowFlag on a window hides it.
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        window.setWindowFlag(Qt::FramelessWindowHint, false);
    window.clearMask();
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool applyDialogSkin(QWidget& window, QLabel& background, QLabel& closeImage) {
    // Uses the program's own folder.
    return applyDialogSkin(window, background, closeImage, programFolder());
}

bool applyDialogSkin(QWidget& window, QLabel& background, QLabel& closeImage,
                     const QString& programFolder) {
    // Everything is loaded before anything changes, so that a failure leaves the
    // window exactly as designed.
    QPixmap backgroundPicture;
    QImage mask;
    QPixmap closePicture;
    try {
        backgroundPicture = loadSkinPixmap(
            resolvePathIgnoringCase(programFolder, QStringLiteral("skins/stddialog.png")));
        mask = loadSkinImage(
            resolvePathIgnoringCase(programFolder, QStringLiteral("skins/stddialog.bmp")));
        closePicture =
            loadSkinPixmap(resolvePathIgnoringCase(programFolder, QStringLiteral("skins/x.png")));
    } catch (const SkinPictureError&) {
        showErrorBox(QString::fromLatin1(kDialogSkinError), &window);
        return false;
    }
    // The setters below run only after every load succeeded. The background goes first, then the
    // window is shaped, then the close picture is set.
    background.setPixmap(backgroundPicture);
    background.resize(backgroundPicture.size());
    applyDialogShape(window, mask);
    closeImage.setPixmap(closePicture);
    closeImage.resize(closePicture.size());
    return true;
}

}  // namespace vornacle
