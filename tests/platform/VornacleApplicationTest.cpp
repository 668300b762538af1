/*
 * Checks that VornacleApplication drops exceptions thrown from event handlers, timers and queued
 * calls, and that its event loop keeps running.
 */
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "platform/VornacleApplication.h"

namespace vornacle {
namespace {

// Throws as soon as it is shown.
class ThrowingWidget : public QWidget {
protected:
    void showEvent(QShowEvent*) override { throw std::runtime_error("from an event handler"); }
};

TEST(VornacleApplication, ExceptionsFromEventHandlersAreDroppedAndTheLoopGoesOn) {
    int argc = 1;
    char name[] = "platform_test";
    char* argv[] = {name, nullptr};
    VornacleApplication app(argc, argv);

    ThrowingWidget widget;
    widget.show();  // the show event throws inside notify()

    bool after_timer = false;
    bool after_queued_call = false;
    QTimer::singleShot(0, [] { throw std::logic_error("from a timer"); });
    QMetaObject::invokeMethod(
        &app, [] { throw 42; }, Qt::QueuedConnection);
    // This later timer and the queued call that follows it only run if the loop survived the
    // throws before them.
    QTimer::singleShot(1, [&] { after_timer = true; });
    QMetaObject::invokeMethod(
        &app, [&] { after_queued_call = true; }, Qt::QueuedConnection);
    // Ends the loop after 20 ms, and exec must still return 0.
    QTimer::singleShot(20, &app, &QApplication::quit);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(after_timer);
    EXPECT_TRUE(after_queued_call);
}

}  // namespace
}  // namespace vornacle
