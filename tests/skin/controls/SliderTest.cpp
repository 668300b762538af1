// The skinned slider as the player drives it: value setting, range rules, keys,
// thumb drags and repeating track clicks, pictures and layout.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "skin/controls/ManualControlTimer.h"
#include "skin/controls/SkinnedSlider.h"
#include "skin/controls/SkinnedSliderThumb_p.h"
#include "tests/skin/controls/ControlEvents.h"

using vornacle::ManualControlTimer;
using vornacle::SkinnedSlider;
using Option = SkinnedSlider::Option;
using Picture = SkinnedSlider::Picture;

namespace {

// Marker colour on row 0 of every picture these helpers make; the paint tests expect such pixels
// to show the slider's background colour rather than olive.
constexpr QRgb kOlive = qRgb(128, 128, 0);

// A thumb picture of `states` states, each `state_width` wide and `height` high,
// state k filled with grey level 40 + 60 k; olive on its first row.
QImage thumbPicture(int state_width, int height, int states = 2) {
    // Each state gets its own band of columns, so the picture is states × state_width wide; the
    // default of two states gives a normal and a pressed band.
    QImage picture(state_width * states, height, QImage::Format_RGB32);
    for (int state = 0; state < states; ++state)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < state_width; ++x) {
                // State 0 is grey 40 and state 1 grey 100, the levels
                // orientationFlipHandsThumbTheLoadedPicture reads back from the normal and the
                // pressed thumb.
                const int level = 40 + 60 * state;
                picture.setPixel(state * state_width + x, y,
                                 y == 0 ? kOlive : qRgb(level, level, level));
            }
    return picture;
}

// A flat grey 90 track with the olive marker across its top row.
QImage trackPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(90, 90, 90));
    for (int x = 0; x < width; ++x) picture.setPixel(x, 0, kOlive);
    return picture;
}

// A slider set up as the main window's: skin pictures loaded straight into the
// slots, laid out by flipping the orientation, no options, black.
std::unique_ptr<SkinnedSlider> skinSlider(int width, int height, int min, int max,
                                          int thumb_width) {
    auto slider = std::make_unique<SkinnedSlider>();
    slider->resize(width, height);
    slider->setColor(Qt::black);
    // Empty options leave Smooth off, so the thumb is placed on the single-step grid, as
    // programValueIsStoredUnsnappedWithoutSmooth checks.
    slider->setOptions({});
    slider->setEdgeSize(0);
    slider->setMinimum(min);
    slider->setMaximum(max);
    slider->setSingleStep(1);
    // Writing through pictureSlot skips the setters, so the thumb keeps its old size and
    // customPictures stays empty until the layout is redone.
    slider->pictureSlot(Picture::HorizontalTrack) = trackPicture(8, height);
    slider->pictureSlot(Picture::HorizontalThumb) = thumbPicture(thumb_width, height);
    // Flipping to vertical and back makes the slider lay out again from the horizontal slots,
    // which sizes the thumb from the picture loaded above.
    slider->setOrientation(Qt::Vertical);
    slider->setOrientation(Qt::Horizontal);
    return slider;
}

// The slider takes ownership of the timer; the returned pointer lets a test fire ticks by hand and
// stays valid only while the slider keeps that timer.
ManualControlTimer* useManualTimer(SkinnedSlider& slider) {
    auto timer = std::make_unique<ManualControlTimer>();
    ManualControlTimer* raw = timer.get();
    slider.setRepeatTimer(std::move(timer));
    return raw;
}

// A point in slider coordinates, as the thumb sees it.
QPoint onThumb(const SkinnedSlider& slider, QPoint slider_point) {
    // Thumb events take thumb coordinates, so this subtracts the thumb's position at call time;
    // call it again after every move, because dragging moves the thumb.
    return slider_point - slider.thumb()->pos();
}

