/*
 * Paints the menu icon strip, the three small state pictures and the scalable application icon
 * with QPainter vector drawing. Each menu icon is a free function that draws in its own 16 x 16
 * coordinates. drawMenuIcons translates and clips the painter to one cell at a time and saves and
 * restores the painter around each call, so pens, brushes and clips set by one icon do not carry
 * over to the next. Cell 0 holds the player's mark from drawMark, and drawAppIcon draws a similar
 * V on a tile at any size.
 */
#include "tools/skinart/IconArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "tools/skinart/ArtCommon.h"

namespace skinart {

namespace {

// Shared icon colours; kInk is the stroke colour that inkPen uses.
const QColor kInk(0x2d, 0x34, 0x3e);
const QColor kCyan(0x1f, 0xa8, 0xd8);
const QColor kCyanLight(0x7d, 0xe0, 0xff);
const QColor kRed(0xd8, 0x3a, 0x34);
const QColor kGreen(0x3a, 0xa6, 0x4a);
const QColor kAmber(0xf0, 0xa0, 0x20);

// Round caps and joins soften the ends and corners of short strokes at 16 px.
QPen inkPen(qreal width = 1.4) {
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The player's mark: a rounded tile with a "V" of two strokes.
void drawMark(QPainter& p, const QRectF& r) {
    // All proportions derive from the width, so r is expected to be square. For a 15 px tile the
    // corner radius is 3.3 and the stroke is 2.4.
    const qreal s = r.width();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x3a, 0x42, 0x4e));
    g.setColorAt(1, QColor(0x12, 0x15, 0x1a));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, s * 0.22, s * 0.22);
    QLinearGradient v(r.topLeft(), r.bottomLeft());
    v.setColorAt(0, kCyanLight);
    v.setColorAt(1, QColor(0x8a, 0x5c, 0xff));
    QPen pen(QBrush(v), s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // The V goes from 24% in and 27% down, to the centre at 76% down, and back up. For r at
    // (0.5,0.5) with s = 15, the points are (4.1,4.55), (8,11.9) and (11.9,4.55).
    path.moveTo(r.left() + s * 0.24, r.top() + s * 0.27);
    path.lineTo(r.center().x(), r.top() + s * 0.76);
    path.lineTo(r.right() - s * 0.24, r.top() + s * 0.27);
    p.drawPath(path);
}

void iconRemove(QPainter& p) {
    // A red cross whose two strokes each span 4 to 12 on both axes.
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void iconControls(QPainter& p) {
    p.setPen(Qt::NoPen);
    QLinearGradient g(0, 2, 0, 14);
    g.setColorAt(0, kCyanLight);
    g.setColorAt(1, kCyan);
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    // A white triangle pointing right, set slightly right of centre inside the round badge.
    p.drawPolygon(QPolygonF({QPointF(6.2, 4.8), QPointF(11.4, 8), QPointF(6.2, 11.2)}));
}

void iconFileInfo(QPainter& p) {
    p.setPen(inkPen(1));
    p.setBrush(Qt::white);
    QPainterPath page;
    // The page outline has its top-right corner cut from (9.5,1.5) to (12.5,4.5); the two lines
    // after it draw the fold.
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.drawPath(page);
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kCyan);
    // A dot above a short rounded bar, both centred on x = 8.
    p.drawEllipse(QPointF(8, 6.6), 1.1, 1.1);
    p.drawRoundedRect(QRectF(7, 8.3, 2, 4.6), 0.8, 0.8);
}

void iconPreferences(QPainter& p) {
    QPainterPath gear;
    const QPointF c(8, 8);
    const int teeth = 8;
    // 16 segments, each π/8 wide, alternate between radius 7 (even i, the tooth tips) and 5.4 (odd
    // i, the gaps). The path steps straight in or out between them, which makes square teeth.
    // Example: i = 0 spans -11.25° to 11.25° at radius 7.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
        const qreal rr = (i % 2 == 0) ? 7 : 5.4;
        const QPointF p0 = c + QPointF(std::cos(a0) * rr, std::sin(a0) * rr);
        const QPointF p1 = c + QPointF(std::cos(a1) * rr, std::sin(a1) * rr);
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    // Under odd-even fill, the circle of radius 2.2 inside the outline becomes a hole through the
    // gear.
    gear.addEllipse(c, 2.2, 2.2);
    gear.setFillRule(Qt::OddEvenFill);
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, QColor(0x8a, 0x96, 0xa6));
    g.setColorAt(1, QColor(0x4a, 0x54, 0x62));
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(g);
    p.drawPath(gear);
}

