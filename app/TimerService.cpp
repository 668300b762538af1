/*
 * Keeps one QTimer per identifier, made on its first start, and each timeout calls the shared
 * procedure with that identifier. The running flag records what callers asked for, while the
 * timer's activity records whether it really wakes the program; a tick test checked at start can
 * leave a running entry idle.
 */
#include "TimerService.h"

TimerService::TimerService(TimerProc proc, QObject* parent) : QObject(parent), proc_(std::move(proc)) {}

void TimerService::start(int id, int intervalMs) {
    Entry& entry = timers_[id];
    if (!entry.timer) {
        entry.timer = std::make_unique<QTimer>();
        // Coarse timers let the system wake the program once for ticks that fall
        // close together (the 33 ms spectrum and 90 ms position ticks).
        entry.timer->setTimerType(Qt::CoarseTimer);
        connect(entry.timer.get(), &QTimer::timeout, this, [this, id] { proc_(id); });
    }
    entry.running = true;
    // Intervals below 1 ms become 1, so start(id, 0) ticks every millisecond.
    entry.intervalMs = intervalMs < 1 ? 1 : intervalMs;
    // A test answering false also stops any timer left from an earlier start.
    if (!entry.wouldTick || entry.wouldTick())
        entry.timer->start(entry.intervalMs);
    else
        entry.timer->stop();
}

void TimerService::stop(int id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.running = false;
    if (it->second.timer) it->second.timer->stop();
}

bool TimerService::isRunning(int id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second.running;
}

bool TimerService::isArmed(int id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second.timer && it->second.timer->isActive();
}

int TimerService::interval(int id) const { return isRunning(id) ? timers_.at(id).intervalMs : -1; }

void TimerService::setTickTest(int id, std::function<bool()> wouldTick) {
    timers_[id].wouldTick = std::move(wouldTick);
}
