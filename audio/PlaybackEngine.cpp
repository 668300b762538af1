#include "audio/PlaybackEngine.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <exception>

#include "audio/bass/bass.h"
#include "playlist/NativePath.h"

namespace vornacle {
namespace {

// Playlist locations keep names that are not UTF-8 (see NativePath.h).
QByteArray nativePath(const QString& location) { return encodeNativePath(location); }

// Runs on a library thread: hand the end of the track to the user-interface
// thread, which handles it in the order the events arrived.
void onTrackEnd(HSYNC, DWORD channel, DWORD, void* user) {
    auto* engine = static_cast<PlaybackEngine*>(user);
    QMetaObject::invokeMethod(
        engine, [engine, channel] { engine->onTrackEnded(channel); }, Qt::QueuedConnection);
}

// The rows of a player without a playlist: none.
class NoRows : public PlaylistRows {
public:
    int rowCount() const override { return 0; }
    int selectedRow() const override { return -1; }
    void selectRow(int) override {}
    QString title(int) const override { return {}; }
    QString location(int) const override { return {}; }
    void setPlayingRow(int) override {}
    void clearPlayingRow(int) override {}
    void scrollBy(int) override {}
    void focusRow(int) override {}
    void refreshCaption() override {}
};
NoRows noRows;

}  // namespace

PlaybackEngine::PlaybackEngine(QObject* parent)
    : QObject(parent), rows_(&noRows), ticks_([this](Tick) { onPositionTick(); }) {
    // The position tick wakes the program only for the ticks that can move the
    // slider (about once a second while a track plays); a state change, a seek
    // or a slider moved by the user plans its next wake-up again. While the
    // position is not shown, its ticks wait until it is.
    ticks_.setTickPlan(Tick::Position, [this] {
        return positionShown_ ? positionTicksUntilChange(shownSeconds_) : kPositionTicksWhileHidden;
    });
}

PlaybackEngine::~PlaybackEngine() {
    if (endSync_) BASS_ChannelRemoveSync(channel_, endSync_);
}

bool PlaybackEngine::startOutput() {
    BASS_SetConfig(BASS_CONFIG_MAXVOL, 200);
    BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
    outputOpen_ = BASS_Init(-1, 44100, 0, nullptr, nullptr) != 0;
    return outputOpen_;
}

void PlaybackEngine::closeOutput() {
    outputOpen_ = false;
    BASS_Free();
    BASS_PluginFree(0);
}

QStringList PlaybackEngine::loadPlugins(const QString& folder) {
    QStringList loaded;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("bass*.so")}, QDir::Files, QDir::Name)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (BASS_PluginLoad(path.constData(), 0)) loaded.append(name);
    }
    return loaded;
}

int PlaybackEngine::lastErrorCode() { return BASS_ErrorGetCode(); }

void PlaybackEngine::setPlaylist(PlaylistRows* rows) { rows_ = rows ? rows : &noRows; }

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

bool PlaybackEngine::isLastSelected() const {
    return rows_->selectedRow() == rows_->rowCount() - 1;
}

int PlaybackEngine::clampRow(int row) const {
    const int last = rows_->rowCount() - 1;
    return row < 0 ? 0 : (row > last ? last : row);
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
    BASS_ChannelSetAttributes(channel_, -1, volume_, -101);
    emit channelOpened(channel_);
}

QString PlaybackEngine::trackTitleText() const {
    const double length = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetLength(channel_));
    const int row = rows_->selectedRow();
    const QString title = row >= 0 && row < rows_->rowCount() ? rows_->title(row) : QString();
    return title + QLatin1Char(' ') + minutesSeconds(length) + QLatin1Char(' ');
}

QString PlaybackEngine::currentTrackRowTitle() const {
    return currentTrack_ >= 0 && currentTrack_ < rows_->rowCount() ? rows_->title(currentTrack_)
                                                                   : QString();
}

void PlaybackEngine::showTrackTitle() { emit titleChanged(trackTitleText()); }

void PlaybackEngine::setState(PlaybackState state) {
    state_ = state;
    emit stateChanged(state);
    ticks_.replan(Tick::Position);  // playing, paused or stopped: the position runs or stands
}

void PlaybackEngine::setPaused(bool paused) {
    paused_ = paused;
    emit pausedChanged(paused);
}

// ---- engine operations ------------------------------------------------------

