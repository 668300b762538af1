/*
 * Renders the title font's glyph strip from the dot patterns. render fills the strip with the
 * background, then walks every glyph, row and column and calls drawDot at the grid position, lit
 * where the pattern has '#'. The gaps between dots, pitch minus dot size, keep the background
 * colour.
 */
#include "tools/titlefont/TitleFontStrip.h"

#include "skin/controls/TitleFont.h"
#include "tools/titlefont/TitleFontGlyphs.h"

namespace TitleFontStrip {
namespace {

constexpr QRgb kBackground = 0xff000000;
// A lit dot: a bright top-left pixel over a slightly deeper body reads as a lens.
constexpr QRgb kLitHighlight = 0xffd2f7ff;
constexpr QRgb kLit = 0xff5fd4f5;
constexpr QRgb kLitShade = 0xff3fb2d8;
// An unlit dot, barely above black.
constexpr QRgb kUnlit = 0xff0c1c24;

constexpr vornacle::LedDotGrid kGrid = vornacle::TitleFont::kDotGrid;
// drawDot writes exactly four fixed pixels for a lit dot, so any other dot size would leave it
// wrong.
static_assert(kGrid.dotSize == 2, "a lit dot is drawn as 2 x 2 pixels");

// An unlit dot fills its whole dotSize square with one colour; a lit one has the highlight
// top-left, the plain colour top-right and bottom-left, and the shade bottom-right.
void drawDot(QImage& strip, int left, int top, bool lit) {
    if (!lit) {
        for (int dy = 0; dy < kGrid.dotSize; ++dy)
            for (int dx = 0; dx < kGrid.dotSize; ++dx) strip.setPixel(left + dx, top + dy, kUnlit);
        return;
    }
    strip.setPixel(left, top, kLitHighlight);
    strip.setPixel(left + 1, top, kLit);
    strip.setPixel(left, top + 1, kLit);
    strip.setPixel(left + 1, top + 1, kLitShade);
}

}  // namespace

QImage render() {
    const auto& patterns = TitleFontGlyphs::patterns();
    // One glyph cell after another in a single row, so the strip is kGlyphCount cells wide and one
    // cell high.
    QImage strip(TitleFontGlyphs::kGlyphCount * vornacle::TitleFont::kGlyphWidth,
                 vornacle::TitleFont::kGlyphHeight, QImage::Format_RGB32);
    strip.fill(kBackground);
    for (int glyph = 0; glyph < TitleFontGlyphs::kGlyphCount; ++glyph) {
        // With 16 pixel cells, glyph 2 starts at x 32; its dots sit at kGrid.left plus 0, 3, 6, 9
        // and 12 inside the cell.
        const int cell_left = glyph * vornacle::TitleFont::kGlyphWidth;
        for (int row = 0; row < TitleFontGlyphs::kRows; ++row)
            for (int column = 0; column < TitleFontGlyphs::kColumns; ++column)
                drawDot(strip, cell_left + kGrid.left + column * kGrid.pitch,
                        kGrid.top + row * kGrid.pitch, patterns[glyph][row][column] == '#');
    }
    return strip;
}

}  // namespace TitleFontStrip
