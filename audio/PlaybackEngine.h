#pragma once
// The playback engine: holds the one current channel and turns playlist rows
// into sound. Every entry point runs on the user-interface thread; the audio
// library's end-of-track notification is posted there before it is handled.

#include <QObject>
#include <QString>
#include <functional>

#include "audio/EngineInterfaces.h"

class PlaybackEngine : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> equalizerOn;  // "ON" ticked on the equalizer
        std::function<void()> applyEqualizer;
        std::function<void(const QString&)> readTrackInfo;  // tag lookup for the tag window
        std::function<void(const QString&)> errorBox;       // the shared error box
    };

    // The radio window is created after the engine: until setRadio, the engine
    // sees empty radio labels.
    PlaybackEngine(PlayerDisplay& display, PlaylistRows& rows, QObject* parent = nullptr);
    ~PlaybackEngine() override;

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void setRadio(RadioLabels* radio);

    // Transport commands (main window buttons, menu items, tray menu).
    void play();
    void stop();
    void togglePause();
    void next();
    void previous();
    void playSelectedRow();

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

    // Position tick (timer 2001) and the position slider's change handler.
    void onPositionTick();
    void seekToSlider();
    // How many position ticks from now the next one could move the slider,
    // which shows `shownSeconds`: the ticks before it would find the same whole
    // second, so the main window skips them. 1 while the thumb is held or the
    // slider shows another second than the one heard (the user moved it).
    int positionTicksUntilChange(int shownSeconds) const;
    // The same for a channel heard at `position_s` and advancing `rate` seconds
    // per second: the tick at which the position first rounds to the next second.
    static int ticksUntilSecondChanges(double position_s, double rate);
    // At most this many ticks (about a second) are skipped, also while the
    // channel stands still: a position moved by a way that does not replan the
    // tick shows within a second.
    static constexpr int kMaxSkippedPositionTicks = 11;

    // Title and length of the selected row as "title m:s ", as a track shows.
    QString trackTitleText() const;
    // The title of the current-track row ("" when it is outside the list).
    QString currentTrackRowTitle() const;

    quint32 currentChannel() const { return channel_; }
    void setCurrentChannel(quint32 channel) { channel_ = channel; }
    int currentTrack() const { return currentTrack_; }
    void setCurrentTrack(int index) { currentTrack_ = index; }
    bool positionDragging() const { return positionDragging_; }
    void setPositionDragging(bool on) { positionDragging_ = on; }
    bool isPlaying() const;

    // Formatting shared with the main window.
    static QString minutesSeconds(double seconds);  // "m:s", no padding
    static int roundHalfEven(double value);

private:
    void releaseChannel();
    void setEndSync();
    void prepareSound();
    void showTrackTitle();
    void reportError(const QString& message);
    bool isLastSelected() const;
    double playbackRate() const;
    int clampRow(int row) const;
    void stepTo(int row, int scrollPixels);

    PlayerDisplay& display_;
    PlaylistRows& rows_;
    RadioLabels* radio_;
    Hooks hooks_;
    quint32 channel_ = 0;
    quint32 endSync_ = 0;
    int currentTrack_ = 0;
    bool positionDragging_ = false;
};
