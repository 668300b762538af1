// The desktop's default output through libpulse (PulseAudio, or PipeWire's
// pulse service), as a blocking simple-API stream of stereo float.
#pragma once

#include <chrono>
#include <mutex>

#include "audio/bass/OutputDevice.h"

struct pa_simple;

namespace vornacle::bass {

class PulseDevice : public OutputDevice {
public:
    // Throws BassError(DRIVER) when no sound server takes the stream.
    explicit PulseDevice(const OutputConfig& config);
    ~PulseDevice() override;

    int rate() const override { return rate_; }
    void waitForRoom(size_t) override {}  // write() blocks while the server's buffer is full
    uint64_t beginBlock() override;
    void write(const float* stereo, size_t frames) override;
    uint64_t framesPlayed() const override;
    void interrupt() override {}
    const char* driver() const override { return "pulse"; }
    int latencyMs() const override { return bufferMs_; }
    int minRate() const override { return 1; }
    int maxRate() const override { return 384000; }

private:
    // Records that frames more were written, of which queuedFrames have not
    // been heard yet.
    void noteWritten(size_t frames, uint64_t queuedFrames);

    pa_simple* stream_ = nullptr;
    int rate_;
    int bufferMs_;

    // What has been heard is estimated after each write (frames written less
    // what the server reports queued) and carried forward in real time from
    // there: the server plays its queue out after the mixer's last write,
    // and nothing else would tell us so.
    mutable std::mutex clockMutex_;
    uint64_t written_ = 0;
    uint64_t heardAtEstimate_ = 0;
    std::chrono::steady_clock::time_point estimateTime_;
    mutable uint64_t heard_ = 0;  // the most ever reported: what was heard never goes back
};

}  // namespace vornacle::bass
