// Turning a mask picture into a region, row by row, from runs of pixels.
#pragma once

#include <QImage>
#include <QRegion>
#include <functional>

namespace vornacle {

// Builds the region of the pixels of `mask` for which `inside(x, y)` holds.
// Each row is walked left to right in runs; a row whose runs repeat the row
// above it extends that row's rectangles downwards instead of adding new ones.
// The result is the same set of pixels as one rectangle per run, in the banded
// form QRegion keeps, built in one pass.
QRegion regionFromRuns(int width, int height, const std::function<bool(int x, int y)>& inside);

}  // namespace vornacle
