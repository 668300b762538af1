#pragma once

#include <QImage>
#include <Qt>

// Pictures of the slider: the track picture stretched to the control's length and
// the transparent colour turned into alpha.
namespace vornacle::TrackStretcher {

// Stretches track along the orientation to length pixels, keeping edge pixels at
// each end unrepeated and repeating the middle. The result has the track
// picture's thickness. With edge 0 the picture is simply repeated, the last copy cut.
QImage stretch(const QImage& track, int length, int edge, Qt::Orientation orientation);

// A premultiplied-alpha copy of picture in which every pixel of key colour is fully
// transparent.
QImage withTransparentColor(const QImage& picture, QRgb key);

}  // namespace vornacle::TrackStretcher
