#pragma once

#include <QImage>

namespace vornacle::FontDotPattern {

// Draws `character` with a scalable sans-serif font (DejaVu Sans, else the default
// font, and whatever font the system substitutes for scripts it lacks) as a dot
// pattern: a mask of columns x rows pixels, one per dot, 255 lit and 0 unlit. The
// outline is sized so that a capital fills the rows, squeezed on either axis where
// the glyph is too wide or too tall, and each dot is lit by how much of it the
// outline covers. A character no installed font can draw, or one without ink,
// comes out as a question mark, never as nothing.
QImage render(char32_t character, int columns, int rows);

}  // namespace vornacle::FontDotPattern
