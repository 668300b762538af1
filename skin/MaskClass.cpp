/*
 * Sorts a mask pixel into one of five classes through threshold tests in a fixed order.
 */
#include "skin/MaskClass.h"

namespace vornacle {

MaskClass classifyMaskPixel(int red, int green, int blue) {
    if (red >= 148 && green >= 148 && blue >= 148) return MaskClass::White;
    // Order matters here: (200, 200, 200) is White, although it also passes this test.
    if (red >= 148 && green <= 200 && blue <= 200) return MaskClass::Red;
    if (red <= 108 && green <= 108 && blue >= 148) return MaskClass::Blue;
    if (red <= 108 && green >= 148 && blue <= 108) return MaskClass::Green;
    return MaskClass::Black;
}

}  // namespace vornacle
