#pragma once

#include <QImage>
#include <QWidget>

class TSlider;

// The slider's thumb: a child control that shows one state of its picture. It keeps
// its own copy of the picture with olive made transparent; its size is (picture
// width / states) by picture height. Mouse presses, moves and releases on it are
// handled by the slider that owns it.
class TSliderThumb : public QWidget {
    Q_OBJECT

public:
    explicit TSliderThumb(TSlider* slider);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setNumStates(int states);
    int numStates() const { return num_states_; }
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

    TSlider* slider_;
    QImage picture_;  // with the transparent colour turned into alpha
    int num_states_ = 2;
    bool pressed_ = false;
};
