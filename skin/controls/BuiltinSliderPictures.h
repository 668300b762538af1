#pragma once

#include <QImage>

#include "skin/controls/SkinnedSlider.h"

// The slider's own pictures, used for every slot a caller has not supplied:
// "W95_HTB" and "W95_VTB" (thumbs with a normal and a pressed state side by side,
// pointing at the tick marks) and "W95_HRL" and "W95_VRL" (the tracks: sunken
// grooves with two end pixels each). Drawn pixel by pixel; olive marks what is
// transparent.
namespace vornacle::BuiltinSliderPictures {

QImage picture(SkinnedSlider::Picture slot);
// The resource name of a slot's built-in picture ("W95_HTB", ...).
const char* name(SkinnedSlider::Picture slot);

}  // namespace vornacle::BuiltinSliderPictures
