// The mixer thread: waits for room in the device, renders every playing
// channel into one stereo float block, and writes it. Channels that end are
// dropped from the list; their sync events go to the notifier. With nothing
// playing it sleeps until a channel is added (the device hears silence).
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Channel.h"
#include "OutputDevice.h"

namespace vornacle::bass {

class Mixer {
public:
    using EventHandler = std::function<void(const SyncEvent *events, size_t count)>;

    Mixer(std::shared_ptr<OutputDevice> device, size_t blockFrames, EventHandler onEvents);
    ~Mixer();
    Mixer(const Mixer &) = delete;
    Mixer &operator=(const Mixer &) = delete;

    size_t blockFrames() const { return blockFrames_; }
    // Adds a channel (no-op when present) / removes it. Any thread.
    void add(const std::shared_ptr<Channel> &channel);
    void remove(const Channel *channel);
    // Returns once the block being rendered (if any) is done: channels removed
    // before the call are no longer touched by the mixer.
    void waitForBlockEnd();

private:
    void run();
    void renderBlock(uint64_t mixFrame);

    std::shared_ptr<OutputDevice> device_;
    const size_t blockFrames_;
    EventHandler onEvents_;
    std::atomic<bool> stopping_ {false};

    std::mutex listMutex_;
    std::condition_variable listChanged_;
    std::vector<std::shared_ptr<Channel>> playing_;
    std::mutex renderMutex_;
    std::vector<std::shared_ptr<Channel>> snapshot_;
    std::vector<const Channel *> ended_;
    std::vector<float> mix_;
    Channel::EventSink sink_;
    std::thread thread_;
};

} // namespace vornacle::bass
