#pragma once

#include <QString>

#include "skin/controls/LedDotGrid.h"

namespace vornacle {

class BitmapFontLabel;

// The glyph strip of the main window's title display: 155 glyph cells of 16 by 20
// pixels, shipped as a PNG in the program folder and drawn by tools/titlefont.
namespace TitleFont {

inline constexpr int kGlyphWidth = 16;
inline constexpr int kGlyphHeight = 20;
inline constexpr int kGlyphCount = 155;
// Each cell is a 5 x 7 matrix of 2 x 2 pixel dots at a 3 pixel pitch, one pixel in
// from the left so that the strip's top-left pixel is background.
inline constexpr LedDotGrid kDotGrid{5, 7, 1, 0, 3, 2};
// Relative to the program folder.
inline constexpr const char* kFileName = "fonts/titlefont.png";

// The character of each cell, in strip order: codes 32..90, then the Windows-1252
// letters Ä Å Ö, codes 91..95, ÿ, a..z, ä å ö ü û, then the rest of the Latin-1
// letters U+00C0..U+00FF in code order (with × and ÷) and Ÿ, the upper case of ÿ.
QString chars();

// Loads the strip from the file and gives it to the label with its glyph characters,
// glyph width and dot grid; returns false (label unchanged) when the file is missing
// or no PNG of the expected size.
bool apply(BitmapFontLabel& label, const QString& strip_path);

}  // namespace TitleFont
}  // namespace vornacle
