#pragma once

#include <QImage>

// Draws the title font's glyph strip: 155 cells of 16 x 20 pixels on black, each a
// 5 x 7 matrix of 2 x 2 pixel dots at a 3 pixel pitch, like a dot-matrix LED
// display. Unlit dots are drawn faintly so the matrix shows behind the text.
namespace TitleFontStrip {

QImage render();

}  // namespace TitleFontStrip
