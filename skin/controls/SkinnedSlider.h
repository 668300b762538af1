#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QWidget>
#include <memory>

#include "skin/controls/ControlTimer.h"

namespace vornacle {

// The player's picture slider: a track picture stretched along the control and a
// separate thumb control drawn from a picture that holds its states side by side.
// Olive, RGB(128,128,0), is transparent in every picture. Values map to thumb
// offsets linearly (halves rounded to even); keys, track clicks (repeating every
// 400 ms) and thumb drags move it.
class SkinnedSlider : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage horizontalThumb READ horizontalThumb WRITE setHorizontalThumb)
    Q_PROPERTY(QImage horizontalTrack READ horizontalTrack WRITE setHorizontalTrack)
    Q_PROPERTY(QImage verticalThumb READ verticalThumb WRITE setVerticalThumb)
    Q_PROPERTY(QImage verticalTrack READ verticalTrack WRITE setVerticalTrack)
    Q_PROPERTY(Pictures customPictures READ customPictures)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(Options options READ options WRITE setOptions)
    Q_PROPERTY(int edgeSize READ edgeSize WRITE setEdgeSize)
    Q_PROPERTY(int thumbStateCount READ thumbStateCount WRITE setThumbStateCount)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor)

    // The thumb control: a child widget the slider creates, places and drives.
    class Thumb;

public:
    enum class Option { ShowFocus = 0x1, ShowTicks = 0x2, Smooth = 0x4 };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)

    // The four picture slots; customPictures is a set of them (one byte when stored).
    enum class Picture {
        HorizontalThumb = 0x1,
        HorizontalTrack = 0x2,
        VerticalThumb = 0x4,
        VerticalTrack = 0x8
    };
    Q_DECLARE_FLAGS(Pictures, Picture)
    Q_FLAG(Pictures)

    static constexpr QRgb kTransparentColor = 0xff808000;  // olive
    static constexpr int kRepeatInterval_ms = 400;
    static constexpr int kDefaultWidth = 140;
    static constexpr int kDefaultHeight = 40;

    explicit SkinnedSlider(QWidget* parent = nullptr);
    ~SkinnedSlider() override;

    // --- Pictures -----------------------------------------------------------------
    // Setting a picture copies it into its slot and adds the slot to customPictures;
    // an empty (null) picture restores the built-in one and takes the slot out again.
    // The thumb of the current orientation takes a new thumb picture at once; the
    // slider is laid out again and repainted.
    const QImage& picture(Picture slot) const;
    void setPicture(Picture slot, const QImage& picture);
    const QImage& horizontalThumb() const { return picture(Picture::HorizontalThumb); }
    const QImage& horizontalTrack() const { return picture(Picture::HorizontalTrack); }
    const QImage& verticalThumb() const { return picture(Picture::VerticalThumb); }
    const QImage& verticalTrack() const { return picture(Picture::VerticalTrack); }
    void setHorizontalThumb(const QImage& image) { setPicture(Picture::HorizontalThumb, image); }
    void setHorizontalTrack(const QImage& image) { setPicture(Picture::HorizontalTrack, image); }
    void setVerticalThumb(const QImage& image) { setPicture(Picture::VerticalThumb, image); }
    void setVerticalTrack(const QImage& image) { setPicture(Picture::VerticalTrack, image); }
    // Direct access to a slot's picture, bypassing the setter: customPictures, the
    // thumb and the layout are left as they are. The skin loader loads files straight
    // into the slots (pictureSlot(Picture::HorizontalTrack).load(path)) and then
    // switches the orientation to vertical and back to horizontal, which hands the
    // thumb its picture and lays the slider out again.
    QImage& pictureSlot(Picture slot);
    Pictures customPictures() const { return customPictures_; }

    // --- Layout and behaviour -------------------------------------------------------
    Qt::Orientation orientation() const { return orientation_; }
    void setOrientation(Qt::Orientation orientation);
    Options options() const { return options_; }
    void setOptions(Options options);
    // Width of the track picture's end pieces that are not repeated when stretching.
    // Accepted only while 2 * size is less than the track picture's length.
    int edgeSize() const { return edgeSize_; }
    void setEdgeSize(int size);
    // How many states the thumb picture holds side by side.
    int thumbStateCount() const { return thumbStateCount_; }
    void setThumbStateCount(int states);
    // Background colour of what the pictures leave free.
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // --- Range and value ------------------------------------------------------------
    // The minimum is ignored when unchanged or above maximum - singleStep; the
    // maximum when unchanged or below minimum + singleStep; neither changes the
    // value. A single step below 1 or unchanged is ignored, otherwise the value is
    // set again (the thumb snaps).
    int minimum() const { return minimum_; }
    void setMinimum(int value);
    int maximum() const { return maximum_; }
    void setMaximum(int value);
    int singleStep() const { return singleStep_; }
    void setSingleStep(int step);
    int value() const { return value_; }
    // Clamps to minimum..maximum, places the thumb, emits valueChanged on a change.
    void setValue(int value);

    // --- Layout state (read-only) ---------------------------------------------------
    Thumb* thumb() const { return thumb_; }
    // Travel length L: stretched track length minus thumb length.
    int travelLength() const { return travelLength_; }
    // The track picture stretched to the control, and where it is drawn.
    const QImage& stretchedTrack() const { return stretchedTrack_; }
    QPoint trackOrigin() const { return trackOrigin_; }
    // Thumb offset of a value along the travel, and the value of an offset.
    int valueToOffset(int value) const;
    int offsetToValue(int offset) const;
    // The thumb is held down and dragged.
    bool isSliderDown() const { return sliderDown_; }
    // A press on the track steps the value until it is released.
    bool isStepping() const { return mouseDown_; }
    // Instead, a press on the track moves the thumb's centre to the press at
    // once and reports the new value with trackClicked.
    bool jumpsToClick() const { return jumpsToClick_; }
    void setJumpsToClick(bool on) { jumpsToClick_ = on; }

    // Lays the slider out again from its current pictures (what an orientation
    // switch does); for callers that changed a slot through pictureSlot().
    void relayout();

    // Replaces the track-click repeat timer (tests pass a ManualControlTimer).
    void setRepeatTimer(std::unique_ptr<ControlTimer> timer);
    const ControlTimer& repeatTimer() const { return *repeatTimer_; }

