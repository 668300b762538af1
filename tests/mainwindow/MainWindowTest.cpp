// The main window's handlers through simulated mouse and key events: pressed
#include <cmath>
// pictures, stored settings, position seeking conditions, the timer service's
// dispatch and the tray icon's reactions.

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "PictureButton.h"
#include "TForm1.h"
#include "TrayIcon.h"
#include "audio/PlaybackEngine.h"
#include "audio/bass/bass.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Settings.h"
#include "radio/Tform3.h"
#include "skin/controls/BitmapFontLabel.h"
#include "skin/controls/SkinnedSlider.h"

using vornacle::SkinButton;
namespace settings = vornacle::settings;

namespace {

// A playlist of plain rows; enough for the engine to step through.
class Rows : public PlaylistRows {
public:
    std::vector<QString> titles;
    int selected = -1;
    int rowCount() const override { return static_cast<int>(titles.size()); }
    int selectedRow() const override { return selected; }
    void selectRow(int row) override { selected = row; }
    // titles.at throws on a row outside the list.
    QString title(int row) const override { return titles.at(row); }
    // Every row gives the same location. Tests that need sound create a channel themselves and
    // pass it in with setCurrentChannel.
    QString location(int) const override { return QStringLiteral("/nonexistent.mp3"); }
    void setMarker(int, int) override {}
    void scrollBy(int) override {}
    void focusRow(int) override {}
    void refreshCaption() override {}
};

// A real generated WAV so that the engine has something that plays.
QString writeSineWav(const QString& path, int seconds) {
    // Writes 16-bit stereo PCM at 44100 Hz. For 3 seconds that is 132300 frames of 4 bytes, 529200
    // data bytes.
    const int rate = 44100, frames = rate * seconds;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        // A 440 Hz sine at amplitude 8000, inside the 16-bit range; the same sample is written to
        // the left and right channels.
        const qint16 v = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        data.append(reinterpret_cast<const char*>(&v), 2)
            .append(reinterpret_cast<const char*>(&v), 2);
    }
    QByteArray header("RIFF");
    const auto u32 = [&header](quint32 v) { header.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&header](quint16 v) { header.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts everything after its own field: the 36 header bytes that follow it plus
    // the data.
    u32(36 + data.size());
    header.append("WAVEfmt ");
    // A 16-byte fmt chunk with format tag 1 (integer PCM) and 2 channels.
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    // Byte rate is rate × block align, 44100 × 4 = 176400. Block align 4 is two 2-byte samples,
    // and 16 is the bits per sample.
    u32(rate * 4);
    u16(4);
    u16(16);
    header.append("data");
    u32(data.size());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(header + data);
    return path;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // XDG_CONFIG_HOME points at a fresh temporary directory before any window is built. Every test
    // shares it, so each test must leave the settings later tests read as they expect. The
    // scripted dialogs stand in for the real ones until cleanupTestCase, and the audio library
    // starts on device 0.
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        vornacle::Dialogs::setCurrent(&dialogs_);
        BASS_Init(0, 44100, 0, nullptr, nullptr);
    }
    void cleanupTestCase() {
        BASS_Free();
        vornacle::Dialogs::setCurrent(nullptr);
    }

