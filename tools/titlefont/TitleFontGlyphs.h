#pragma once

#include <array>
#include <string_view>

#include "skin/controls/TitleFont.h"

// The title font's letterforms: one 5 x 7 dot pattern per glyph ('#' lit), in strip
// order (TitleFont::chars()). Accented capitals and descenders are fitted into the
// seven rows the way character LCD modules do it: an accent is a row of dots over a
// six-row capital (grave, circumflex and acute one dot left, centre and right, so
// that the capital keeps its height); lower-case letters keep their x-height under
// a two-row accent, squeezed to four rows under a circumflex.
namespace TitleFontGlyphs {

inline constexpr int kColumns = vornacle::TitleFont::kDotGrid.columns;
inline constexpr int kRows = vornacle::TitleFont::kDotGrid.rows;
inline constexpr int kGlyphCount = vornacle::TitleFont::kGlyphCount;

using Pattern = std::array<std::string_view, kRows>;
const std::array<Pattern, kGlyphCount>& patterns();

}  // namespace TitleFontGlyphs
