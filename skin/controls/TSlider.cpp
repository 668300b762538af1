/*
 * Implements a slider whose ruler picture is stretched to the widget's length and whose thumb is a
 * child TSliderThumb moved along it. relayout rebuilds the stretched track, centres the track and
 * thumb across the travel, and recomputes the travel length. Values and thumb offsets convert
 * through SliderMapping using min, max, increment and travel. Keys and track clicks change the
 * value through setValue, with clicks auto-repeating on a timer. The thumbMouse handlers drag the
 * thumb and, while tracking, update the value. Offsets of a vertical slider are measured from the
 * bottom.
 */
#include "TSlider.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "BuiltinSliderPictures.h"
#include "QtControlTimer.h"
#include "SliderMapping.h"
#include "TSliderThumb.h"
#include "TrackStretcher.h"

namespace {

// Maps each slot flag to its array index; any other value maps to 0.
int slotIndex(TSlider::TSliderImage slot) {
    switch (slot) {
        case TSlider::siHThumb:
            return 0;
        case TSlider::siHRuler:
            return 1;
        case TSlider::siVThumb:
            return 2;
        case TSlider::siVRuler:
            return 3;
    }
    return 0;
}

constexpr TSlider::TSliderImage kSlots[] = {TSlider::siHThumb, TSlider::siHRuler, TSlider::siVThumb,
                                            TSlider::siVRuler};

}  // namespace

// The pictures are loaded before the thumb is created, because its picture comes from them.
// relayout is called directly because a widget that is not shown may not get its resize event yet.
TSlider::TSlider(QWidget* parent) : QWidget(parent) {
    for (TSliderImage slot : kSlots)
        images_[slotIndex(slot)] = BuiltinSliderPictures::picture(slot);
    color_ = palette().color(QPalette::Window);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setRepeatTimer(std::make_unique<QtControlTimer>());
    thumb_ = new TSliderThumb(this);
    thumb_->setNumStates(num_thumb_states_);
    thumb_->setPicture(currentThumbPicture());
    resize(kDefaultWidth, kDefaultHeight);
    relayout();
}

TSlider::~TSlider() = default;

// --- Pictures ---------------------------------------------------------------------

const QImage& TSlider::image(TSliderImage slot) const { return images_[slotIndex(slot)]; }

QImage& TSlider::imageSlot(TSliderImage slot) { return images_[slotIndex(slot)]; }

// A null picture restores the built-in one and clears the slot's user flag. Any other picture is
// deep-copied and flagged.
void TSlider::setImage(TSliderImage slot, const QImage& picture) {
    if (picture.isNull()) {
        images_[slotIndex(slot)] = BuiltinSliderPictures::picture(slot);
        user_images_ &= ~TSliderImages(slot);
    } else {
        images_[slotIndex(slot)] = picture.copy();
        user_images_ |= slot;
    }
    // Only the thumb picture for the current orientation is passed to the thumb.
    if (slot == (isHorizontal() ? siHThumb : siVThumb)) thumb_->setPicture(currentThumbPicture());
    relayout();
}

const QImage& TSlider::currentThumbPicture() const {
    return image(isHorizontal() ? siHThumb : siVThumb);
}

const QImage& TSlider::currentRulerPicture() const {
    return image(isHorizontal() ? siHRuler : siVRuler);
}

// --- Layout and behaviour -----------------------------------------------------------

void TSlider::setOrientation(TSliderOrientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    thumb_->setPicture(currentThumbPicture());
    relayout();
}

void TSlider::setOptions(TSliderOptions options) {
    options_ = options;
    // Without smooth values the thumb snaps to the increment grid.
    placeThumb(valueToOffset(value_), false);
    update();
}

void TSlider::setEdgeSize(int size) {
    const QImage& ruler = currentRulerPicture();
    const int ruler_length = isHorizontal() ? ruler.width() : ruler.height();
    // Each edge must leave at least one middle pixel of the ruler. Example: a 20-pixel ruler
    // accepts sizes 0 to 9.
    if (size < 0 || size == edge_size_ || 2 * size >= ruler_length) return;
    edge_size_ = size;
    relayout();
}

