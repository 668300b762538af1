#include "platform/VornacleApplication.h"

namespace vornacle {

VornacleApplication::VornacleApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VornacleApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        return false;  // dropped on purpose: errors of event handlers are not shown
    }
}

}  // namespace vornacle
