// The notifier thread: holds sync events until the device has played up to
// their frame, then dispatches them with no library lock held, so callbacks may
// call back into the library (even free their channel, or the library and
// with it this notifier).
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
    // What the thread works on. It holds its own reference: destroyed from
    // one of its callbacks, the notifier lets the thread go, and the thread
    // returns from the callback into state that is still there.
    struct State {
        std::shared_ptr<OutputDevice> device;
        Dispatch dispatch;
        std::mutex mutex;
        std::condition_variable wake;
        std::vector<SyncEvent> pending;
        bool stopping = false;
    };
    static void run(State& state);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace vornacle::bass
