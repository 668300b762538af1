#pragma once
// The main window's timers: identifiers (2000 resize, 2001 position, 2002
// spectrum, 2004 search) that all call one timer procedure on the
// user-interface thread. Starting a running identifier replaces its interval;
// stopping one that is not running does nothing.

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class TimerService : public QObject {
    Q_OBJECT
public:
    using TimerProc = std::function<void(int id)>;

    explicit TimerService(TimerProc proc, QObject* parent = nullptr);

    void start(int id, int intervalMs);
    void stop(int id);
    bool isRunning(int id) const;
    int interval(int id) const;  // -1 when not running

    // Runs the timer procedure once for `id`, as a tick would.
    void fire(int id) { proc_(id); }

private:
    TimerProc proc_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};
