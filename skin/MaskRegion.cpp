#include "skin/MaskRegion.h"

#include <QRect>
#include <QVector>
#include <utility>

namespace vornacle {

namespace {

using Run = std::pair<int, int>;  // first and last x of a run of inside pixels

void rowRuns(int width, int y, const std::function<bool(int, int)>& inside, QVector<Run>& runs) {
    runs.clear();
    int x = 0;
    while (x < width) {
        const bool in = inside(x, y);
        int end = x + 1;
        while (end < width && inside(end, y) == in) ++end;
        if (in) runs.append({x, end - 1});
        x = end;
    }
}

// Adds a band (rows top .. top + height - 1 with the same runs) to `rects`.
void emitBand(const QVector<Run>& runs, int top, int height, QVector<QRect>& rects) {
    for (const Run& run : runs)
        rects.append(QRect(run.first, top, run.second - run.first + 1, height));
}

}  // namespace

QRegion regionFromRuns(int width, int height, const std::function<bool(int, int)>& inside) {
    QVector<QRect> rects;
    QVector<Run> bandRuns;
    QVector<Run> runs;
    int bandTop = 0;
    for (int y = 0; y < height; ++y) {
        rowRuns(width, y, inside, runs);
        if (y > 0 && runs == bandRuns) continue;  // same runs: the band grows by this row
        if (y > 0) emitBand(bandRuns, bandTop, y - bandTop, rects);
        std::swap(bandRuns, runs);
        bandTop = y;
    }
    if (height > 0) emitBand(bandRuns, bandTop, height - bandTop, rects);

    // The rectangles are y-x sorted, bands share their top and height, and runs
    // never touch (a run ends where the class changes), which is the form
    // QRegion::setRects requires.
    QRegion region;
    if (!rects.isEmpty()) region.setRects(rects.constData(), int(rects.size()));
    return region;
}

}  // namespace vornacle
