// The two skins the player ships: their layout (the places written to
// "Skins.ini"), their colours and the outline of their window.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace skinart {

struct SkinPalette {
    QColor bodyTop, bodyBottom;    // window body gradient
    QColor rim;                    // thin outline around the body
    QColor bevelLight, bevelDark;  // highlight and shade of raised edges
    QColor screen;                 // the recessed display panels
    QColor screenRim;              // their inner edge
    QColor plate;                  // flat bay under the sliders (their track colour)
    QColor groove, grooveLight;    // slider grooves
    QColor accent, accentDark;     // glow and filled parts
    QColor buttonTop, buttonBottom, buttonRim, glyph;
    QColor engraving;  // printed labels on the body
    QColor titleBack;  // SongTitleBC: behind the title's glyphs
};

struct SkinDesign {
    QString name;
    QSize size;
    qreal cornerTL, cornerTR, cornerBR, cornerBL;  // window outline radii
    SkinPalette colors;

    // Places, as the main window's controls take them.
    QPoint playlistButton, prevButton, playButton, stopButton, pauseButton, nextButton;
    QSize buttonSize;
    qreal buttonRadius = 4;  // corners of the button pictures
    QPoint statusDisplay;    // VrDisplay1, 57 x 13
    QRect title;             // the title display
    QPoint positionSlider;   // 176 x 12
    QPoint balanceSlider;    // 33 x 12
    QPoint volumeSlider;     // 78 x 12
    QPoint channelIndicator;
    QRect spectrum;
    QRect mainScreen;  // recessed panel holding title, time and spectrum
    QRect sideScreen;  // recessed panel holding volume and balance
    QString tagline;   // printed beside the position slider
};

// Fixed sizes of the main window's controls that the skin only places.
inline constexpr QSize kStatusDisplaySize(57, 13);
inline constexpr QSize kPositionSliderSize(176, 12);
inline constexpr QSize kBalanceSliderSize(33, 12);
inline constexpr QSize kVolumeSliderSize(78, 12);

SkinDesign evolutionDesign();
SkinDesign pebbleDesign();

// The "Skins.ini" section of a design, CR LF line ends.
QString skinsIniSection(const SkinDesign& design);

}  // namespace skinart
