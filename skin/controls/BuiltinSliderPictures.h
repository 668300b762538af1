#pragma once

#include <QImage>

#include "TSlider.h"

// The slider's own pictures, used for every slot a caller has not supplied:
// "W95_HTB" and "W95_VTB" (thumbs with a normal and a pressed state side by side,
// pointing at the tick marks) and "W95_HRL" and "W95_VRL" (sunken grooves with two
// end pixels each). Drawn pixel by pixel; olive marks what is transparent.
namespace BuiltinSliderPictures {

QImage picture(TSlider::TSliderImage slot);
// The resource name of a slot's built-in picture ("W95_HTB", ...).
const char* name(TSlider::TSliderImage slot);

}  // namespace BuiltinSliderPictures
