// The main window, its panel and menu as the program wires them, through
// simulated mouse events and menu commands: pressed pictures, stored
// settings, position seeking conditions, the tick service and the tray icon.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <vector>

#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/PictureButton.h"
#include "app/PlayerPanel.h"
#include "app/Program.h"
#include "app/TrayIcon.h"
#include "audio/PlaybackEngine.h"
#include "audio/bass/bass.h"
#include "platform/Settings.h"
#include "playlist/PlaylistWindow.h"
#include "skin/controls/BitmapFontLabel.h"
#include "skin/controls/SkinnedSlider.h"
#include "tests/app/ProgramTest.h"
#include "tests/platform/QStringPrinter.h"
#include "tests/playlist/AudioFixtures.h"

namespace vornacle {
namespace {

using MainWindowTest = test::ProgramTest;

// Each menu command maps to one QAction of the main window's menu; trigger() runs it the same way
// a menu click would.
QAction* menuAction(Program& program, MenuCommand command) {
    return program.mainWindow().menu().action(command);
}

// The start-up sound is let go: nothing plays.
void stopStartupSound(Program& program) { program.engine().stop(); }

// One row of a 3-second tone, selected.
void selectToneRow(Program& program, const std::string& path, const QString& title) {
    // Three seconds at 44100 Hz gives a length of 3 whole seconds, which later becomes the
    // position slider's maximum.
    test::writeToneWav(path, 3.0, 44100);
    PlaylistEntry entry;
    entry.title = title;
    entry.location = QString::fromStdString(path);
    program.playlistWindow().model().append(std::move(entry));
    // Row 0 is selected because playSelectedRow starts the selected row.
    program.playlistWindow().selectRow(0);
}

TEST_F(MainWindowTest, ButtonReleasedOutsideRestoresPictureWithoutClick) {
    Program program{QString()};
    PlayerPanel& panel = program.mainWindow().panel();
    PictureButton* play = panel.button(SkinButton::Play);
    QPixmap up(33, 17), down(33, 17);
    up.fill(Qt::green);
    down.fill(Qt::red);
    // Red is the pressed picture and green the normal one, so one pixel's colour shows which
    // picture the button is painting.
    panel.skinState().pressedButtons[static_cast<int>(SkinButton::Play)] = down;
    panel.setButtonPicture(SkinButton::Play, up);
    QSignalSpy clicks(play, &PictureButton::clicked);

    QTest::mousePress(play, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(play->isDown());
    EXPECT_EQ(play->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    // Releasing far outside the button cancels the press: the normal picture comes back and no
    // clicked signal is sent.
    QTest::mouseRelease(play, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_FALSE(play->isDown());
    EXPECT_EQ(play->grab().toImage().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(play, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MainWindowTest, VolumeIsStoredAndShownBalanceIsNot) {
    Program program{QString()};
    stopStartupSound(program);
    MainWindow& window = program.mainWindow();
    PlayerPanel& panel = window.panel();
    // Setting the value directly takes the same path as a drag: the volume is stored and shown in
    // the display, the window title and the tooltip.
    panel.volumeSlider()->setValue(120);
    EXPECT_EQ(settings::readInteger(QStringLiteral("Volume"), -1), 120);
    EXPECT_EQ(panel.titleDisplay()->text(), QStringLiteral("Volume 120"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Volume 120"));
    EXPECT_EQ(panel.volumeSlider()->toolTip(), QStringLiteral("Volume: 120"));

    // Balance is shown but never stored, so the 999 default comes back from the settings.
    panel.balanceSlider()->setValue(-40);
    EXPECT_EQ(panel.titleDisplay()->text(), QStringLiteral("Balance -40"));
    EXPECT_EQ(settings::readInteger(QStringLiteral("Balance"), 999), 999);

    // Releasing the volume thumb while nothing plays leaves the title empty.
    emit panel.volumeSlider()->sliderReleased();
    EXPECT_EQ(panel.titleDisplay()->text(), QString());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Balance -40"));
}

TEST_F(MainWindowTest, PositionDragNeedsAPlayingTrackAndNoStation) {
    Program program{QString()};
    stopStartupSound(program);
    PlaybackEngine& engine = program.engine();
    PlayerPanel& panel = program.mainWindow().panel();
    const std::string wav = sandbox_.scratch("a.wav");
    selectToneRow(program, wav, QStringLiteral("1. A - B"));

    // Nothing plays: the drag changes only the slider.
    panel.showTitle(QStringLiteral("before"));
    // Without a playing channel, the press neither starts a seek nor replaces the shown text.
    emit panel.positionSlider()->sliderPressed();
    EXPECT_FALSE(engine.isSeeking());
    EXPECT_EQ(panel.titleDisplay()->text(), QStringLiteral("before"));

    // The BASS stream is handed to the engine directly and not through playSelectedRow, so the
    // slider's maximum of 3 seconds is set by hand.
    engine.setCurrentChannel(BASS_StreamCreateFile(FALSE, wav.c_str(), 0, 0, BASS_SAMPLE_FLOAT));
    ASSERT_NE(engine.currentChannel(), 0u);
    BASS_ChannelPlay(engine.currentChannel(), FALSE);
    panel.positionSlider()->setMaximum(3);

    emit panel.positionSlider()->sliderPressed();
    EXPECT_TRUE(engine.isSeeking());
    EXPECT_EQ(panel.titleDisplay()->text(), QStringLiteral("Position change"));
    // The position tick leaves the slider alone while the user holds it.
    panel.positionSlider()->setValue(2);
    engine.ticks().fire(Tick::Position);
    EXPECT_EQ(panel.positionSlider()->value(), 2);
    // The release ends the seek, moves the channel to 2 s and brings back the row's title; more
    // than 1.5 s heard so soon after starting shows that the jump happened.
    emit panel.positionSlider()->sliderReleased();
    EXPECT_FALSE(engine.isSeeking());
    EXPECT_EQ(panel.titleDisplay()->text(), QStringLiteral("1. A - B"));
    const double heard = BASS_ChannelBytes2Seconds(
        engine.currentChannel(), BASS_ChannelGetPosition(engine.currentChannel()));
    EXPECT_GT(heard, 1.5);

    // A station plays: no seeking.
    engine.setStation({.status = QStringLiteral("Playing")});
    emit panel.positionSlider()->sliderPressed();
    EXPECT_FALSE(engine.isSeeking());
    BASS_StreamFree(engine.currentChannel());
}

TEST_F(MainWindowTest, StayOnTopIsStoredAndRestored) {
    {
        Program program{QString()};
        QAction* onTop = menuAction(program, MenuCommand::StayOnTop);
        EXPECT_FALSE(onTop->isChecked());
        onTop->trigger();
        EXPECT_TRUE(onTop->isChecked());
        EXPECT_TRUE(program.mainWindow().windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(settings::readBool(QStringLiteral("OnTop"), false), true);
    }
    Program again{QString()};
    QAction* onTop = menuAction(again, MenuCommand::StayOnTop);
    EXPECT_TRUE(onTop->isChecked());
    // Unchecking writes false; a default of true is read back so that a missing value could not
    // pass the check.
    onTop->trigger();
    EXPECT_EQ(settings::readBool(QStringLiteral("OnTop"), true), false);
}

TEST_F(MainWindowTest, DraggingTheBackgroundStoresThePlace) {
    Program program{QString()};
    MainWindow& window = program.mainWindow();
    // The window starts at (11,11); a drag from (2,40) to (32,60) moves it by (30,20), so it ends
    // at (41,31).
    window.move(11, 11);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(2, 40));
    // QTest::mouseMove carries no held button, so the move event is built by hand with LeftButton
    // among its buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(32, 60), window.mapToGlobal(QPointF(32, 60)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(32, 60));
    // The release stores the place in MainLeft and MainTop, which must match the window's actual
    // position.
    EXPECT_EQ(settings::readInteger(QStringLiteral("MainLeft"), -1), window.x());
    EXPECT_EQ(settings::readInteger(QStringLiteral("MainTop"), -1), window.y());
    EXPECT_EQ(window.pos(), QPoint(41, 31));
}

TEST_F(MainWindowTest, TickServiceDispatch) {
    Program program{QString()};
    MainWindow& window = program.mainWindow();
    std::vector<Tick> ticks;
    QObject::connect(&window, &MainWindow::ticked, [&ticks](Tick tick) { ticks.push_back(tick); });
    // Ids 2000, 2002 and 2004 map to the three known ticks in that order; 1999 and 2003 are not
    // passed on by ticked.
    for (int id : {2000, 2002, 2004, 1999, 2003}) window.ticks().fire(static_cast<Tick>(id));
    EXPECT_EQ(ticks, (std::vector<Tick>{Tick::PlaylistResize, Tick::Spectrum, Tick::FolderScan}));

    TimerService& service = window.ticks();
    // Starting a tick that already runs replaces its interval: 33 followed by 50 leaves 50.
    service.start(Tick::Spectrum, 33);
    service.start(Tick::Spectrum, 50);
    EXPECT_EQ(service.interval(Tick::Spectrum), 50);
    // With the analyser switched off the spectrum tick wakes nobody.
    EXPECT_TRUE(service.isRunning(Tick::Spectrum));
    EXPECT_FALSE(service.isArmed(Tick::Spectrum));
    settings::writeBool(QStringLiteral("VUEnabled"), true);
    // VUEnabled is read when the tick starts, so turning it on and starting again arms the tick.
    service.start(Tick::Spectrum, 33);
    EXPECT_TRUE(service.isArmed(Tick::Spectrum));
    settings::writeBool(QStringLiteral("VUEnabled"), false);
    service.stop(Tick::Spectrum);
    service.stop(Tick::FolderScan);  // not running: nothing happens
    EXPECT_FALSE(service.isRunning(Tick::Spectrum));
    EXPECT_FALSE(service.isArmed(Tick::Spectrum));
}

// A planned tick keeps its interval but wakes only when its plan says that a
// tick can do something: at start, after each tick and on replan.
TEST(TickService, PlannedTickWakesOnlyForUsefulTicks) {
    int ticks = 0;
    // A TimerService built on its own, with a callback that counts the ticks, and no program
    // around it.
    TimerService timers([&ticks](Tick) { ++ticks; });
    int plan = 5;
    // The plan gives how many intervals until a tick can do something: 5 puts the wake more than 4
    // x 90 ms away.
    timers.setTickPlan(Tick::Position, [&plan] { return plan; });
    timers.start(Tick::Position, 90);
    EXPECT_EQ(timers.interval(Tick::Position), 90);
    EXPECT_GT(timers.remainingMs(Tick::Position), 4 * 90);
    plan = 1;
    // replan asks the plan again: 1 brings the wake within one interval.
    timers.replan(Tick::Position);
    EXPECT_LE(timers.remainingMs(Tick::Position), 90);
    plan = 3;
    // fire calls the callback once and then plans from the new value 3, so more than 2 x 90 ms
    // remain.
    timers.fire(Tick::Position);
    EXPECT_EQ(ticks, 1);
    EXPECT_GT(timers.remainingMs(Tick::Position), 2 * 90);
    timers.stop(Tick::Position);
    // A remaining time of -1 marks a stopped tick; replan does not start it again.
    timers.replan(Tick::Position);  // stopped: stays quiet
    EXPECT_EQ(timers.remainingMs(Tick::Position), -1);
}

// The engine plans the position tick: a playing track wakes it about once a
// second, a pause stands it still until resumed, and a hidden main window
// waits to be shown.
TEST_F(MainWindowTest, PositionTickWakesWhenTheSecondCanChange) {
    Program program{QString()};
    stopStartupSound(program);
    PlaybackEngine& engine = program.engine();
    MainWindow& window = program.mainWindow();
    SkinnedSlider* slider = window.panel().positionSlider();
    TimerService& ticks = engine.ticks();
    selectToneRow(program, sandbox_.scratch("a.wav"), QStringLiteral("1. A - B"));
    engine.playSelectedRow();
    ASSERT_EQ(ticks.interval(Tick::Position), 90);
    // While playing, the wait falls between one interval and 540 ms, the time until the shown
    // second can change.
    const int playing = ticks.remainingMs(Tick::Position);
    EXPECT_GT(playing, 90);
    EXPECT_LE(playing, 6 * 90);

    engine.togglePause();  // pause
    EXPECT_TRUE(menuAction(program, MenuCommand::Pause)->isChecked());
    // When paused, the wait goes beyond 900 ms because the second heard cannot change.
    EXPECT_GT(ticks.remainingMs(Tick::Position), 10 * 90);
    // A click on the track moves the slider without a seek: the next tick
    // moves it back to the second heard.
    slider->setValue(50);
    EXPECT_LE(ticks.remainingMs(Tick::Position), 90);
    ticks.fire(Tick::Position);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_GT(ticks.remainingMs(Tick::Position), 10 * 90);
    engine.togglePause();  // resume
    EXPECT_LE(ticks.remainingMs(Tick::Position), 6 * 90);

    // ShowPlayer toggles the window's visibility; the first trigger here hides it.
    menuAction(program, MenuCommand::ShowPlayer)->trigger();  // hidden
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ticks.interval(Tick::Position), 90);
    ticks.fire(Tick::Position);
    // While the window is hidden, a tick plans the next wake about an hour away.
    EXPECT_GT(ticks.remainingMs(Tick::Position), 3600 * 1000 - 90);
    // Shown again, a tick runs at once and the plan follows the track again.
    BASS_ChannelSetPosition(engine.currentChannel(),
                            BASS_ChannelSeconds2Bytes(engine.currentChannel(), 2.0));
    menuAction(program, MenuCommand::ShowPlayer)->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(slider->value(), 2);
    EXPECT_LE(ticks.remainingMs(Tick::Position), 6 * 90);
}

TEST_F(MainWindowTest, TrayDoubleClickShowsOrRaises) {
    Program program{QString()};
    MainWindow& window = program.mainWindow();
    QAction* showPlayer = menuAction(program, MenuCommand::ShowPlayer);
    // The double click leaves the window visible and keeps the ShowPlayer check mark in step with
    // it.
    program.trayIcon().onDoubleClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(showPlayer->isChecked());

    showPlayer->trigger();  // "Show player" hides the window
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(showPlayer->isChecked());
    program.trayIcon().onDoubleClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(showPlayer->isChecked());
}

TEST_F(MainWindowTest, PauseMenuItemKeepsThePausedMark) {
    Program program{QString()};
    stopStartupSound(program);
    // Nothing plays: the pause toggle does nothing and the mark stays clear.
    menuAction(program, MenuCommand::Pause)->trigger();
    EXPECT_FALSE(menuAction(program, MenuCommand::Pause)->isChecked());
}

}  // namespace
}  // namespace vornacle

namespace vornacle {
namespace {

// Every window of the program but the main one is hidden.
bool onlyTheMainWindowShows(Program& program) {
    // Menus are top-level widgets as well, so they are skipped and an open menu does not count as
    // a window.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != &program.mainWindow() && !qobject_cast<QMenu*>(window))
            return false;
    return true;
}

TEST_F(MainWindowTest, RightButtonOpensTheMenuAndNeverDrags) {
    Program program{QString()};
    MainWindow& window = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint before = window.pos();
    // A right press followed by a move with the right button held must leave the window where it
    // was.
    QTest::mousePress(&window, Qt::RightButton, {}, QPoint(2, 40));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 80), window.mapToGlobal(QPointF(60, 80)),
                     Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::RightButton, {}, QPoint(60, 80));
    EXPECT_EQ(window.pos(), before);

    // Mouse presses sent through QTest raise no context menu event, so one is sent directly at the
    // same point.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 40),
                                window.mapToGlobal(QPoint(2, 40)));
    QApplication::sendEvent(&window, &menuEvent);
    EXPECT_TRUE(window.menu().menu()->isVisible());
    // The menu is hidden so it does not stay open in the application that later tests share.
    window.menu().menu()->hide();
}

// The window system moves the window without a release event reaching it:
// the place is stored once the window stands still.
TEST_F(MainWindowTest, ThePlaceIsStoredOnceAMoveSettles) {
    Program program{QString()};
    MainWindow& window = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Only move() is called, with no mouse events; the wait is the store delay plus 150 ms of
    // margin.
    window.move(300, 200);
    QTest::qWait(MainWindow::kPlaceStoreDelayMs + 150);
    EXPECT_EQ(settings::readInteger(QStringLiteral("MainLeft"), -1), 300);
    EXPECT_EQ(settings::readInteger(QStringLiteral("MainTop"), -1), 200);
}

TEST_F(MainWindowTest, EachMenuCommandOpensItsOwnWindowOrNothing) {
    Program program{QString()};
    // These commands have no window of their own, so triggering each must show nothing besides the
    // main window.
    for (MenuCommand unbuilt : {MenuCommand::About, MenuCommand::Skins, MenuCommand::SoniquePlugins,
                                MenuCommand::Video}) {
        menuAction(program, unbuilt)->trigger();
        EXPECT_TRUE(onlyTheMainWindowShows(program))
            << menuAction(program, unbuilt)->text().toStdString();
    }
    const std::pair<MenuCommand, const char*> own[] = {
        {MenuCommand::Configuration, "vornacle::PreferencesWindow"},
        {MenuCommand::Equalizer, "vornacle::EqualizerWindow"},
        {MenuCommand::InternetRadio, "vornacle::RadioWindow"},
        {MenuCommand::Dsp, "vornacle::EffectsWindow"},
        {MenuCommand::FileInfo, "vornacle::TagInfoWindow"},
    };
    // After each command exactly one other visible top-level window must exist, identified by its
    // class name; all windows are hidden again before the next command.
    for (const auto& [command, className] : own) {
        menuAction(program, command)->trigger();
        QStringList shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != &program.mainWindow())
                shown << QString::fromLatin1(window->metaObject()->className());
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(className)});
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &program.mainWindow()) window->hide();
    }
}

// Without a browser to start, a web page command says so instead of doing nothing.
TEST_F(MainWindowTest, AWebPageThatCannotOpenSaysSo) {
    Program program{QString()};
    const QByteArray path = qgetenv("PATH");
    // PATH points to a scratch path so no browser can be found; it is restored straight after the
    // trigger, before any check can end the test.
    qputenv("PATH", QByteArray::fromStdString(sandbox_.scratch("no-programs")));
    menuAction(program, MenuCommand::WebSite)->trigger();
    qputenv("PATH", path);
    // The fixture's dialogs_ records the message that was shown; exactly one is expected.
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("Can't open the web page"));
}

