#pragma once

#include <array>
#include <string_view>

// The title font's letterforms: one 5 x 7 dot pattern per glyph ('#' lit), in strip
// order (TitleFont::chars()). Accented capitals and descenders are fitted into the
// seven rows the way character LCD modules do it.
namespace TitleFontGlyphs {

inline constexpr int kColumns = 5;
inline constexpr int kRows = 7;
inline constexpr int kGlyphCount = 99;

using Pattern = std::array<std::string_view, kRows>;
const std::array<Pattern, kGlyphCount>& patterns();

}  // namespace TitleFontGlyphs
