// Writes what would be heard to a WAV file (44100 Hz, stereo, 16-bit) in real
// time, silence included; the header is completed when the device closes.
// Written blocks wait in memory until they are heard, so that the mixer can
// take back what the listener has not reached yet.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "audio/bass/OutputDevice.h"
#include "audio/bass/RealTimeClock.h"

namespace vornacle::bass {

class CaptureDevice : public OutputDevice {
public:
    static constexpr int kRate = 44100;

    // Throws BassError(DRIVER) when the file cannot be created.
    CaptureDevice(const std::string& path, const OutputConfig& config);
    ~CaptureDevice() override;

    int rate() const override { return kRate; }
    void waitForRoom(size_t frames) override { clock_.waitForRoom(frames); }
    uint64_t beginBlock() override;
    void write(const float* stereo, size_t frames) override;
    uint64_t framesPlayed() const override { return clock_.framesPlayed(); }
    void interrupt() override { clock_.interrupt(); }
    std::optional<uint64_t> retract(uint64_t from) override;
    bool canRetract() const override { return true; }
    const char* driver() const override { return "capture"; }
    int latencyMs() const override { return latencyMs_; }
    int minRate() const override { return kRate; }
    int maxRate() const override { return kRate; }

private:
    void writeSamples(const int16_t* samples, size_t count);
    // Moves the queued frames the listener has reached (all: at close) to the file.
    void commitUpTo(uint64_t frame);
    void finalise();

    FILE* file_ = nullptr;
    int latencyMs_;
    RealTimeClock clock_;
    uint64_t dataBytes_ = 0;
    // Written but not heard yet, interleaved stereo, from queued_[queuedHead_]
    // on; what was committed before the head is dropped only now and then, so
    // that committing does not move the rest of the queue every time.
    std::vector<int16_t> queued_;
    size_t queuedHead_ = 0;
    uint64_t queuedStart_ = 0;  // device frame of queued_[queuedHead_]
};

}  // namespace vornacle::bass
