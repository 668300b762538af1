// One interface for every output: the mixer waits for room, writes stereo float
// blocks, and asks how much of what it wrote has reached the listener.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vornacle::bass {

struct OutputConfig {
    int rate = 44100;       // requested output rate, Hz
    int bufferMs = 40;      // most audio queued between the mixer and the listener
    int blockFrames = 441;  // mixer block length
    int latencyMs = 40;     // how long a newly started sound waits to be heard
};

class OutputDevice {
public:
    virtual ~OutputDevice() = default;

    // Output rate actually used (the capture device always uses 44100 Hz).
    virtual int rate() const = 0;
    // Blocks until frames more frames fit in the buffer, or interrupt() was called.
    virtual void waitForRoom(size_t frames) = 0;
    // Device frame index at which the next write lands (frames written so far,
    // plus any silence the listener heard because the mixer fell behind).
    virtual uint64_t beginBlock() = 0;
    // Queues frames stereo frames (interleaved float).
    virtual void write(const float* stereo, size_t frames) = 0;
    // Frames written that have been heard; callable from any thread.
    virtual uint64_t framesPlayed() const = 0;
    // Wakes waitForRoom (shutdown).
    virtual void interrupt() = 0;
    // Takes back what is queued from device frame `from` on, where the device
    // can (it has not reached the listener yet): the next write then lands at
    // the returned frame. nullopt when nothing was taken back. Devices that
    // cannot take audio back keep everything.
    virtual std::optional<uint64_t> retract(uint64_t from) {
        (void)from;
        return std::nullopt;
    }
    virtual bool canRetract() const { return false; }
    virtual const char* driver() const = 0;
    virtual int latencyMs() const = 0;
    virtual int minRate() const { return 1000; }
    virtual int maxRate() const { return 192000; }
};

}  // namespace vornacle::bass