void PlaybackEngine::stopPlayback() {
    try {
        releaseChannel();
        setState(PlaybackState::Stopped);
        emit analyserRunningChanged(false);
        ticks_.stop(Tick::Position);
        if (!station_.isPlaying()) rows_->clearPlayingRow(currentTrack_);
        emit positionChanged(0);
        emit elapsedTextChanged(QStringLiteral("0:0"));
        rows_->refreshCaption();
        emit titleScrollingChanged(false);
        emit titleChanged(QStringLiteral("Stopped"));
        station_ = {};
        emit stationChanged(station_);
        BASS_ChannelRemoveSync(channel_, endSync_);
        endSync_ = 0;
        emit channelCountChanged(0);
    } catch (...) {
        // Stopping must always leave the player usable: drop the error.
        rows_->clearPlayingRow(currentTrack_);
    }
    emit analyserIdle();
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
    const int row = rows_->selectedRow();
    const QByteArray path = nativePath(row >= 0 ? rows_->location(row) : QString());
    channel_ = BASS_MusicLoad(FALSE, path.constData(), 0, 0, BASS_MUSIC_RAMP, 0);
    if (!channel_) {
        emit error(QStringLiteral("Can't play the file"));
        return;
    }
    const char* name = BASS_ChannelGetTags(channel_, BASS_TAG_MUSIC_NAME);
    emit titleChanged(QString::fromUtf8(name ? name : "") + QLatin1Char(' ') +
                      QString::number(BASS_ChannelGetLength(channel_)) + QLatin1Char(' '));
    setEndSync();
    prepareSound();
    BASS_ChannelPlay(channel_, TRUE);
    emit analyserRunningChanged(true);
    ticks_.stop(Tick::Position);
    emit titleScrollingChanged(true);
    setState(PlaybackState::Playing);
    rows_->setPlayingRow(currentTrack_);
    rows_->refreshCaption();
}

void PlaybackEngine::playStream(const QString& location) {
    emit trackOpening(location);
    releaseChannel();
    // No loop flag: the stream ends where the file ends and the end notification
    // releases it; a looping stream would be heard restarting until then.
    const QByteArray path = nativePath(location);
    channel_ = BASS_StreamCreateFile(FALSE, path.constData(), 0, 0, BASS_SAMPLE_FLOAT);
    if (!channel_) {
        emit error(QStringLiteral("Can't play the file"));
        return;
    }
    setEndSync();
    const double length = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetLength(channel_));
    emit durationChanged(roundHalfEven(length));
    showTrackTitle();
    emit titleScrollingChanged(true);
    prepareSound();
    BASS_ChannelPlay(channel_, FALSE);
    emit analyserRunningChanged(true);
    ticks_.start(Tick::Position, kPositionTickMs);
    setState(PlaybackState::Playing);
    rows_->setPlayingRow(currentTrack_);
    rows_->refreshCaption();
    BASS_CHANNELINFO info{};
    BASS_ChannelGetInfo(channel_, &info);
    emit channelCountChanged(static_cast<int>(info.chans));
}

// Makes `row` (kept inside the list) the current track, selects it and plays it.
void PlaybackEngine::stepTo(int row, int scrollPixels) {
    currentTrack_ = clampRow(row);
    rows_->selectRow(currentTrack_);
    if (scrollPixels > 0) rows_->clearPlayingRow(currentTrack_ - 1);
    rows_->scrollBy(scrollPixels);
    rows_->focusRow(currentTrack_);
    openAndPlay(rows_->location(currentTrack_));
}

void PlaybackEngine::playNext() {
    stopPlayback();
    if (rows_->rowCount() == 0) return;
    stepTo(currentTrack_ + 1, 15);
}

void PlaybackEngine::playPrevious() {
    stopPlayback();
    if (rows_->rowCount() == 0) return;
    rows_->clearPlayingRow(currentTrack_);
    stepTo(currentTrack_ - 1, -15);
}

void PlaybackEngine::onTrackEnded(quint32 channel) {
    if (channel != channel_) return;
    stopPlayback();
    if (rows_->rowCount() == 0) return;
    if (!isLastSelected()) {
        playNext();
    } else if (repeat_) {
        // "Repeat" starts the list again from its first row.
        rows_->clearPlayingRow(currentTrack_);
        stepTo(0, -15 * rows_->rowCount());
    }
}

// ---- transport commands -------------------------------------------------------

void PlaybackEngine::play() {
    const int row = rows_->selectedRow();
    if (rows_->rowCount() == 0 || row < 0) return;
    stopPlayback();
    currentTrack_ = row;
    openAndPlay(rows_->location(row));
    emit analyserRunningChanged(true);
}

void PlaybackEngine::stop() {
    // A paused track stops too; its paused mark goes with it.
    const bool pausedTrack = paused_ && channel_ && !isPlaying();
    if (!isPlaying() && !pausedTrack) return;
    stopPlayback();
    if (pausedTrack) setPaused(false);
}

void PlaybackEngine::togglePause() {
    if (paused_ && !channel_) {
        // The mark outlived its channel (Stop after a row was started while
        // paused): there is nothing to resume, so the display stays stopped.
        setPaused(false);
    } else if (paused_) {
        BASS_ChannelPlay(channel_, FALSE);
        setState(PlaybackState::Playing);
        setPaused(false);
        showTrackTitle();
        if (!station_.station.isEmpty()) emit titleChanged(station_.streamTitle);
        emit titleScrollingChanged(true);
    } else if (isPlaying()) {
        BASS_ChannelPause(channel_);
        setPaused(true);
        setState(PlaybackState::Paused);
        emit titleScrollingChanged(false);
        emit titleChanged(QStringLiteral("Paused"));
    }
}

