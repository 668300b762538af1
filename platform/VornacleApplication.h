#pragma once

#include <QApplication>

namespace vornacle {

// The application object. An exception that escapes an event handler (a
// click, a timer, a queued call) is dropped here without a message, so one
// failing handler never ends the program; handlers that must report a
// failure catch it themselves and show an error box.
class VornacleApplication : public QApplication {
    Q_OBJECT

public:
    VornacleApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vornacle
