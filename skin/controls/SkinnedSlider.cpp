/*
 * Implements the picture slider: four picture slots, a layout pass that stretches the track and
 * works out the travel, value-to-offset mapping through SliderMapping, and input from keys, track
 * presses and thumb drags. relayout() keeps the stretched track, the cross-axis placement and
 * travelLength_ in step with the size, orientation and pictures, and then re-places the thumb
 * through setValue. Every thumb move goes through placeThumb, which clamps to the travel and,
 * without Smooth, snaps to the step grid. A track press either jumps (jumpsToClick) or steps
 * repeatedly through the repeat timer until release. The Thumb child passes its own mouse events
 * to the thumb* handlers.
 */
#include "skin/controls/SkinnedSlider.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "skin/controls/BuiltinSliderPictures.h"
#include "skin/controls/QtControlTimer.h"
#include "skin/controls/SkinnedSliderThumb_p.h"
#include "skin/controls/SliderMapping.h"
#include "skin/controls/TrackStretcher.h"

namespace vornacle {
namespace {

using Picture = SkinnedSlider::Picture;

// The slots are power-of-two flags, so they cannot index pictures_ directly; a value outside the
// four enumerators falls through to index 0.
int slotIndex(Picture slot) {
    switch (slot) {
        case Picture::HorizontalThumb:
            return 0;
        case Picture::HorizontalTrack:
            return 1;
        case Picture::VerticalThumb:
            return 2;
        case Picture::VerticalTrack:
            return 3;
    }
    return 0;
}

constexpr Picture kSlots[] = {Picture::HorizontalThumb, Picture::HorizontalTrack,
                              Picture::VerticalThumb, Picture::VerticalTrack};

}  // namespace

// The thumb must exist before relayout(), which reads its size.
SkinnedSlider::SkinnedSlider(QWidget* parent) : QWidget(parent) {
    for (Picture slot : kSlots) pictures_[slotIndex(slot)] = BuiltinSliderPictures::picture(slot);
    color_ = palette().color(QPalette::Window);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle with color_, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setRepeatTimer(std::make_unique<QtControlTimer>());
    thumb_ = new Thumb(this);
    thumb_->setStateCount(thumbStateCount_);
    thumb_->setPicture(currentThumbPicture());
    resize(kDefaultWidth, kDefaultHeight);
    // A widget that is not yet shown gets no resize event from resize(), so the layout for the
    // default 140 by 40 is built here.
    relayout();
}

SkinnedSlider::~SkinnedSlider() = default;

// --- Pictures ---------------------------------------------------------------------

const QImage& SkinnedSlider::picture(Picture slot) const { return pictures_[slotIndex(slot)]; }

QImage& SkinnedSlider::pictureSlot(Picture slot) { return pictures_[slotIndex(slot)]; }

void SkinnedSlider::setPicture(Picture slot, const QImage& picture) {
    if (picture.isNull()) {
        pictures_[slotIndex(slot)] = BuiltinSliderPictures::picture(slot);
        customPictures_ &= ~Pictures(slot);
    } else {
        // copy() detaches the slot from the caller's image, so later changes to that image do not
        // reach the slider.
        pictures_[slotIndex(slot)] = picture.copy();
        customPictures_ |= slot;
    }
    // A thumb picture for the other orientation is only stored; it is shown when the orientation
    // switches.
    if (slot == (isHorizontal() ? Picture::HorizontalThumb : Picture::VerticalThumb))
        thumb_->setPicture(currentThumbPicture());
    relayout();
}

const QImage& SkinnedSlider::currentThumbPicture() const {
    return picture(isHorizontal() ? Picture::HorizontalThumb : Picture::VerticalThumb);
}

const QImage& SkinnedSlider::currentTrackPicture() const {
    return picture(isHorizontal() ? Picture::HorizontalTrack : Picture::VerticalTrack);
}

// --- Layout and behaviour -----------------------------------------------------------

void SkinnedSlider::setOrientation(Qt::Orientation orientation) {
    // An unchanged orientation returns early, so a fresh layout after pictureSlot() needs a switch
    // away and back, or relayout().
    if (orientation == orientation_) return;
    orientation_ = orientation;
    thumb_->setPicture(currentThumbPicture());
    relayout();
}

void SkinnedSlider::setOptions(Options options) {
    options_ = options;
    // Without smooth values the thumb snaps to the single-step grid.
    placeThumb(valueToOffset(value_), false);
    update();
}

void SkinnedSlider::setEdgeSize(int size) {
    const QImage& track = currentTrackPicture();
    const int track_length = isHorizontal() ? track.width() : track.height();
    // Example: a 20-pixel track accepts sizes 0 to 9, which leaves at least 2 middle pixels to
    // repeat.
    if (size < 0 || size == edgeSize_ || 2 * size >= track_length) return;
    edgeSize_ = size;
    relayout();
}

void SkinnedSlider::setThumbStateCount(int states) {
    if (states < 1 || states == thumbStateCount_) return;
    thumbStateCount_ = states;
    thumb_->setStateCount(states);
    relayout();  // the travel depends on the thumb's length
}

void SkinnedSlider::setColor(const QColor& color) {
    color_ = color;
    update();
}

// laidOutSize_ is recorded first, so the setValue() at the end sees no size mismatch and does not
// lay out again.
void SkinnedSlider::relayout() {
    laidOutSize_ = size();
    const bool horizontal = isHorizontal();
    const QImage& track = currentTrackPicture();
    stretchedTrack_ = TrackStretcher::withTransparentColor(
        TrackStretcher::stretch(track, horizontal ? width() : height(), edgeSize_,
                                horizontal ? Qt::Horizontal : Qt::Vertical),
        kTransparentColor);

    // Across the travel, the thinner of track and thumb is centred on the other.
    const int track_thickness = horizontal ? track.height() : track.width();
    const int thumb_thickness = horizontal ? thumb_->height() : thumb_->width();
    int track_cross = 0;
    // Example: a 6-pixel track and a 14-pixel thumb give the track a cross offset of (14 - 6) / 2
    // = 4 and the thumb 0; odd differences round down.
    if (track_thickness < thumb_thickness) {
        thumbCross_ = 0;
        track_cross = (thumb_thickness - track_thickness) / 2;
    } else {
        thumbCross_ = (track_thickness - thumb_thickness) / 2;
    }
    // Only the cross coordinate moves; along the travel the stretched track starts at 0.
    trackOrigin_ = horizontal ? QPoint(0, track_cross) : QPoint(track_cross, 0);

    const int track_length = horizontal ? stretchedTrack_.width() : stretchedTrack_.height();
    const int thumb_length = horizontal ? thumb_->width() : thumb_->height();
    // A thumb as long as the track leaves no travel; it then stays at the start.
    travelLength_ = std::max(track_length - thumb_length, 0);
    // Re-setting the current value puts the thumb on the new travel; valueChanged fires only if
    // clamping changes the value.
    setValue(value_);
    update();
}

void SkinnedSlider::resizeEvent(QResizeEvent*) { relayout(); }

// --- Range and value ----------------------------------------------------------------

void SkinnedSlider::setMinimum(int value) {
    if (value == minimum_ || value > maximum_ - singleStep_) return;
    minimum_ = value;
    placeThumb(valueToOffset(value_), false);
    // In the slider's own painting, only the tick marks depend on the range.
    if (options_.testFlag(Option::ShowTicks)) update();
}

void SkinnedSlider::setMaximum(int value) {
    if (value == maximum_ || value < minimum_ + singleStep_) return;
    maximum_ = value;
    placeThumb(valueToOffset(value_), false);
    if (options_.testFlag(Option::ShowTicks)) update();
}

void SkinnedSlider::setSingleStep(int step) {
    if (step < 1 || step == singleStep_) return;
    singleStep_ = step;
    // Re-placing the thumb makes it snap to the new grid when Smooth is off.
    setValue(value_);
    update();
}

void SkinnedSlider::setValue(int value) {
    // A hidden widget gets its resize event only when shown; the thumb must not be
    // placed on a stale travel meanwhile.
    if (size() != laidOutSize_) relayout();
    // Example: with range 0..100, 130 becomes 100 and -5 becomes 0.
    value = std::clamp(value, minimum_, maximum_);
    const int old_value = value_;
    value_ = value;
    // Passing false means value_ is not recomputed from the snapped offset, so it keeps the
    // clamped number even when that number is off the step grid.
    placeThumb(valueToOffset(value), false);
    if (value != old_value) emit valueChanged(value_);
}

// With no travel, every value maps to offset 0.
int SkinnedSlider::valueToOffset(int value) const {
    return SliderMapping::valueToOffset(value, minimum_, maximum_, travelLength_);
}

int SkinnedSlider::offsetToValue(int offset) const {
    return SliderMapping::offsetToValue(offset, minimum_, maximum_, travelLength_, singleStep_,
                                        options_.testFlag(Option::Smooth));
}

int SkinnedSlider::thumbOffset() const {
    return isHorizontal() ? thumb_->x() : height() - thumb_->y() - thumb_->height();
}

// Example without Smooth, on range 0..100 with step 10 and travel 120: offset 70 gives value 58,
// which truncates to 50 and maps back to offset 60, so the thumb lands on the grid.
void SkinnedSlider::placeThumb(int offset, bool update_value_while_dragged) {
    offset = std::clamp(offset, 0, travelLength_);
    if (!options_.testFlag(Option::Smooth)) offset = valueToOffset(offsetToValue(offset));
    // Vertical offsets count up from the bottom, so offset 0, the minimum, puts the thumb at the
    // bottom edge.
    if (isHorizontal())
        thumb_->move(offset, thumbCross_);
    else
        thumb_->move(thumbCross_, height() - offset - thumb_->height());
    // The offset was clamped to the travel, so the value derived from it already lies within
    // minimum..maximum.
    if (update_value_while_dragged && sliderDown_) {
        const int value = offsetToValue(offset);
        if (value != value_) {
            value_ = value;
            emit valueChanged(value_);
        }
    }
}

// --- Steps: keys and track clicks ---------------------------------------------------

void SkinnedSlider::applyStep(Step step) {
    // Increase moves to the next multiple of singleStep, counted from zero: with step 10, 37
    // becomes 40 and 40 becomes 50. setValue clamps the result to the range.
    switch (step) {
        case Step::ToMinimum:
            setValue(minimum_);
            break;
        case Step::ToMaximum:
            setValue(maximum_);
            break;
        case Step::Increase:
            setValue(singleStep_ * (value_ / singleStep_ + 1));
            break;
        case Step::Decrease:
            setValue(singleStep_ * (value_ / singleStep_ - 1));
            break;
        case Step::None:
            break;
    }
}

// When horizontal, a point left of the thumb decreases. When vertical, a point above it increases,
// because the maximum is at the top. A point level with the thumb along the travel gives None,
// even when it lies beside the thumb across it.
SkinnedSlider::Step SkinnedSlider::sideOf(QPoint point) const {
    const QRect thumb = thumb_->geometry();
    if (isHorizontal()) {
        if (point.x() < thumb.left()) return Step::Decrease;
        if (point.x() > thumb.right()) return Step::Increase;
    } else {
        if (point.y() < thumb.top()) return Step::Increase;
        if (point.y() > thumb.bottom()) return Step::Decrease;
    }
    return Step::None;
}

// Example: horizontal, 20-pixel thumb, travel 120, range 0..100 with Smooth: a press at x 70 gives
// offset 60 and value 50, which centres the thumb under the press. trackClicked follows any
// valueChanged and fires even when the value stays the same.
void SkinnedSlider::jumpTo(QPoint point) {
    const int thumbLength = isHorizontal() ? thumb_->width() : thumb_->height();
    const int along =
        isHorizontal() ? point.x() - trackOrigin_.x() : height() - point.y() - trackOrigin_.y();
    const int offset = std::clamp(along - thumbLength / 2, 0, travelLength_);
    setValue(offsetToValue(offset));
    emit trackClicked(value_);
}

// Runs on the press and on every tick. It steps only while the last pointer position is still on
// the side first clicked, so stepping stops once the thumb reaches the pointer; the timer keeps
// running until release.
void SkinnedSlider::repeatStep() {
    if (clickedSide_ != Step::None && sideOf(lastMousePoint_) == clickedSide_)
        applyStep(clickedSide_);
    // Later ticks find the timer running and leave it alone rather than restarting it.
    if (!repeatTimer_->isActive()) repeatTimer_->start(kRepeatInterval_ms);
}

// The running state carries over: the old timer is stopped before it is destroyed, and the new one
// restarts with the repeat interval. On the constructor's call there is no old timer.
void SkinnedSlider::setRepeatTimer(std::unique_ptr<ControlTimer> timer) {
    const bool was_running = repeatTimer_ && repeatTimer_->isActive();
    if (repeatTimer_) repeatTimer_->stop();
    repeatTimer_ = std::move(timer);
    repeatTimer_->setTickHandler([this] { repeatStep(); });
    if (was_running) repeatTimer_->start(kRepeatInterval_ms);
}

// Presses on the thumb go to the Thumb child, so these presses land elsewhere on the slider. In
// jump mode mouseDown_ stays false, so no stepping or pointer tracking follows.
void SkinnedSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    if (jumpsToClick_) {
        jumpTo(event->position().toPoint());
        return;
    }
    mouseDown_ = true;
    lastMousePoint_ = event->position().toPoint();
    clickedSide_ = sideOf(lastMousePoint_);
    // Steps once straight away and starts the repeat timer.
    repeatStep();
}

