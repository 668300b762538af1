#pragma once
// The playback engine: the program's core. It holds the one current channel,
// turns playlist rows into sound, and owns the playing state (paused, repeat,
// the station that plays) and the position tick. Windows send it commands
// through its slots and show what it says through its signals; it knows no
// widget. Every slot runs on the user-interface thread; the audio library's
// end-of-track notification is posted there before it is handled.
//
// Signals are emitted synchronously in the order the player has always shown
// things (title, state, position), so a window connected directly sees each
// step as it happens.

#include <QObject>
#include <QString>
#include <QStringList>

#include "audio/PlaylistRows.h"
#include "audio/StationState.h"
#include "platform/TimerService.h"

namespace vornacle {

enum class PlaybackState { Playing, Paused, Stopped };

class PlaybackEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int kPositionTickMs = 90;
    // At most this many position ticks (about a second) are skipped, also while
    // the channel stands still: a position moved by a way that does not replan
    // the tick shows within a second.
    static constexpr int kMaxSkippedPositionTicks = 11;
    // About an hour: until the position is shown again.
    static constexpr int kPositionTicksWhileHidden = 40000;

    explicit PlaybackEngine(QObject* parent = nullptr);
    ~PlaybackEngine() override;

    // Opens the default output with the player's configuration (volume up to
    // 200, floating-point DSP). False when the library refuses.
    bool startOutput();
    bool isOutputOpen() const { return outputOpen_; }
    // Loads every decoder plug-in ("bass*.so") of `folder`; the file names of
    // those that loaded, in name order. Files that fail to load are skipped.
    QStringList loadPlugins(const QString& folder);
    // Closes the output (a capture file is finalised, the sound server let go)
    // and unloads the decoder plug-ins.
    void closeOutput();
    // The audio library's last error code on this thread.
    static int lastErrorCode();
    // The rows the engine plays; until set, the engine sees an empty list.
    void setPlaylist(PlaylistRows* rows);

    PlaybackState state() const { return state_; }
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    bool repeat() const { return repeat_; }
    int volume() const { return volume_; }
    const StationState& station() const { return station_; }
    quint32 currentChannel() const { return channel_; }
    int currentTrack() const { return currentTrack_; }
    void setCurrentTrack(int index) { currentTrack_ = index; }
    // The position slider's thumb is held: the position tick leaves it alone.
    bool isSeeking() const { return seeking_; }
    void setSeeking(bool on) { seeking_ = on; }
    // A seek by the position slider makes sense: a file plays, not a station.
    bool canSeek() const;

    // Title and length of the selected row as "title m:s ", as a track shows.
    QString trackTitleText() const;
    // The title of the current-track row ("" when it is outside the list).
    QString currentTrackRowTitle() const;

    // The position tick (2001): running while a file stream plays.
    TimerService& ticks() { return ticks_; }
    const TimerService& ticks() const { return ticks_; }
    // How many position ticks from now the next one could move the slider,
    // which shows `shownSeconds`: the ticks before it would find the same whole
    // second, so they are skipped. 1 while the thumb is held or the slider
    // shows another second than the one heard (the user moved it).
    int positionTicksUntilChange(int shownSeconds) const;
    // The same for a channel heard at `position_s` and advancing `rate` seconds
    // per second: the tick at which the position first rounds to the next second.
    static int ticksUntilSecondChanges(double position_s, double rate);

    // Formatting shared with the windows.
    static QString minutesSeconds(double seconds);  // "m:s", no padding
    static int roundHalfEven(double value);

public slots:
    // Transport commands (main window buttons, menu items, tray menu).
    void play();
    void stop();
    void togglePause();
    void next();
    void previous();
    // The selected row, as a double click on it plays it.
    void playSelectedRow();

    void setVolume(int volume);
    void setBalance(int balance);
    void setRepeat(bool on);

    // The position slider: its thumb taken, its thumb let go at `seconds`
    // (the channel moves there), and any change of its value.
    void beginSeek();
    void finishSeek(int seconds);
    // Moves a playing file to `seconds` (a click on the position track).
    void seek(int seconds);
    void seekToSlider(int shownSeconds);
    // Whether the position is on the screen: hidden, its ticks wait; shown
    // again, the position heard now is shown at once.
    void setPositionShown(bool shown);

    // The radio connection tells what plays; an empty status means no station.
    void setStation(const StationState& station);
    // Makes `channel` the current one without touching it.
    void setCurrentChannel(quint32 channel) { channel_ = channel; }
    // Plays `file` once as the current channel, outside the playlist (the
    // start-up sound); the channel frees itself at its end. A missing or
    // unplayable file plays nothing.
    void playStartupSound(const QString& file);
    // Puts the track's title back into the title display after a control
    // borrowed it; the window's caption keeps what it shows.
    void restoreTitle();
    void stopPositionTick();

    // Engine operations.
    void stopPlayback();
    void openAndPlay(const QString& location);
    void playModule();
    void playStream(const QString& location);
    void playNext();
    void playPrevious();
    // End of `channel`; ignored when that channel is no longer the current one
    // (a notification that crossed a user command on its way here).
    void onTrackEnded(quint32 channel);
    void onPositionTick();

signals:
    void stateChanged(vornacle::PlaybackState state);
    void pausedChanged(bool paused);
    // The title display's text; the main window's caption follows it.
    void titleChanged(const QString& title);
    void titleScrollingChanged(bool scrolling);
    // The title display's text alone, the caption left as it is.
    void titleRestored(const QString& title);
    void elapsedTextChanged(const QString& text);
    // The position slider's value and range, in whole seconds.
    void positionChanged(int seconds);
    void durationChanged(int seconds);
    // Channels of the stream that plays; 0 when none (or a module) plays.
    void channelCountChanged(int channels);
    // The analyser's tick runs while something plays; idle, it shows its
    // resting picture.
    void analyserRunningChanged(bool running);
    void analyserIdle();
    // Before a file stream opens: the tag window looks the file up.
    void trackOpening(const QString& location);
    // A new channel, before it is heard: effects and the equalizer go on here.
    void channelOpened(quint32 channel);
    void stationChanged(const vornacle::StationState& station);
    void error(const QString& message);

private:
    void releaseChannel();
    void setEndSync();
    void prepareSound();
    void showTrackTitle();
    void setState(PlaybackState state);
    void setPaused(bool paused);
    bool isLastSelected() const;
    double playbackRate() const;
    int clampRow(int row) const;
    void stepTo(int row, int scrollPixels);

    PlaylistRows* rows_;
    TimerService ticks_;
    StationState station_;
    PlaybackState state_ = PlaybackState::Stopped;
    quint32 channel_ = 0;
    quint32 endSync_ = 0;
    int currentTrack_ = 0;
    int volume_ = 100;  // half of the full 200, as the volume slider starts
    int shownSeconds_ = 0;
    bool seeking_ = false;
    bool paused_ = false;
    bool repeat_ = false;
    bool positionShown_ = true;
    bool outputOpen_ = false;
};

}  // namespace vornacle
