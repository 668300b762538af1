// Recording implementations of the engine's views of the windows: they keep
// what the engine showed, marked and started, behave like the real controls
// where the engine depends on it (the position slider clamps and reports a
// change only when its value changes; the position tick can run for real), and
// can be told to fail in one call.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "audio/EngineInterfaces.h"

class PlaybackEngine;

namespace enginetest {

// Called at the start of every view call with its name and text argument
// (empty when it has none); throwing from it makes that call fail.
using FaultHook = std::function<void(const QString& call, const QString& argument)>;

class RecordingDisplay : public PlayerDisplay {
public:
    explicit RecordingDisplay(PlaybackEngine* engine = nullptr) : engine_(engine) {}
    void attach(PlaybackEngine* engine) { engine_ = engine; }
    // While on, a started position timer really ticks onPositionTick on this thread.
    void runPositionTick(bool on) { ticking_ = on; }

    void showText(const QString& text) override;
    void setBanner(bool scrolling) override;
    void setStatePicture(State state) override;
    void setElapsedText(const QString& text) override;
    void setChannelText(const QString& text) override;
    void setPositionMax(int seconds) override;
    void setPositionValue(int seconds) override;
    int volume() const override { return volumeValue; }
    void startTimer(int id, int intervalMs) override;
    void stopTimer(int id) override;
    int spectrumIntervalMs() const override { return 33; }
    void drawAnalyserIdle() override;
    bool pausedMark() const override { return paused; }
    void setPausedMark(bool on) override;
    bool repeatMark() const override { return repeat; }

    QStringList shown;  // every text shown, in order
    QString caption;    // the main window's caption
    bool banner = false;
    State state = State::Stopped;
    QString elapsed = QStringLiteral("0:00");
    QString channelText;
    QStringList channelTexts;  // every channel-count text, in order
    int positionMax = 100;
    int positionValue = 0;
    int volumeValue = 200;
    std::map<int, int> timers;  // running timer id -> interval (ms)
    bool paused = false;
    bool repeat = false;
    int idleDraws = 0;
    int callsOffThread = 0;  // calls not made on the thread that created the display
    int calls = 0;
    FaultHook fault;

private:
    void enter(const QString& call, const QString& argument = QString());

    PlaybackEngine* engine_;
    QThread* const thread_ = QThread::currentThread();
    bool ticking_ = false;
    QTimer positionTimer_;
};

struct Row {
    QString title;
    QString location;
    int marker = -1;
};

class RecordingRows : public PlaylistRows {
public:
    int rowCount() const override { return static_cast<int>(rows.size()); }
    int selectedRow() const override { return selected; }
    void selectRow(int row) override;
    QString title(int row) const override;
    QString location(int row) const override;
    void setMarker(int row, int stateIndex) override;
    void scrollBy(int pixels) override;
    void focusRow(int row) override;
    void refreshCaption() override;

    // The marker of every row, in order.
    std::vector<int> markers() const;
    // The rows marked as playing (5).
    std::vector<int> playingRows() const;
    // Removes a row as the playlist window does (the selection goes with it).
    void removeRow(int row);

    std::vector<Row> rows;
    int selected = -1;
    int scrolledPixels = 0;
    int focused = -1;
    int captionRefreshes = 0;
    FaultHook fault;
};

class RecordingRadio : public RadioLabels {
public:
    QString statusText() const override { return status; }
    QString stationText() const override { return station; }
    QString streamTitle() const override { return title; }
    void clear() override;

    QString status, station, title;
    int clears = 0;
};

}  // namespace enginetest
