// Private to the slider: the thumb control's class, for the slider itself and
// for tests that look at the thumb it shows.
#pragma once

#include <QImage>
#include <QWidget>

#include "skin/controls/SkinnedSlider.h"

namespace vornacle {

// The slider's thumb: a child control that shows one state of its picture. It keeps
// its own copy of the picture with olive made transparent; its size is (picture
// width / states) by picture height. Mouse presses, moves and releases on it are
// handled by the slider that owns it.
class SkinnedSlider::Thumb : public QWidget {
    Q_OBJECT

public:
    explicit Thumb(SkinnedSlider* slider);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setStateCount(int states);
    int stateCount() const { return stateCount_; }
    // Pressed shows the second state (while the thumb is dragged).
    void setPressed(bool pressed);
    bool isPressed() const { return pressed_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void resizeToState();

    SkinnedSlider* slider_;
    QImage picture_;  // with the transparent colour turned into alpha
    int stateCount_ = 2;
    bool pressed_ = false;
};

}  // namespace vornacle
