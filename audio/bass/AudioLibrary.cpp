/*
 * Keeps the library state behind the C calls: configuration values held in atomics, one optional
 * output (device, notifier and mixer), and a table of channels by handle. init must succeed before
 * any channel call, or those calls throw BASS_ERROR_INIT. A typical channel call looks up the
 * channel's shared_ptr under mutex_, changes it under the channel's own mutex, adds it to or
 * removes it from the mixer under mutex_, and then calls retractQueued so the change is heard
 * within the guard. Sync events go from the mixer to the notifier and on to dispatch, which runs
 * on the notifier thread and calls user callbacks with no lock held. free() takes the output and
 * the channel table out under the locks, retires every channel, and destroys the parts after the
 * locks are released.
 */
#include "audio/bass/AudioLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/bass/BassError.h"
#include "audio/bass/PluginRegistry.h"
#include "audio/bass/Spectrum.h"
#include "audio/bass/SpectrumFrames.h"

namespace vornacle::bass {

namespace {

// Rate that init uses when it is given freq 0.
constexpr int kDefaultRate = 44100;
// All bits set. length and secondsToBytes refuse any result that would reach this value, so a
// valid byte count is never mistaken for the failure value.
constexpr QWORD kFailQword = static_cast<QWORD>(-1);  // the C calls' failure value

// Both bounds are inclusive. For example, a buffer of 10 against the range 20..500 throws
// ILLPARAM. Otherwise the value comes back unchanged.
DWORD ensureRange(DWORD value, DWORD low, DWORD high) {
    if (value < low || value > high) fail(BASS_ERROR_ILLPARAM);
    return value;
}

// Devices that take queued audio back: the mixer renders 800 ms at a time
// (each wake-up meets cold caches, and the wake-ups are most of what playback
// costs) and keeps 30 ms in hand for a late wake-up; a change of what should
// be heard takes back all but 30 ms, so it is heard as soon as on a 30 ms
// buffer.
constexpr int kWorkAheadBlockMs = 800;
constexpr int kWorkAheadSlackMs = 30;
constexpr int kRetractGuardMs = 30;

}  // namespace

// For a device that can take audio back, the timing is {800, 830, 30}. Otherwise the block is the
// update period and the buffer is at least block+10: the defaults 25 and 45 give {25, 45, 45}, and
// a period of 50 with a buffer of 45 gives {50, 60, 60}. Latency equals the buffer here because
// nothing queued can be taken back.
AudioLibrary::Timing AudioLibrary::outputTiming(bool workAhead) const {
    if (workAhead)
        return Timing{kWorkAheadBlockMs, kWorkAheadBlockMs + kWorkAheadSlackMs, kRetractGuardMs};
    // The buffer holds the block being written plus some slack for a late
    // mixer wake-up; less would make every wake-up a drop-out.
    const int blockMs = static_cast<int>(updatePeriodMs_.load());
    const int bufferMs = std::max(static_cast<int>(bufferMs_.load()), blockMs + 10);
    return Timing{blockMs, bufferMs, bufferMs};
}

AudioLibrary& AudioLibrary::instance() {
    static AudioLibrary library;
    return library;
}

// ---- configuration and device --------------------------------------------

void AudioLibrary::setConfig(DWORD option, DWORD value) {
    // Each value is checked before it is stored. Buffer and update period are only read by
    // outputTiming in init, so changing them does not affect an output already open. An unknown
    // option throws ILLTYPE.
    switch (option) {
        case BASS_CONFIG_BUFFER:
            bufferMs_ = ensureRange(value, 20, 500);
            break;
        case BASS_CONFIG_UPDATEPERIOD:
            updatePeriodMs_ = ensureRange(value, 5, 100);
            break;
        case BASS_CONFIG_MAXVOL:
            maxVolume_ = ensureRange(value, 1, 10000);
            break;
        case BASS_CONFIG_FLOATDSP:
            // Any nonzero value turns it on, with no range check.
            floatDsp_ = value != 0;
            break;
        case BASS_CONFIG_NET_PREBUF:
            netPrebuf_ = ensureRange(value, 0, 100);
            break;
        default:
            fail(BASS_ERROR_ILLTYPE);
    }
}

DWORD AudioLibrary::config(DWORD option) const {
    switch (option) {
        case BASS_CONFIG_BUFFER:
            return bufferMs_;
        case BASS_CONFIG_UPDATEPERIOD:
            return updatePeriodMs_;
        case BASS_CONFIG_MAXVOL:
            return maxVolume_;
        case BASS_CONFIG_FLOATDSP:
            // Reported as 0 or 1.
            return floatDsp_;
        case BASS_CONFIG_NET_PREBUF:
            return netPrebuf_;
        default:
            fail(BASS_ERROR_ILLTYPE);
    }
}

// Holds mutex_ throughout. The checks run in order: already initialised, then unknown device, then
// a rate outside 8000..192000. freq 0 skips the rate check.
void AudioLibrary::init(int device, DWORD freq, DWORD flags) {
    std::lock_guard lock(mutex_);
    if (output_) fail(BASS_ERROR_ALREADY);
    const std::optional<DeviceChoice> choice = chooseDevice(device);
    if (!choice) fail(BASS_ERROR_DEVICE);
    if (freq != 0 && (freq < 8000 || freq > 192000)) fail(BASS_ERROR_FREQ);

    const int rate = freq == 0 ? kDefaultRate : static_cast<int>(freq);
    const Timing timing = outputTiming(canTakeAudioBack(*choice));
    OutputConfig config;
    config.rate = rate;
    config.bufferMs = timing.bufferMs;
    // Uses the requested rate and integer division: 44100 × 25 / 1000 gives 1102 frames.
    config.blockFrames = rate * timing.blockMs / 1000;
    config.latencyMs = timing.latencyMs;

    auto output = std::make_unique<Output>();
    output->choice = *choice;
    output->flags = flags;
    output->device = openDevice(*choice, config);
    const int deviceRate = output->device->rate();
    // The notifier calls dispatch on its own thread. Capturing this is sound only because the
    // library is a function-local static.
    output->notifier =
        std::make_unique<SyncNotifier>(output->device, [this](const SyncEvent& e) { dispatch(e); });
    SyncNotifier* notifier = output->notifier.get();
    // The mixer's block and latency are sized in frames at the device's actual rate, which can
    // differ from the requested one. It gets two callbacks: one hands sync events to the notifier,
    // the other passes a frame number to the notifier's dropFrom.
    output->mixer = std::make_unique<Mixer>(
        output->device, static_cast<size_t>(deviceRate * timing.blockMs / 1000),
        static_cast<size_t>(deviceRate * timing.latencyMs / 1000),
        [notifier](const SyncEvent* events, size_t count) { notifier->post(events, count); },
        [notifier](uint64_t fromFrame) { notifier->dropFrom(fromFrame); });
    // output_ is published only after every part is built, so a throw from openDevice or a
    // constructor leaves the library uninitialised.
    output_ = std::move(output);
}

// Any thread, a sync callback's included. Calls made meanwhile on other
// threads either finish on the old output or fail with BASS_ERROR_INIT.
void AudioLibrary::free() {
    // The output and the channel table are moved into these locals so they are destroyed after
    // both locks are released.
    std::unique_ptr<Output> output;
    std::unordered_map<DWORD, std::shared_ptr<Channel>> channels;
    {
        // Taking this exclusively waits for every retractQueued that holds it shared. It is taken
        // before mutex_, as the lock order requires.
        std::unique_lock use(outputUse_);  // waits for retracts on the old mixer
        std::lock_guard lock(mutex_);
        if (!output_) fail(BASS_ERROR_INIT);
        output = std::move(output_);
        channels.swap(channels_);
        // Retiring each channel under its own mutex makes play fail with HANDLE on a channel that
        // another thread looked up before the free.
        for (const auto& [handle, c] : channels) {
            std::lock_guard channelLock(c->mutex());
            c->retire();
        }
    }
    // Outside the locks: a sync callback running now may still call in.
    output->mixer.reset();
    output->notifier.reset();
    channels.clear();
    output->device.reset();  // the capture device completes its file here
}

// minbuf and latency both report the device latency; speakers is always 2.
BASS_INFO AudioLibrary::info() const {
    std::lock_guard lock(mutex_);
    if (!output_) fail(BASS_ERROR_INIT);
    const OutputDevice& d = *output_->device;
    BASS_INFO info{};
    info.minrate = static_cast<DWORD>(d.minRate());
    info.maxrate = static_cast<DWORD>(d.maxRate());
    info.minbuf = static_cast<DWORD>(d.latencyMs());
    info.dsver = BASSVERSION >> 8;
    info.latency = static_cast<DWORD>(d.latencyMs());
    info.initflags = output_->flags;
    info.speakers = 2;
    info.driver = d.driver();
    info.freq = static_cast<DWORD>(d.rate());
    return info;
}

DWORD AudioLibrary::device() const {
    std::lock_guard lock(mutex_);
    if (!output_) fail(BASS_ERROR_INIT);
    return static_cast<DWORD>(output_->choice.number);
}

// The device number is checked before mutex_ is taken. The returned pointer is overwritten by the
// next call for the same number.
const char* AudioLibrary::deviceDescription(int device) {
    if (device < 0) fail(BASS_ERROR_DEVICE);
    const std::optional<DeviceChoice> choice = chooseDevice(device);
    if (!choice) fail(BASS_ERROR_DEVICE);
    std::lock_guard lock(mutex_);
    // Texts live as long as the library: one stored per device number.
    static std::string texts[2];
    texts[device] = choice->description;
    return texts[device].c_str();
}

// The caller holds mutex_.
std::shared_ptr<OutputDevice> AudioLibrary::device_locked() const {
    if (!output_) fail(BASS_ERROR_INIT);
    return output_->device;
}

uint64_t AudioLibrary::playedFrames() const {
    std::lock_guard lock(mutex_);
    // Returns 0 instead of throwing when there is no output.
    return output_ ? output_->device->framesPlayed() : 0;
}

// ---- channels -------------------------------------------------------------

std::shared_ptr<Channel> AudioLibrary::channel(DWORD handle) {
    std::lock_guard lock(mutex_);
    if (!output_) fail(BASS_ERROR_INIT);
    const auto it = channels_.find(handle);
    if (it == channels_.end()) fail(BASS_ERROR_HANDLE);
    return it->second;
}

std::shared_ptr<Channel> AudioLibrary::channelOfKind(DWORD handle, Channel::Kind kind) {
    std::shared_ptr<Channel> c = channel(handle);
    // A handle of the wrong kind fails as if it were unknown.
    if (c->kind() != kind) fail(BASS_ERROR_HANDLE);
    return c;
}

DWORD AudioLibrary::addChannel(Channel::Kind kind, std::unique_ptr<OpenedSource> source,
                               DWORD flags) {
    std::lock_guard lock(mutex_);
    if (!output_) fail(BASS_ERROR_INIT);
    // Its plug-in was freed while the file was being opened: freePlugins has
    // looked for its streams already (or looks after this lock), so the
    // stream is refused here as if the plug-in had gone first.
    const HPLUGIN plugin = source->decoder->format().plugin;
    if (plugin != 0 && !PluginRegistry::instance().isLoaded(plugin)) fail(BASS_ERROR_FILEFORM);
    // Handles count up from 1; when the counter wraps, 0 is skipped so it is never handed out.
    DWORD handle = nextHandle_++;
    if (handle == 0) handle = nextHandle_++;
    // The channel is built with the device rate and the mixer's piece size.
    auto channel =
        std::make_shared<Channel>(handle, kind, std::move(source), flags, output_->device->rate(),
                                  output_->mixer->pieceFrames());
    channels_.emplace(handle, std::move(channel));
    return handle;
}

namespace {

InputFile openInput(bool mem, const void* file, QWORD offset, QWORD length) {
    // A null file fails with FILEOPEN. For memory input the offset moves the pointer; for a path
    // the offset and length are passed on.
    if (file == nullptr) fail(BASS_ERROR_FILEOPEN);
    if (mem) return InputFile::openMemory(static_cast<const unsigned char*>(file) + offset, length);
    return InputFile::openPath(static_cast<const char*>(file), offset, length);
}

}  // namespace

DWORD AudioLibrary::createStream(bool mem, const void* file, QWORD offset, QWORD length,
                                 DWORD flags) {
    // Called only for its check.
    device();  // BASS_ERROR_INIT before touching the file
    // The file is opened without mutex_. addChannel checks the output and plug-in again
    // afterwards.
    std::unique_ptr<OpenedSource> source = openStreamSource(openInput(mem, file, offset, length));
    return addChannel(Channel::Kind::Stream, std::move(source), flags);
}

DWORD AudioLibrary::loadMusic(bool mem, const void* file, QWORD offset, DWORD length, DWORD flags,
                              DWORD freq) {
    // A module renders at the device rate unless freq names a rate within 8000..192000.
    int rate = 0;
    {
        std::lock_guard lock(mutex_);
        rate = device_locked()->rate();
    }
    if (freq != 0) {
        if (freq < 8000 || freq > 192000) fail(BASS_ERROR_FREQ);
        rate = static_cast<int>(freq);
    }
    std::unique_ptr<OpenedSource> source =
        openModuleSource(openInput(mem, file, offset, length), rate, flags);
    return addChannel(Channel::Kind::Music, std::move(source), flags);
}

// Unknown handles are skipped, and without an output nothing happens. Each removed channel leaves
// the mixer and is retired, and its free-sync events are collected under its mutex, nested inside
// mutex_ as the lock order requires. The channels may be destroyed when removed goes out of scope
// after the lock.
void AudioLibrary::removeChannels(const std::vector<DWORD>& handles) {
    std::vector<std::shared_ptr<Channel>> removed;
    SyncNotifier* notifier = nullptr;
    Mixer* mixer = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!output_) return;
        for (DWORD h : handles) {
            const auto it = channels_.find(h);
            if (it != channels_.end()) {
                removed.push_back(it->second);
                channels_.erase(it);
            }
        }
        notifier = output_->notifier.get();
        mixer = output_->mixer.get();
        for (const auto& c : removed) {
            mixer->remove(c.get());
            Channel::EventSink sink;
            {
                std::lock_guard channelLock(c->mutex());
                c->retire();
                c->addFreeSyncEvents(sink);
            }
            // These events run later on the notifier thread, through the FreeCallback branch of
            // dispatch.
            if (sink.count > 0) notifier->post(sink.events.data(), sink.count);
        }
    }
}

