#include "audio/PlaybackEngine.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <exception>

#include "audio/bass/bass.h"

namespace {

QByteArray nativePath(const QString& location) { return QFile::encodeName(location); }

// Runs on a library thread: hand the end of the track to the user-interface
// thread, which handles it in the order the events arrived.
void onTrackEnd(HSYNC, DWORD channel, DWORD, void* user) {
    auto* engine = static_cast<PlaybackEngine*>(user);
    QMetaObject::invokeMethod(
        engine, [engine, channel] { engine->onTrackEnded(channel); }, Qt::QueuedConnection);
}

}  // namespace

namespace {
// Radio labels of a player without a radio window: no station ever plays.
class NoRadio : public RadioLabels {
public:
    QString statusText() const override { return {}; }
    QString stationText() const override { return {}; }
    QString streamTitle() const override { return {}; }
    void clear() override {}
};
NoRadio noRadio;
}  // namespace

PlaybackEngine::PlaybackEngine(PlayerDisplay& display, PlaylistRows& rows, QObject* parent)
    : QObject(parent), display_(display), rows_(rows), radio_(&noRadio) {}

void PlaybackEngine::setRadio(RadioLabels* radio) { radio_ = radio ? radio : &noRadio; }

PlaybackEngine::~PlaybackEngine() {
    if (endSync_) BASS_ChannelRemoveSync(channel_, endSync_);
}

QString PlaybackEngine::minutesSeconds(double seconds) {
    const float length = static_cast<float>(seconds);
    const int minutes = static_cast<int>(length / 60.0f);
    const int rest = static_cast<int>(length - 60.0f * static_cast<float>(minutes));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest);
}

int PlaybackEngine::roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));  // default rounding: to nearest, ties to even
}

bool PlaybackEngine::isPlaying() const {
    return BASS_ChannelIsActive(channel_) == BASS_ACTIVE_PLAYING;
}

bool PlaybackEngine::isLastSelected() const { return rows_.selectedRow() == rows_.rowCount() - 1; }

int PlaybackEngine::clampRow(int row) const {
    const int last = rows_.rowCount() - 1;
    return row < 0 ? 0 : (row > last ? last : row);
}

void PlaybackEngine::reportError(const QString& message) {
    if (hooks_.errorBox) hooks_.errorBox(message);
}

void PlaybackEngine::releaseChannel() {
    BASS_StreamFree(channel_);
    BASS_MusicFree(channel_);
    channel_ = 0;
}

void PlaybackEngine::setEndSync() {
    endSync_ = BASS_ChannelSetSync(channel_, BASS_SYNC_END, 0, onTrackEnd, this);
}

// The volume slider's value and the equalizer go onto a new channel before it
// starts: set afterwards, the first mixed blocks would be heard at full volume
// and without the equalizer whenever the windows take a moment to update.
void PlaybackEngine::prepareSound() {
    BASS_ChannelSetAttributes(channel_, -1, display_.volume(), -101);
    if (hooks_.equalizerOn && hooks_.equalizerOn() && hooks_.applyEqualizer)
        hooks_.applyEqualizer();
}

QString PlaybackEngine::trackTitleText() const {
    const double length = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetLength(channel_));
    const int row = rows_.selectedRow();
    const QString title = row >= 0 && row < rows_.rowCount() ? rows_.title(row) : QString();
    return title + QLatin1Char(' ') + minutesSeconds(length) + QLatin1Char(' ');
}

QString PlaybackEngine::currentTrackRowTitle() const {
    return currentTrack_ >= 0 && currentTrack_ < rows_.rowCount() ? rows_.title(currentTrack_)
                                                                  : QString();
}

void PlaybackEngine::showTrackTitle() { display_.showText(trackTitleText()); }

// ---- engine operations ------------------------------------------------------

void PlaybackEngine::stopPlayback() {
    try {
        releaseChannel();
        display_.setStatePicture(PlayerDisplay::State::Stopped);
        display_.stopTimer(TimerId::Spectrum);
        display_.stopTimer(TimerId::Position);
        if (radio_->statusText().isEmpty()) rows_.setMarker(currentTrack_, -1);
        display_.setPositionValue(0);
        display_.setElapsedText(QStringLiteral("0:0"));
        rows_.refreshCaption();
        display_.setBanner(false);
        display_.showText(QStringLiteral("Stopped"));
        radio_->clear();
        BASS_ChannelRemoveSync(channel_, endSync_);
        endSync_ = 0;
        display_.setChannelText(QString());
    } catch (...) {
        // Stopping must always leave the player usable: drop the error.
        rows_.setMarker(currentTrack_, -1);
    }
    display_.drawAnalyserIdle();
}

