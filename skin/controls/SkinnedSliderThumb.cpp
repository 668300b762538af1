/*
 * Implements the slider's thumb. It keeps its picture with olive turned into alpha and sizes
 * itself to one state's width. It paints the first state, or the second while pressed. Every mouse
 * event goes to the owning slider's thumb* handlers, which place the thumb and set its pressed
 * look.
 */
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "skin/controls/SkinnedSliderThumb_p.h"
#include "skin/controls/TrackStretcher.h"

namespace vornacle {

SkinnedSlider::Thumb::Thumb(SkinnedSlider* slider) : QWidget(slider), slider_(slider) {
    setCursor(Qt::PointingHandCursor);
    // No background is cleared, so the slider shows through where olive was made transparent.
    setAttribute(Qt::WA_NoSystemBackground);
}

void SkinnedSlider::Thumb::setPicture(const QImage& picture) {
    picture_ = TrackStretcher::withTransparentColor(picture, SkinnedSlider::kTransparentColor);
    resizeToState();
    update();
}

void SkinnedSlider::Thumb::setStateCount(int states) {
    stateCount_ = std::max(states, 1);
    resizeToState();
    update();
}

void SkinnedSlider::Thumb::setPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    update();
}

void SkinnedSlider::Thumb::resizeToState() {
    // Example: a 40 by 14 picture with 2 states gives a 20 by 14 thumb.
    resize(picture_.width() / stateCount_, picture_.height());
}

void SkinnedSlider::Thumb::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // The pressed look is the second state; a one-state thumb has no other.
    const int state = (pressed_ && stateCount_ > 1) ? 1 : 0;
    painter.drawImage(QPoint(0, 0), picture_, QRect(state * width(), 0, width(), height()));
}

void SkinnedSlider::Thumb::mousePressEvent(QMouseEvent* event) { slider_->thumbMousePress(event); }

void SkinnedSlider::Thumb::mouseMoveEvent(QMouseEvent* event) { slider_->thumbMouseMove(event); }

void SkinnedSlider::Thumb::mouseReleaseEvent(QMouseEvent* event) {
    slider_->thumbMouseRelease(event);
}

}  // namespace vornacle