void AudioLibrary::freeChannel(DWORD handle, Channel::Kind kind) {
    const std::shared_ptr<Channel> c = channelOfKind(handle, kind);
    // Checked before removal. The queue is retracted only when the device may hold this channel's
    // audio.
    const bool audible = isAudible(*c);
    removeChannels({handle});
    if (audible) retractQueued();
}

// Whether the device may hold audio of the channel.
bool AudioLibrary::isAudible(Channel& c) {
    std::lock_guard lock(c.mutex());
    return c.state() == Channel::State::Playing || c.state() == Channel::State::Draining;
}

// The plug-ins leave the list first, so that no stream opens with them any
// more (addChannel checks), then their streams are freed. A decoder still in
// use on another thread keeps its library loaded until it is done.
void AudioLibrary::freePlugins(HPLUGIN plugin) {
    PluginRegistry& registry = PluginRegistry::instance();
    const std::vector<HPLUGIN> plugins = registry.handles(plugin);
    registry.unload(plugins);
    // Handles are collected under mutex_ and removed afterwards, because removeChannels takes
    // mutex_ itself.
    std::vector<DWORD> doomed;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [handle, c] : channels_)
            if (std::find(plugins.begin(), plugins.end(), c->format().plugin) != plugins.end())
                doomed.push_back(handle);
    }
    removeChannels(doomed);
}