    // The button is pressed inside and released outside. While held it must show the pressed
    // picture; after release it must show the normal picture again without emitting a click. The
    // full click afterwards shows that clicks still work.
    void buttonReleasedOutsideRestoresPictureWithoutClick() {
        TForm1 form{QString()};
        PictureButton* play = form.button(SkinButton::Play);
        QPixmap up(33, 17), down(33, 17);
        up.fill(Qt::green);
        down.fill(Qt::red);
        // Pressed pictures are stored per button index; this red one is what the button shows
        // while held.
        form.skinState().pressedButtons[static_cast<int>(SkinButton::Play)] = down;
        form.setButtonPicture(SkinButton::Play, up);
        QSignalSpy clicks(play, &PictureButton::clicked);

        QTest::mousePress(play, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(play->isDown());
        QCOMPARE(play->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
        QTest::mouseRelease(play, Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(!play->isDown());
        QCOMPARE(play->grab().toImage().pixelColor(5, 5), QColor(Qt::green));
        QCOMPARE(clicks.count(), 0);

        QTest::mouseClick(play, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks.count(), 1);
    }

    // Volume is written to settings and echoed in the title label, caption and tooltip. Balance is
    // only shown. Reading Balance with default 999 and getting 999 back proves no Balance key was
    // written.
    void volumeIsStoredAndShownBalanceIsNot() {
        TForm1 form{QString()};
        form.SliderVol()->setValue(120);
        QCOMPARE(settings::readInteger(QStringLiteral("Volume"), -1), 120);
        QCOMPARE(form.STitle()->text(), QStringLiteral("Volume 120"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Volume 120"));
        QCOMPARE(form.SliderVol()->toolTip(), QStringLiteral("Volume: 120"));

        form.SliderBal()->setValue(-40);
        QCOMPARE(form.STitle()->text(), QStringLiteral("Balance -40"));
        QCOMPARE(settings::readInteger(QStringLiteral("Balance"), 999), 999);

        // Releasing the volume thumb while nothing plays leaves the title empty.
        emit form.SliderVol()->sliderReleased();
        QCOMPARE(form.STitle()->text(), QString());
        // Only the title label is cleared; the window caption keeps the last text it was given.
        QCOMPARE(form.windowTitle(), QStringLiteral("Balance -40"));
    }

    // A drag on the position slider seeks only when a channel plays and the radio status is not
    // Playing. Each case is checked by emitting the slider signals directly.
    void positionDragNeedsAPlayingTrackAndNoStation() {
        TForm1 form{QString()};
        Rows rows;
        rows.titles = {QStringLiteral("1. A - B")};
        rows.selected = 0;
        Tform3 radio;
        PlaybackEngine engine(form, rows);
        engine.setRadio(&radio);
        form.peers().engine = &engine;
        form.peers().radio = &radio;

        // Nothing plays: the drag changes only the slider.
        form.showText(QStringLiteral("before"));
        // Emitting the signal calls the handler without any mouse, so only the handler's own
        // guards decide what happens.
        emit form.SliderPos()->sliderPressed();
        QVERIFY(!engine.positionDragging());
        QCOMPARE(form.STitle()->text(), QStringLiteral("before"));

        QTemporaryDir dir;
        const QString wav = writeSineWav(dir.filePath(QStringLiteral("a.wav")), 3);
        const QByteArray path = QFile::encodeName(wav);
        // The engine receives a file channel directly instead of opening a playlist row.
        engine.setCurrentChannel(
            BASS_StreamCreateFile(FALSE, path.constData(), 0, 0, BASS_SAMPLE_FLOAT));
        QVERIFY(engine.currentChannel() != 0);
        BASS_ChannelPlay(engine.currentChannel(), FALSE);
        // Maximum 3 matches the three-second file, so slider value 2 stands for two seconds.
        form.SliderPos()->setMaximum(3);

        emit form.SliderPos()->sliderPressed();
        QVERIFY(engine.positionDragging());
        QCOMPARE(form.STitle()->text(), QStringLiteral("Position change"));
        // The position tick leaves the slider alone while the user holds it.
        form.SliderPos()->setValue(2);
        form.timers().fire(TimerId::Position);
        QCOMPARE(form.SliderPos()->value(), 2);
        emit form.SliderPos()->sliderReleased();
        QVERIFY(!engine.positionDragging());
        QCOMPARE(form.STitle()->text(), QStringLiteral("1. A - B"));
        const double heard = BASS_ChannelBytes2Seconds(
            engine.currentChannel(), BASS_ChannelGetPosition(engine.currentChannel()));
        // Without the seek, playback would barely have moved from the start. A value above 1.5
        // shows the release moved the channel to about two seconds.
        QVERIFY2(heard > 1.5, qPrintable(QString::number(heard)));

        // A station plays: no seeking.
        QLabel* status = radio.findChild<QLabel*>(QStringLiteral("Statuslbl"));
        status->setText(QStringLiteral("Playing"));
        emit form.SliderPos()->sliderPressed();
        QVERIFY(!engine.positionDragging());
        BASS_StreamFree(engine.currentChannel());
    }

    // The inner scope destroys the first window before the second is built. The second window can
    // therefore only get the flag from stored settings.
    void stayOnTopIsStoredAndRestored() {
        {
            TForm1 form{QString()};
            QVERIFY(!form.Sayontop2()->isChecked());
            form.Sayontop2()->trigger();
            QVERIFY(form.Sayontop2()->isChecked());
            QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(settings::readBool(QStringLiteral("OnTop"), false), true);
        }
        TForm1 again{QString()};
        QVERIFY(again.Sayontop2()->isChecked());
        // Reading OnTop with default true and getting false back proves false was written. This
        // also leaves OnTop cleared for later tests.
        again.Sayontop2()->trigger();
        QCOMPARE(settings::readBool(QStringLiteral("OnTop"), true), false);
    }

    // Dragging by (30, 20) from a press at (2, 40) moves the window from (11, 11) to (41, 31). The
    // release stores that place.
    void draggingTheBackgroundStoresThePlace() {
        TForm1 form{QString()};
        form.move(11, 11);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(2, 40));
        // The move event is built by hand so that it carries the held left button and a global
        // position.
        QMouseEvent move(QEvent::MouseMove, QPointF(32, 60), form.mapToGlobal(QPointF(32, 60)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &move);
        QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(32, 60));
        QCOMPARE(settings::readInteger(QStringLiteral("MainLeft"), -1), form.x());
        QCOMPARE(settings::readInteger(QStringLiteral("MainTop"), -1), form.y());
        QCOMPARE(form.pos(), QPoint(41, 31));
    }

    // Only the three named identifiers reach otherTimerTick, arriving as 2000, 2002 and 2004 in
    // firing order. The unknown 1999 and 2003 are dropped.
    void timerServiceDispatch() {
        TForm1 form{QString()};
        std::vector<int> ticks;
        form.peers().otherTimerTick = [&ticks](int id) { ticks.push_back(id); };
        for (int id : {TimerId::Resize, TimerId::Spectrum, TimerId::Search, 1999, 2003})
            form.timers().fire(id);
        QCOMPARE(ticks, (std::vector<int>{2000, 2002, 2004}));

        form.startTimer(TimerId::Spectrum, 33);
        // Starting a running identifier again replaces its interval: 50 is read back, not 33.
        form.startTimer(TimerId::Spectrum, 50);
        QCOMPARE(form.timers().interval(TimerId::Spectrum), 50);
        // With the analyser switched off the spectrum tick wakes nobody.
        QVERIFY(form.timers().isRunning(TimerId::Spectrum));
        // Running means started; armed means the timer will actually wake. For Spectrum, arming
        // needs VUEnabled to be on when the timer is started.
        QVERIFY(!form.timers().isArmed(TimerId::Spectrum));
        settings::writeBool(QStringLiteral("VUEnabled"), true);
        // The setting is read at start, so a second start is needed to arm the timer.
        form.startTimer(TimerId::Spectrum, 33);
        QVERIFY(form.timers().isArmed(TimerId::Spectrum));
        // Clears VUEnabled so later tests run with the analyser off. The stop that follows clears
        // both running and armed.
        settings::writeBool(QStringLiteral("VUEnabled"), false);
        form.stopTimer(TimerId::Spectrum);
        form.stopTimer(TimerId::Search);  // not running: nothing happens
        QVERIFY(!form.timers().isRunning(TimerId::Spectrum));
        QVERIFY(!form.timers().isArmed(TimerId::Spectrum));
    }

    // A planned identifier keeps its interval but wakes only when its plan says
    // that a tick can do something: at start, after each tick and on replan.
    void plannedTimerWakesOnlyForUsefulTicks() {
        // The plan gives how many intervals ahead a tick can be useful. With 90 ms, plan 5 puts
        // the wake beyond 360 ms, plan 1 within one interval and plan 3 beyond 180 ms.
        int ticks = 0;
        TimerService timers([&ticks](int) { ++ticks; });
        int plan = 5;
        timers.setTickPlan(TimerId::Position, [&plan] { return plan; });
        timers.start(TimerId::Position, 90);
        QCOMPARE(timers.interval(TimerId::Position), 90);
        QVERIFY(timers.remainingMs(TimerId::Position) > 4 * 90);
        plan = 1;
        // Replan applies the new plan at once instead of waiting for the pending wake.
        timers.replan(TimerId::Position);
        QVERIFY(timers.remainingMs(TimerId::Position) <= 90);
        plan = 3;
        // A fired tick counts once and then reads the plan again.
        timers.fire(TimerId::Position);
        QCOMPARE(ticks, 1);
        QVERIFY(timers.remainingMs(TimerId::Position) > 2 * 90);
        timers.stop(TimerId::Position);
        timers.replan(TimerId::Position);  // stopped: stays quiet
        // -1 means not running. Replanning a stopped identifier does not restart it.
        QCOMPARE(timers.remainingMs(TimerId::Position), -1);
    }

    // The main window plans the position tick from the engine: a playing track
    // wakes it about once a second, a pause stands it still until resumed, and
    // a hidden window waits to be shown.
    void positionTickWakesWhenTheSecondCanChange() {
        // The window is shown here because a hidden window makes the plan wait, as the end of this
        // test checks.
        TForm1 form{QString()};
        form.show();
        Rows rows;
        rows.titles = {QStringLiteral("1. A - B")};
        rows.selected = 0;
        PlaybackEngine engine(form, rows);
        form.peers().engine = &engine;
        QTemporaryDir dir;
        const QByteArray path =
            QFile::encodeName(writeSineWav(dir.filePath(QStringLiteral("a.wav")), 3));
        engine.setCurrentChannel(
            BASS_StreamCreateFile(FALSE, path.constData(), 0, 0, BASS_SAMPLE_FLOAT));
        BASS_ChannelPlay(engine.currentChannel(), FALSE);
        form.startTimer(TimerId::Position, 90);
        QCOMPARE(form.timers().interval(TimerId::Position), 90);
        // While a track plays, the wake comes later than one interval but no later than 540 ms.
        const int playing = form.timers().remainingMs(TimerId::Position);
        QVERIFY2(playing > 90 && playing <= 6 * 90, qPrintable(QString::number(playing)));

        engine.togglePause();  // pause
        QVERIFY(form.pausedMark());
        // While paused, the plan pushes the wake beyond ten intervals, 900 ms.
        QVERIFY(form.timers().remainingMs(TimerId::Position) > 10 * 90);
        // A click on the track moves the slider without a seek: the next tick
        // moves it back to the second heard.
        form.SliderPos()->setValue(50);
        // Moving the slider replans, so the next wake comes within one interval.
        QVERIFY(form.timers().remainingMs(TimerId::Position) <= 90);
        form.timers().fire(TimerId::Position);
        // The tick puts the slider back to 0, the second still heard while paused, and the wait
        // grows long again.
        QCOMPARE(form.SliderPos()->value(), 0);
        QVERIFY(form.timers().remainingMs(TimerId::Position) > 10 * 90);
        engine.togglePause();  // resume
        // Resuming replans to the playing rhythm.
        QVERIFY(form.timers().remainingMs(TimerId::Position) <= 6 * 90);

        // Showplayer1 toggles visibility. While hidden the interval is kept, but a fired tick
        // pushes the next wake past an hour less one interval.
        form.Showplayer1()->trigger();  // hidden
        QVERIFY(!form.isVisible());
        QCOMPARE(form.timers().interval(TimerId::Position), 90);
        form.timers().fire(TimerId::Position);
        QVERIFY(form.timers().remainingMs(TimerId::Position) > 3600 * 1000 - 90);
        // Shown again, a tick runs at once and the plan follows the track again.
        BASS_ChannelSetPosition(engine.currentChannel(),
                                BASS_ChannelSeconds2Bytes(engine.currentChannel(), 2.0));
        form.Showplayer1()->trigger();
        QVERIFY(form.isVisible());
        // The seek to 2 seconds is picked up by the tick run on showing, without firing the timer
        // by hand.
        QCOMPARE(form.SliderPos()->value(), 2);
        QVERIFY(form.timers().remainingMs(TimerId::Position) <= 6 * 90);
        BASS_StreamFree(engine.currentChannel());
    }

    // A tray double-click keeps a shown window shown and shows a hidden one again. The Show player
    // check follows visibility in both cases.
    void trayDoubleClickShowsOrRaises() {
        TForm1 form{QString()};
        form.show();
        form.trayIcon().onDoubleClick();
        QVERIFY(form.isVisible());
        QVERIFY(form.Showplayer1()->isChecked());

        form.Showplayer1()->trigger();  // "Show player" hides the window
        QVERIFY(!form.isVisible());
        QVERIFY(!form.Showplayer1()->isChecked());
        form.trayIcon().onDoubleClick();
        QVERIFY(form.isVisible());
        QVERIFY(form.Showplayer1()->isChecked());
    }

    void pauseMenuItemKeepsThePausedMark() {
        TForm1 form{QString()};
        Rows rows;
        // The rows are empty and no channel is set, so nothing plays when the menu item is
        // triggered.
        PlaybackEngine engine(form, rows);
        form.peers().engine = &engine;
        // Nothing plays: the pause toggle does nothing and the mark stays clear.
        form.Pause1()->trigger();
        QVERIFY(!form.pausedMark());
    }

private:
    // Built with the test object, so its path exists when initTestCase reads it.
    QTemporaryDir config_;
    vornacle::ScriptedDialogs dialogs_;
};

// Builds the application the widgets need and runs each private slot as a test, with initTestCase
// first and cleanupTestCase last.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