// Records the value of every valueChanged, which must be the slider's value by then.
struct ChangeRecorder {
    explicit ChangeRecorder(SkinnedSlider* slider) {
        // The comparison inside fails the running test if valueChanged is emitted before value()
        // returns the new value.
        QObject::connect(slider, &SkinnedSlider::valueChanged, [this, slider](int value) {
            QCOMPARE(value, slider->value());
            values << value;
        });
    }
    QList<int> values;
};

}  // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows for the slot of the
// same name without the suffix, which reads them with QFETCH.
class SliderTest : public QObject {
    Q_OBJECT

private slots:
    void balanceSliderPutsZeroInTheMiddle();
    void settingValueClampsAndFiresOnRealChange_data();
    void settingValueClampsAndFiresOnRealChange();
    void programValueIsStoredUnsnappedWithoutSmooth();
    void rangeSettersFollowTheirRules_data();
    void rangeSettersFollowTheirRules();
    void keysStepWithoutModifiers_data();
    void keysStepWithoutModifiers();
    void draggingTheThumbTracksTheGrabOffset();
    void draggingAVerticalThumbPutsMinimumAtTheBottom();
    void otherButtonsOnTheThumbDoNotTrack();
    void trackClickRepeatsUntilTheThumbPassesThePointer();
    void movingThePointerDuringRepeatStopsEarlier();
    void programTimerRepeatsTrackClicks();
    void doubleClickOnTheTrackDoesNotStep();
    void orientationFlipHandsThumbTheLoadedPicture();
    void pictureSettersTrackCustomPictures();
    void edgeSizeNeedsRoomInTheTrackPicture();
    void paintsTrackWithOliveTransparentAndTickMarks();
    void drawTicksHandlerReplacesTickMarks();
};

void SliderTest::balanceSliderPutsZeroInTheMiddle() {
    const auto slider = skinSlider(33, 12, -100, 100, 3);
    QCOMPARE(slider->thumb()->size(), QSize(3, 12));
    // Travel is the width less the thumb: 33 - 3 = 30 px.
    QCOMPARE(slider->travelLength(), 30);
    QCOMPARE(slider->value(), 0);
    // Value 0 is halfway through -100..100: (0 + 100) * 30 / 200 = 15.
    QCOMPARE(slider->thumb()->pos(), QPoint(15, 0));
    slider->setValue(100);
    // The maximum puts the thumb at the end of the travel, x 30.
    QCOMPARE(slider->thumb()->x(), 30);
}

void SliderTest::settingValueClampsAndFiresOnRealChange_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QList<int>>("assigned");
    QTest::addColumn<QList<int>>("changes");
    // Values are clamped before being compared with the stored one, so 250 stores 200 with one
    // signal and the later 200 is no change.
    QTest::newRow("volume 250 stores 200 once")
        << 0 << 200 << QList<int>{250, 200} << QList<int>{200};
    QTest::newRow("below range clamps to min")
        << -100 << 100 << QList<int>{-300, -100} << QList<int>{-100};
    QTest::newRow("same value fires nothing") << 0 << 200 << QList<int>{0, 0} << QList<int>{};
    // Repeating 6 is no change but going back to 5 is, so four assignments give three signals.
    QTest::newRow("each real change fires")
        << 0 << 200 << QList<int>{5, 6, 6, 5} << QList<int>{5, 6, 5};
}

void SliderTest::settingValueClampsAndFiresOnRealChange() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QList<int>, assigned);
    QFETCH(QList<int>, changes);
    const auto slider = skinSlider(78, 12, min, max, 3);
    ChangeRecorder changed(slider.get());
    for (int value : assigned) slider->setValue(value);
    QCOMPARE(changed.values, changes);
}

