#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace vornacle::test {

// Runs work on a thread of its own and tells whether it ended within limit.
// Work that blocks for good (an open of a FIFO, an endless read) is left
// behind on its detached thread, so the test fails instead of hanging; work
// must therefore own everything it uses; an exception it throws is dropped,
// the test sees that from what work left undone.
inline bool finishesWithin(std::chrono::seconds limit, std::function<void()> work) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done, work = std::move(work)] {
        try {
            work();
        } catch (...) {
        }
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

}  // namespace vornacle::test
