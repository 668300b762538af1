/*
 * A bold label with a hand cursor that recolours its text on hover and fires OnClick when a left
 * press is followed by a left release inside it. The text colour lives in the palette's Active and
 * Inactive WindowText roles. setFontColor writes both, enter and leave switch between the two
 * stored colours, and fontColor reads the Active one back.
 */
#include "ThlLabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

ThlLabel::ThlLabel(QWidget* parent) : ThlLabel(QString(), parent) {}

ThlLabel::ThlLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent), normal_color_(255, 0, 0), enter_color_(0, 255, 0) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setCursor(Qt::PointingHandCursor);
    // A new label paints no background of its own, so Transparent starts out true.
    setAutoFillBackground(false);
    setFontColor(normal_color_);
}

void ThlLabel::setCaption(const QString& caption) { setText(caption); }

void ThlLabel::setNormalColor(const QColor& color) {
    // An equal colour is ignored. A new one is applied even while the mouse is over the label,
    // where it replaces the hover colour until the next leave.
    if (color == normal_color_) return;
    normal_color_ = color;
    setFontColor(color);
}

void ThlLabel::setEnterColor(const QColor& color) {
    if (color == enter_color_) return;
    enter_color_ = color;
    // Only repaints: the palette keeps the old colour, so a hovered label changes only when the
    // mouse enters again.
    update();
}

QColor ThlLabel::fontColor() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void ThlLabel::setFontColor(const QColor& color) {
    // The disabled colours stay the style's greyed ones.
    QPalette colours = palette();
    // Setting Inactive as well keeps the colour when the window loses focus.
    colours.setColor(QPalette::Active, QPalette::WindowText, color);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(colours);
}

void ThlLabel::setTransparent(bool on) { setAutoFillBackground(!on); }

void ThlLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    // The signal is emitted before the colour changes, so a handler reading fontColor still sees
    // the old one.
    emit OnMouseEnter(this);
    setFontColor(enter_color_);
}

void ThlLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit OnMouseLeave(this);
    setFontColor(normal_color_);
}

void ThlLabel::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms the click.
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QLabel::mousePressEvent(event);
}

void ThlLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Every release disarms, whatever the button, so a left press ended by a right release gives
    // no click.
    const bool was_pressed = pressed_;
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (was_pressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit OnClick(this);
}