void SliderTest::programValueIsStoredUnsnappedWithoutSmooth() {
    SkinnedSlider slider;  // travel 129, 0..100 by 10
    slider.setOptions({});
    slider.setValue(37);
    QCOMPARE(slider.value(), 37);
    // Without Smooth, value() keeps the unsnapped 37 while the thumb is placed for 30, the grid
    // point below it on the step of 10.
    QCOMPARE(slider.thumb()->x(), slider.valueToOffset(30));
    // A hidden slider resized later places its thumb on the new travel at once.
    slider.resize(240, 40);
    slider.setValue(100);
    // 240 less the built-in 11 px thumb gives 229, and the maximum 100 sits at the end of that
    // travel.
    QCOMPARE(slider.travelLength(), 229);
    QCOMPARE(slider.thumb()->x(), 229);
}

void SliderTest::rangeSettersFollowTheirRules_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    // Start: 0..100, single step 10, value 50.
    QTest::newRow("min above max - step ignored") << "minimum" << 91 << 0 << 100 << 10;
    QTest::newRow("min at max - step accepted") << "minimum" << 90 << 90 << 100 << 10;
    QTest::newRow("max below min + step ignored") << "maximum" << 9 << 0 << 100 << 10;
    QTest::newRow("max at min + step accepted") << "maximum" << 10 << 0 << 10 << 10;
    QTest::newRow("step 0 ignored") << "singleStep" << 0 << 0 << 100 << 10;
    QTest::newRow("step 3 accepted") << "singleStep" << 3 << 0 << 100 << 3;
}

void SliderTest::rangeSettersFollowTheirRules() {
    QFETCH(QString, property);
    QFETCH(int, assigned);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, step);
    SkinnedSlider slider;
    slider.setValue(50);
    QSignalSpy spy(&slider, &SkinnedSlider::valueChanged);
    // setProperty goes through the meta-object; if a name were not a declared property it would
    // only add a dynamic property, and the accepted rows would fail.
    slider.setProperty(property.toLatin1().constData(), assigned);
    QCOMPARE(slider.minimum(), min);
    QCOMPARE(slider.maximum(), max);
    QCOMPARE(slider.singleStep(), step);
    // None of the range setters touches the value.
    QCOMPARE(slider.value(), 50);
    QCOMPARE(spy.count(), 0);
}

void SliderTest::keysStepWithoutModifiers_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("consumed");
    const int none = Qt::NoModifier;
    // Range -100..100 throughout.
    QTest::newRow("left decreases") << false << 1 << -5 << int(Qt::Key_Left) << none << -6 << true;
    QTest::newRow("right increases")
        << false << 1 << -5 << int(Qt::Key_Right) << none << -4 << true;
    QTest::newRow("left at min: consumed, no change")
        << false << 1 << -100 << int(Qt::Key_Left) << none << -100 << true;
    QTest::newRow("right at max: consumed, no change")
        << false << 1 << 100 << int(Qt::Key_Right) << none << 100 << true;
    QTest::newRow("home to min") << false << 1 << 7 << int(Qt::Key_Home) << none << -100 << true;
    QTest::newRow("end to max") << false << 1 << 7 << int(Qt::Key_End) << none << 100 << true;
    QTest::newRow("end at max") << false << 1 << 100 << int(Qt::Key_End) << none << 100 << true;
    QTest::newRow("up not for horizontal")
        << false << 1 << 7 << int(Qt::Key_Up) << none << 7 << false;
    QTest::newRow("vertical up increases")
        << true << 1 << 7 << int(Qt::Key_Up) << none << 8 << true;
    QTest::newRow("vertical down decreases")
        << true << 1 << 7 << int(Qt::Key_Down) << none << 6 << true;
    QTest::newRow("left not for vertical")
        << true << 1 << 7 << int(Qt::Key_Left) << none << 7 << false;
    QTest::newRow("shift blocks") << false << 1 << 7 << int(Qt::Key_Right) << int(Qt::ShiftModifier)
                                  << 7 << false;
    QTest::newRow("ctrl blocks") << false << 1 << 7 << int(Qt::Key_Home) << int(Qt::ControlModifier)
                                 << 7 << false;
    QTest::newRow("alt blocks") << false << 1 << 7 << int(Qt::Key_End) << int(Qt::AltModifier) << 7
                                << false;
    // Steps land on the single-step grid; div truncates toward zero.
    QTest::newRow("grid step up from 5")
        << false << 10 << 5 << int(Qt::Key_Right) << none << 10 << true;
    // 5 / 10 and -5 / 10 both truncate to 0, so a step right from 5 lands on 10 and a step left
    // from -5 lands on -10.
    QTest::newRow("grid step down from -5")
        << false << 10 << -5 << int(Qt::Key_Left) << none << -10 << true;
}

