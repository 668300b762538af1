#pragma once
// Ticks by identifier (2000 playlist resize, 2001 position, 2002 spectrum,
// 2004 folder scan) that all call one timer procedure on the user-interface
// thread. Starting a running identifier replaces its interval;
// stopping one that is not running does nothing.
//
// An identifier may be given a test that says whether its ticks would do
// anything; a started identifier whose test says no counts as running but
// wakes nobody, and is armed when it is next started.
//
// An identifier may instead be given a plan that says how many of its
// intervals pass before a tick could do anything: the ticks in between would
// find nothing to do, so they are skipped and do not wake the program. The
// identifier keeps its interval; the plan is asked at start, after each tick
// and when replan() says that something may have brought the next useful tick
// closer.

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

namespace vornacle {

// The program's ticks; the numbers are the identifiers they have always had.
enum class Tick : int {
    PlaylistResize = 2000,
    Position = 2001,
    Spectrum = 2002,
    FolderScan = 2004
};

class TimerService : public QObject {
    Q_OBJECT
public:
    using TimerProc = std::function<void(Tick tick)>;

    explicit TimerService(TimerProc proc, QObject* parent = nullptr);

    void start(Tick id, int intervalMs);
    void stop(Tick id);
    bool isRunning(Tick id) const;
    int interval(Tick id) const;  // -1 when not running
    // Whether `id` really wakes the program (false while it is dormant).
    bool isArmed(Tick id) const;
    // Milliseconds until `id` next wakes the program; -1 when it will not.
    int remainingMs(Tick id) const;

    // `wouldTick` is asked at each start of `id`.
    void setTickTest(Tick id, std::function<bool()> wouldTick);
    // `ticksUntilUseful` returns how many intervals from now the next tick of
    // `id` could do anything (1: the next one).
    void setTickPlan(Tick id, std::function<int()> ticksUntilUseful);
    // Asks the plan of a running `id` again and re-arms it from now.
    void replan(Tick id);

    // Runs one tick of `id` now, as its timer would (the plan is asked after it).
    void fire(Tick id);

private:
    struct Entry {
        std::unique_ptr<QTimer> timer;
        std::function<bool()> wouldTick;
        std::function<int()> ticksUntilUseful;
        bool running = false;
        int starts = 0;  // tells a tick whether its procedure restarted the identifier
        int intervalMs = -1;
    };

    void arm(Entry& entry);

    TimerProc proc_;
    std::map<Tick, Entry> timers_;
};

}  // namespace vornacle
