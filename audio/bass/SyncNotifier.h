// The notifier thread: holds sync events until the device has played up to
// their frame, then dispatches them with no library lock held, so callbacks may
// call back into the library (even free their channel).
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/bass/OutputDevice.h"
#include "audio/bass/SyncEvent.h"

namespace vornacle::bass {

class SyncNotifier {
public:
    using Dispatch = std::function<void(const SyncEvent&)>;

    SyncNotifier(std::shared_ptr<OutputDevice> device, Dispatch dispatch);
    ~SyncNotifier();  // drops what is still pending
    SyncNotifier(const SyncNotifier&) = delete;
    SyncNotifier& operator=(const SyncNotifier&) = delete;

    void post(const SyncEvent* events, size_t count);
    // Forgets the events of audio the device took back: those due at or after
    // frame (the channels render them again).
    void dropFrom(uint64_t frame);
    bool isNotifierThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run();

    std::shared_ptr<OutputDevice> device_;
    Dispatch dispatch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<SyncEvent> pending_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace vornacle::bass
