#pragma once

#include "skin/controls/ControlTimer.h"

namespace vornacle {

// A control timer that never fires by itself: whoever holds it calls fire() to
// deliver one tick, exactly as the real timer would when its interval elapses.
// Tests and benchmarks use it to run timer sequences without waiting.
class ManualControlTimer final : public ControlTimer {
public:
    void start(int interval_ms) override;
    void stop() override;
    bool isActive() const override { return active_; }
    int interval() const override { return interval_; }

    // Delivers one tick if the timer is running; returns whether it did.
    bool fire();
    // How many times start() was called (a restart counts again).
    int startCount() const { return startCount_; }

private:
    bool active_ = false;
    int interval_ = 0;  // ms
    int startCount_ = 0;
};

}  // namespace vornacle
