#pragma once
// The main window's timers: identifiers (2000 resize, 2001 position, 2002
// spectrum, 2004 search) that all call one timer procedure on the
// user-interface thread. Starting a running identifier replaces its interval;
// stopping one that is not running does nothing.
//
// An identifier may be given a test that says whether its ticks would do
// anything; a started identifier whose test says no counts as running but
// wakes nobody, and is armed when it is next started.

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
    // Whether `id` really wakes the program (false while it is dormant).
    bool isArmed(int id) const;

    // `wouldTick` is asked at each start of `id`.
    void setTickTest(int id, std::function<bool()> wouldTick);

    // Runs the timer procedure once for `id`, as a tick would.
    void fire(int id) { proc_(id); }

private:
    struct Entry {
        std::unique_ptr<QTimer> timer;
        std::function<bool()> wouldTick;
        bool running = false;
        int intervalMs = -1;
    };

    TimerProc proc_;
    std::map<int, Entry> timers_;
};