TEST_F(MainWindowTest, PlaylistCaptionFollowsAClickedRow) {
    Program program{QString()};
    PlaylistWindow& playlist = program.playlistWindow();
    for (const char* title : {"one", "two"}) {
        PlaylistEntry entry;
        entry.title = QString::fromLatin1(title);
        // A location that does not exist is enough, because only the clicked row matters to the
        // caption.
        entry.location = QStringLiteral("/nonexistent.mp3");
        playlist.model().append(std::move(entry));
    }
    playlist.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&playlist));
    QTreeView* list = playlist.trackList();
    const QRect second = list->visualRect(playlist.model().index(1, 0));
    // A click at the centre of row 1 selects the second of two rows, so the caption reads 2 of 2.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(playlist.captionText(), QStringLiteral("Playlist - 2 of 2 Songs"));
}

// A click on the position track moves a playing track to where the thumb lands.
TEST_F(MainWindowTest, ClickOnThePositionTrackSeeks) {
    Program program{QString()};
    stopStartupSound(program);
    PlaybackEngine& engine = program.engine();
    selectToneRow(program, sandbox_.scratch("a.wav"), QStringLiteral("1. A - B"));
    engine.playSelectedRow();
    SkinnedSlider* slider = program.mainWindow().panel().positionSlider();
    // Playing the 3-second tone sets the slider's maximum to 3.
    ASSERT_EQ(slider->maximum(), 3);
    // A click two pixels from the right end puts the thumb at 3, and the channel follows: more
    // than 2.4 s heard straight after the start shows that a seek took place.
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() - 2, slider->height() / 2));
    EXPECT_EQ(slider->value(), 3);
    const double heard = BASS_ChannelBytes2Seconds(
        engine.currentChannel(), BASS_ChannelGetPosition(engine.currentChannel()));
    EXPECT_GT(heard, 2.4);
}

}  // namespace
}  // namespace vornacle