void iconEqualizer(QPainter& p) {
    // Three vertical tracks at x = 3.5, 8 and 12.5, with knobs centred at y = 10, 5 and 8.
    const qreal knobs[3] = {10, 5, 8};
    for (int i = 0; i < 3; ++i) {
        const qreal x = 3.5 + i * 4.5;
        p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 2), QPointF(x, 14));
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(kCyanLight);
        p.drawRoundedRect(QRectF(x - 2, knobs[i] - 1.5, 4, 3), 0.8, 0.8);
    }
}

void iconSkins(QPainter& p) {
    // A painter's palette with three dabs.
    QPainterPath pal;
    pal.addEllipse(QRectF(1.5, 2.5, 13, 11));
    // The small circle lies inside the palette ellipse, so odd-even fill cuts it out as the thumb
    // hole.
    pal.addEllipse(QRectF(8.6, 8.6, 3, 3));
    pal.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(0x8a, 0x60, 0x30), 0.9));
    p.setBrush(QColor(0xe8, 0xc8, 0x90));
    p.drawPath(pal);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(5, 6.5), 1.5, 1.5);
    p.setBrush(kCyan);
    p.drawEllipse(QPointF(8.5, 5), 1.5, 1.5);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(4.8, 10.4), 1.5, 1.5);
}

void iconVisuals(QPainter& p) {
    // Four bars, 2.8 wide and spaced every 3.5 px from x = 1.5, all standing on y = 15. Each
    // gradient spans only its own bar's height, so every bar shows the full colour range.
    const qreal heights[4] = {6, 11, 8, 13};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        QLinearGradient g(0, 15 - heights[i], 0, 15);
        g.setColorAt(0, kCyanLight);
        g.setColorAt(1, QColor(0x6a, 0x4c, 0xe0));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1.5 + i * 3.5, 15 - heights[i], 2.8, heights[i]), 0.6, 0.6);
    }
}

void iconExit(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, 1.9, Qt::SolidLine, Qt::RoundCap));
    // The arc starts at 120° and sweeps 300°, ending at 60°. This leaves a gap at the top where
    // the vertical stroke runs from y 1.8 to 8.
    p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, 300 * 16);
    p.drawLine(QPointF(8, 1.8), QPointF(8, 8));
}

void iconShowPlayer(QPainter& p) {
    p.setPen(inkPen(1));
    p.setBrush(Qt::white);
    // A window shape: a white body with a dark strip across its top and two cyan content lines.
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(2, 4, 12, 2.5));
    p.setBrush(kCyan);
    p.drawRect(QRectF(3.5, 8, 5, 1.4));
    p.drawRect(QRectF(3.5, 10.5, 8, 1.4));
}

void iconPlaylistFile(QPainter& p) {
    // A floppy disk.
    p.setPen(inkPen(1));
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, QColor(0x4a, 0x7c, 0xc8));
    g.setColorAt(1, QColor(0x2a, 0x4c, 0x90));
    p.setBrush(g);
    QPainterPath disk;
    // The outline cuts the top-right corner from x = 12 down to y = 4. A white label is drawn at
    // the bottom, a grey shutter at the top, and a dark slot inside the shutter.
    disk.moveTo(1.5, 1.5);
    disk.lineTo(12, 1.5);
    disk.lineTo(14.5, 4);
    disk.lineTo(14.5, 14.5);
    disk.lineTo(1.5, 14.5);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 9, 8, 5));
    p.setBrush(QColor(0xd0, 0xd8, 0xe4));
    p.drawRect(QRectF(4.5, 2, 6, 3.8));
    p.setBrush(kInk);
    p.drawRect(QRectF(8.5, 2.6, 1.4, 2.6));
}

