#include "audio/bass/PulseDevice.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <thread>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

PulseDevice::PulseDevice(const OutputConfig& config)
    : rate_(config.rate), bufferMs_(config.bufferMs) {
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_FLOAT32LE;
    sampleFormat.rate = static_cast<uint32_t>(rate_);
    sampleFormat.channels = 2;
    const uint32_t frameBytes = 2 * sizeof(float);
    // The server holds at most the buffer length less the block the mixer is
    // rendering, so that pausing leaves no more than the buffer length queued.
    // The simple API asks the server to adjust its latency, so this target is
    // the whole delay: the stream's queue and the device's buffer together.
    const uint32_t blockBytes = static_cast<uint32_t>(config.blockFrames) * frameBytes;
    uint32_t target = static_cast<uint32_t>(rate_ * bufferMs_ / 1000) * frameBytes;
    target = target > 2 * blockBytes ? target - blockBytes : blockBytes;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = target;
    // Start as soon as anything is queued, after an underrun too: a waiting
    // stream would hold back a sound shorter than what it waits for (the end
    // of a track, a short effect) until the next one comes.
    attr.prebuf = frameBytes;
    // The server's choice (a quarter of the target). Asking for whole mixer
    // blocks would make it raise the target to two of them (50 ms).
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(-1);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Vornacle Player", PA_STREAM_PLAYBACK, nullptr, "Playback",
                            &sampleFormat, nullptr, &attr, &error);
    if (stream_ == nullptr) fail(BASS_ERROR_DRIVER);
    estimateTime_ = std::chrono::steady_clock::now();
}

PulseDevice::~PulseDevice() {
    if (stream_ != nullptr) {
        // Disconnecting drops the last buffer; draining or flushing would wait
        // for the server, and closing must not hang on one that has stalled.
        pa_simple_free(stream_);
    }
}

uint64_t PulseDevice::beginBlock() {
    std::lock_guard lock(clockMutex_);
    return written_;
}

void PulseDevice::write(const float* stereo, size_t frames) {
    int error = 0;
    if (pa_simple_write(stream_, stereo, frames * 2 * sizeof(float), &error) < 0) {
        // The server went away: keep time as a silent device would, rather
        // than spinning, so positions and syncs still advance.
        std::this_thread::sleep_for(
            std::chrono::microseconds(frames * 1000000u / static_cast<unsigned>(rate_)));
        noteWritten(frames, 0);
        return;
    }
    // No latency figure only when the connection has just died: then nothing
    // more will be heard of what was queued.
    const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
    const uint64_t queued = latency == static_cast<pa_usec_t>(-1)
                                ? 0
                                : latency * static_cast<uint64_t>(rate_) / 1000000u;
    noteWritten(frames, queued);
}

void PulseDevice::noteWritten(size_t frames, uint64_t queuedFrames) {
    std::lock_guard lock(clockMutex_);
    written_ += frames;
    heardAtEstimate_ = queuedFrames < written_ ? written_ - queuedFrames : 0;
    estimateTime_ = std::chrono::steady_clock::now();
}

uint64_t PulseDevice::framesPlayed() const {
    std::lock_guard lock(clockMutex_);
    const double since =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - estimateTime_).count();
    const auto playedSince = static_cast<uint64_t>(since * rate_);
    const uint64_t heard = std::min(written_, heardAtEstimate_ + playedSince);
    // The latency estimate wobbles; what has been heard never goes back.
    heard_ = std::max(heard_, heard);
    return heard_;
}

}  // namespace vornacle::bass
