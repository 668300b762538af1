#pragma once

#include "ControlTimer.h"

// A control timer that never fires by itself: whoever holds it calls fire() to
// deliver one tick, exactly as the real timer would when its interval elapses.
// Tests and benchmarks use it to run timer sequences without waiting.
class ManualControlTimer final : public ControlTimer {
public:
    void start(int interval_ms) override;
    void stop() override;
    bool isActive() const override { return active_; }
    int interval() const override { return interval_ms_; }

    // Delivers one tick if the timer is running; returns whether it did.
    bool fire();
    // How many times start() was called (a restart counts again).
    int startCount() const { return start_count_; }

private:
    bool active_ = false;
    int interval_ms_ = 0;
    int start_count_ = 0;
};