void SliderTest::keysStepWithoutModifiers() {
    QFETCH(bool, vertical);
    QFETCH(int, step);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    QFETCH(bool, consumed);
    SkinnedSlider slider;
    if (vertical) slider.setOrientation(Qt::Vertical);
    // The default slider runs 0..100, so lowering the minimum gives -100..100; the value is set
    // last so that a negative start is not clamped to 0 first.
    slider.setMinimum(-100);
    slider.setSingleStep(step);
    slider.setValue(start);
    QSignalSpy spy(&slider, &SkinnedSlider::valueChanged);
    // ControlEvents::key returns whether the slider accepted the key; arrows at a range end are
    // still accepted, while keys with modifiers and arrows across the orientation are passed on.
    QCOMPARE(ControlEvents::key(&slider, key, Qt::KeyboardModifiers(modifiers)), consumed);
    QCOMPARE(slider.value(), expected);
    // A signal comes only when the value moved, so the rows that stay at start expect none.
    QCOMPARE(spy.count(), expected == start ? 0 : 1);
}

void SliderTest::draggingTheThumbTracksTheGrabOffset() {
    const auto slider = skinSlider(33, 12, -100, 100, 3);  // thumb at 15
    QSignalSpy started(slider.get(), &SkinnedSlider::sliderPressed);
    QSignalSpy stopped(slider.get(), &SkinnedSlider::sliderReleased);
    ChangeRecorder changed(slider.get());
    auto* thumb = slider->thumb();

    // Grabbed 2 px right of the thumb's left edge; while dragging, that edge follows the pointer x
    // less these 2 px.
    ControlEvents::press(thumb, QPoint(2, 5));  // grabbed 2 px inside
    QVERIFY(slider->isSliderDown());
    QVERIFY(thumb->isPressed());
    QCOMPARE(started.count(), 1);
    // Pressing the thumb emits sliderPressed but leaves the value alone.
    QVERIFY(changed.values.isEmpty());

    // Pointer to slider x 7: thumb left 5 -> 5 * 200 / 30 = 33.3 -> -67.
    ControlEvents::move(thumb, onThumb(*slider, QPoint(7, 5)));
    QCOMPARE(thumb->x(), 5);
    // The same place again changes nothing.
    ControlEvents::move(thumb, onThumb(*slider, QPoint(7, 5)));
    // Far past the right end: clamped to the travel.
    ControlEvents::move(thumb, onThumb(*slider, QPoint(80, 5)));
    // 80 - 2 = 78 is clamped to the 30 px travel, which maps to the maximum 100.
    QCOMPARE(thumb->x(), 30);
    // Three moves give two changes, because the repeated move to x 7 emitted nothing.
    QCOMPARE(changed.values, (QList<int>{-67, 100}));
    QCOMPARE(stopped.count(), 0);

    ControlEvents::release(thumb, onThumb(*slider, QPoint(80, 5)));
    QVERIFY(!slider->isSliderDown());
    QVERIFY(!thumb->isPressed());
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(slider->value(), 100);
}