// QWidget's default double-click handler calls mousePressEvent; this empty override prevents that
// call.
void SkinnedSlider::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click does not step again.
}

void SkinnedSlider::mouseMoveEvent(QMouseEvent* event) {
    // The stored position feeds repeatStep's side check.
    if (mouseDown_) lastMousePoint_ = event->position().toPoint();
}

void SkinnedSlider::mouseReleaseEvent(QMouseEvent*) {
    repeatTimer_->stop();
    mouseDown_ = false;
}

void SkinnedSlider::keyPressEvent(QKeyEvent* event) {
    Step step = Step::None;
    // Any of Shift, Control or Alt leaves the key to the base class, as do arrow keys across the
    // orientation.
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
        // QWidget's handler ignores the event, so the parent can still take it.
        QWidget::keyPressEvent(event);
        return;
    }
    applyStep(step);
    event->accept();
}

// --- Dragging the thumb -------------------------------------------------------------

void SkinnedSlider::thumbMousePress(QMouseEvent* event) {
    // Focus is taken before the button check, so any button on the thumb focuses the slider.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint inside = event->position().toPoint();
    // The grab point inside the thumb stays under the pointer while dragging, instead of the
    // thumb's edge jumping to the pointer.
    grabOffset_ = isHorizontal() ? inside.x() : inside.y();
    sliderDown_ = true;
    thumb_->setPressed(true);
    emit sliderPressed();
}

