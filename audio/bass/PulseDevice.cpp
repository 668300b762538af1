#include "PulseDevice.h"

#include <chrono>
#include <thread>

#include <pulse/error.h>
#include <pulse/simple.h>

#include "BassError.h"

namespace vornacle::bass {

PulseDevice::PulseDevice(const OutputConfig &config) : rate_(config.rate), bufferMs_(config.bufferMs)
{
    pa_sample_spec sampleFormat {};
    sampleFormat.format = PA_SAMPLE_FLOAT32LE;
    sampleFormat.rate = static_cast<uint32_t>(rate_);
    sampleFormat.channels = 2;
    const uint32_t frameBytes = 2 * sizeof(float);
    // The server holds at most the buffer length less the block the mixer is
    // rendering, so that pausing leaves no more than the buffer length queued.
    const uint32_t blockBytes = static_cast<uint32_t>(config.blockFrames) * frameBytes;
    uint32_t target = static_cast<uint32_t>(rate_ * bufferMs_ / 1000) * frameBytes;
    target = target > 2 * blockBytes ? target - blockBytes : blockBytes;
    pa_buffer_attr attr {};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = target;
    // Start as soon as one block is queued: with the server's default (the
    // whole target) it may wait for data it never asks for.
    attr.prebuf = blockBytes;
    attr.minreq = blockBytes;
    attr.fragsize = static_cast<uint32_t>(-1);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Vornacle Player", PA_STREAM_PLAYBACK, nullptr, "Playback", &sampleFormat, nullptr,
                            &attr, &error);
    if (stream_ == nullptr)
        fail(BASS_ERROR_DRIVER);
}

PulseDevice::~PulseDevice()
{
    if (stream_ != nullptr) {
        // Disconnecting drops the last buffer; draining or flushing would wait
        // for the server, and closing must not hang on one that has stalled.
        pa_simple_free(stream_);
    }
}

void PulseDevice::write(const float *stereo, size_t frames)
{
    int error = 0;
    if (pa_simple_write(stream_, stereo, frames * 2 * sizeof(float), &error) < 0) {
        // The server went away: keep time as a silent device would, rather
        // than spinning, so positions and syncs still advance.
        std::this_thread::sleep_for(std::chrono::microseconds(frames * 1000000u / static_cast<unsigned>(rate_)));
        const uint64_t written = written_.fetch_add(frames) + frames;
        played_.store(written);
        return;
    }
    const uint64_t written = written_.fetch_add(frames) + frames;
    const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
    const uint64_t queued = latency * static_cast<uint64_t>(rate_) / 1000000u;
    const uint64_t played = queued < written ? written - queued : 0;
    // The latency estimate wobbles; what has been heard never goes back.
    if (played > played_.load())
        played_.store(played);
}

} // namespace vornacle::bass
