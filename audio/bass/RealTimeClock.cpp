/*
 * Models an output that plays exactly rate frames per second from construction. Frames played are
 * the elapsed wall-clock time, capped at the frames written, and writers wait until the buffer has
 * room.
 */
#include "audio/bass/RealTimeClock.h"

#include <algorithm>

namespace vornacle::bass {

RealTimeClock::RealTimeClock(int rate, int bufferFrames)
    : rate_(rate), bufferFrames_(bufferFrames), start_(Clock::now()) {}

uint64_t RealTimeClock::elapsedFrames(Clock::time_point now) const {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_).count();
    return static_cast<uint64_t>(ns) * static_cast<uint64_t>(rate_) / 1000000000u;
}

void RealTimeClock::waitForRoom(size_t frames) {
    std::unique_lock lock(mutex_);
    const uint64_t needPlayed = written_.load() + frames;
    if (needPlayed <= static_cast<uint64_t>(bufferFrames_)) return;
    // Waits until enough has played for the new frames to fit: with a 1764-frame buffer, 2000
    // frames written and 441 more, it waits until frame 677 is due.
    const uint64_t target = needPlayed - static_cast<uint64_t>(bufferFrames_);
    const auto when =
        start_ + std::chrono::nanoseconds(target * 1000000000u / static_cast<uint64_t>(rate_));
    const uint64_t retractions = retractions_;
    // A retraction lowers the written count and wakes the waiter early; the wait then ends without
    // checking the room again.
    wake_.wait_until(lock, when, [&] { return interrupted_ || retractions_ != retractions; });
}

uint64_t RealTimeClock::beginBlock(uint64_t* gapFrames) {
    const uint64_t now = elapsedFrames(Clock::now());
    const uint64_t written = written_.load();
    // If the mixer fell behind, the written count jumps to now, so the silence counts as written:
    // with now at 1000 and 800 written, the gap is 200 and the next block lands at 1000.
    const uint64_t gap = now > written ? now - written : 0;
    written_.store(written + gap);
    if (gapFrames != nullptr) *gapFrames = gap;
    return written + gap;
}

void RealTimeClock::advance(size_t frames) { written_.fetch_add(frames); }

std::optional<uint64_t> RealTimeClock::retract(uint64_t from) {
    std::lock_guard lock(mutex_);
    const uint64_t written = written_.load();
    // Frames already played can't be taken back, so the resume point is never earlier than now;
    // nullopt when nothing lies past it.
    const uint64_t resumeAt = std::max(from, elapsedFrames(Clock::now()));
    if (resumeAt >= written) return std::nullopt;
    written_.store(resumeAt);
    ++retractions_;
    wake_.notify_all();
    return resumeAt;
}

uint64_t RealTimeClock::framesPlayed() const {
    const uint64_t now = elapsedFrames(Clock::now());
    const uint64_t written = written_.load();
    return now < written ? now : written;
}

void RealTimeClock::interrupt() {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
    wake_.notify_all();
}

}  // namespace vornacle::bass
