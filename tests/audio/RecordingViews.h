// What the windows would show of the engine, recorded from its signals, and a
// recording playlist. The display behaves like the real controls where the
// engine depends on it (the position slider clamps and reports a change only
// when its value changes), and each of its slots can be told to fail.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>
#include <map>
#include <vector>

#include "audio/PlaybackEngine.h"

namespace enginetest {

using vornacle::PlaybackEngine;
using vornacle::PlaybackState;
using vornacle::Tick;

// Called at the start of every recorded signal with its name and text
// argument (empty when it has none); throwing from it makes that slot fail.
using FaultHook = std::function<void(const QString& signal, const QString& argument)>;

class RecordingDisplay {
public:
    // Connects to every display signal of `engine`.
    void attach(PlaybackEngine& engine);

    // The ticks running now, with their intervals: the engine's position tick
    // and the analyser's tick it asked for.
    std::map<Tick, int> timers() const;

    QStringList shown;  // every title shown, in order
    QString caption;    // the main window's caption
    bool banner = false;
    PlaybackState state = PlaybackState::Stopped;
    QString elapsed = QStringLiteral("0:00");
    QString channelText;
    QStringList channelTexts;  // every channel-count text, in order
    int positionMax = 100;
    int positionValue = 0;
    bool paused = false;
    bool analyserRunning = false;
    int idleDraws = 0;
    int stationClears = 0;
    int callsOffThread = 0;  // signals not received on the thread that created the display
    int calls = 0;
    FaultHook fault;

private:
    void enter(const QString& signal, const QString& argument = QString());
    void showPosition(int seconds);

    PlaybackEngine* engine_ = nullptr;
    QThread* const thread_ = QThread::currentThread();
};

struct Row {
    QString title;
    QString location;
    int marker = -1;
};

class RecordingRows : public vornacle::PlaylistRows {
public:
    int rowCount() const override { return static_cast<int>(rows.size()); }
    int selectedRow() const override { return selected; }
    void selectRow(int row) override;
    QString title(int row) const override;
    QString location(int row) const override;
    void setPlayingRow(int row) override;
    void clearPlayingRow(int row) override;
    void scrollBy(int pixels) override;
    void focusRow(int row) override;
    void refreshCaption() override;

    // The marker of every row, in order (5 playing, -1 not).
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

}  // namespace enginetest