void AudioLibrary::play(DWORD handle, bool restart) {
    std::shared_ptr<Channel> c = channel(handle);
    // Decode-only channels cannot be played; they fail with DECODE.
    if (c->isDecodeOnly()) fail(BASS_ERROR_DECODE);
    {
        std::lock_guard lock(c->mutex());
        if (c->retired()) fail(BASS_ERROR_HANDLE);  // freed since it was looked up
        c->play(restart);
    }
    {
        std::lock_guard lock(mutex_);
        // Added to the mixer after the channel's lock is released, following the lock order.
        if (output_) output_->mixer->add(c);
    }
    retractQueued();  // heard within the guard, not after what is queued
}

void AudioLibrary::pause(DWORD handle) {
    std::shared_ptr<Channel> c = channel(handle);
    if (c->isDecodeOnly()) fail(BASS_ERROR_DECODE);
    {
        std::lock_guard lock(c->mutex());
        // Pausing a paused channel fails with ALREADY, and pausing a stopped one fails with
        // NOPLAY.
        if (c->state() == Channel::State::Paused) fail(BASS_ERROR_ALREADY);
        if (c->state() != Channel::State::Playing && c->state() != Channel::State::Draining)
            fail(BASS_ERROR_NOPLAY);
        c->pause();
    }
    {
        std::lock_guard lock(mutex_);
        if (output_) output_->mixer->remove(c.get());
    }
    retractQueued();
}

