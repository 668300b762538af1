/*
 * Records what the engine does to the views. Each display call first goes through enter, which
 * counts the call, counts calls made off the creating thread and lets the fault hook throw; then
 * the call stores its argument. The position slider and the position timer call back into the
 * attached engine, so a test can drive seeking and ticking as the real window would. Row calls
 * ignore out-of-range rows. The row fault hook fires only in selectRow, setMarker and focusRow.
 */
#include "RecordingViews.h"

#include <algorithm>

#include "audio/PlaybackEngine.h"

namespace enginetest {

void RecordingDisplay::enter(const QString& call, const QString& argument) {
    ++calls;
    if (QThread::currentThread() != thread_) ++callsOffThread;
    // The hook runs before the call stores anything, so a throwing hook leaves the display's
    // fields as they were.
    if (fault) fault(call, argument);
}

void RecordingDisplay::showText(const QString& text) {
    enter(QStringLiteral("showText"), text);
    shown.append(text);
    caption = text;
}

void RecordingDisplay::setBanner(bool scrolling) {
    enter(QStringLiteral("setBanner"));
    banner = scrolling;
}

void RecordingDisplay::setStatePicture(State picture) {
    enter(QStringLiteral("setStatePicture"));
    state = picture;
}

void RecordingDisplay::setElapsedText(const QString& text) {
    enter(QStringLiteral("setElapsedText"), text);
    elapsed = text;
}

void RecordingDisplay::setChannelText(const QString& text) {
    enter(QStringLiteral("setChannelText"), text);
    channelText = text;
    channelTexts.append(text);
}

void RecordingDisplay::setPositionMax(int seconds) {
    enter(QStringLiteral("setPositionMax"));
    positionMax = seconds;
}

// As the position slider: the value is kept inside 0..max and the change
// handler runs only when the value changes.
void RecordingDisplay::setPositionValue(int seconds) {
    enter(QStringLiteral("setPositionValue"));
    // The upper bound is never below 0, so a negative positionMax pins the value at 0. With max
    // 100, 150 becomes 100 and -5 becomes 0.
    const int value = std::clamp(seconds, 0, std::max(positionMax, 0));
    if (value == positionValue) return;
    positionValue = value;
    // This runs only after a real change, since an unchanged value returns above. Setting the same
    // value twice therefore calls seekToSlider once.
    if (engine_) engine_->seekToSlider();
}

void RecordingDisplay::startTimer(int id, int intervalMs) {
    enter(QStringLiteral("startTimer"));
    timers[id] = intervalMs;
    if (id == TimerId::Position && ticking_ && engine_) {
        // Drops any earlier timeout connection, so starting the position timer again does not call
        // onPositionTick twice per timeout.
        positionTimer_.disconnect();
        QObject::connect(&positionTimer_, &QTimer::timeout, [this] { engine_->onPositionTick(); });
        positionTimer_.start(intervalMs);
    }
}

void RecordingDisplay::stopTimer(int id) {
    enter(QStringLiteral("stopTimer"));
    timers.erase(id);
    // The real position timer is stopped even if ticking was never on. Erasing an id that is
    // absent does nothing.
    if (id == TimerId::Position) positionTimer_.stop();
}

void RecordingDisplay::drawAnalyserIdle() {
    enter(QStringLiteral("drawAnalyserIdle"));
    ++idleDraws;
}

void RecordingDisplay::setPausedMark(bool on) {
    enter(QStringLiteral("setPausedMark"));
    paused = on;
}

void RecordingRows::selectRow(int row) {
    if (fault) fault(QStringLiteral("selectRow"), QString());
    if (row >= 0 && row < rowCount()) selected = row;
}

QString RecordingRows::title(int row) const {
    return row >= 0 && row < rowCount() ? rows[static_cast<size_t>(row)].title : QString();
}

QString RecordingRows::location(int row) const {
    return row >= 0 && row < rowCount() ? rows[static_cast<size_t>(row)].location : QString();
}

// Rows outside the list are ignored, as the playlist model does.
void RecordingRows::setMarker(int row, int stateIndex) {
    if (fault) fault(QStringLiteral("setMarker"), QString::number(stateIndex));
    if (row >= 0 && row < rowCount()) rows[static_cast<size_t>(row)].marker = stateIndex;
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
    // Expects a valid row. The selection is pulled back only when it falls past the new end; on an
    // empty list it becomes -1.
    rows.erase(rows.begin() + row);
    if (selected >= rowCount()) selected = rowCount() - 1;
}

void RecordingRadio::clear() {
    ++clears;
    status.clear();
    station.clear();
    title.clear();
}

}  // namespace enginetest