void SkinnedSlider::thumbMouseMove(QMouseEvent* event) {
    if (!sliderDown_ || !(event->buttons() & Qt::LeftButton)) return;
    // Example: horizontal, grabbed 5 pixels in, pointer at slider x 65: offset 60.
    const QPoint point = thumb_->mapToParent(event->position().toPoint());
    if (isHorizontal()) {
        placeThumb(point.x() - grabOffset_, true);
    } else {
        const int top = point.y() - grabOffset_;
        // Turns the thumb's top back into an offset counted from the bottom, the inverse of
        // placeThumb's vertical placement.
        placeThumb(height() - top - thumb_->height(), true);
    }
}

void SkinnedSlider::thumbMouseRelease(QMouseEvent* event) {
    // Only the release that ends a drag reports one; a right click on the thumb
    // never started a drag.
    if (!sliderDown_ || event->button() != Qt::LeftButton) return;
    sliderDown_ = false;
    thumb_->setPressed(false);
    emit sliderReleased();
}

// --- Painting -----------------------------------------------------------------------

void SkinnedSlider::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Only the focus frame depends on focus.
    if (options_.testFlag(Option::ShowFocus)) update();
}

void SkinnedSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (options_.testFlag(Option::ShowFocus)) update();
}

void SkinnedSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The thumb is a child widget and paints itself over this.
    painter.fillRect(rect(), color_);
    painter.drawImage(trackOrigin_, stretchedTrack_);
    if ((options_.testFlag(Option::ShowFocus)) && hasFocus()) {
        QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
    if (options_.testFlag(Option::ShowTicks)) {
        // If any receiver is connected, the built-in marks are not drawn.
        if (isSignalConnected(QMetaMethod::fromSignal(&SkinnedSlider::drawTicks)))
            emit drawTicks(&painter);
        else
            drawBuiltinTicks(painter);
    }
}

