/*
 * Builds the two shipped skin designs and turns a design into its "Skins.ini" section. Both
 * designs start from the same layout in applyLayout and then set their own name, window corners
 * and palette; pebble also shifts the bottom button row and rounds the buttons. skinsIniSection
 * reads only places, sizes and the title background colour, so corner radii and the rest of the
 * palette never reach the ini text.
 */
#include "tools/skinart/SkinDesign.h"

namespace skinart {

namespace {

// The layout both skins share: a display panel on the left (title, time,
// channels, spectrum), volume and balance in a side panel, the position slider
// under the display, the transport buttons along the bottom and the playlist
// button at the right end.
void applyLayout(SkinDesign& d) {
    // The places fit together: title (20..196) and position slider (20 + 176 = 196) share the main
    // screen's 10 pixel inner margin, and the playlist button's right edge (262 + 36 = 298) meets
    // the side screen's (214 + 84 = 298).
    d.size = QSize(308, 124);
    d.mainScreen = QRect(10, 10, 196, 66);
    d.sideScreen = QRect(214, 10, 84, 66);
    d.title = QRect(20, 16, 176, 22);
    d.statusDisplay = QPoint(20, 46);
    d.channelIndicator = QPoint(82, 47);
    d.spectrum = QRect(112, 44, 84, 26);
    d.volumeSlider = QPoint(217, 30);
    d.balanceSlider = QPoint(239, 58);
    d.positionSlider = QPoint(20, 83);
    // Buttons are 36 wide at a 38 pixel step, leaving a 2 pixel gap: prev covers x 16..52, play
    // 54..90, through next at 168..204.
    d.buttonSize = QSize(36, 18);
    d.prevButton = QPoint(16, 100);
    d.playButton = QPoint(54, 100);
    d.pauseButton = QPoint(92, 100);
    d.stopButton = QPoint(130, 100);
    d.nextButton = QPoint(168, 100);
    d.playlistButton = QPoint(262, 100);
}

}  // namespace

// The four radii differ, so the outline is asymmetric; buttonRadius keeps its default of 4 here.
SkinDesign evolutionDesign() {
    SkinDesign d;
    d.name = QStringLiteral("evolution");
    applyLayout(d);
    d.cornerTL = 12;
    d.cornerTR = 34;
    d.cornerBR = 12;
    d.cornerBL = 22;
    SkinPalette& c = d.colors;
    c.bodyTop = QColor(0x3a, 0x40, 0x4a);
    c.bodyBottom = QColor(0x1e, 0x22, 0x29);
    c.rim = QColor(0x0b, 0x0d, 0x10);
    c.bevelLight = QColor(0x6a, 0x74, 0x82);
    c.bevelDark = QColor(0x10, 0x12, 0x16);
    c.screen = QColor(0x06, 0x09, 0x0d);
    c.screenRim = QColor(0x00, 0x00, 0x00);
    c.plate = QColor(0x17, 0x1a, 0x20);
    c.groove = QColor(0x05, 0x06, 0x08);
    c.grooveLight = QColor(0x4a, 0x52, 0x5e);
    c.accent = QColor(0x3c, 0xd7, 0xff);
    c.accentDark = QColor(0x0f, 0x6f, 0x93);
    c.buttonTop = QColor(0x4c, 0x54, 0x60);
    c.buttonBottom = QColor(0x2a, 0x2f, 0x37);
    c.buttonRim = QColor(0x0c, 0x0e, 0x11);
    c.glyph = QColor(0xdc, 0xe4, 0xee);
    c.engraving = QColor(0x8c, 0x98, 0xa8);
    c.titleBack = QColor(0, 0, 0);
    d.tagline = QStringLiteral("VORNACLE");
    return d;
}

SkinDesign pebbleDesign() {
    SkinDesign d;
    d.name = QStringLiteral("pebble");
    applyLayout(d);
    d.cornerTL = 30;
    d.cornerTR = 30;
    d.cornerBR = 30;
    d.cornerBL = 30;
    // The rounder outline needs the bottom row a little further in.
    d.prevButton += QPoint(8, -2);
    d.playButton += QPoint(8, -2);
    d.pauseButton += QPoint(8, -2);
    d.stopButton += QPoint(8, -2);
    d.nextButton += QPoint(8, -2);
    d.playlistButton += QPoint(-10, -2);
    // Half the 18 pixel button height, so the button ends come out fully rounded.
    d.buttonRadius = 9;
    SkinPalette& c = d.colors;
    c.bodyTop = QColor(0xf4, 0xf1, 0xec);
    c.bodyBottom = QColor(0xd3, 0xcd, 0xc4);
    c.rim = QColor(0x8a, 0x82, 0x78);
    c.bevelLight = QColor(0xff, 0xff, 0xff);
    c.bevelDark = QColor(0xa8, 0xa0, 0x95);
    c.screen = QColor(0x0e, 0x10, 0x0e);
    c.screenRim = QColor(0x6e, 0x66, 0x5c);
    c.plate = QColor(0xe2, 0xdd, 0xd5);
    c.groove = QColor(0x6d, 0x66, 0x5d);
    c.grooveLight = QColor(0xff, 0xff, 0xff);
    c.accent = QColor(0xff, 0x7a, 0x2e);
    c.accentDark = QColor(0xc2, 0x4e, 0x10);
    c.buttonTop = QColor(0xff, 0xff, 0xff);
    c.buttonBottom = QColor(0xe0, 0xda, 0xd2);
    c.buttonRim = QColor(0x9a, 0x92, 0x88);
    c.glyph = QColor(0x45, 0x40, 0x3a);
    c.engraving = QColor(0x8a, 0x82, 0x78);
    c.titleBack = QColor(0, 0, 0);
    d.tagline = QStringLiteral("VORNACLE");
    return d;
}

QString skinsIniSection(const SkinDesign& d) {
    QString s;
    // line appends "key=value" plus CR LF to s; num formats an int and hands it to line, so every
    // entry uses the same line end.
    auto line = [&s](const QString& key, const QString& value) { s += key + '=' + value + "\r\n"; };
    auto num = [&line](const char* key, int v) { line(QLatin1String(key), QString::number(v)); };
    s += '[' + d.name + "]\r\n";
    num("PlbtnLeft", d.playlistButton.x());
    num("PlbtnTop", d.playlistButton.y());
    num("PrevBtnLeft", d.prevButton.x());
    num("PrevBtnTop", d.prevButton.y());
    num("PlayBtnLeft", d.playButton.x());
    num("PlayBtnTop", d.playButton.y());
    num("StopBtnLeft", d.stopButton.x());
    num("StopBtnTop", d.stopButton.y());
    num("PsBtnLeft", d.pauseButton.x());
    num("PsBtnTop", d.pauseButton.y());
    num("NextBtnLeft", d.nextButton.x());
    num("NextBtnTop", d.nextButton.y());
    num("SdisplayLeft", d.statusDisplay.x());
    num("SdisplayTop", d.statusDisplay.y());
    num("SongTitleLeft", d.title.x());
    num("SongTitleTop", d.title.y());
    num("SongTitleWidth", d.title.width());
    num("SongTitleHeight", d.title.height());
    num("PosSliderLeft", d.positionSlider.x());
    num("PosSliderTop", d.positionSlider.y());
    num("PosBalLeft", d.balanceSlider.x());
    num("PosBalTop", d.balanceSlider.y());
    num("PosVolLeft", d.volumeSlider.x());
    num("PosVolTop", d.volumeSlider.y());
    num("PosChiLeft", d.channelIndicator.x());
    num("PosChiTop", d.channelIndicator.y());
    // SongTitleBC is written as "$" and six upper-case hex digits in blue, green, red order, red
    // in the low byte: QColor(0x12, 0x34, 0x56) gives (0x56 << 16) | (0x34 << 8) | 0x12 =
    // "$563412"; both designs' black gives "$000000".
    const QColor bc = d.colors.titleBack;
    line(QStringLiteral("SongTitleBC"),
         QStringLiteral("$%1")
             .arg((bc.blue() << 16) | (bc.green() << 8) | bc.red(), 6, 16, QLatin1Char('0'))
             .toUpper());
    num("SpectrumLeft", d.spectrum.x());
    num("SpectrumTop", d.spectrum.y());
    num("SpectrumWidth", d.spectrum.width());
    num("SpectrumHeight", d.spectrum.height());
    // The visual type is fixed and does not come from the design.
    line(QStringLiteral("Visual"), QStringLiteral("Spectrum"));
    return s;
}

}  // namespace skinart
