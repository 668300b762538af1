#include "audio/bass/SyncNotifier.h"

#include <algorithm>
#include <chrono>

namespace vornacle::bass {

SyncNotifier::SyncNotifier(std::shared_ptr<OutputDevice> device, Dispatch dispatch)
    : device_(std::move(device)), dispatch_(std::move(dispatch)) {
    pending_.reserve(64);
    thread_ = std::thread([this] { run(); });
}

SyncNotifier::~SyncNotifier() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    if (isNotifierThread())
        thread_.detach();  // freed from one of its own callbacks: it ends on its own
    else
        thread_.join();
}

void SyncNotifier::post(const SyncEvent* events, size_t count) {
    std::lock_guard lock(mutex_);
    pending_.insert(pending_.end(), events, events + count);
    wake_.notify_all();
}

void SyncNotifier::dropFrom(uint64_t frame) {
    std::lock_guard lock(mutex_);
    std::erase_if(pending_, [&](const SyncEvent& e) {
        return e.kind != SyncEvent::Kind::FreeCallback && e.dueFrame >= frame;
    });
}

void SyncNotifier::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (pending_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // Earliest first; events due at the same frame keep their order.
        const auto next = std::min_element(
            pending_.begin(), pending_.end(),
            [](const SyncEvent& a, const SyncEvent& b) { return a.dueFrame < b.dueFrame; });
        const uint64_t played = device_->framesPlayed();
        if (next->dueFrame > played) {
            const uint64_t waitFrames = next->dueFrame - played;
            const auto waitUs = std::max<int64_t>(
                1000, static_cast<int64_t>(waitFrames * 1000000u / device_->rate()));
            wake_.wait_for(lock, std::chrono::microseconds(waitUs));
            continue;
        }
        const SyncEvent event = *next;
        pending_.erase(next);
        lock.unlock();
        dispatch_(event);
        lock.lock();
    }
}

}  // namespace vornacle::bass
