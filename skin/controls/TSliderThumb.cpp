/*
 * Draws the slider's thumb as one cell of a strip of side-by-side state pictures, and passes its
 * mouse events on to the owning slider. setPicture and setNumStates both resize the control to one
 * cell and repaint, and the pressed flag picks the cell paintEvent shows.
 */
#include "TSliderThumb.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "TSlider.h"
#include "TrackStretcher.h"

TSliderThumb::TSliderThumb(TSlider* slider) : QWidget(slider), slider_(slider) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TSliderThumb::setPicture(const QImage& picture) {
    picture_ = TrackStretcher::withTransparentColor(picture, TSlider::kTransparentColor);
    resizeToState();
    update();
}

void TSliderThumb::setNumStates(int states) {
    // Fewer than one state is raised to one, so the width division in resizeToState never divides
    // by zero.
    num_states_ = std::max(states, 1);
    resizeToState();
    update();
}

void TSliderThumb::setPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    update();
}

// Integer division: a 61-pixel-wide picture with 2 states gives a 30-pixel thumb, and its last
// column is never shown.
void TSliderThumb::resizeToState() { resize(picture_.width() / num_states_, picture_.height()); }

void TSliderThumb::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // The pressed look is the second state; a one-state thumb has no other.
    const int state = (pressed_ && num_states_ > 1) ? 1 : 0;
    // The source rectangle steps one thumb width per state: state 1 of a 30-pixel thumb copies
    // picture columns 30..59.
    painter.drawImage(QPoint(0, 0), picture_, QRect(state * width(), 0, width(), height()));
}

// Positions reach the slider in the thumb's own coordinates.
void TSliderThumb::mousePressEvent(QMouseEvent* event) { slider_->thumbMousePress(event); }

void TSliderThumb::mouseMoveEvent(QMouseEvent* event) { slider_->thumbMouseMove(event); }

void TSliderThumb::mouseReleaseEvent(QMouseEvent* event) { slider_->thumbMouseRelease(event); }