void PlaybackEngine::openAndPlay(const QString& location) {
    const QByteArray path = nativePath(location);
    const HMUSIC trial = BASS_MusicLoad(FALSE, path.constData(), 0, 0, BASS_MUSIC_RAMP, 0);
    if (trial) {
        BASS_MusicFree(trial);
        playModule();
    } else {
        playStream(location);
    }
}

void PlaybackEngine::playModule() {
    releaseChannel();
    const int row = rows_.selectedRow();
    const QByteArray path = nativePath(row >= 0 ? rows_.location(row) : QString());
    channel_ = BASS_MusicLoad(FALSE, path.constData(), 0, 0, BASS_MUSIC_RAMP, 0);
    if (!channel_) {
        reportError(QStringLiteral("Can't play the file"));
        return;
    }
    const char* name = BASS_ChannelGetTags(channel_, BASS_TAG_MUSIC_NAME);
    display_.showText(QString::fromUtf8(name ? name : "") + QLatin1Char(' ') +
                      QString::number(BASS_ChannelGetLength(channel_)) + QLatin1Char(' '));
    setEndSync();
    prepareSound();
    BASS_ChannelPlay(channel_, TRUE);
    display_.startTimer(TimerId::Spectrum, display_.spectrumIntervalMs());
    display_.stopTimer(TimerId::Position);
    display_.setBanner(true);
    display_.setStatePicture(PlayerDisplay::State::Playing);
    rows_.setMarker(currentTrack_, 5);
    rows_.refreshCaption();
}

void PlaybackEngine::playStream(const QString& location) {
    if (hooks_.readTrackInfo) hooks_.readTrackInfo(location);
    releaseChannel();
    // No loop flag: the stream ends where the file ends and the end notification
    // releases it; a looping stream would be heard restarting until then.
    const QByteArray path = nativePath(location);
    channel_ = BASS_StreamCreateFile(FALSE, path.constData(), 0, 0, BASS_SAMPLE_FLOAT);
    if (!channel_) {
        reportError(QStringLiteral("Can't play the file"));
        return;
    }
    setEndSync();
    const double length = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetLength(channel_));
    display_.setPositionMax(roundHalfEven(length));
    showTrackTitle();
    display_.setBanner(true);
    prepareSound();
    BASS_ChannelPlay(channel_, FALSE);
    display_.startTimer(TimerId::Spectrum, display_.spectrumIntervalMs());
    display_.startTimer(TimerId::Position, kPositionTickMs);
    display_.setStatePicture(PlayerDisplay::State::Playing);
    rows_.setMarker(currentTrack_, 5);
    rows_.refreshCaption();
    BASS_CHANNELINFO info{};
    BASS_ChannelGetInfo(channel_, &info);
    display_.setChannelText(QString::number(info.chans) + QStringLiteral(" ch"));
}

// Makes `row` (kept inside the list) the current track, selects it and plays it.
void PlaybackEngine::stepTo(int row, int scrollPixels) {
    currentTrack_ = clampRow(row);
    rows_.selectRow(currentTrack_);
    if (scrollPixels > 0) rows_.setMarker(currentTrack_ - 1, -1);
    rows_.scrollBy(scrollPixels);
    rows_.focusRow(currentTrack_);
    openAndPlay(rows_.location(currentTrack_));
}

void PlaybackEngine::playNext() {
    stopPlayback();
    if (rows_.rowCount() == 0) return;
    stepTo(currentTrack_ + 1, 15);
}

void PlaybackEngine::playPrevious() {
    stopPlayback();
    if (rows_.rowCount() == 0) return;
    rows_.setMarker(currentTrack_, -1);
    stepTo(currentTrack_ - 1, -15);
}

void PlaybackEngine::onTrackEnded(quint32 channel) {
    if (channel != channel_) return;
    stopPlayback();
    if (rows_.rowCount() == 0) return;
    if (!isLastSelected()) {
        playNext();
    } else if (display_.repeatMark()) {
        // "Repeat" starts the list again from its first row.
        rows_.setMarker(currentTrack_, -1);
        stepTo(0, -15 * rows_.rowCount());
    }
}

