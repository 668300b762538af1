/*
 * Draws the dialog skin for the secondary windows: a background, a matching shape mask and a round
 * close button, each at a fixed size taken from the header constants. dialogPath supplies the one
 * rounded outline that both the background and the mask fill, so the painted frame and the window
 * shape coincide. The background is built as layers in painter order, and each fill covers the
 * ones drawn before it.
 */
#include "tools/skinart/DialogArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "tools/skinart/ArtCommon.h"

namespace skinart {

namespace {

// Corner radius of the outline. The inner bevel path subtracts 1.5 from it so that it stays
// parallel to the rect inset by 1.5 px.
constexpr qreal kCorner = 12;

QPainterPath dialogPath() {
    return roundedRect(QRectF(0, 0, kDialogWidth, kDialogHeight), kCorner, kCorner, kCorner,
                       kCorner);
}

}  // namespace

// Antialiasing is off, so each pixel is either the key colour or white, with no blended edge.
// RGB32 has no alpha, which suits the 24-bit BMP it is saved as.
QImage drawDialogMask() {
    QImage mask(kDialogWidth, kDialogHeight, QImage::Format_RGB32);
    mask.fill(QColor(255, 0, 255));
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(dialogPath(), QColor(255, 255, 255));
    return mask;
}

QImage drawDialogBackground() {
    // The base fill has the same colour as the outline pen, so the corner pixels outside the
    // rounded path show that colour; the mask hides them.
    QImage image = newImage(kDialogWidth, kDialogHeight, QColor(0x0b, 0x0d, 0x10));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Graphite frame and title band, as on the main window.
    QLinearGradient g(0, 0, 0, kDialogHeight);
    g.setColorAt(0, QColor(0x3a, 0x40, 0x4a));
    g.setColorAt(1, QColor(0x1e, 0x22, 0x29));
    p.fillPath(dialogPath(), g);
    // The centre lies 30 px above the top edge, so only the outer part of the glow falls on the
    // image, and it is brightest toward the upper left.
    QRadialGradient sheen(QPointF(kDialogWidth * 0.25, -30), kDialogWidth * 0.7);
    sheen.setColorAt(0, QColor(255, 255, 255, 30));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(dialogPath(), sheen);
    // A dark 1.5 px outline on the path, then a faint 1 px line on a rect inset by 1.5 px. The
    // inner rect's radii shrink by the same 1.5 so the curves stay parallel.
    p.setPen(QPen(QColor(0x0b, 0x0d, 0x10), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(dialogPath());
    p.setPen(QPen(QColor(0x6a, 0x74, 0x82, 160), 1));
    p.drawPath(roundedRect(QRectF(1.5, 1.5, kDialogWidth - 3, kDialogHeight - 3), kCorner - 1.5,
                           kCorner - 1.5, kCorner - 1.5, kCorner - 1.5));

    // A short accent line under the title band.
    QLinearGradient accent(0, 0, kDialogWidth, 0);
    accent.setColorAt(0, QColor(0x3c, 0xd7, 0xff, 0));
    accent.setColorAt(0.15, QColor(0x3c, 0xd7, 0xff, 200));
    accent.setColorAt(0.5, QColor(0x3c, 0xd7, 0xff, 60));
    accent.setColorAt(1, QColor(0x3c, 0xd7, 0xff, 0));
    // The 1 px line sits 2 px above the bottom of the title band (y = 24 for a band of 26). Its
    // gradient is transparent at both ends and strongest at 15% of the width.
    p.fillRect(QRectF(8, kDialogTitleBand - 2, kDialogWidth - 16, 1), accent);

    // The light content panel the windows put their controls on.
    const QRectF panel(8, kDialogTitleBand + 2, kDialogWidth - 16,
                       kDialogHeight - kDialogTitleBand - 10);
    // The panel starts 2 px below the title band and ends 8 px above the bottom; with height 320
    // and band 26 it spans y 28 to 312.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6a, 0x74, 0x82));
    // Two slightly larger rects go under the panel. The first reaches 1.5 px below the panel and
    // the second 1.5 px above it, and each covers the other except at those strips, which leaves a
    // light lip at the bottom and a dark edge at the top.
    p.drawRoundedRect(panel.adjusted(-1, -1, 1, 1.5), 6, 6);
    p.setBrush(QColor(0x10, 0x12, 0x16));
    p.drawRoundedRect(panel.adjusted(-1, -1.5, 1, 0.5), 6, 6);
    QLinearGradient pg(panel.topLeft(), panel.bottomLeft());
    pg.setColorAt(0, QColor(0xe9, 0xec, 0xf0));
    pg.setColorAt(1, QColor(0xd6, 0xdb, 0xe1));
    p.setBrush(pg);
    p.drawRoundedRect(panel, 5, 5);
    // A 5 px gradient from the panel's top edge, fading from alpha 60 to none, acts as an inner
    // shadow.
    QLinearGradient shade(panel.topLeft(), panel.topLeft() + QPointF(0, 5));
    shade.setColorAt(0, QColor(0, 0, 0, 60));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(shade);
    p.drawRoundedRect(panel, 5, 5);

    // A grip of three ridges in the title band's middle, hinting at dragging.
    for (int i = 0; i < 3; ++i) {
        // The ridges lie at y = 9, 12 and 15, each 36 px wide about the centre. Each is a dark
        // line with a lighter line one pixel below it.
        const qreal y = 9 + i * 3;
        p.setPen(QPen(QColor(0x10, 0x12, 0x16), 1));
        p.drawLine(QPointF(kDialogWidth / 2.0 - 18, y), QPointF(kDialogWidth / 2.0 + 18, y));
        p.setPen(QPen(QColor(0x6a, 0x74, 0x82, 140), 1));
        p.drawLine(QPointF(kDialogWidth / 2.0 - 18, y + 1),
                   QPointF(kDialogWidth / 2.0 + 18, y + 1));
    }
    return image;
}

QImage drawCloseButton() {
    // Transparent 16 x 16 image. The ellipse is inset by half a pixel so its 1 px outline falls on
    // whole pixels.
    QImage image = newImage(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, QColor(0xf2, 0x6a, 0x5c));
    g.setColorAt(1, QColor(0xb0, 0x24, 0x1c));
    p.setPen(QPen(QColor(0x50, 0x10, 0x0c), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the highlight arc starts at 30° and spans 120° across
    // the upper part.
    p.drawArc(QRectF(2, 1.5, 12, 10), 30 * 16, 120 * 16);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    // The two diagonals run from 5.2 to 10.8 and cross at the centre (8,8).
    p.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
    p.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
    return image;
}

}  // namespace skinart
