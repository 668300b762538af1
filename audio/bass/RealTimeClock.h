// Paces a device that has no hardware behind it: frames are "heard" at the
// output rate from the moment the clock starts, as a sound card would play them.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace vornacle::bass {

class RealTimeClock {
public:
    RealTimeClock(int rate, int bufferFrames);

    // Blocks until frames more frames fit into the buffer (or interrupt()).
    void waitForRoom(size_t frames);
    // Where the next block lands on the device timeline. When the writer fell
    // behind, the listener heard silence meanwhile: *gapFrames says how much,
    // and the timeline moves past it.
    uint64_t beginBlock(uint64_t* gapFrames);
    // Accounts for a block of frames written at the position beginBlock gave.
    void advance(size_t frames);
    // Forgets what was written from frame `from` on (never before what has
    // been heard); the frame writing resumes at, or nullopt when none was
    // forgotten. Wakes a waitForRoom so that it fills the room at once.
    std::optional<uint64_t> retract(uint64_t from);
    uint64_t framesPlayed() const;
    void interrupt();

private:
    using Clock = std::chrono::steady_clock;
    uint64_t elapsedFrames(Clock::time_point now) const;

    const int rate_;
    const int bufferFrames_;
    const Clock::time_point start_;
    std::atomic<uint64_t> written_{0};  // frames written, including inserted silence
    std::mutex mutex_;
    std::condition_variable wake_;
    bool interrupted_ = false;
    uint64_t retractions_ = 0;  // guarded by mutex_: wakes a waiter whose deadline moved
};

}  // namespace vornacle::bass