void AudioLibrary::stop(DWORD handle) {
    std::shared_ptr<Channel> c = channel(handle);
    const bool audible = isAudible(*c);
    // Read before the channel lock, because playedFrames takes mutex_, which must come before a
    // channel's mutex. Stopping a channel that is already stopped does not fail.
    const uint64_t played = playedFrames();
    {
        std::lock_guard lock(c->mutex());
        c->stop(played);
    }
    {
        std::lock_guard lock(mutex_);
        if (output_) output_->mixer->remove(c.get());
    }
    // An autofree channel is removed as soon as it is stopped.
    if (c->flags() & BASS_STREAM_AUTOFREE) removeChannels({handle});
    if (audible) retractQueued();
}

DWORD AudioLibrary::isActive(DWORD handle) {
    std::shared_ptr<Channel> c = channel(handle);
    std::lock_guard lock(c->mutex());
    // A decode-only channel has no play state. It counts as stopped once its decoded position
    // reaches a known length; with no known length it always counts as playing.
    if (c->isDecodeOnly()) {
        const std::optional<uint64_t> len = c->lengthFrames();
        return len && c->heardFrame(0) >= *len ? BASS_ACTIVE_STOPPED : BASS_ACTIVE_PLAYING;
    }
    switch (c->state()) {
        case Channel::State::Playing:
        case Channel::State::Draining:
            return BASS_ACTIVE_PLAYING;
        case Channel::State::Paused:
            return BASS_ACTIVE_PAUSED;
        case Channel::State::Stopped:
            break;
    }
    return BASS_ACTIVE_STOPPED;
}

