/*
 * Measures track lengths on up to four worker threads while the caller reads results by index.
 * Workers claim indexes in order from the atomic next_ counter and store each length under mutex_.
 * They set its measured_ flag and wake every waiting take. The destructor raises stopping_ and
 * joins the workers.
 */
#include "playlist/TrackLengthQueue.h"

#include <algorithm>

#include "playlist/TrackLength.h"

namespace vornacle {
namespace {

constexpr std::size_t kMaxWorkers = 4;

}  // namespace

TrackLengthQueue::TrackLengthQueue(std::vector<QString> paths)
    : paths_(std::move(paths)), seconds_(paths_.size()), measured_(paths_.size(), 0) {
    // The worker count is the smallest of 4, the hardware thread count (at least 1) and the number
    // of paths. With 2 paths on an 8-core machine that gives 2; with no paths no thread starts.
    const std::size_t workers = std::min<std::size_t>(
        {kMaxWorkers, std::max(1u, std::thread::hardware_concurrency()), paths_.size()});
    for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back(&TrackLengthQueue::work, this);
}

TrackLengthQueue::~TrackLengthQueue() {
    stopping_ = true;
    for (auto& worker : workers_) worker.join();
}

double TrackLengthQueue::take(std::size_t index) {
    std::unique_lock lock(mutex_);
    // Blocks until the worker that claimed this index has stored its result. The flag is read
    // under the same mutex the worker writes it with.
    measuredOne_.wait(lock, [&] { return measured_[index] != 0; });
    return seconds_[index];
}

void TrackLengthQueue::work() {
    for (;;) {
        const std::size_t index = next_++;
        // Each index is claimed exactly once by the fetch-and-add, so no two workers measure the
        // same file. A worker checks stopping_ only between files.
        if (index >= paths_.size() || stopping_) return;
        const double seconds = measureTrackSeconds(paths_[index]);
        {
            std::lock_guard lock(mutex_);
            seconds_[index] = seconds;
            measured_[index] = 1;
        }
        // notify_all is needed because several callers' waits may share the condition variable,
        // each for a different index.
        measuredOne_.notify_all();
    }
}

}  // namespace vornacle
