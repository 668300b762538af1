#pragma once

namespace vornacle {

// Where the dots of a dot-matrix glyph strip sit inside each cell: columns x rows
// square dots of dotSize pixels, pitch pixels apart, the first one's top-left
// corner at (left, top).
struct LedDotGrid {
    int columns = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int pitch = 0;
    int dotSize = 0;

    bool isNull() const { return columns <= 0 || rows <= 0 || dotSize <= 0; }
    bool operator==(const LedDotGrid&) const = default;
};

}  // namespace vornacle
