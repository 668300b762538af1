/*
 * A bold, hand-cursor QLabel whose text colour follows the pointer: entering shows hoverColor and
 * emits hovered, leaving restores color and emits left. Colours go into the palette's WindowText
 * for the Active and Inactive groups. A left press followed by a left release inside the label
 * emits clicked.
 */
#include "skin/controls/LinkLabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace vornacle {

LinkLabel::LinkLabel(QWidget* parent) : LinkLabel(QString(), parent) {}

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), color_(255, 0, 0), hoverColor_(0, 255, 0) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    setTextColor(color_);
}

void LinkLabel::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    setTextColor(color);
}

void LinkLabel::setHoverColor(const QColor& color) {
    if (color == hoverColor_) return;
    hoverColor_ = color;
    // The new colour only takes effect on the next enter event.
    update();
}

QColor LinkLabel::textColor() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void LinkLabel::setTextColor(const QColor& color) {
    // The disabled colours stay the style's greyed ones.
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::WindowText, color);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(colours);
}

// On means no background fill, which is also the constructor's default.
void LinkLabel::setTransparent(bool on) { setAutoFillBackground(!on); }

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit hovered();
    setTextColor(hoverColor_);
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit left();
    setTextColor(color_);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before anything else so any release, of any button or outside the label, ends the
    // press.
    const bool was_pressed = pressed_;
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // The release must be inside rect(), so dragging out before releasing cancels the click.
    if (was_pressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace vornacle
