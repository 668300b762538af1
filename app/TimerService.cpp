#include "TimerService.h"

TimerService::TimerService(TimerProc proc, QObject* parent) : QObject(parent), proc_(std::move(proc)) {}

void TimerService::start(int id, int intervalMs) {
    auto& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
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