void SliderTest::draggingAVerticalThumbPutsMinimumAtTheBottom() {
    SkinnedSlider slider;  // built-in pictures: vertical thumb 20 x 11
    slider.setOrientation(Qt::Vertical);
    slider.resize(40, 111);  // travel 100
    slider.show();           // delivers the resize
    slider.setMinimum(-15);
    slider.setMaximum(15);
    slider.setSingleStep(1);
    QCOMPARE(slider.travelLength(), 100);
    slider.setValue(-15);
    // A vertical slider has its minimum at the bottom, so -15 puts the thumb's top at the full
    // travel of 100.
    QCOMPARE(slider.thumb()->y(), 100);
    ChangeRecorder changed(&slider);
    // Grabbed 4 px below the thumb's top, so a pointer at y 24 moves the top to 20.
    ControlEvents::press(slider.thumb(), QPoint(5, 4));
    // Thumb top to 20: offset from the bottom 111 - 20 - 11 = 80 -> 24 -> 9 dB.
    ControlEvents::move(slider.thumb(), onThumb(slider, QPoint(5, 24)));
    ControlEvents::release(slider.thumb(), onThumb(slider, QPoint(5, 24)));
    QCOMPARE(changed.values, QList<int>{9});
    QCOMPARE(slider.thumb()->y(), 20);
}

void SliderTest::otherButtonsOnTheThumbDoNotTrack() {
    const auto slider = skinSlider(33, 12, -100, 100, 3);
    QSignalSpy started(slider.get(), &SkinnedSlider::sliderPressed);
    QSignalSpy stopped(slider.get(), &SkinnedSlider::sliderReleased);
    ChangeRecorder changed(slider.get());
    // A right-button press, move and release on the thumb start no drag: no sliderPressed or
    // sliderReleased, no change, and the thumb stays at 15.
    ControlEvents::press(slider->thumb(), QPoint(1, 5), Qt::RightButton);
    ControlEvents::move(slider->thumb(), QPoint(10, 5), Qt::RightButton);
    ControlEvents::release(slider->thumb(), QPoint(10, 5), Qt::RightButton);
    QVERIFY(!slider->isSliderDown());
    QCOMPARE(started.count() + stopped.count(), 0);
    QVERIFY(changed.values.isEmpty());
    QCOMPARE(slider->thumb()->x(), 15);
}

void SliderTest::trackClickRepeatsUntilTheThumbPassesThePointer() {
    SkinnedSlider slider;  // 140 wide, thumb 11: travel 129; 0..100 by 10
    ManualControlTimer* timer = useManualTimer(slider);
    ChangeRecorder changed(&slider);

    // The thumb is at 0 and x 100 is right of it, so the press alone steps up by one single step
    // of 10.
    ControlEvents::press(&slider, QPoint(100, 5));
    QCOMPARE(slider.value(), 10);  // the first step comes with the press
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), SkinnedSlider::kRepeatInterval_ms);
    // Ten ticks give only six more steps: value 60 places the thumb at 60 * 129 / 100 ≈ 77, still
    // left of x 100, while 70 places it at 90, and its 11 px span reaches x 100.
    for (int tick = 0; tick < 10; ++tick) QVERIFY(timer->fire());
    // At 70 the thumb spans 90..100 and covers the pointer: stepping stopped,
    // though the button is still down and the timer still runs.
    QCOMPARE(changed.values, (QList<int>{10, 20, 30, 40, 50, 60, 70}));
    QVERIFY(timer->isActive());
    // The press started the timer once; ticks that no longer step neither stop nor restart it.
    QCOMPARE(timer->startCount(), 1);

    ControlEvents::release(&slider, QPoint(100, 5));
    // Release stops both the timer and the stepping state.
    QVERIFY(!timer->isActive());
    QVERIFY(!slider.isStepping());

    // Left of the thumb steps down.
    ControlEvents::press(&slider, QPoint(3, 5));
    timer->fire();
    ControlEvents::release(&slider, QPoint(3, 5));
    // At value 70 the thumb is at x 90 and x 3 is left of it, so the press steps down to 60 and
    // the tick to 50.
    QCOMPARE(slider.value(), 50);
}

