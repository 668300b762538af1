/*
 * Records what the engine's display signals carry and stands in for the playlist rows the engine
 * drives. Each slot first passes through enter, which counts the call, notes a call off the
 * creating thread and runs the fault hook, so a throwing hook leaves that slot's field untouched.
 * Position reports go through showPosition, which acts as the slider and seeks back into the
 * engine. RecordingRows marks the playing row with 5 and every other row with -1.
 */
#include "tests/audio/RecordingViews.h"

#include <algorithm>

#include "audio/PlaybackEngine.h"

namespace enginetest {

// Counting comes before the hook, so a call that the hook makes fail is still counted.
void RecordingDisplay::enter(const QString& signal, const QString& argument) {
    ++calls;
    if (QThread::currentThread() != thread_) ++callsOffThread;
    if (fault) fault(signal, argument);
}

// Without a context object each lambda runs directly on the emitting thread, which is what lets
// enter catch signals sent off the display's thread.
void RecordingDisplay::attach(PlaybackEngine& engine) {
    engine_ = &engine;
    QObject::connect(&engine, &PlaybackEngine::titleChanged, [this](const QString& text) {
        enter(QStringLiteral("titleChanged"), text);
        shown.append(text);
        caption = text;
    });
    QObject::connect(&engine, &PlaybackEngine::titleScrollingChanged, [this](bool scrolling) {
        enter(QStringLiteral("titleScrollingChanged"));
        banner = scrolling;
    });
    QObject::connect(&engine, &PlaybackEngine::stateChanged, [this](PlaybackState to) {
        enter(QStringLiteral("stateChanged"));
        state = to;
    });
    QObject::connect(&engine, &PlaybackEngine::pausedChanged, [this](bool on) {
        enter(QStringLiteral("pausedChanged"));
        paused = on;
    });
    QObject::connect(&engine, &PlaybackEngine::elapsedTextChanged, [this](const QString& text) {
        enter(QStringLiteral("elapsedTextChanged"), text);
        elapsed = text;
    });
    QObject::connect(&engine, &PlaybackEngine::channelCountChanged, [this](int channels) {
        // A count of zero or less shows as empty text; 2 gives "2 ch".
        const QString text = channels > 0 ? QStringLiteral("%1 ch").arg(channels) : QString();
        enter(QStringLiteral("channelCountChanged"), text);
        channelText = text;
        channelTexts.append(text);
    });
    QObject::connect(&engine, &PlaybackEngine::durationChanged, [this](int seconds) {
        enter(QStringLiteral("durationChanged"));
        positionMax = seconds;
    });
    QObject::connect(&engine, &PlaybackEngine::positionChanged,
                     [this](int seconds) { showPosition(seconds); });
    QObject::connect(&engine, &PlaybackEngine::analyserRunningChanged, [this](bool running) {
        enter(QStringLiteral("analyserRunningChanged"));
        analyserRunning = running;
    });
    QObject::connect(&engine, &PlaybackEngine::analyserIdle, [this] {
        enter(QStringLiteral("analyserIdle"));
        ++idleDraws;
    });
    QObject::connect(&engine, &PlaybackEngine::stationChanged,
                     [this](const vornacle::StationState& station) {
                         enter(QStringLiteral("stationChanged"));
                         if (!station.isPlaying()) ++stationClears;
                     });
}

// As the position slider: the value is kept inside 0..max and the change
// handler runs only when the value changes.
void RecordingDisplay::showPosition(int seconds) {
    enter(QStringLiteral("positionChanged"));
    // A negative positionMax counts as 0; with positionMax 20, a report of 25 becomes 20.
    const int value = std::clamp(seconds, 0, std::max(positionMax, 0));
    // An unchanged value stops here, so a report that matches the slider does not seek.
    if (value == positionValue) return;
    positionValue = value;
    engine_->seekToSlider(value);
}

std::map<Tick, int> RecordingDisplay::timers() const {
    std::map<Tick, int> running;
    // The spectrum entry is a fixed 33, present whenever the last analyserRunningChanged said
    // true.
    if (engine_ && engine_->ticks().isRunning(Tick::Position))
        running[Tick::Position] = engine_->ticks().interval(Tick::Position);
    if (analyserRunning) running[Tick::Spectrum] = 33;
    return running;
}

void RecordingRows::selectRow(int row) {
    if (fault) fault(QStringLiteral("selectRow"), QString());
    // An index outside the list is ignored and the old selection stays.
    if (row >= 0 && row < rowCount()) selected = row;
}

QString RecordingRows::title(int row) const {
    return row >= 0 && row < rowCount() ? rows[static_cast<size_t>(row)].title : QString();
}

QString RecordingRows::location(int row) const {
    return row >= 0 && row < rowCount() ? rows[static_cast<size_t>(row)].location : QString();
}

// Rows outside the list are ignored, as the playlist model does.
void RecordingRows::setPlayingRow(int row) {
    if (fault) fault(QStringLiteral("setPlayingRow"), QString::number(row));
    // Other rows keep their marker, so playingRows shows it when more than one row is marked.
    if (row >= 0 && row < rowCount()) rows[static_cast<size_t>(row)].marker = 5;
}

void RecordingRows::clearPlayingRow(int row) {
    if (fault) fault(QStringLiteral("clearPlayingRow"), QString::number(row));
    if (row >= 0 && row < rowCount()) rows[static_cast<size_t>(row)].marker = -1;
}

void RecordingRows::scrollBy(int pixels) { scrolledPixels += pixels; }

void RecordingRows::focusRow(int row) {
    if (fault) fault(QStringLiteral("focusRow"), QString());
    focused = row;
}

void RecordingRows::refreshCaption() { ++captionRefreshes; }

std::vector<int> RecordingRows::markers() const {
    std::vector<int> all;
    for (const Row& row : rows) all.push_back(row.marker);
    return all;
}

std::vector<int> RecordingRows::playingRows() const {
    std::vector<int> playing;
    for (int i = 0; i < rowCount(); ++i)
        if (rows[static_cast<size_t>(i)].marker == 5) playing.push_back(i);
    return playing;
}

void RecordingRows::removeRow(int row) {
    rows.erase(rows.begin() + row);
    // Only a selection past the new end moves: with 3 rows and row 2 selected, removing row 2
    // selects row 1; emptying the list leaves -1.
    if (selected >= rowCount()) selected = rowCount() - 1;
}

}  // namespace enginetest
