#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QWidget>
#include <memory>

#include "ControlTimer.h"

class TSliderThumb;

// The player's picture slider: a track picture stretched along the control and a
// separate thumb control drawn from a picture that holds its states side by side.
// Olive, RGB(128,128,0), is transparent in every picture. Values map to thumb
// offsets linearly (halves rounded to even); keys, track clicks (repeating every
// 400 ms) and thumb drags move it. The signals carry the slider as their sender.
class TSlider : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage ImageHThumb READ imageHThumb WRITE setImageHThumb)
    Q_PROPERTY(QImage ImageHRuler READ imageHRuler WRITE setImageHRuler)
    Q_PROPERTY(QImage ImageVThumb READ imageVThumb WRITE setImageVThumb)
    Q_PROPERTY(QImage ImageVRuler READ imageVRuler WRITE setImageVRuler)
    Q_PROPERTY(TSliderImages UserImages READ userImages)
    Q_PROPERTY(TSliderOrientation Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(TSliderOptions Options READ options WRITE setOptions)
    Q_PROPERTY(int EdgeSize READ edgeSize WRITE setEdgeSize)
    Q_PROPERTY(int NumThumbStates READ numThumbStates WRITE setNumThumbStates)
    Q_PROPERTY(int MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int Increment READ increment WRITE setIncrement)
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(QColor Color READ color WRITE setColor)

public:
    enum TSliderOrientation { soHorizontal, soVertical };
    Q_ENUM(TSliderOrientation)

    enum TSliderOption { soShowFocus = 0x1, soShowPoints = 0x2, soSmooth = 0x4 };
    Q_DECLARE_FLAGS(TSliderOptions, TSliderOption)
    Q_FLAG(TSliderOptions)

    // The four picture slots; UserImages is a set of them (one byte when stored).
    enum TSliderImage { siHThumb = 0x1, siHRuler = 0x2, siVThumb = 0x4, siVRuler = 0x8 };
    Q_DECLARE_FLAGS(TSliderImages, TSliderImage)
    Q_FLAG(TSliderImages)

    static constexpr QRgb kTransparentColor = 0xff808000;  // olive
    static constexpr int kRepeatInterval_ms = 400;
    static constexpr int kDefaultWidth = 140;
    static constexpr int kDefaultHeight = 40;

    explicit TSlider(QWidget* parent = nullptr);
    ~TSlider() override;

    // --- Pictures -----------------------------------------------------------------
    // Setting a picture copies it into its slot and adds the slot to UserImages; an
    // empty (null) picture restores the built-in one and takes the slot out again.
    // The thumb of the current orientation takes a new thumb picture at once; the
    // slider is laid out again and repainted.
    const QImage& image(TSliderImage slot) const;
    void setImage(TSliderImage slot, const QImage& picture);
    const QImage& imageHThumb() const { return image(siHThumb); }
    const QImage& imageHRuler() const { return image(siHRuler); }
    const QImage& imageVThumb() const { return image(siVThumb); }
    const QImage& imageVRuler() const { return image(siVRuler); }
    void setImageHThumb(const QImage& picture) { setImage(siHThumb, picture); }
    void setImageHRuler(const QImage& picture) { setImage(siHRuler, picture); }
    void setImageVThumb(const QImage& picture) { setImage(siVThumb, picture); }
    void setImageVRuler(const QImage& picture) { setImage(siVRuler, picture); }
    // Direct access to a slot's picture, bypassing the setter: UserImages, the thumb
    // and the layout are left as they are. The skin loader loads files straight into
    // the slots (imageSlot(siHRuler).load(path)) and then switches the orientation
    // to vertical and back to horizontal, which hands the thumb its picture and lays
    // the slider out again.
    QImage& imageSlot(TSliderImage slot);
    TSliderImages userImages() const { return user_images_; }

    // --- Layout and behaviour -------------------------------------------------------
    TSliderOrientation orientation() const { return orientation_; }
    void setOrientation(TSliderOrientation orientation);
    TSliderOptions options() const { return options_; }
    void setOptions(TSliderOptions options);
    // Width of the track picture's end pieces that are not repeated when stretching.
    // Accepted only while 2 * size is less than the track picture's length.
    int edgeSize() const { return edge_size_; }
    void setEdgeSize(int size);
    int numThumbStates() const { return num_thumb_states_; }
    void setNumThumbStates(int states);
    // Background colour of what the pictures leave free (the Color property).
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // --- Range and value ------------------------------------------------------------
    // MinValue is ignored when unchanged or above MaxValue - Increment; MaxValue when
    // unchanged or below MinValue + Increment; neither changes Value. Increment below
    // 1 or unchanged is ignored, otherwise Value is set again (the thumb snaps).
    int minValue() const { return min_value_; }
    void setMinValue(int value);
    int maxValue() const { return max_value_; }
    void setMaxValue(int value);
    int increment() const { return increment_; }
    void setIncrement(int increment);
    int value() const { return value_; }
    // Clamps to MinValue..MaxValue, places the thumb, fires OnChange on a change.
    void setValue(int value);

    // --- Layout state (read-only) ---------------------------------------------------
    TSliderThumb* thumb() const { return thumb_; }
    // Travel length L: stretched track length minus thumb length.
    int travelLength() const { return travel_length_; }
    // The track picture stretched to the control, and where it is drawn.
    const QImage& stretchedTrack() const { return stretched_track_; }
    QPoint trackOrigin() const { return track_origin_; }
    // Thumb offset of a value along the travel, and the value of an offset.
    int valueToOffset(int value) const;
    int offsetToValue(int offset) const;
    bool isTracking() const { return tracking_; }
    bool isStepping() const { return mouse_down_; }

    // Lays the slider out again from its current pictures (what an orientation
    // switch does); for callers that changed a slot through imageSlot().
    void relayout();

    // Replaces the track-click repeat timer (tests pass a ManualControlTimer).
    void setRepeatTimer(std::unique_ptr<ControlTimer> timer);
    const ControlTimer& repeatTimer() const { return *repeat_timer_; }

signals:
    void OnChange(TSlider* sender);
    void OnStartTracking(TSlider* sender);
    void OnStopTracking(TSlider* sender);
    // Connected, it replaces the built-in tick marks while soShowPoints is on; the
    // painter draws on the slider.
    void OnDrawPoints(TSlider* sender, QPainter* painter);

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
    friend class TSliderThumb;
    enum class Step { None, ToMinimum, ToMaximum, Increase, Decrease };

    // Called by the thumb control with positions in thumb coordinates.
    void thumbMousePress(QMouseEvent* event);
    void thumbMouseMove(QMouseEvent* event);
    void thumbMouseRelease(QMouseEvent* event);

    const QImage& currentThumbPicture() const;
    const QImage& currentRulerPicture() const;
    bool isHorizontal() const { return orientation_ == soHorizontal; }
    void placeThumb(int offset, bool update_value_while_tracking);
    int thumbOffset() const;
    void applyStep(Step step);
    Step sideOf(QPoint point) const;
    void repeatStep();
    void drawTickMarks(QPainter& painter);
    int tickStride() const;

    QImage images_[4];
    TSliderImages user_images_;
    TSliderOrientation orientation_ = soHorizontal;
    TSliderOptions options_ = TSliderOptions(soShowFocus | soShowPoints | soSmooth);
    int edge_size_ = 2;
    int num_thumb_states_ = 2;
    int min_value_ = 0;
    int max_value_ = 100;
    int increment_ = 10;
    int value_ = 0;
    QColor color_;

    TSliderThumb* thumb_ = nullptr;
    QImage stretched_track_;
    QPoint track_origin_;
    int thumb_cross_ = 0;  // thumb top (horizontal) or left (vertical)
    QSize laid_out_size_;  // the size the layout was made for
    int travel_length_ = 0;

    bool tracking_ = false;
    int grab_offset_ = 0;

    QPoint last_mouse_point_;
    Step clicked_side_ = Step::None;
    bool mouse_down_ = false;
    std::unique_ptr<ControlTimer> repeat_timer_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TSlider::TSliderOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSlider::TSliderImages)