void AudioLibrary::setAttributes(DWORD handle, int freq, int volume, int pan) {
    // freq −1 and 0 are passed on unchecked; otherwise freq must lie within 100..200000. volume −1
    // becomes gain −1, and pan accepts −101..100.
    if (freq != -1 && freq != 0 && (freq < 100 || freq > 200000)) fail(BASS_ERROR_FREQ);
    // Read once, so the range check and the gain use the same value. For example, volume 50 with a
    // maximum of 100 gives gain 0.5.
    const DWORD maxVolume = maxVolume_;
    if (volume < -1 || (volume >= 0 && static_cast<DWORD>(volume) > maxVolume) || pan < -101 ||
        pan > 100)
        fail(BASS_ERROR_ILLPARAM);
    const float gain =
        volume < 0 ? -1.0f : static_cast<float>(volume) / static_cast<float>(maxVolume);
    std::shared_ptr<Channel> c = channel(handle);
    const uint64_t played = playedFrames();
    bool playing = false;
    {
        std::lock_guard lock(c->mutex());
        c->setAttributes(freq, gain, pan, played);
        playing = c->state() == Channel::State::Playing;
    }
    if (playing) retractQueued();  // the new volume, balance or speed is heard within the guard
}

void AudioLibrary::getAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan) {
    std::shared_ptr<Channel> c = channel(handle);
    std::lock_guard lock(c->mutex());
    if (freq != nullptr) *freq = c->playbackRate();
    // Converted back with rounding: gain 0.5 with a maximum of 100 reads as 50. If the maximum
    // changed after the volume was set, the reading scales with the new maximum.
    if (volume != nullptr)
        *volume = static_cast<DWORD>(
            std::lround(c->volumeGain() * static_cast<float>(maxVolume_.load())));
    if (pan != nullptr) *pan = c->pan();
}