int SkinnedSlider::tickStride() const {
    return SliderMapping::tickStride(minimum_, maximum_, singleStep_, travelLength_);
}

void SkinnedSlider::drawBuiltinTicks(QPainter& painter) {
    // Ticks sit beside the track and thumb: below them when horizontal, to the right
    // when vertical, each at the thumb's centre for its value.
    const bool horizontal = isHorizontal();
    const QRect track(trackOrigin_, stretchedTrack_.size());
    const QRect thumb = thumb_->geometry();
    // The tick row starts 2 pixels past whichever of track and thumb reaches further.
    const int base = horizontal ? std::max(track.bottom(), thumb.bottom()) + 2
                                : std::max(track.right(), thumb.right()) + 2;
    painter.setPen(palette().color(QPalette::WindowText));
    const auto drawTick = [&](int value) {
        // End ticks are 4 pixels long, the others 3.
        const int length = (value == minimum_ || value == maximum_) ? 4 : 3;
        if (horizontal) {
            // Example: value 50 on a travel of 120 with a 20-pixel thumb puts the tick at x 60 +
            // 10 = 70.
            const int x = valueToOffset(value) + thumb.width() / 2;
            painter.drawLine(x, base, x, base + length - 1);
        } else {
            // Repeats placeThumb's vertical placement, then adds half the thumb's height to reach
            // its centre.
            const int y = height() - valueToOffset(value) - thumb.height() + thumb.height() / 2;
            painter.drawLine(base, y, base + length - 1, y);
        }
    };
    const int stride = tickStride();
    // The counter is 64-bit, so adding the stride near the int maximum does not overflow. The
    // maximum is drawn separately: with 0..100 and stride 30, ticks fall at 0, 30, 60, 90 and 100.
    for (long long value = minimum_; value < maximum_; value += stride)
        drawTick(static_cast<int>(value));
    drawTick(maximum_);
}

}  // namespace vornacle
