// The mixer thread: waits for room in the device, renders every playing
// channel into one stereo float block, and writes it. Channels that end are
// dropped from the list; their sync events go to the notifier. With nothing
// playing it sleeps until a channel is added (the device hears silence).
//
// On devices that can take queued audio back, the mixer works far ahead in
// long blocks (few wake-ups), and retract() takes back all but a short guard
// whenever what should be heard changes (a channel starts, pauses, stops,
// seeks or goes), so such changes are heard within the guard.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/bass/Channel.h"
#include "audio/bass/OutputDevice.h"

namespace vornacle::bass {

class Mixer {
public:
    using EventHandler = std::function<void(const SyncEvent* events, size_t count)>;
    // Told the device frame from which queued audio was taken back.
    using RetractHandler = std::function<void(uint64_t fromFrame)>;

    Mixer(std::shared_ptr<OutputDevice> device, size_t blockFrames, size_t guardFrames,
          EventHandler onEvents, RetractHandler onRetract);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Most frames a channel renders at a time.
    size_t pieceFrames() const;
    // Adds a channel (no-op when present) / removes it. Any thread.
    void add(const std::shared_ptr<Channel>& channel);
    void remove(const Channel* channel);
    // Takes back what the device holds beyond the guard, then calls rewind
    // with the frame the next block lands at, while no block is being made,
    // so that it can put every channel back to that frame. Nothing happens
    // when the device cannot take audio back or holds no more than the guard.
    // Any thread, no library or channel lock held.
    void retract(const std::function<void(uint64_t fromFrame)>& rewind);

private:
    void run();
    // Renders frames of every playing channel into mix_; false when none plays.
    bool renderPiece(uint64_t mixFrame, size_t frames);

    std::shared_ptr<OutputDevice> device_;
    const size_t blockFrames_;
    const size_t guardFrames_;
    EventHandler onEvents_;
    RetractHandler onRetract_;
    std::atomic<bool> stopping_{false};

    std::mutex listMutex_;
    std::condition_variable listChanged_;
    std::vector<std::shared_ptr<Channel>> playing_;
    std::mutex renderMutex_;
    bool retracted_ = false;  // guarded by renderMutex_
    std::vector<std::shared_ptr<Channel>> snapshot_;
    std::vector<float> mix_;
    Channel::EventSink sink_;
    std::thread thread_;
};

}  // namespace vornacle::bass