void iconAddFiles(QPainter& p) {
    // A note with a plus.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // A note head ellipse, a stem from y 2.5 to 12.5, and a four-point flag at the top. The green
    // plus is two crossed bars, both centred at (12.8,11).
    p.drawEllipse(QRectF(1.5, 10, 5, 4));
    p.drawRect(QRectF(5.2, 2.5, 1.4, 10));
    p.drawPolygon(
        QPolygonF({QPointF(5.2, 2.5), QPointF(10, 4.2), QPointF(10, 6.4), QPointF(5.2, 4.8)}));
    p.setBrush(kGreen);
    p.drawRect(QRectF(9.8, 10, 6, 2));
    p.drawRect(QRectF(11.8, 8, 2, 6));
}

void iconStream(QPainter& p) {
    // A globe.
    QRadialGradient g(QPointF(6, 5), 9);
    g.setColorAt(0, kCyanLight);
    g.setColorAt(1, kCyan);
    p.setPen(QPen(QColor(0x10, 0x60, 0x88), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.9));
    // A narrow ellipse and three horizontal lines, drawn in translucent white over the sphere.
    p.drawEllipse(QRectF(5, 1.7, 6, 12.6));
    p.drawLine(QPointF(1.8, 8), QPointF(14.2, 8));
    p.drawLine(QPointF(3, 4.8), QPointF(13, 4.8));
    p.drawLine(QPointF(3, 11.2), QPointF(13, 11.2));
}

}  // namespace

QImage drawMenuIcons() {
    // 13 cells of 16 px make a 208 x 16 strip.
    QImage strip = newImage(16 * 13, 16);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The table index equals the cell index. Entry 0 is null because cell 0 is drawn by drawMark,
    // which takes a rectangle the other painters do not.
    void (*const painters[])(QPainter&) = {
        nullptr,          iconRemove,   iconControls, iconFileInfo, iconPreferences,
        iconEqualizer,    iconSkins,    iconVisuals,  iconExit,     iconShowPlayer,
        iconPlaylistFile, iconAddFiles, iconStream};
    for (int i = 0; i < 13; ++i) {
        p.save();
        p.translate(i * 16, 0);
        // The clip is set after the translate, so it is in cell coordinates and stops thick or
        // round-capped strokes from reaching the next cell.
        p.setClipRect(0, 0, 16, 16);
        if (i == 0)
            drawMark(p, QRectF(0.5, 0.5, 15, 15));
        else
            painters[i](p);
        p.restore();
    }
    return strip;
}

