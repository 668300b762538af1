// "No sound": consumes audio in real time and discards it.
#pragma once

#include "audio/bass/OutputDevice.h"
#include "audio/bass/RealTimeClock.h"

namespace vornacle::bass {

// Keeps time with a RealTimeClock alone: a write only adds to the clock's written count, and what
// counts as played is wall-clock time since construction, capped at what was written.
class NullDevice : public OutputDevice {
public:
    explicit NullDevice(const OutputConfig& config);

    int rate() const override { return rate_; }
    void waitForRoom(size_t frames) override { clock_.waitForRoom(frames); }
    // Passing nullptr drops the count of silent frames skipped when the mixer fell behind; only
    // the frame where the next write lands is returned.
    uint64_t beginBlock() override { return clock_.beginBlock(nullptr); }
    void write(const float*, size_t frames) override { clock_.advance(frames); }
    uint64_t framesPlayed() const override { return clock_.framesPlayed(); }
    void interrupt() override { clock_.interrupt(); }
    std::optional<uint64_t> retract(uint64_t from) override { return clock_.retract(from); }
    // Always true, since no written audio leaves the process, though retract still returns nullopt
    // when nothing past the played point is queued.
    bool canRetract() const override { return true; }
    const char* driver() const override { return "null"; }
    int latencyMs() const override { return latencyMs_; }

private:
    int rate_;
    int latencyMs_;
    RealTimeClock clock_;
};

}  // namespace vornacle::bass
