#include "skin/controls/FontDotPattern.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <vector>

namespace vornacle::FontDotPattern {
namespace {

// Each dot is judged from a square of kSamples x kSamples smoothed pixels.
constexpr int kSamples = 8;
// A dot this much covered is lit; so is a fainter one that is the peak of its row or
// column, so that a stroke thinner than a dot (an umbrella's handle) still shows.
constexpr double kLitCoverage = 0.35;
constexpr double kRidgeCoverage = 0.12;

QFont outlineFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(100);  // outlines only: the size sets their precision
    return font;
}

// The share of each dot's square the glyph covers, row by row.
std::vector<double> coverage(const QString& text, const QFont& font, int columns, int rows) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    std::vector<double> result(static_cast<size_t>(columns * rows), 0.0);
    if (ink.isEmpty()) return result;

    // A capital fills the rows; a glyph too wide or too tall shrinks on that axis only.
    const double natural = rows / QFontMetricsF(font).capHeight();
    const double sx = std::min(natural, columns / ink.width());
    const double sy = std::min(natural, rows / ink.height());
    // On the bottom row's baseline like the strip's capitals, unless that cuts the
    // ink (a descender, an accent above a capital): then centred. Round letters dip
    // below the baseline by less than half a dot.
    const bool on_baseline = ink.top() * sy >= -rows - 0.5 && ink.bottom() * sy <= 0.5;
    const double dy = on_baseline ? rows : rows / 2.0 - ink.center().y() * sy;

    QImage image(columns * kSamples, rows * kSamples, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kSamples, kSamples);
    painter.translate(columns / 2.0, dy);
    painter.scale(sx, sy);
    painter.translate(-ink.center().x(), 0);
    painter.fillPath(path, Qt::white);
    painter.end();

    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            int sum = 0;
            for (int y = 0; y < kSamples; ++y) {
                const uchar* line = image.constScanLine(row * kSamples + y) + column * kSamples;
                for (int x = 0; x < kSamples; ++x) sum += line[x];
            }
            result[static_cast<size_t>(row * columns + column)] =
                sum / (255.0 * kSamples * kSamples);
        }
    return result;
}

QImage toDots(const std::vector<double>& cover, int columns, int rows) {
    const auto at = [&](int column, int row) {
        if (column < 0 || row < 0 || column >= columns || row >= rows) return 0.0;
        return cover[static_cast<size_t>(row * columns + column)];
    };
    const double brightest = *std::max_element(cover.begin(), cover.end());
    QImage mask(columns, rows, QImage::Format_Grayscale8);
    for (int row = 0; row < rows; ++row) {
        uchar* line = mask.scanLine(row);
        for (int column = 0; column < columns; ++column) {
            const double v = at(column, row);
            const bool ridge =
                v >= kRidgeCoverage && ((v > at(column - 1, row) && v > at(column + 1, row)) ||
                                        (v > at(column, row - 1) && v > at(column, row + 1)));
            // A glyph too faint for either rule (a small dot) lights its strongest dots.
            const bool strongest =
                brightest > 0 && brightest < kRidgeCoverage && v * 2 >= brightest;
            line[column] = v >= kLitCoverage || ridge || strongest ? 255 : 0;
        }
    }
    return mask;
}

}  // namespace

QImage render(char32_t character, int columns, int rows) {
    const QFont font = outlineFont();
    const QString question_mark = QStringLiteral("?");
    QString text = QString::fromUcs4(&character, 1);
    if (!QFontMetricsF(font).inFontUcs4(character)) text = question_mark;
    std::vector<double> cover = coverage(text, font, columns, rows);
    if (*std::max_element(cover.begin(), cover.end()) <= 0.0)  // no ink: a format character
        cover = coverage(question_mark, font, columns, rows);
    return toDots(cover, columns, rows);
}

}  // namespace vornacle::FontDotPattern
