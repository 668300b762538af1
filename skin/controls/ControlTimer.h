#pragma once

#include <functional>

namespace vornacle {

// A repeating timer that a control runs on the user-interface thread (the slider's
// track-click repeat, the bitmap label's scroll and blink tick). Controls hold their
// timer through this interface so that a test can replace it with a
// ManualControlTimer and drive the ticks itself; the program uses QtControlTimer.
class ControlTimer {
public:
    virtual ~ControlTimer() = default;

    // (Re)starts the timer: the first tick comes interval_ms after the call.
    virtual void start(int interval_ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The interval of the last start(), 0 before the first one.
    virtual int interval() const = 0;

    // The control sets this once; it runs on every tick of an active timer.
    void setTickHandler(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    void tick() {
        if (handler_) handler_();
    }

private:
    std::function<void()> handler_;
};

}  // namespace vornacle
