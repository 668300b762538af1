// The five colour classes of a skin's shape mask.
#pragma once

#include <QRgb>

namespace vornacle {

enum class MaskClass { White, Red, Blue, Green, Black };

// Sorts a mask pixel by its red, green and blue bytes; the first test that
// matches wins:
//   White  R >= 148, G >= 148, B >= 148
//   Red    R >= 148, G <= 200, B <= 200
//   Blue   R <= 108, G <= 108, B >= 148
//   Green  R <= 108, G >= 148, B <= 108
//   Black  anything else
MaskClass classifyMaskPixel(int red, int green, int blue);
inline MaskClass classifyMaskPixel(QRgb pixel) {
    return classifyMaskPixel(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// White and red pixels belong to the window; the other classes are cut away.
inline bool isInsideWindow(MaskClass c) { return c == MaskClass::White || c == MaskClass::Red; }

}  // namespace vornacle
