#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

// Mouse and key events delivered straight to a widget, as the window system would
// deliver them (buttons held during a move included), without a real pointer.
namespace ControlEvents {

void press(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void move(QWidget* widget, QPoint pos, Qt::MouseButtons held = Qt::LeftButton);
void release(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void doubleClick(QWidget* widget, QPoint pos);
void enter(QWidget* widget);
void leave(QWidget* widget);
// Returns whether the widget accepted (consumed) the key.
bool key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace ControlEvents
