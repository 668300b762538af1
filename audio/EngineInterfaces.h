#pragma once
// The narrow views the playback engine has of the windows it drives. The main
// window, the playlist window and the radio window implement them; tests drive
// the engine through small recording implementations of the same views.

#include <QString>

// Timer identifiers of the main window's timer service.
namespace TimerId {
constexpr int Resize = 2000;
constexpr int Position = 2001;
constexpr int Spectrum = 2002;
constexpr int Search = 2004;
}  // namespace TimerId

constexpr int kPositionTickMs = 90;

// The main window's display and transport marks.
class PlayerDisplay {
public:
    enum class State { Playing, Paused, Stopped };
    virtual ~PlayerDisplay() = default;

    // Title display text, copied into the main window's caption.
    virtual void showText(const QString& text) = 0;
    virtual void setBanner(bool scrolling) = 0;
    virtual void setStatePicture(State state) = 0;
    virtual void setElapsedText(const QString& text) = 0;  // Label1
    virtual void setChannelText(const QString& text) = 0;  // chindicator
    virtual void setPositionMax(int seconds) = 0;          // SliderPos range
    // Moves the position slider; the slider runs its change handler (which
    // calls PlaybackEngine::seekToSlider) only when the value changes.
    virtual void setPositionValue(int seconds) = 0;
    virtual int volume() const = 0;  // SliderVol value
    virtual void startTimer(int id, int intervalMs) = 0;
    virtual void stopTimer(int id) = 0;
    virtual int spectrumIntervalMs() const = 0;  // 33 unless configured
    virtual void drawAnalyserIdle() = 0;

    // The check mark of the "Pause" menu item is the paused mark.
    virtual bool pausedMark() const = 0;
    virtual void setPausedMark(bool on) = 0;
    virtual bool repeatMark() const = 0;  // "Repeat" menu item
};

// The rows of the playlist window's list.
class PlaylistRows {
public:
    virtual ~PlaylistRows() = default;
    virtual int rowCount() const = 0;
    virtual int selectedRow() const = 0;  // -1 when none
    virtual void selectRow(int row) = 0;
    virtual QString title(int row) const = 0;
    virtual QString location(int row) const = 0;
    virtual void setMarker(int row, int stateIndex) = 0;  // 5 playing, -1 stopped
    virtual void scrollBy(int pixels) = 0;
    virtual void focusRow(int row) = 0;
    virtual void refreshCaption() = 0;
};

// The radio window's labels that tell whether a station is playing.
class RadioLabels {
public:
    virtual ~RadioLabels() = default;
    virtual QString statusText() const = 0;   // Statuslbl: non-empty while a station plays
    virtual QString stationText() const = 0;  // Channellbl
    virtual QString streamTitle() const = 0;  // Label3
    virtual void clear() = 0;                 // Statuslbl, Label3, Channellbl, Label5
};
