// Small drawing helpers shared by the generators.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace skinart {

// Olive, the transparent colour of slider pictures.
inline const QColor kOlive(128, 128, 0);

QImage newImage(int width, int height, const QColor& fill = Qt::transparent);

// Saves as PNG (with alpha) or as a 24-bit BMP (no alpha); exits on failure.
void savePng(const QImage& image, const QString& path);
void saveBmp24(const QImage& image, const QString& path);

// A rounded rectangle with its own radius per corner (tl, tr, br, bl).
QPainterPath roundedRect(const QRectF& r, qreal tl, qreal tr, qreal br, qreal bl);

// A bold sans-serif for engraved labels, in pixels.
QFont labelFont(qreal pixelSize, int weight = QFont::Bold, qreal letterSpacing = 0);

// Mixes two colours: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, qreal t);

}  // namespace skinart
