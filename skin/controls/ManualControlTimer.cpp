/*
 * Records start and stop calls, and delivers a tick only when fire() is called while the timer is
 * running.
 */
#include "skin/controls/ManualControlTimer.h"

namespace vornacle {

void ManualControlTimer::start(int interval_ms) {
    active_ = true;
    interval_ = interval_ms;
    ++startCount_;
}

void ManualControlTimer::stop() { active_ = false; }

bool ManualControlTimer::fire() {
    if (!active_) return false;
    tick();
    return true;
}

}  // namespace vornacle