void SliderTest::movingThePointerDuringRepeatStopsEarlier() {
    SkinnedSlider slider;
    ManualControlTimer* timer = useManualTimer(slider);
    ControlEvents::press(&slider, QPoint(130, 5));
    timer->fire();
    QCOMPARE(slider.value(), 20);                 // thumb at 26..36
    ControlEvents::move(&slider, QPoint(30, 5));  // now over the thumb
    timer->fire();
    timer->fire();
    // Ticks while the pointer is over the thumb change nothing, but the timer keeps running, so
    // stepping can resume without a new press.
    QCOMPARE(slider.value(), 20);
    // Back to the right of it: stepping resumes on the next tick.
    ControlEvents::move(&slider, QPoint(60, 5));
    timer->fire();
    QCOMPARE(slider.value(), 30);
    ControlEvents::release(&slider, QPoint(60, 5));
}

void SliderTest::programTimerRepeatsTrackClicks() {
    SkinnedSlider slider;  // with its own QTimer
    ControlEvents::press(&slider, QPoint(130, 5));
    QCOMPARE(slider.value(), 10);
    QCOMPARE(slider.repeatTimer().interval(), SkinnedSlider::kRepeatInterval_ms);
    // QTRY_COMPARE_WITH_TIMEOUT runs the event loop for up to 2000 ms, so the slider's own timer
    // must deliver a tick at kRepeatInterval_ms for the value to reach 20.
    QTRY_COMPARE_WITH_TIMEOUT(slider.value(), 20, 2000);
    ControlEvents::release(&slider, QPoint(130, 5));
    // Release stops the slider's own timer just as it stops the manual one.
    QVERIFY(!slider.repeatTimer().isActive());
}

void SliderTest::doubleClickOnTheTrackDoesNotStep() {
    SkinnedSlider slider;
    ManualControlTimer* timer = useManualTimer(slider);
    ControlEvents::press(&slider, QPoint(100, 5));
    ControlEvents::release(&slider, QPoint(100, 5));
    ControlEvents::doubleClick(&slider, QPoint(100, 5));
    ControlEvents::release(&slider, QPoint(100, 5));
    // Only the first press stepped: the double-click neither steps nor leaves the repeat timer
    // running.
    QCOMPARE(slider.value(), 10);
    QVERIFY(!timer->isActive());
}

void SliderTest::orientationFlipHandsThumbTheLoadedPicture() {
    SkinnedSlider slider;
    slider.resize(176, 12);
    const QSize built_in_thumb = slider.thumb()->size();
    slider.pictureSlot(Picture::HorizontalThumb) = thumbPicture(10, 10);  // 20 x 10, two states
    // Writing the slot directly bypasses the setter, so the thumb keeps the built-in size until
    // the orientation flip below.
    QCOMPARE(slider.thumb()->size(), built_in_thumb);                     // bypassed the setter
    slider.setOrientation(Qt::Vertical);
    slider.setOrientation(Qt::Horizontal);
    QCOMPARE(slider.thumb()->size(), QSize(10, 10));
    // 176 - 10 = 166.
    QCOMPARE(slider.travelLength(), 166);
    // The slot write is not recorded as a custom picture; only the setters set those flags.
    QCOMPARE(slider.customPictures(), SkinnedSlider::Pictures());

    // Columns 0..9 normally, 10..19 while dragged; row 0 (olive) see-through.
    slider.setColor(Qt::black);
    QImage normal = slider.thumb()->grab().toImage();
    // (4, 5) lies in state 0's band, grey 40.
    QCOMPARE(normal.pixel(4, 5), qRgb(40, 40, 40));
    slider.thumb()->setPressed(true);
    QImage pressed = slider.thumb()->grab().toImage();
    QCOMPARE(pressed.pixel(4, 5), qRgb(100, 100, 100));
}

