/*
 * Builds synthetic mouse, enter, leave and key events and delivers each with
 * QApplication::sendEvent, which runs the widget's handlers before returning, so a test can check
 * the outcome on the next line. Positions are widget-local, and the global position is mapped from
 * them. A press reports its button as held; a release reports none held.
 */
#include "tests/skin/controls/ControlEvents.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ControlEvents {
namespace {

void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    // The local point serves as both the position and the scene position.
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

void press(QWidget* widget, QPoint pos, Qt::MouseButton button) {
    sendMouse(widget, QEvent::MouseButtonPress, pos, button, button);
}

void move(QWidget* widget, QPoint pos, Qt::MouseButtons held) {
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, held);
}

void release(QWidget* widget, QPoint pos, Qt::MouseButton button) {
    sendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void doubleClick(QWidget* widget, QPoint pos) {
    sendMouse(widget, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
}

void enter(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(widget->mapToGlobal(QPoint(1, 1))));
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

bool key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
    // Read after delivery, so it reflects what the widget's handler decided.
    return event.isAccepted();
}

}  // namespace ControlEvents
