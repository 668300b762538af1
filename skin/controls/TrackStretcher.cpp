#include "skin/controls/TrackStretcher.h"

#include <QPainter>
#include <algorithm>

namespace vornacle::TrackStretcher {
namespace {

// Copies `count` pixels along the axis from track position `from` to result
// position `to`, across the full thickness.
void copySpan(QPainter& painter, const QImage& track, int from, int to, int count,
              Qt::Orientation orientation) {
    if (count <= 0) return;
    if (orientation == Qt::Horizontal)
        painter.drawImage(QPoint(to, 0), track, QRect(from, 0, count, track.height()));
    else
        painter.drawImage(QPoint(0, to), track, QRect(0, from, track.width(), count));
}

}  // namespace

QImage stretch(const QImage& track, int length, int edge, Qt::Orientation orientation) {
    const bool horizontal = orientation == Qt::Horizontal;
    const int track_length = horizontal ? track.width() : track.height();
    const int thickness = horizontal ? track.height() : track.width();
    if (track.isNull() || length <= 0 || track_length <= 0) return {};

    QImage result(horizontal ? QSize(length, thickness) : QSize(thickness, length),
                  QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    // A picture too short for its ends has no middle to repeat: repeat it whole.
    if (edge < 0 || 2 * edge >= track_length) edge = 0;
    const int middle = track_length - 2 * edge;
    const int available = length - 2 * edge;
    const int pieces = std::max(available, 0) / middle + 1;

    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Piece 0: the left (top) end and one middle.
    copySpan(painter, track, 0, 0, track_length - edge, orientation);
    for (int i = 1; i < pieces; ++i) {
        const int start = edge + i * middle;
        if (i < pieces - 1) {
            copySpan(painter, track, edge, start, middle, orientation);
        } else {
            // The last piece ends the result with the picture's right (bottom) end.
            const int count = edge + std::max(available, 0) % middle;
            copySpan(painter, track, track_length - count, start, count, orientation);
        }
    }
    return result;
}

QImage withTransparentColor(const QImage& picture, QRgb key) {
    if (picture.isNull()) return {};
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb opaque_key = key | 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == opaque_key) line[x] = 0;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace vornacle::TrackStretcher
