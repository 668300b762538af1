#pragma once

#include <QString>

namespace vornacle {

class BitmapFontLabel;

// The glyph strip of the main window's title display: 99 glyph cells of 16 by 20
// pixels, shipped as a PNG in the program folder and drawn by tools/titlefont.
namespace TitleFont {

inline constexpr int kCharWidth = 16;
inline constexpr int kGlyphHeight = 20;
// Relative to the program folder.
inline constexpr const char* kFileName = "fonts/titlefont.png";

// Codes 32..90, then the Windows-1252 letters Ä Å Ö, codes 91..95, ÿ, a..z and
// ä å ö ü û: the character of each cell, in strip order.
QString chars();

// Loads the strip from the file and gives it to the label with its glyph characters
// and glyph width; returns false (label unchanged) when the file is missing or no
// PNG of the expected size.
bool apply(BitmapFontLabel& label, const QString& strip_path);

}  // namespace TitleFont
}  // namespace vornacle