QWORD AudioLibrary::length(DWORD handle) {
    std::shared_ptr<Channel> c = channel(handle);
    std::lock_guard lock(c->mutex());
    const std::optional<uint64_t> frames = c->lengthFrames();
    // A plug-in may report any frame count: one whose byte count does not fit
    // is as good as none.
    if (!frames || *frames >= kFailQword / c->bytesPerFrame()) fail(BASS_ERROR_NOTAVAIL);
    return *frames * c->bytesPerFrame();
}

QWORD AudioLibrary::position(DWORD handle) {
    std::shared_ptr<Channel> c = channel(handle);
    const uint64_t played = playedFrames();
    std::lock_guard lock(c->mutex());
    // The heard frame times the bytes per frame.
    return c->heardFrame(played) * c->bytesPerFrame();
}

void AudioLibrary::setPosition(DWORD handle, QWORD pos) {
    std::shared_ptr<Channel> c = channel(handle);
    bool resume = false;
    {
        std::lock_guard lock(c->mutex());
        // The byte position is truncated to whole frames: 1001 bytes at 4 bytes per frame seeks to
        // frame 250.
        if (!c->seekFrame(pos / c->bytesPerFrame())) fail(BASS_ERROR_POSITION);
        resume = c->state() == Channel::State::Playing;
    }
    // Only a playing channel goes back into the mixer and triggers a retract.
    if (!resume) return;
    {
        std::lock_guard lock(mutex_);
        if (output_) output_->mixer->add(c);
    }
    retractQueued();  // the new position is heard within the guard
}

// Holding outputUse_ shared keeps free() from destroying the mixer while it is in use. The mixer
// calls the callback with the frame from which queued audio is taken back. The callback copies the
// channel list under mutex_, then locks each channel alone, rewinds it and re-adds it if it is
// playing. mutex_ and a channel's mutex are never held together here.
void AudioLibrary::retractQueued() {
    std::shared_lock use(outputUse_);  // the mixer outlives this call
    Mixer* mixer = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!output_) return;
        mixer = output_->mixer.get();
    }
    mixer->retract([this, mixer](uint64_t fromFrame) {
        std::vector<std::shared_ptr<Channel>> channels;
        {
            std::lock_guard lock(mutex_);
            channels.reserve(channels_.size());
            for (const auto& entry : channels_) channels.push_back(entry.second);
        }
        for (const auto& c : channels) {
            std::lock_guard lock(c->mutex());
            if (c->rewindTo(fromFrame) && c->state() == Channel::State::Playing) mixer->add(c);
        }
    });
}

double AudioLibrary::bytesToSeconds(DWORD handle, QWORD pos) {
    std::shared_ptr<Channel> c = channel(handle);
    // The failure value of the length and position calls, passed on: no position.
    if (pos == kFailQword) fail(BASS_ERROR_ILLPARAM);
    // Truncated to whole frames and divided by the stream's own rate, not the playback rate. For
    // example, 176400 bytes at 4 bytes per frame and 44100 Hz gives 1.0.
    const double frames = static_cast<double>(pos / c->bytesPerFrame());
    return frames / c->format().rate;
}