void TSlider::setNumThumbStates(int states) {
    if (states < 1 || states == num_thumb_states_) return;
    num_thumb_states_ = states;
    thumb_->setNumStates(states);
    relayout();  // the travel depends on the thumb's length
}

void TSlider::setColor(const QColor& color) {
    color_ = color;
    update();
}

void TSlider::relayout() {
    laid_out_size_ = size();
    const bool horizontal = isHorizontal();
    const QImage& ruler = currentRulerPicture();
    // The current ruler is stretched to the widget's length along the travel, keeping edge_size_
    // at each end.
    stretched_track_ = TrackStretcher::withTransparentColor(
        TrackStretcher::stretch(ruler, horizontal ? width() : height(), edge_size_,
                                horizontal ? Qt::Horizontal : Qt::Vertical),
        kTransparentColor);

    // Across the travel, the thinner of track and thumb is centred on the other.
    const int track_thickness = horizontal ? ruler.height() : ruler.width();
    const int thumb_thickness = horizontal ? thumb_->height() : thumb_->width();
    int track_cross = 0;
    if (track_thickness < thumb_thickness) {
        thumb_cross_ = 0;
        // Example: an 8-pixel track and a 20-pixel thumb put the track 6 pixels in and the thumb
        // at 0.
        track_cross = (thumb_thickness - track_thickness) / 2;
    } else {
        thumb_cross_ = (track_thickness - thumb_thickness) / 2;
    }
    track_origin_ = horizontal ? QPoint(0, track_cross) : QPoint(track_cross, 0);

    const int track_length = horizontal ? stretched_track_.width() : stretched_track_.height();
    const int thumb_length = horizontal ? thumb_->width() : thumb_->height();
    // A thumb as long as the track leaves no travel; it then stays at the start.
    travel_length_ = std::max(track_length - thumb_length, 0);
    // laid_out_size_ was just set, so setValue does not call relayout again. It only re-places the
    // thumb on the new travel.
    setValue(value_);
    update();
}

void TSlider::resizeEvent(QResizeEvent*) { relayout(); }

// --- Range and value ----------------------------------------------------------------

void TSlider::setMinValue(int value) {
    // The minimum must stay at least one increment below the maximum. Example: with max 100 and
    // increment 10, min can be at most 90.
    if (value == min_value_ || value > max_value_ - increment_) return;
    min_value_ = value;
    // Re-places the thumb for the new range without emitting OnChange.
    placeThumb(valueToOffset(value_), false);
    if (options_ & soShowPoints) update();
}

void TSlider::setMaxValue(int value) {
    if (value == max_value_ || value < min_value_ + increment_) return;
    max_value_ = value;
    placeThumb(valueToOffset(value_), false);
    if (options_ & soShowPoints) update();
}

void TSlider::setIncrement(int increment) {
    if (increment < 1 || increment == increment_) return;
    increment_ = increment;
    // Clamps the value and re-places the thumb on the new grid.
    setValue(value_);
    update();
}

void TSlider::setValue(int value) {
    // A hidden widget gets its resize event only when shown; the thumb must not be
    // placed on a stale travel meanwhile.
    if (size() != laid_out_size_) relayout();
    value = std::clamp(value, min_value_, max_value_);
    const int old_value = value_;
    value_ = value;
    placeThumb(valueToOffset(value), false);
    // OnChange is emitted only when the clamped value differs from the old one.
    if (value != old_value) emit OnChange(this);
}

int TSlider::valueToOffset(int value) const {
    return SliderMapping::valueToOffset(value, min_value_, max_value_, travel_length_);
}

int TSlider::offsetToValue(int offset) const {
    return SliderMapping::offsetToValue(offset, min_value_, max_value_, travel_length_, increment_,
                                        options_.testFlag(soSmooth));
}

int TSlider::thumbOffset() const {
    // Example: height 200, thumb height 16 and y 184 give offset 0, with the thumb at the bottom.
    return isHorizontal() ? thumb_->x() : height() - thumb_->y() - thumb_->height();
}

