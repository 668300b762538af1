#pragma once

#include <QTimer>

#include "skin/controls/ControlTimer.h"

namespace vornacle {

// The program's control timer: a QTimer on the user-interface thread.
class QtControlTimer final : public ControlTimer {
public:
    QtControlTimer();

    void start(int interval_ms) override;
    void stop() override;
    bool isActive() const override;
    int interval() const override;

private:
    QTimer timer_;
};

}  // namespace vornacle
