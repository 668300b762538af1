// The desktop's default output through libpulse (PulseAudio, or PipeWire's
// pulse service), as a blocking simple-API stream of stereo float.
#pragma once

#include <atomic>

#include "OutputDevice.h"

struct pa_simple;

namespace vornacle::bass {

class PulseDevice : public OutputDevice {
public:
    // Throws BassError(DRIVER) when no sound server takes the stream.
    explicit PulseDevice(const OutputConfig &config);
    ~PulseDevice() override;

    int rate() const override { return rate_; }
    void waitForRoom(size_t) override {} // write() blocks while the server's buffer is full
    uint64_t beginBlock() override { return written_.load(); }
    void write(const float *stereo, size_t frames) override;
    uint64_t framesPlayed() const override { return played_.load(); }
    void interrupt() override {}
    const char *driver() const override { return "pulse"; }
    int latencyMs() const override { return bufferMs_; }
    int minRate() const override { return 1; }
    int maxRate() const override { return 384000; }

private:
    pa_simple *stream_ = nullptr;
    int rate_;
    int bufferMs_;
    std::atomic<uint64_t> written_ {0};
    std::atomic<uint64_t> played_ {0};
};

} // namespace vornacle::bass
