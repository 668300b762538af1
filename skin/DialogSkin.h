// The one shared skin of the secondary windows (add directory, equalizer,
// internet radio, preferences): "skins/stddialog.png" as background,
// "skins/stddialog.bmp" as shape mask and "skins/x.png" as close button.
#pragma once

#include <QImage>
#include <QRegion>
#include <QString>

class QLabel;
class QWidget;

namespace vornacle {

// The region of a dialog mask: a pixel belongs to the window unless its colour
// equals the mask's top-left pixel exactly; each row's runs of other pixels
// become rectangles one pixel high. An empty image gives an empty region.
QRegion regionFromKeyColourMask(const QImage& mask);

// Switches the shape of `window` on (frameless, sized to the mask, masked by its
// key-colour region) or off (frame back, mask removed).
void applyDialogShape(QWidget& window, const QImage& mask);
void removeDialogShape(QWidget& window);

// Skins a secondary window: loads the background into `background`, shapes the
// window from the mask and loads the close picture into `closeImage`; the
// labels size themselves to their pictures. On a missing or unreadable file the
// shared error box shows "Error loading dialog skin!", the window keeps its
// plain look (no shape, frame kept) and false is returned.
bool applyDialogSkin(QWidget& window, QLabel& background, QLabel& closeImage);
bool applyDialogSkin(QWidget& window, QLabel& background, QLabel& closeImage,
                     const QString& programFolder);

}  // namespace vornacle
