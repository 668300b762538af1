/*
 * Builds the cell-to-character map of the title font's glyph strip and installs that strip into a
 * bitmap-font label. apply checks the loaded PNG's size against the map's length before it touches
 * the label.
 */
#include "skin/controls/TitleFont.h"

#include <QImage>

#include "skin/controls/BitmapFontLabel.h"

namespace vornacle::TitleFont {

QString chars() {
    QString result;
    // Codes 32..90 fill the first 59 cells; with the 3 letters after them, 5 more codes, ÿ, 26
    // lower-case letters and 5 more, 99 cells are placed.
    for (char16_t code = 32; code <= 90; ++code) result += QChar(code);
    result += QStringLiteral(u"\u00C4\u00C5\u00D6");  // Ä Å Ö
    for (char16_t code = 91; code <= 95; ++code) result += QChar(code);
    result += QChar(char16_t{0x00FF});  // ÿ
    for (char16_t code = 97; code <= 122; ++code) result += QChar(code);
    result += QStringLiteral(u"\u00E4\u00E5\u00F6\u00FC\u00FB");  // ä å ö ü û
    // Appended after the original cells so that those keep their places.
    for (char16_t code = 0x00C0; code <= 0x00FF; ++code)
        if (!result.contains(QChar(code))) result += QChar(code);
    result += QChar(char16_t{0x0178});  // Ÿ
    return result;
}

bool apply(BitmapFontLabel& label, const QString& strip_path) {
    QImage strip;
    if (!strip.load(strip_path, "PNG")) return false;
    const QString glyphs = chars();
    // The strip must be exactly 155 × 16 = 2480 pixels wide and 20 high.
    if (strip.width() != glyphs.size() * kGlyphWidth || strip.height() != kGlyphHeight)
        return false;
    label.setGlyphChars(glyphs);
    label.setGlyphWidth(kGlyphWidth);
    label.setGlyphStrip(strip);
    label.setDotGrid(kDotGrid);
    return true;
}

}  // namespace vornacle::TitleFont
