#pragma once

#include <QImage>
#include <Qt>

// Pictures of the slider: the track picture stretched to the control's length and
// the transparent colour turned into alpha.
namespace TrackStretcher {

// Stretches ruler along the orientation to length pixels, keeping edge pixels at
// each end unrepeated and repeating the middle. The result has the ruler's
// thickness. With edge 0 the ruler is simply repeated, the last copy cut.
QImage stretch(const QImage& ruler, int length, int edge, Qt::Orientation orientation);

// A premultiplied-alpha copy of picture in which every pixel of key colour is fully
// transparent.
QImage withTransparentColor(const QImage& picture, QRgb key);

}  // namespace TrackStretcher
