/*
 * Passes the control timer calls to a repeating QTimer member, and each timeout calls tick(); the
 * connection ends when this object and its timer are destroyed.
 */
#include "skin/controls/QtControlTimer.h"

namespace vornacle {

QtControlTimer::QtControlTimer() {
    timer_.setSingleShot(false);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

void QtControlTimer::start(int interval_ms) { timer_.start(interval_ms); }

void QtControlTimer::stop() { timer_.stop(); }

bool QtControlTimer::isActive() const { return timer_.isActive(); }

int QtControlTimer::interval() const { return timer_.interval(); }

}  // namespace vornacle
