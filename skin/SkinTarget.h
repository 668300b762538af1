// The main window as the skin loader sees it.
//
// The loader (LoadSkin.h) knows nothing of the application's window class: the
// main window implements SkinTarget and the loader talks to it only through the
// calls below. Every call runs on the user-interface thread, in the order the
// loader documents, and may be made again for every skin load (a new skin
// replaces everything the previous one set).
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>

class QWidget;

namespace vornacle {

// The six picture buttons of the main window, in the order the skin loads their
// pictures ("plup.png" first, "nextup.png" last) and reads their positions.
enum class SkinButton { Playlist, Previous, Play, Stop, Pause, Next };
inline constexpr int kSkinButtonCount = 6;

// The three skinned sliders, in the order the skin loads their pictures.
enum class SkinSlider { Position, Balance, Volume };
inline constexpr int kSkinSliderCount = 3;

// The three pictures copied into the status display's state picture.
enum class SkinStatePicture { Play, Pause, Stop };
inline constexpr int kSkinStatePictureCount = 3;

// Every control whose place (and for two of them, size) comes from "Skins.ini".
enum class SkinControl {
    PlaylistButton,    // PlbtnLeft/PlbtnTop
    PreviousButton,    // PrevBtnLeft/PrevBtnTop
    PlayButton,        // PlayBtnLeft/PlayBtnTop
    StopButton,        // StopBtnLeft/StopBtnTop
    PauseButton,       // PsBtnLeft/PsBtnTop
    NextButton,        // NextBtnLeft/NextBtnTop
    StatusDisplay,     // SdisplayLeft/SdisplayTop
    Title,             // SongTitleLeft/Top, SongTitleWidth/Height
    PositionSlider,    // PosSliderLeft/PosSliderTop
    BalanceSlider,     // PosBalLeft/PosBalTop
    VolumeSlider,      // PosVolLeft/PosVolTop
    ChannelIndicator,  // PosChiLeft/PosChiTop
    Spectrum,          // SpectrumLeft/Top, SpectrumWidth/Height
};
inline constexpr int kSkinControlCount = 13;

// Base name of a button's pictures: "pl", "prev", "play", "stop", "ps", "next".
QString skinButtonBaseName(SkinButton button);

// The skin as the main window holds it. The loader fills it; the main window
// reads it (the button handlers build their picture paths from `folder`, the
// spectrum tick checks `visual`, painting draws `background`).
struct SkinState {
    QString name;    // section and folder name of the loaded skin
    QString folder;  // program folder + "Skins/" + name + "/", ends with '/'
    QString visual = QStringLiteral("Spectrum");  // "Visual" key, exact text
    QImage mask;                                  // the shape mask as loaded (24-bit colours)
    QPixmap background;  // drawn unscaled at (0, 0) whenever the window paints
    QRegion region;      // the window's shape built from `mask`
    // Button pictures loaded from `folder`; index by SkinButton. A pressed picture
    // the skin lacks is a null pixmap (the button then keeps its released one).
    QPixmap releasedButtons[kSkinButtonCount];
    QPixmap pressedButtons[kSkinButtonCount];

    // True when the built-in spectrum analyser may draw: "Visual" is exactly
    // "Spectrum" (case-sensitive; "spectrum" switches it off).
    bool spectrumVisual() const { return visual == QLatin1String("Spectrum"); }
    // folder + base name + "up.png" or "down.png".
    QString buttonPicturePath(SkinButton button, bool pressed) const;
};

// What the main window gives the skin loader. The loader calls these in the
// order of a load (see LoadSkin.h) and never keeps a pointer beyond the call.
class SkinTarget {
public:
    virtual ~SkinTarget() = default;

    // The frameless main window: the loader sizes it to the mask, sets its mask
    // (QWidget::setMask), shows it at the end of a successful load, and repaints
    // it. Its paintEvent draws skinState().background at (0, 0), unscaled.
    virtual QWidget& skinWindow() = 0;

    // The skin state the main window keeps (see SkinState).
    virtual SkinState& skinState() = 0;

    // The widget standing for `control`; the loader moves it (QWidget::move) and,
    // for Title and Spectrum, resizes it (QWidget::resize). nullptr skips it.
    virtual QWidget* skinControl(SkinControl control) = 0;

    // The title display: its text (the loader shows "Settings", then
    // "Loading..."; the window caption is not touched), its scrolling switch
    // (Banner) and its background colour ("SongTitleBC").
    virtual void setTitleText(const QString& text) = 0;
    // The text the title display holds now; a successful load puts it back at
    // the end, so that picking a skin does not leave "Loading..." behind.
    virtual QString titleText() const = 0;
    virtual void setTitleScrolling(bool on) = 0;
    virtual void setTitleColor(const QColor& color) = 0;

    // The released picture of a button (the button sizes itself to it).
    virtual void setButtonPicture(SkinButton button, const QPixmap& picture) = 0;

    // The playlist window's resize grip `sizeme` ("plsizer.png").
    virtual void setPlaylistSizer(const QPixmap& picture) = 0;

    // A slider's horizontal track picture, then its horizontal thumb picture (two
    // states side by side, olive RGB(128,128,0) transparent; the images arrive as
    // loaded, olive untouched). After the thumb the slider must be laid out again
    // (SkinnedSlider: set the pictures, or flip the orientation to vertical and back).
    virtual void setSliderTrack(SkinSlider slider, const QImage& track) = 0;
    virtual void setSliderThumb(SkinSlider slider, const QImage& thumb) = 0;

    // One of the three state pictures (playdisplay, pausedisplay, stopdisplay).
    // The main window copies the current one into `Status` when the play state
    // changes; when the picture of the current state is replaced it should copy
    // it again.
    virtual void setStatePicture(SkinStatePicture which, const QPixmap& picture) = 0;
};

}  // namespace vornacle
