/*
 * Hands a press on any part of a widget to the window system, which then moves its top-level
 * window.
 */
#include "skin/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace vornacle {

bool beginWindowDrag(QWidget& window) {
    QWidget* top = window.window();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QWindow* handle = top->windowHandle();
    return handle && handle->startSystemMove();
}

}  // namespace vornacle