QWORD AudioLibrary::secondsToBytes(DWORD handle, double pos) {
    if (!std::isfinite(pos) || pos < 0) fail(BASS_ERROR_ILLPARAM);
    std::shared_ptr<Channel> c = channel(handle);
    // The 1e-9 lifts products that fall just short of a whole number. For example, 1.5 s at 44100
    // Hz gives 66150 frames.
    const double frames = std::floor(pos * c->format().rate + 1e-9);
    // Converting a double beyond the range of QWORD is undefined, and a count
    // that wraps would pass for a success: refused while the bytes would reach
    // the failure value.
    if (frames >= static_cast<double>(kFailQword / c->bytesPerFrame())) fail(BASS_ERROR_ILLPARAM);
    return static_cast<QWORD>(frames) * c->bytesPerFrame();
}

BASS_CHANNELINFO AudioLibrary::channelInfo(DWORD handle) {
    std::shared_ptr<Channel> c = channel(handle);
    const StreamFormat& f = c->format();
    BASS_CHANNELINFO info{};
    info.freq = static_cast<DWORD>(f.rate);
    info.chans = static_cast<DWORD>(f.channels);
    info.flags = c->flags();
    info.ctype = f.ctype;
    info.origres = f.origres;
    info.plugin = f.plugin;
    // An empty name is reported as null; otherwise the pointer points into the channel's own
    // string.
    info.filename = c->fileName().empty() ? nullptr : c->fileName().c_str();
    return info;
}

const char* AudioLibrary::tags(DWORD handle, DWORD type) {
    std::shared_ptr<Channel> c = channel(handle);
    std::lock_guard lock(c->mutex());
    const char* text = c->tags(type);
    // A tag type the channel lacks fails with NOTAVAIL.
    if (text == nullptr) fail(BASS_ERROR_NOTAVAIL);
    return text;
}

DWORD AudioLibrary::data(DWORD handle, void* buffer, DWORD length) {
    std::shared_ptr<Channel> c = channel(handle);
    // A query for available data is answered with 0 before the buffer is checked.
    if (length == BASS_DATA_AVAILABLE) return 0;
    if (buffer == nullptr) fail(BASS_ERROR_ILLPARAM);
    // With the high bit set this is a spectrum request. The low three bits choose 512, 1024, 2048
    // or 4096 points, and n/2 floats come back: index 1 gives 1024 points and 2048 bytes.
    if (length & 0x80000000u) {
        const DWORD sizeIndex = length & 7u;
        if (sizeIndex > 3) fail(BASS_ERROR_ILLPARAM);
        const size_t n = size_t{512} << sizeIndex;
        const uint64_t played = playedFrames();
        const bool window = (length & BASS_DATA_FFT_NOWINDOW) == 0;
        const auto bytes = static_cast<DWORD>(n / 2 * sizeof(float));
        {
            std::lock_guard lock(c->mutex());
            // The analyser's usual request is served from the frames the mixer computed.
            if (n == SpectrumFrames::kSize && window &&
                c->heardSpectrum(played, static_cast<float*>(buffer)))
                return bytes;
            // Otherwise the heard samples are copied under the lock, and the transform runs after
            // the lock is released.
            c->heardSamples(played, spectrumInput(n), n);
        }
        magnitudeSpectrum(n, window, static_cast<float*>(buffer));
        return bytes;
    }
    if (!c->isDecodeOnly())
        fail(BASS_ERROR_NOTAVAIL);  // sample data of a playing channel is not offered
    // The request without the float flag is a byte count, rounded down to whole frames: 4096 bytes
    // of 16-bit stereo are 1024 frames.
    const bool asFloat = (length & BASS_DATA_FLOAT) || (c->flags() & BASS_SAMPLE_FLOAT);
    const DWORD bytes = length & ~static_cast<DWORD>(BASS_DATA_FLOAT);
    const auto channels = static_cast<size_t>(c->format().channels);
    const size_t sampleBytes = asFloat ? 4 : static_cast<size_t>(c->bytesPerSample());
    const size_t frames = bytes / (sampleBytes * channels);
    std::lock_guard lock(c->mutex());
    size_t got = 0;
    if (asFloat) {
        got = c->decode(static_cast<float*>(buffer), frames);
    } else {
        // The thread_local scratch buffer is reused across calls on the same thread.
        thread_local std::vector<float> scratch;
        scratch.resize(frames * channels);
        got = c->decode(scratch.data(), frames);
        const size_t samples = got * channels;
        // Clamped and scaled: for 8-bit, −1 gives 0, 0 gives 128 and 1 gives 255; for 16-bit, −1
        // gives −32768 and 1 gives 32767.
        if (sampleBytes == 1) {
            auto* out = static_cast<uint8_t*>(buffer);
            for (size_t i = 0; i < samples; ++i)
                out[i] = static_cast<uint8_t>(
                    std::lrintf(std::clamp(scratch[i], -1.0f, 127.0f / 128) * 128) + 128);
        } else {
            auto* out = static_cast<int16_t*>(buffer);
            for (size_t i = 0; i < samples; ++i)
                out[i] = static_cast<int16_t>(
                    std::lrintf(std::clamp(scratch[i], -1.0f, 32767.0f / 32768) * 32768));
        }
    }
    // A nonzero request that decodes nothing fails with ENDED; a zero-sized request returns 0.
    if (got == 0 && frames > 0) fail(BASS_ERROR_ENDED);
    return static_cast<DWORD>(got * channels * sampleBytes);
}

