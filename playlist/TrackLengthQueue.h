#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace vornacle {

// Measures a list of files (MeasureTrackSeconds) on worker threads, ahead of
// the caller, who takes the lengths in list order on its own thread. Opening
// a file with the audio library is mostly waiting for its first frames, so a
// few workers keep a long playlist's save short. Every file is opened once.
class TrackLengthQueue {
public:
    explicit TrackLengthQueue(std::vector<QString> paths);
    ~TrackLengthQueue();  // stops the workers after the files they are measuring
    TrackLengthQueue(const TrackLengthQueue&) = delete;
    TrackLengthQueue& operator=(const TrackLengthQueue&) = delete;

    // The length of paths[index] in seconds; waits until it is measured.
    double take(std::size_t index);

private:
    void work();

    const std::vector<QString> paths_;
    std::vector<double> seconds_;
    std::vector<char> measured_;  // guarded by mutex_
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable measuredOne_;
    std::vector<std::thread> workers_;
};

}  // namespace vornacle