void SliderTest::pictureSettersTrackCustomPictures() {
    SkinnedSlider slider;
    const QImage built_in_track = slider.horizontalTrack();
    slider.setHorizontalThumb(thumbPicture(4, 12));
    slider.setVerticalTrack(trackPicture(12, 8));
    // Each setter sets its own bit in customPictures.
    QCOMPARE(slider.customPictures(), Picture::HorizontalThumb | Picture::VerticalTrack);
    QCOMPARE(slider.thumb()->size(), QSize(4, 12));
    // The thumb setter resizes at once: the 8 x 12 two-state picture gives a 4 x 12 thumb, and 140
    // - 4 = 136 of travel.
    QCOMPARE(slider.travelLength(), 136);

    // A null image clears that bit and brings back the built-in thumb, 11 x 20; the horizontal
    // track, never set, is still the built-in one.
    slider.setHorizontalThumb(QImage());
    QCOMPARE(slider.customPictures(), SkinnedSlider::Pictures(Picture::VerticalTrack));
    QCOMPARE(slider.thumb()->size(), QSize(11, 20));
    QCOMPARE(slider.horizontalTrack(), built_in_track);
}

void SliderTest::edgeSizeNeedsRoomInTheTrackPicture() {
    SkinnedSlider slider;  // built-in horizontal track: 16 px long
    // With a 16 px track, 8 is refused and the default 2 is kept; -1 is refused as well, and 7 is
    // accepted.
    slider.setEdgeSize(8);
    QCOMPARE(slider.edgeSize(), 2);
    slider.setEdgeSize(-1);
    QCOMPARE(slider.edgeSize(), 2);
    slider.setEdgeSize(7);
    QCOMPARE(slider.edgeSize(), 7);
}

void SliderTest::paintsTrackWithOliveTransparentAndTickMarks() {
    SkinnedSlider slider;
    slider.setOptions(Option::ShowTicks | Option::Smooth);
    slider.setColor(QColor(10, 20, 30));
    slider.setValue(100);  // thumb out of the way, at the right end
    const QImage shot = slider.grab().toImage();
    // Row 0 of the built-in track is olive: the background shows through.
    QCOMPARE(shot.pixel(40, 0), qRgb(10, 20, 30));
    QCOMPARE(shot.pixel(40, 5), qRgb(128, 128, 128));  // the groove's top edge
    // Tick marks below the 20 px thumb: 4 px at the minimum (thumb centre 5), 3 px
    // at the next stride (value 10: offset 13, centre 18).
    const QRgb ink = slider.palette().color(QPalette::WindowText).rgb();
    // Rows 21 to 24 below the minimum's thumb centre, x 5, are the 4 px mark.
    QCOMPARE(shot.pixel(5, 21), ink);
    QCOMPARE(shot.pixel(5, 24), ink);
    QCOMPARE(shot.pixel(18, 23), ink);
    // The mark at x 18 ends at row 23, so row 24 is background.
    QCOMPARE(shot.pixel(18, 24), qRgb(10, 20, 30));
}

void SliderTest::drawTicksHandlerReplacesTickMarks() {
    SkinnedSlider slider;
    slider.setOptions(Option::ShowTicks);
    slider.setColor(Qt::white);
    int calls = 0;
    // With a handler connected, the slider leaves tick marks to it; this handler draws nothing.
    connect(&slider, &SkinnedSlider::drawTicks, [&](QPainter* painter) {
        QVERIFY(painter != nullptr);
        // The handler gets a painter working on the slider itself.
        QCOMPARE(painter->device(), &slider);
        ++calls;
    });
    const QImage shot = slider.grab().toImage();
    QVERIFY(calls >= 1);
    // Where the built-in 4 px mark would be, the white background shows.
    QCOMPARE(shot.pixel(5, 21), qRgb(255, 255, 255));
}

// QTEST_MAIN builds the application object the widgets need and runs each private slot in turn.
QTEST_MAIN(SliderTest)
#include "SliderTest.moc"