void TSlider::placeThumb(int offset, bool update_value_while_tracking) {
    offset = std::clamp(offset, 0, travel_length_);
    // Example: min 0, max 100, travel 200, increment 10, offset 57 gives x = 28.5, which rounds to
    // 28 and snaps down to value 20, so the offset becomes 40.
    if (!options_.testFlag(soSmooth)) offset = valueToOffset(offsetToValue(offset));
    if (isHorizontal())
        thumb_->move(offset, thumb_cross_);
    else
        thumb_->move(thumb_cross_, height() - offset - thumb_->height());
    // Only drag moves pass true. The offset is already in range, so the value is set without
    // clamping.
    if (update_value_while_tracking && tracking_) {
        const int value = offsetToValue(offset);
        if (value != value_) {
            value_ = value;
            emit OnChange(this);
        }
    }
}

// --- Steps: keys and track clicks ---------------------------------------------------

void TSlider::applyStep(Step step) {
    switch (step) {
        case Step::ToMinimum:
            setValue(min_value_);
            break;
        case Step::ToMaximum:
            setValue(max_value_);
            break;
        case Step::Increase:
            // Steps go to multiples of the increment counted from zero, not from min. Example:
            // increment 10 and value 30 give 40 up and 20 down; setValue then clamps.
            setValue(increment_ * (value_ / increment_ + 1));
            break;
        case Step::Decrease:
            setValue(increment_ * (value_ / increment_ - 1));
            break;
        case Step::None:
            break;
    }
}

TSlider::Step TSlider::sideOf(QPoint point) const {
    const QRect thumb = thumb_->geometry();
    if (isHorizontal()) {
        // For a vertical slider, values grow upward, so a point above the thumb means Increase. A
        // point on the thumb gives None.
        if (point.x() < thumb.left()) return Step::Decrease;
        if (point.x() > thumb.right()) return Step::Increase;
    } else {
        if (point.y() < thumb.top()) return Step::Increase;
        if (point.y() > thumb.bottom()) return Step::Decrease;
    }
    return Step::None;
}

void TSlider::repeatStep() {
    // A step applies only while the pointer is still on the clicked side, so repeating stops once
    // the thumb reaches the pointer.
    if (clicked_side_ != Step::None && sideOf(last_mouse_point_) == clicked_side_)
        applyStep(clicked_side_);
    // The call from a press steps at once and starts the timer; later calls come from its ticks.
    if (!repeat_timer_->isActive()) repeat_timer_->start(kRepeatInterval_ms);
}

void TSlider::setRepeatTimer(std::unique_ptr<ControlTimer> timer) {
    const bool was_running = repeat_timer_ && repeat_timer_->isActive();
    if (repeat_timer_) repeat_timer_->stop();
    repeat_timer_ = std::move(timer);
    repeat_timer_->setTickHandler([this] { repeatStep(); });
    // A timer that was running keeps the repeat going on its replacement.
    if (was_running) repeat_timer_->start(kRepeatInterval_ms);
}

void TSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    mouse_down_ = true;
    last_mouse_point_ = event->position().toPoint();
    clicked_side_ = sideOf(last_mouse_point_);
    repeatStep();
}

void TSlider::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click does not step again.
}

void TSlider::mouseMoveEvent(QMouseEvent* event) {
    if (mouse_down_) last_mouse_point_ = event->position().toPoint();
}

void TSlider::mouseReleaseEvent(QMouseEvent*) {
    // Any release stops the repeat.
    repeat_timer_->stop();
    mouse_down_ = false;
}

