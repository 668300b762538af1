#include "platform/TimerService.h"

#include <algorithm>

namespace vornacle {

TimerService::TimerService(TimerProc proc, QObject* parent)
    : QObject(parent), proc_(std::move(proc)) {}

void TimerService::start(Tick id, int intervalMs) {
    Entry& entry = timers_[id];
    if (!entry.timer) {
        entry.timer = std::make_unique<QTimer>();
        connect(entry.timer.get(), &QTimer::timeout, this, [this, id] { fire(id); });
    }
    entry.running = true;
    ++entry.starts;
    entry.intervalMs = intervalMs < 1 ? 1 : intervalMs;
    if (!entry.wouldTick || entry.wouldTick())
        arm(entry);
    else
        entry.timer->stop();
}

void TimerService::arm(Entry& entry) {
    if (!entry.ticksUntilUseful) {
        // Coarse timers let the system wake the program once for ticks that fall
        // close together.
        entry.timer->setTimerType(Qt::CoarseTimer);
        entry.timer->setSingleShot(false);
        entry.timer->start(entry.intervalMs);
        return;
    }
    // A planned wake-up comes at a whole number of intervals, not earlier: a
    // coarse timer could fire up to 5% early, before the tick has anything to do.
    const int ticks = std::max(entry.ticksUntilUseful(), 1);
    entry.timer->setTimerType(Qt::PreciseTimer);
    entry.timer->setSingleShot(true);
    entry.timer->start(ticks * entry.intervalMs);
}

void TimerService::fire(Tick id) {
    const auto before = timers_.find(id);
    const int starts = before == timers_.end() ? 0 : before->second.starts;
    proc_(id);
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Entry& entry = it->second;
    // Unless the procedure stopped or restarted the identifier itself, the next
    // wake-up is planned from this tick.
    if (entry.running && entry.starts == starts && entry.ticksUntilUseful && entry.timer)
        arm(entry);
}

void TimerService::replan(Tick id) {
    const auto it = timers_.find(id);
    if (it == timers_.end() || !it->second.running || !it->second.ticksUntilUseful) return;
    if (it->second.timer->isActive()) arm(it->second);
}

void TimerService::stop(Tick id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.running = false;
    if (it->second.timer) it->second.timer->stop();
}

bool TimerService::isRunning(Tick id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second.running;
}

bool TimerService::isArmed(Tick id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second.timer && it->second.timer->isActive();
}

int TimerService::remainingMs(Tick id) const {
    return isArmed(id) ? timers_.at(id).timer->remainingTime() : -1;
}

int TimerService::interval(Tick id) const { return isRunning(id) ? timers_.at(id).intervalMs : -1; }

void TimerService::setTickTest(Tick id, std::function<bool()> wouldTick) {
    timers_[id].wouldTick = std::move(wouldTick);
}

void TimerService::setTickPlan(Tick id, std::function<int()> ticksUntilUseful) {
    timers_[id].ticksUntilUseful = std::move(ticksUntilUseful);
}

}  // namespace vornacle
