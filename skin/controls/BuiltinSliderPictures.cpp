#include "skin/controls/BuiltinSliderPictures.h"

#include <array>
#include <string_view>

namespace vornacle::BuiltinSliderPictures {
namespace {

using Picture = SkinnedSlider::Picture;

// One state of the horizontal thumb, 11 x 20, pointing down at the tick marks.
// '.' transparent, 'W' highlight, 'L' light, 'F' face, 'S' shadow, 'K' dark edge,
// 'g' grip groove, 'h' grip highlight.
constexpr std::array<std::string_view, 20> kThumb = {
    "WWWWWWWWWWK",  //
    "WLLLLLLLLSK",  //
    "WLFFFFFFFSK",  //
    "WLFFFFFFFSK",  //
    "WLFFFFFFFSK",  //
    "WLFFghghFSK",  //
    "WLFFghghFSK",  //
    "WLFFghghFSK",  //
    "WLFFghghFSK",  //
    "WLFFghghFSK",  //
    "WLFFghghFSK",  //
    "WLFFFFFFFSK",  //
    "WLFFFFFFFSK",  //
    "WLFFFFFFFSK",  //
    "WLFFFFFFFSK",  //
    ".WLFFFFFSK.",  //
    "..WLFFFSK..",  //
    "...WLFSK...",  //
    "....WSK....",  //
    ".....K.....",  //
};

// The horizontal track, 16 x 20: a sunken channel on the thumb's body centre line,
// with two end pixels on each side ('D' is the channel's floor).
constexpr std::array<std::string_view, 20> kTrack = {
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "SSSSSSSSSSSSSSSW",  //
    "SKKKKKKKKKKKKKLW",  //
    "SKDDDDDDDDDDDDLW",  //
    "SKDDDDDDDDDDDDLW",  //
    "SLLLLLLLLLLLLLLW",  //
    "WWWWWWWWWWWWWWWW",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
};

constexpr QRgb kPressedFace = 0xffb9cde6;  // the face while dragged: a soft blue

QRgb colourOf(char code, bool pressed) {
    switch (code) {
        case 'W':
            return 0xffffffff;
        case 'L':
            return pressed ? 0xffd8e4f2 : 0xffe9e7e2;
        case 'F':
            return pressed ? kPressedFace : 0xffd4d0c8;
        case 'S':
            return 0xff808080;
        case 'K':
            return 0xff404040;
        case 'g':
            return pressed ? 0xff7c8ea8 : 0xff8c8a86;
        case 'h':
            return 0xffffffff;
        case 'D':
            return 0xff5a5a5a;
        default:
            return SkinnedSlider::kTransparentColor;
    }
}

template <std::size_t Rows>
QImage render(const std::array<std::string_view, Rows>& grid, int states) {
    const int width = static_cast<int>(grid[0].size());
    QImage image(width * states, static_cast<int>(Rows), QImage::Format_RGB32);
    for (int state = 0; state < states; ++state)
        for (int y = 0; y < static_cast<int>(Rows); ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(state * width + x, y, colourOf(grid[y][x], state == 1));
    return image;
}

// Vertical pictures are the horizontal ones mirrored along the diagonal: the thumb
// then points right and keeps its light from the top left.
QImage transposed(const QImage& image, int states) {
    const int state_width = image.width() / states;
    QImage result(image.height() * states, state_width, image.format());
    for (int state = 0; state < states; ++state)
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < state_width; ++x)
                result.setPixel(state * image.height() + y, x,
                                image.pixel(state * state_width + x, y));
    return result;
}

}  // namespace

QImage picture(Picture slot) {
    switch (slot) {
        case Picture::HorizontalThumb:
            return render(kThumb, 2);
        case Picture::HorizontalTrack:
            return render(kTrack, 1);
        case Picture::VerticalThumb:
            return transposed(render(kThumb, 2), 2);
        case Picture::VerticalTrack:
            return transposed(render(kTrack, 1), 1);
    }
    return {};
}

const char* name(Picture slot) {
    switch (slot) {
        case Picture::HorizontalThumb:
            return "W95_HTB";
        case Picture::HorizontalTrack:
            return "W95_HRL";
        case Picture::VerticalThumb:
            return "W95_VTB";
        case Picture::VerticalTrack:
            return "W95_VRL";
    }
    return "";
}

}  // namespace vornacle::BuiltinSliderPictures
