#include "TimerService.h"

TimerService::TimerService(TimerProc proc, QObject* parent) : QObject(parent), proc_(std::move(proc)) {}

void TimerService::start(int id, int intervalMs) {
    auto& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // Coarse timers let the system wake the program once for ticks that fall
        // close together (the 33 ms spectrum and 90 ms position ticks).
        timer->setTimerType(Qt::CoarseTimer);
        connect(timer.get(), &QTimer::timeout, this, [this, id] { proc_(id); });
    }
    timer->start(intervalMs < 1 ? 1 : intervalMs);
}

void TimerService::stop(int id) {
    const auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
}

bool TimerService::isRunning(int id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}

int TimerService::interval(int id) const { return isRunning(id) ? timers_.at(id)->interval() : -1; }
