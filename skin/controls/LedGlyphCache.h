#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>

#include "skin/controls/LedDotGrid.h"

namespace vornacle {

// Cells for the characters a dot-matrix glyph strip lacks, in the strip's own look:
// each character's dot pattern (FontDotPattern) is laid over the strip's blank cell
// with the strip's lit dot. The blank cell is the strip's darkest cell (its space)
// and the lit dot its brightest dot, so background, unlit and lit colours all come
// from the strip. A cell is drawn once per character and kept: a scrolling title
// only copies pixmaps.
class LedGlyphCache {
public:
    // Takes the dot pictures from `strip`, whose cells are `cell_width` pixels wide,
    // and forgets the cells drawn so far. A null grid, an empty strip or a grid that
    // does not fit the cell leaves the cache empty.
    void setStrip(const QImage& strip, int cell_width, const LedDotGrid& grid);
    bool isEmpty() const { return blankCell_.isNull(); }

    // The cell showing `character`; must not be called on an empty cache.
    const QPixmap& cell(char32_t character);

private:
    QPixmap drawCell(char32_t character) const;

    LedDotGrid grid_;
    QImage blankCell_;
    QImage litDot_;
    QHash<char32_t, QPixmap> cells_;
};

}  // namespace vornacle