void TSlider::keyPressEvent(QKeyEvent* event) {
    Step step = Step::None;
    // Keys held with Shift, Ctrl or Alt are left to QWidget.
    if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        const bool horizontal = isHorizontal();
        switch (event->key()) {
            case Qt::Key_Home:
                step = Step::ToMinimum;
                break;
            case Qt::Key_End:
                step = Step::ToMaximum;
                break;
            case Qt::Key_Left:
                step = horizontal ? Step::Decrease : Step::None;
                break;
            case Qt::Key_Right:
                step = horizontal ? Step::Increase : Step::None;
                break;
            case Qt::Key_Up:
                step = horizontal ? Step::None : Step::Increase;
                break;
            case Qt::Key_Down:
                step = horizontal ? Step::None : Step::Decrease;
                break;
            default:
                break;
        }
    }
    if (step == Step::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    applyStep(step);
    event->accept();
}

// --- Dragging the thumb -------------------------------------------------------------

void TSlider::thumbMousePress(QMouseEvent* event) {
    // Any button takes focus, but only the left button starts a drag.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint inside = event->position().toPoint();
    // The grab point along the travel, in thumb coordinates, keeps the thumb at the same place
    // under the pointer while dragging.
    grab_offset_ = isHorizontal() ? inside.x() : inside.y();
    tracking_ = true;
    thumb_->setPressed(true);
    emit OnStartTracking(this);
}

void TSlider::thumbMouseMove(QMouseEvent* event) {
    if (!tracking_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint point = thumb_->mapToParent(event->position().toPoint());
    if (isHorizontal()) {
        placeThumb(point.x() - grab_offset_, true);
    } else {
        const int top = point.y() - grab_offset_;
        // Turns the thumb's top edge into an offset measured from the bottom.
        placeThumb(height() - top - thumb_->height(), true);
    }
}

void TSlider::thumbMouseRelease(QMouseEvent* event) {
    // Only the release that ends a drag reports one; a right click on the thumb
    // never started tracking.
    if (!tracking_ || event->button() != Qt::LeftButton) return;
    tracking_ = false;
    thumb_->setPressed(false);
    emit OnStopTracking(this);
}

// --- Painting -----------------------------------------------------------------------

void TSlider::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (options_ & soShowFocus) update();
}

void TSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (options_ & soShowFocus) update();
}

void TSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    painter.drawImage(track_origin_, stretched_track_);
    if ((options_ & soShowFocus) && hasFocus()) {
        QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
    if (options_ & soShowPoints) {
        // Handlers connected to OnDrawPoints replace the built-in tick marks.
        if (isSignalConnected(QMetaMethod::fromSignal(&TSlider::OnDrawPoints)))
            emit OnDrawPoints(this, &painter);
        else
            drawTickMarks(painter);
    }
}

int TSlider::tickStride() const {
    return SliderMapping::tickStride(min_value_, max_value_, increment_, travel_length_);
}

void TSlider::drawTickMarks(QPainter& painter) {
    // Ticks sit beside the track and thumb: below them when horizontal, to the right
    // when vertical, each at the thumb's centre for its value.
    const bool horizontal = isHorizontal();
    const QRect track(track_origin_, stretched_track_.size());
    const QRect thumb = thumb_->geometry();
    const int base = horizontal ? std::max(track.bottom(), thumb.bottom()) + 2
                                : std::max(track.right(), thumb.right()) + 2;
    painter.setPen(palette().color(QPalette::WindowText));
    const auto drawTick = [&](int value) {
        // Ticks at both ends are 4 pixels long; the others are 3.
        const int length = (value == min_value_ || value == max_value_) ? 4 : 3;
        if (horizontal) {
            const int x = valueToOffset(value) + thumb.width() / 2;
            painter.drawLine(x, base, x, base + length - 1);
        } else {
            // The thumb's top for this value is height - offset - thumb height; adding half the
            // thumb height gives its centre.
            const int y = height() - valueToOffset(value) - thumb.height() + thumb.height() / 2;
            painter.drawLine(base, y, base + length - 1, y);
        }
    };
    const int stride = tickStride();
    // long long keeps value + stride from overflowing near the int limit. The loop stops before
    // max, and max is always ticked separately. Example: min 0, max 100, stride 30 give ticks at
    // 0, 30, 60, 90 and 100.
    for (long long value = min_value_; value < max_value_; value += stride)
        drawTick(static_cast<int>(value));
    drawTick(max_value_);
}
