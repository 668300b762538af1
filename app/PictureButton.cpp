/*
 * Draws one of two pictures with no background of its own, and emits pressed, released and clicked
 * around the pressed state.
 */
#include "app/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace vornacle {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PictureButton::setReleasedPicture(const QPixmap& picture) {
    released_ = picture;
    // The widget takes the picture's logical size, so a high-DPI picture keeps its designed size;
    // a null picture leaves the size as it is.
    if (!picture.isNull()) resize(picture.deviceIndependentSize().toSize());
    update();
}

void PictureButton::setPressedPicture(const QPixmap& picture) {
    pressed_ = picture;
    if (down_) update();
}

const QPixmap& PictureButton::shownPicture() const {
    // With no pressed picture, the released one stays on while held.
    return down_ && !pressed_.isNull() ? pressed_ : released_;
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, shownPicture());
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    down_ = true;
    repaint();
    emit pressed();
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release without a press seen here is ignored.
    if (!down_) return;
    down_ = false;
    repaint();
    emit released();
    // Only a left release inside the button counts as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace vornacle