QImage drawStatePicture(int which) {
    // The background is opaque black rather than transparent.
    QImage image = newImage(6, 6, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Any value other than 0 or 1 draws the stopped square.
    switch (which) {
        case 0:  // playing: a green triangle
            p.setBrush(QColor(0x5c, 0xff, 0x6a));
            // The triangle's base is at x = 1 and its tip touches the right edge at mid-height.
            p.drawPolygon(QPolygonF({QPointF(1, 0), QPointF(6, 3), QPointF(1, 6)}));
            break;
        case 1:  // paused: two amber bars
            p.setBrush(kAmber);
            p.drawRect(QRectF(1, 0, 1.6, 6));
            p.drawRect(QRectF(3.6, 0, 1.6, 6));
            break;
        default:  // stopped: a red square
            p.setBrush(QColor(0xff, 0x4a, 0x3c));
            p.drawRect(QRectF(0.5, 0.5, 5, 5));
            break;
    }
    return image;
}

QImage drawAppIcon(int size) {
    QImage image = newImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // All geometry scales with size. The tile covers 88% of the image with a 6% margin on each
    // side; at 256 px it starts at 15.36 and is 225.28 wide.
    const qreal s = size;
    const QRectF tile(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    // Soft shadow, then the tile with a rim light.
    if (size >= 32) {
        // Six translucent rects, each larger than the last and extending further downward than
        // upward. Their alpha adds up where they overlap, so the shadow is darkest next to the
        // tile. At 256 px the largest one grows by 6 px at the sides, 3 at the top and 12 at the
        // bottom.
        for (int i = 6; i > 0; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 10));
            p.drawRoundedRect(tile.adjusted(-i * s / 256, -i * s / 512, i * s / 256, i * s / 128),
                              s * 0.2, s * 0.2);
        }
    }
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, QColor(0x44, 0x4d, 0x5a));
    g.setColorAt(1, QColor(0x10, 0x13, 0x18));
    // Pen widths never fall below 1 px; at 256 px, s/128 gives 2.
    p.setPen(QPen(QColor(0x08, 0x0a, 0x0d), qMax(1.0, s / 128)));
    p.setBrush(g);
    p.drawRoundedRect(tile, s * 0.2, s * 0.2);
    p.setPen(QPen(QColor(255, 255, 255, 40), qMax(1.0, s / 128)));
    p.setBrush(Qt::NoBrush);
    // The rim light is inset by s/64 and uses a slightly smaller radius, so it stays just inside
    // the tile's outline.
    p.drawRoundedRect(tile.adjusted(s / 64, s / 64, -s / 64, -s / 64), s * 0.18, s * 0.18);

    // Spectrum bars rising behind the V.
    if (size >= 32) {
        const int bars = 7;
        // The heights are fractions of the tile height, mirrored about the fourth bar, which is
        // lower than its two neighbours.
        const qreal heights[bars] = {0.22, 0.34, 0.46, 0.30, 0.46, 0.34, 0.22};
        const qreal bw = tile.width() * 0.075, gap = tile.width() * 0.04;
        // The group's width is 7 bars plus 6 gaps, 0.765 of the tile width, and it starts at the
        // centre minus half of that. Every bar's bottom sits 14% of the tile height above the
        // tile's bottom.
        const qreal total = bars * bw + (bars - 1) * gap;
        for (int i = 0; i < bars; ++i) {
            const qreal h = tile.height() * heights[i];
            const QRectF bar(tile.center().x() - total / 2 + i * (bw + gap),
                             tile.bottom() - tile.height() * 0.14 - h, bw, h);
            QLinearGradient bg(bar.topLeft(), bar.bottomLeft());
            bg.setColorAt(0, QColor(0x3c, 0xd7, 0xff, 70));
            bg.setColorAt(1, QColor(0x3c, 0xd7, 0xff, 10));
            p.setPen(Qt::NoPen);
            p.setBrush(bg);
            p.drawRoundedRect(bar, bw * 0.3, bw * 0.3);
        }
    }
    // The V.
    QLinearGradient v(tile.topLeft(), tile.bottomLeft());
    v.setColorAt(0, QColor(0x7d, 0xe9, 0xff));
    v.setColorAt(1, QColor(0x8a, 0x5c, 0xff));
    QPainterPath path;
    path.moveTo(tile.left() + tile.width() * 0.24, tile.top() + tile.height() * 0.25);
    path.lineTo(tile.center().x(), tile.top() + tile.height() * 0.76);
    path.lineTo(tile.right() - tile.width() * 0.24, tile.top() + tile.height() * 0.25);
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(QColor(0, 0, 0, 90), tile.width() * 0.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The same path is drawn first in translucent black, shifted down by 1.5% of the size, as a
    // drop shadow under the gradient stroke.
    p.drawPath(path.translated(0, s * 0.015));
    p.setPen(QPen(QBrush(v), tile.width() * 0.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    return image;
}

}  // namespace skinart
