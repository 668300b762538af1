/*
 * Holds posted sync events in a shared pending list under one mutex, which a dedicated thread
 * drains in due-frame order. post appends and wakes the thread. dropFrom discards retracted events
 * but keeps FreeCallback ones, whose callbacks cannot be rendered again. The thread polls the
 * device's played frames, sleeps until the earliest event should be due, and dispatches it with
 * the mutex released.
 */
#include "audio/bass/SyncNotifier.h"

#include <algorithm>
#include <chrono>

namespace vornacle::bass {

SyncNotifier::SyncNotifier(std::shared_ptr<OutputDevice> device, Dispatch dispatch)
    : state_(std::make_shared<State>()) {
    state_->device = std::move(device);
    state_->dispatch = std::move(dispatch);
    state_->pending.reserve(64);
    // The thread owns its own State reference, so a detached thread keeps the mutex and list
    // alive.
    thread_ = std::thread([state = state_] { run(*state); });
}

SyncNotifier::~SyncNotifier() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->wake.notify_all();
    }
    if (isNotifierThread())
        thread_.detach();  // freed from one of its own callbacks: it ends on its own
    else
        thread_.join();
}

void SyncNotifier::post(const SyncEvent* events, size_t count) {
    std::lock_guard lock(state_->mutex);
    state_->pending.insert(state_->pending.end(), events, events + count);
    state_->wake.notify_all();
}

void SyncNotifier::dropFrom(uint64_t frame) {
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->pending, [&](const SyncEvent& e) {
        return e.kind != SyncEvent::Kind::FreeCallback && e.dueFrame >= frame;
    });
}

// Notifier thread.
void SyncNotifier::run(State& state) {
    std::unique_lock lock(state.mutex);
    while (!state.stopping) {
        if (state.pending.empty()) {
            // An empty list waits without a timeout; post or the destructor wakes it.
            state.wake.wait(lock);
            continue;
        }
        // Earliest first; events due at the same frame keep their order.
        const auto next = std::min_element(
            state.pending.begin(), state.pending.end(),
            [](const SyncEvent& a, const SyncEvent& b) { return a.dueFrame < b.dueFrame; });
        const uint64_t played = state.device->framesPlayed();
        if (next->dueFrame > played) {
            const uint64_t waitFrames = next->dueFrame - played;
            const auto waitUs = std::max<int64_t>(
                1000, static_cast<int64_t>(waitFrames * 1000000u / state.device->rate()));
            state.wake.wait_for(lock, std::chrono::microseconds(waitUs));
            continue;
        }
        // The event is copied before erasing, since erase invalidates next.
        const SyncEvent event = *next;
        state.pending.erase(next);
        // Unlocking lets the callback post, drop or destroy this notifier. The loop then rechecks
        // stopping.
        lock.unlock();
        state.dispatch(event);
        lock.lock();
    }
}

}  // namespace vornacle::bass
