/*
 * Draws cells for the characters a dot-matrix strip lacks, copying the strip's own look. setStrip
 * scans every whole cell once, keeps the darkest cell as the blank background and the brightest
 * dot as the lit dot, and clears all drawn cells. cell() returns a stored pixmap or has drawCell
 * stamp the lit dot onto a copy of the blank cell wherever FontDotPattern lights a dot. setStrip
 * must leave the cache non-empty before cell() is called.
 */
#include "skin/controls/LedGlyphCache.h"

#include <QPainter>

#include "skin/controls/FontDotPattern.h"

namespace vornacle {
namespace {

// Titles seldom bring more than a few dozen characters the strip lacks; past this
// many cells (about 1.3 KB each) the cache starts afresh rather than grow for ever.
constexpr qsizetype kMaxCells = 1024;

// Sums grey levels over the inclusive bounds of `area`, so a brighter area gives a larger sum.
int brightness(const QImage& image, const QRect& area) {
    int sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) sum += qGray(image.pixel(x, y));
    return sum;
}

QRect dotRect(const LedDotGrid& grid, int cell_left, int column, int row) {
    return QRect(cell_left + grid.left + column * grid.pitch, grid.top + row * grid.pitch,
                 grid.dotSize, grid.dotSize);
}

}  // namespace

void LedGlyphCache::setStrip(const QImage& strip, int cell_width, const LedDotGrid& grid) {
    grid_ = grid;
    blankCell_ = QImage();
    litDot_ = QImage();
    cells_.clear();
    // The last dot lies farthest from the cell's corner, so if it fits, every dot fits. Example: 5
    // x 7 dots, left 2, top 3, pitch 4, size 3 puts it at x 18..20 and y 27..29, so cells must be
    // at least 21 pixels wide and the strip 30 tall.
    const QRect last_dot = dotRect(grid, 0, grid.columns - 1, grid.rows - 1);
    if (grid.isNull() || strip.isNull() || cell_width < 1 || strip.width() < cell_width ||
        grid.left < 0 || grid.top < 0 || last_dot.right() >= cell_width ||
        last_dot.bottom() >= strip.height())
        return;

    const QImage image = strip.convertToFormat(QImage::Format_RGB32);
    const QRect cell_rect(0, 0, cell_width, image.height());
    int darkest_cell = 0;
    int darkest = -1;
    QRect brightest_dot;
    int brightest = -1;
    // Only whole cells are scanned: a 100-pixel strip of 32-pixel cells yields cells at 0, 32 and
    // 64, and the last 4 pixels are ignored.
    for (int cell_left = 0; cell_left + cell_width <= image.width(); cell_left += cell_width) {
        const int cell = brightness(image, cell_rect.translated(cell_left, 0));
        // A strict comparison keeps the first of equally dark cells.
        if (darkest < 0 || cell < darkest) {
            darkest = cell;
            darkest_cell = cell_left;
        }
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column) {
                const QRect dot = dotRect(grid, cell_left, column, row);
                const int value = brightness(image, dot);
                // Starting from -1 makes the first dot win at least once; later ties keep the
                // earlier dot.
                if (value > brightest) {
                    brightest = value;
                    brightest_dot = dot;
                }
            }
    }
    blankCell_ = image.copy(cell_rect.translated(darkest_cell, 0));
    litDot_ = image.copy(brightest_dot);
}

const QPixmap& LedGlyphCache::cell(char32_t character) {
    auto found = cells_.constFind(character);
    if (found != cells_.constEnd()) return *found;
    // When full, the whole cache is dropped rather than one entry, then the new cell is stored.
    if (cells_.size() >= kMaxCells) cells_.clear();
    return *cells_.insert(character, drawCell(character));
}

QPixmap LedGlyphCache::drawCell(char32_t character) const {
    const QImage pattern = FontDotPattern::render(character, grid_.columns, grid_.rows);
    // Starting from the blank cell keeps unlit dots and background exactly as the strip draws
    // them.
    QImage cell = blankCell_;
    QPainter painter(&cell);
    for (int row = 0; row < grid_.rows; ++row) {
        const uchar* line = pattern.constScanLine(row);
        for (int column = 0; column < grid_.columns; ++column)
            if (line[column] != 0)
                painter.drawImage(dotRect(grid_, 0, column, row).topLeft(), litDot_);
    }
    painter.end();
    return QPixmap::fromImage(cell);
}

}  // namespace vornacle