// ---- transport commands -------------------------------------------------------

void PlaybackEngine::play() {
    const int row = rows_.selectedRow();
    if (rows_.rowCount() == 0 || row < 0) return;
    stopPlayback();
    currentTrack_ = row;
    openAndPlay(rows_.location(row));
    display_.startTimer(TimerId::Spectrum, display_.spectrumIntervalMs());
}

void PlaybackEngine::stop() {
    if (!isPlaying()) return;
    stopPlayback();
}

void PlaybackEngine::togglePause() {
    if (display_.pausedMark() && !channel_) {
        // The mark outlived its channel (Stop after a row was started while
        // paused): there is nothing to resume, so the display stays stopped.
        display_.setPausedMark(false);
    } else if (display_.pausedMark()) {
        BASS_ChannelPlay(channel_, FALSE);
        display_.setStatePicture(PlayerDisplay::State::Playing);
        display_.setPausedMark(false);
        showTrackTitle();
        if (!radio_->stationText().isEmpty()) display_.showText(radio_->streamTitle());
        display_.setBanner(true);
    } else if (isPlaying()) {
        BASS_ChannelPause(channel_);
        display_.setPausedMark(true);
        display_.setStatePicture(PlayerDisplay::State::Paused);
        display_.setBanner(false);
        display_.showText(QStringLiteral("Paused"));
    }
}

void PlaybackEngine::next() {
    if (rows_.selectedRow() + 1 != rows_.rowCount()) playNext();
}

void PlaybackEngine::previous() {
    if (rows_.selectedRow() >= 1) playPrevious();
}

void PlaybackEngine::playSelectedRow() {
    const int row = rows_.selectedRow();
    if (row < 0) return;
    try {
        stopPlayback();
        if (currentTrack_ != rows_.rowCount()) rows_.setMarker(currentTrack_, -1);
        currentTrack_ = row;
        rows_.focusRow(row);
        openAndPlay(rows_.location(row));
    } catch (const std::exception&) {
        reportError(QStringLiteral("There was an error playing this file!"));
    }
}

// ---- position ---------------------------------------------------------------

void PlaybackEngine::onPositionTick() {
    if (positionDragging_) return;
    const double seconds = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetPosition(channel_));
    display_.setPositionValue(roundHalfEven(seconds));
}

double PlaybackEngine::playbackRate() const {
    // A channel played at another sample rate than its own runs faster or slower.
    DWORD playing_hz = 0;
    BASS_CHANNELINFO info{};
    if (!BASS_ChannelGetAttributes(channel_, &playing_hz, nullptr, nullptr) ||
        !BASS_ChannelGetInfo(channel_, &info) || playing_hz == 0 || info.freq == 0)
        return 1.0;
    return static_cast<double>(playing_hz) / info.freq;
}

int PlaybackEngine::ticksUntilSecondChanges(double position_s, double rate) {
    if (!(position_s >= 0) || !(rate > 0)) return 1;
    // The slider shows the position rounded to a whole second; it changes once
    // the position passes the next half second.
    const double change_s = roundHalfEven(position_s) + 0.5;
    const double wait_ms = (change_s - position_s) / rate * 1000.0;
    // A hair less, so that rounding in the sum cannot skip the tick that lands
    // on the change (one tick too early only costs a wake-up).
    const double ticks = std::ceil(wait_ms / kPositionTickMs - 1e-6);
    return static_cast<int>(std::clamp(ticks, 1.0, double{kMaxSkippedPositionTicks}));
}

int PlaybackEngine::positionTicksUntilChange(int shownSeconds) const {
    if (positionDragging_) return 1;
    const double seconds = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetPosition(channel_));
    if (roundHalfEven(seconds) != shownSeconds) return 1;  // the next tick moves it back
    // Paused or stalled: resuming replans the tick.
    if (!isPlaying()) return kMaxSkippedPositionTicks;
    return ticksUntilSecondChanges(seconds, playbackRate());
}

void PlaybackEngine::seekToSlider() {
    if (!channel_) return;  // nothing plays: StopPlayback sets the texts itself
    const double position = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetPosition(channel_));
    display_.setElapsedText(minutesSeconds(position));
    if (isLastSelected()) return;
    const double length = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetLength(channel_));
    const int remaining = roundHalfEven(length - position);
    if (remaining < 6) {
        display_.setBanner(false);
        display_.showText(QStringLiteral("Next in ") + QString::number(remaining));
    }
}
