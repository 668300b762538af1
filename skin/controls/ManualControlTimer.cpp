#include "ManualControlTimer.h"

void ManualControlTimer::start(int interval_ms) {
    active_ = true;
    interval_ms_ = interval_ms;
    ++start_count_;
}

void ManualControlTimer::stop() { active_ = false; }

bool ManualControlTimer::fire() {
    if (!active_) return false;
    tick();
    return true;
}