signals:
    void valueChanged(int value);
    // The thumb was pressed (a drag starts) and released (the drag ends).
    void sliderPressed();
    void sliderReleased();
    // The track was clicked and the value jumped there (jumpsToClick only).
    void trackClicked(int value);
    // Connected, it replaces the built-in tick marks while Option::ShowTicks is on;
    // the painter draws on the slider.
    void drawTicks(QPainter* painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Step { None, ToMinimum, ToMaximum, Increase, Decrease };

    // Called by the thumb control with positions in thumb coordinates.
    void thumbMousePress(QMouseEvent* event);
    void thumbMouseMove(QMouseEvent* event);
    void thumbMouseRelease(QMouseEvent* event);

    const QImage& currentThumbPicture() const;
    const QImage& currentTrackPicture() const;
    bool isHorizontal() const { return orientation_ == Qt::Horizontal; }
    void placeThumb(int offset, bool update_value_while_dragged);
    int thumbOffset() const;
    void applyStep(Step step);
    Step sideOf(QPoint point) const;
    void jumpTo(QPoint point);
    void repeatStep();
    void drawBuiltinTicks(QPainter& painter);
    int tickStride() const;

    QImage pictures_[4];
    Pictures customPictures_;
    Qt::Orientation orientation_ = Qt::Horizontal;
    Options options_ = Options(Option::ShowFocus) | Option::ShowTicks | Option::Smooth;
    int edgeSize_ = 2;
    int thumbStateCount_ = 2;
    int minimum_ = 0;
    int maximum_ = 100;
    int singleStep_ = 10;
    int value_ = 0;
    QColor color_;

    Thumb* thumb_ = nullptr;
    QImage stretchedTrack_;
    QPoint trackOrigin_;
    int thumbCross_ = 0;  // thumb top (horizontal) or left (vertical)
    QSize laidOutSize_;   // the size the layout was made for
    int travelLength_ = 0;

    bool sliderDown_ = false;
    int grabOffset_ = 0;

    QPoint lastMousePoint_;
    Step clickedSide_ = Step::None;
    bool mouseDown_ = false;
    bool jumpsToClick_ = false;
    std::unique_ptr<ControlTimer> repeatTimer_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SkinnedSlider::Options)
Q_DECLARE_OPERATORS_FOR_FLAGS(SkinnedSlider::Pictures)

}  // namespace vornacle
