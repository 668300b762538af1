// Writes what would be heard to a WAV file (44100 Hz, stereo, 16-bit) in real
// time, silence included; the header is completed when the device closes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "OutputDevice.h"
#include "RealTimeClock.h"

namespace vornacle::bass {

class CaptureDevice : public OutputDevice {
public:
    static constexpr int kRate = 44100;

    // Throws BassError(DRIVER) when the file cannot be created.
    CaptureDevice(const std::string &path, const OutputConfig &config);
    ~CaptureDevice() override;

    int rate() const override { return kRate; }
    void waitForRoom(size_t frames) override { clock_.waitForRoom(frames); }
    uint64_t beginBlock() override;
    void write(const float *stereo, size_t frames) override;
    uint64_t framesPlayed() const override { return clock_.framesPlayed(); }
    void interrupt() override { clock_.interrupt(); }
    const char *driver() const override { return "capture"; }
    int latencyMs() const override { return bufferMs_; }
    int minRate() const override { return kRate; }
    int maxRate() const override { return kRate; }

private:
    void writeSamples(const int16_t *samples, size_t count);
    void finalise();

    FILE *file_ = nullptr;
    int bufferMs_;
    RealTimeClock clock_;
    uint64_t dataBytes_ = 0;
    std::vector<int16_t> pcm_;
};

} // namespace vornacle::bass
