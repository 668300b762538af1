// libFuzzer target: the window region built from a skin mask of any size and
// colours. The first four bytes give the width and height (up to 256 each);
// the rest are the pixels, repeated to fill the picture. The region must stay
// inside the picture.
#include <QImage>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "skin/WindowShape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int width = 1 + ((data[0] | (data[1] << 8)) % 256);
    const int height = 1 + ((data[2] | (data[3] << 8)) % 256);
    const uint8_t* pixels = data + 4;
    const size_t count = size - 4;
    QImage mask(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * 3;
            line[x] = qRgb(pixels[at % count], pixels[(at + 1) % count], pixels[(at + 2) % count]);
        }
    }
    const QRegion region = vornacle::regionFromSkinMask(mask);
    if (!QRect(0, 0, width, height).contains(region.boundingRect()) && !region.isEmpty())
        __builtin_trap();
    return 0;
}