void PlaybackEngine::next() {
    if (rows_->selectedRow() + 1 != rows_->rowCount()) playNext();
}

void PlaybackEngine::previous() {
    if (rows_->selectedRow() >= 1) playPrevious();
}

void PlaybackEngine::playSelectedRow() {
    const int row = rows_->selectedRow();
    if (row < 0) return;
    try {
        stopPlayback();
        if (currentTrack_ != rows_->rowCount()) rows_->clearPlayingRow(currentTrack_);
        currentTrack_ = row;
        rows_->focusRow(row);
        openAndPlay(rows_->location(row));
    } catch (const std::exception&) {
        emit error(QStringLiteral("There was an error playing this file!"));
    }
}

// ---- position ---------------------------------------------------------------

void PlaybackEngine::onPositionTick() {
    if (seeking_) return;
    const double seconds = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetPosition(channel_));
    emit positionChanged(roundHalfEven(seconds));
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
    if (seeking_) return 1;
    const double seconds = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetPosition(channel_));
    if (roundHalfEven(seconds) != shownSeconds) return 1;  // the next tick moves it back
    // Paused or stalled: resuming replans the tick.
    if (!isPlaying()) return kMaxSkippedPositionTicks;
    return ticksUntilSecondChanges(seconds, playbackRate());
}

void PlaybackEngine::seekToSlider(int shownSeconds) {
    shownSeconds_ = shownSeconds;
    ticks_.replan(Tick::Position);
    if (!channel_) return;  // nothing plays: stopPlayback sets the texts itself
    const double position = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetPosition(channel_));
    emit elapsedTextChanged(minutesSeconds(position));
    if (isLastSelected()) return;
    const double length = BASS_ChannelBytes2Seconds(channel_, BASS_ChannelGetLength(channel_));
    const int remaining = roundHalfEven(length - position);
    if (remaining < 6) {
        emit titleScrollingChanged(false);
        emit titleChanged(QStringLiteral("Next in ") + QString::number(remaining));
    }
}

// ---- the position slider and the sound controls --------------------------------

bool PlaybackEngine::canSeek() const { return !station_.isPlaying() && isPlaying(); }

void PlaybackEngine::beginSeek() {
    if (!canSeek()) return;
    seeking_ = true;
    emit titleScrollingChanged(false);
    emit titleChanged(QStringLiteral("Position change"));
}

void PlaybackEngine::finishSeek(int seconds) {
    if (!canSeek()) return;
    seek(seconds);
    seeking_ = false;
    emit titleScrollingChanged(true);
    emit titleChanged(currentTrackRowTitle());
}

void PlaybackEngine::seek(int seconds) {
    if (!canSeek()) return;
    BASS_ChannelSetPosition(channel_, BASS_ChannelSeconds2Bytes(channel_, seconds));
    ticks_.replan(Tick::Position);
}

void PlaybackEngine::setPositionShown(bool shown) {
    positionShown_ = shown;
    // The ticks skipped while hidden: show the position heard now. Hidden,
    // the next tick waits until the position is shown again.
    if (!shown)
        ticks_.replan(Tick::Position);
    else if (ticks_.isArmed(Tick::Position))
        ticks_.fire(Tick::Position);
}

void PlaybackEngine::setVolume(int volume) {
    volume_ = volume;
    BASS_ChannelSetAttributes(channel_, -1, volume, -101);
}

void PlaybackEngine::setBalance(int balance) {
    BASS_ChannelSetAttributes(channel_, -1, -1, balance);
}

void PlaybackEngine::setRepeat(bool on) { repeat_ = on; }

void PlaybackEngine::setStation(const StationState& station) {
    station_ = station;
    emit stationChanged(station_);
}

void PlaybackEngine::playStartupSound(const QString& file) {
    // Nothing is examined: a missing file simply plays nothing.
    const QByteArray path = nativePath(file);
    channel_ = BASS_StreamCreateFile(FALSE, path.constData(), 0, 0, BASS_STREAM_AUTOFREE);
    BASS_ChannelPlay(channel_, FALSE);
}

void PlaybackEngine::restoreTitle() {
    emit titleRestored(QString());
    if (!isPlaying()) return;
    emit titleRestored(trackTitleText());
    emit titleScrollingChanged(true);
    if (!station_.streamTitle.isEmpty()) emit titleRestored(station_.streamTitle);
}

void PlaybackEngine::stopPositionTick() { ticks_.stop(Tick::Position); }

}  // namespace vornacle