// ---- syncs and DSP --------------------------------------------------------

HSYNC AudioLibrary::setSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user) {
    std::shared_ptr<Channel> c = channel(handle);
    std::lock_guard lock(c->mutex());
    // Sync and DSP handles come from one shared atomic counter, so the two never collide.
    return c->addSync(nextSyncHandle_++, type, param, proc, user);
}

void AudioLibrary::removeSync(DWORD handle, HSYNC sync) {
    std::shared_ptr<Channel> c = channel(handle);
    std::lock_guard lock(c->mutex());
    if (!c->removeSync(sync)) fail(BASS_ERROR_HANDLE);
}

HDSP AudioLibrary::setDsp(DWORD handle, DSPPROC* proc, void* user, int priority) {
    std::shared_ptr<Channel> c = channel(handle);
    HDSP dsp = 0;
    bool playing = false;
    {
        std::lock_guard lock(c->mutex());
        dsp = nextSyncHandle_++;
        c->addDsp(dsp, proc, user, priority);
        playing = c->state() == Channel::State::Playing;
    }
    if (playing) retractQueued();  // what is queued was rendered without it
    return dsp;
}

void AudioLibrary::removeDsp(DWORD handle, HDSP dsp) {
    std::shared_ptr<Channel> c = channel(handle);
    bool playing = false;
    {
        std::lock_guard lock(c->mutex());
        if (!c->removeDsp(dsp)) fail(BASS_ERROR_HANDLE);
        playing = c->state() == Channel::State::Playing;
    }
    if (playing) retractQueued();
}

// Notifier thread, no lock held on entry.
void AudioLibrary::dispatch(const SyncEvent& event) {
    // Free callbacks run without a table lookup, because their channel has already been removed.
    if (event.kind == SyncEvent::Kind::FreeCallback) {
        event.proc(event.sync, event.channel, 0, event.user);
        return;
    }
    std::shared_ptr<Channel> c;
    {
        std::lock_guard lock(mutex_);
        const auto it = channels_.find(event.channel);
        if (it == channels_.end()) return;  // freed meanwhile
        c = it->second;
    }
    if (event.kind == SyncEvent::Kind::Finish) {
        bool freeIt = false;
        {
            std::lock_guard lock(c->mutex());
            // The event's generation goes to finish. An autofree channel that ends up stopped is
            // then removed.
            c->finish(event.generation);
            freeIt = (c->flags() & BASS_STREAM_AUTOFREE) && c->state() == Channel::State::Stopped;
        }
        if (freeIt) removeChannels({event.channel});
        return;
    }
    SYNCPROC* proc = nullptr;
    void* user = nullptr;
    {
        std::lock_guard lock(c->mutex());
        // The callback is fetched under the channel lock and run after the lock is released, so
        // user code can call back into the library.
        if (!c->takeSyncCallback(event.sync, &proc, &user)) return;
    }
    proc(event.sync, event.channel, 0, user);
}

}  // namespace vornacle::bass
