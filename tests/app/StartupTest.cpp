// Start-up: the windows in their order, the settings the main window and the
// playlist window restore, the default playlist and the command-line file.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTreeView>
#include <string>
#include <vector>

#include "app/BusyDialog.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/PlayerPanel.h"
#include "app/Program.h"
#include "audio/PlaybackEngine.h"
#include "audio/bass/bass.h"
#include "playlist/PlaylistWindow.h"
#include "skin/controls/BitmapFontLabel.h"
#include "skin/controls/SkinnedSlider.h"
#include "tests/app/ProgramTest.h"
#include "tests/platform/QStringPrinter.h"
#include "tests/playlist/AudioFixtures.h"

namespace vornacle {
namespace {

using test::ProgramTest;
using namespace std::string_literals;

// What the main window shows of the restored settings.
struct Restored {
    int left;
    int top;
    bool onTop;
    int volume;
};

// Reads the four values back from the live widgets rather than from the settings file, so a case
// checks what the window actually shows.
Restored restoredOf(Program& program) {
    MainWindow& mainWindow = program.mainWindow();
    return {mainWindow.x(), mainWindow.y(),
            mainWindow.menu().action(MenuCommand::StayOnTop)->isChecked(),
            mainWindow.panel().volumeSlider()->value()};
}

// Compares field by field so a failure names the one value that differs; context tells which case
// of a table-driven test it was.
void expectRestored(Program& program, const Restored& expected, const std::string& context) {
    const Restored got = restoredOf(program);
    EXPECT_EQ(got.left, expected.left) << context;
    EXPECT_EQ(got.top, expected.top) << context;
    EXPECT_EQ(got.onTop, expected.onTop) << context;
    EXPECT_EQ(got.volume, expected.volume) << context;
}

using Startup = ProgramTest;

TEST_F(Startup, FirstRunCreatesTheWindowsInOrderWithTheDesignedDefaults) {
    // One entry per window the Program reports, taken at the moment it is reported.
    struct Step {
        std::string window;
        bool hidden;
    };
    std::vector<Step> steps;
    bool audioRunningWhenPlaylistWindowDone = false;
    // The callback runs once per window as the Program creates it, so steps and the flag fill
    // during construction; both are captured by reference and outlive the call.
    Program program(QString(), [&](QWidget& window) {
        steps.push_back({window.metaObject()->className(), window.isHidden()});
        // The third report is the PlaylistWindow in the expected order. BASS_GetDevice gives -1
        // while no device is initialised, so this records whether audio was already up at that
        // point.
        if (steps.size() == 3)
            audioRunningWhenPlaylistWindowDone = BASS_GetDevice() != static_cast<DWORD>(-1);
    });

    std::vector<std::string> order;
    for (const Step& step : steps) order.push_back(step.window);
    EXPECT_EQ(order,
              (std::vector<std::string>{"vornacle::MainWindow", "vornacle::TagInfoWindow",
                                        "vornacle::PlaylistWindow", "vornacle::PreferencesWindow",
                                        "vornacle::EqualizerWindow", "vornacle::RadioWindow",
                                        "vornacle::BusyDialog", "vornacle::EffectsWindow"}));
    // Starts at 1: the main window, step 0, is the only one not required to be hidden.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_TRUE(steps[i].hidden) << steps[i].window << " is created hidden";
    EXPECT_TRUE(audioRunningWhenPlaylistWindowDone);

    MainWindow& mainWindow = program.mainWindow();
    EXPECT_EQ(mainWindow.skinName(), "evolution");
    EXPECT_EQ(mainWindow.panel().skinState().name, "evolution") << "the skin was loaded";
    // The defaults are position 11,11, not on top and volume 100. Per the message, 100 is half of
    // full, and the out-of-range case below shows the slider ending at 200.
    expectRestored(program, {11, 11, false, 100}, "first run: heard at half the full volume");
    EXPECT_FALSE(mainWindow.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(mainWindow.panel().titleDisplay()->text(), "Ready");
    EXPECT_EQ(mainWindow.windowTitle(), "Ready");
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(program.playlistWindow().isVisible());
    EXPECT_FALSE(program.busyDialog().isVisible());

    // Without "playlist.m3u" the list is empty and its caption says so.
    EXPECT_EQ(program.playlistWindow().model().count(), 0);
    // With no playlist file the caption still shows zero songs rather than staying blank.
    EXPECT_EQ(program.playlistWindow().captionText(), "Playlist - 0 of 0 Songs");
    // The start-up sound is the current channel and plays.
    const quint32 intro = program.engine().currentChannel();
    // A zero handle would mean no start-up sound was loaded.
    EXPECT_NE(intro, 0u);
    EXPECT_EQ(BASS_ChannelIsActive(intro), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
    // The settings file is created on first use; nothing went wrong enough to say so.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(sandbox_.settingsPath())));
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(Startup, RestoresStoredSettingsAndAppendsTheCommandLineFileAfterThePlaylist) {
    // The first two files go in the playlist; extra.wav is handed over as the command-line file.
    test::writeToneWav(sandbox_.file("one.wav"), 1.0);
    test::writeToneWav(sandbox_.file("two.wav"), 2.0);
    test::writeToneWav(sandbox_.file("extra.wav"), 1.0);
    sandbox_.write("playlist.m3u", "#EXTM3U\r\n#EXTINF:001,One\r\n" + sandbox_.file("one.wav") +
                                       "\r\n#EXTINF:002,Two\r\n" + sandbox_.file("two.wav") +
                                       "\r\n");
    // Every stored value differs from its default (pebble, on top, 340/120, 150), so a value that
    // was not restored shows up.
    sandbox_.writeSettings(
        "[Vornacle]\r\nSkinName=pebble\r\nOnTop=1\r\nMainTop=120\r\nMainLeft=340\r\nVolume="
        "150\r\n");

    // The constructor's argument is the command-line file.
    Program program(programFile("extra.wav"));

    MainWindow& mainWindow = program.mainWindow();
    EXPECT_EQ(mainWindow.panel().skinState().name, "pebble");
    expectRestored(program, {340, 120, true, 150}, "stored settings");
    EXPECT_TRUE(mainWindow.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(mainWindow.panel().titleDisplay()->text(), "Ready")
        << "\"Ready\" follows the volume's own text";

    const PlaylistModel& model = program.playlistWindow().model();
    // Two rows from the playlist file, then the command-line file as the third.
    ASSERT_EQ(model.count(), 3);
    EXPECT_EQ(model.entry(0).title, "One");
    EXPECT_EQ(model.entry(1).title, "Two");
    EXPECT_EQ(model.entry(2).location, programFile("extra.wav"));
    // The caption counts what the playlist file brought; the command-line file
    // is appended after it without a refresh.
    EXPECT_EQ(program.playlistWindow().captionText(), "Playlist - 0 of 2 Songs");
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(Startup, MissingDefaultPlaylistStillRestoresVolumeAndAddsTheCommandLineFile) {
    test::writeToneWav(sandbox_.file("extra.wav"), 1.0);
    sandbox_.writeSettings("[Vornacle]\r\nVolume=77\r\n");

    // Here no playlist.m3u exists, so only the command-line file can fill the list.
    Program program(programFile("extra.wav"));

    EXPECT_EQ(program.mainWindow().panel().volumeSlider()->value(), 77);
    ASSERT_EQ(program.playlistWindow().model().count(), 1);
    EXPECT_EQ(program.playlistWindow().model().entry(0).location, programFile("extra.wav"));
    // Unlike the case above, the caption here is refreshed, giving 0 of 0 although one row is
    // listed.
    EXPECT_EQ(program.playlistWindow().captionText(), "Playlist - 0 of 0 Songs")
        << "refreshed although nothing was read";
    EXPECT_EQ(program.mainWindow().panel().titleDisplay()->text(), "Ready");
    EXPECT_TRUE(dialogs_.messages().empty()) << "a missing default playlist is no error";
}

// No output device: the user is told, and the player still comes up with its
// playlist and settings, and still goes down cleanly.
TEST_F(Startup, AudioFailureIsReportedAndStartupGoesOn) {
    // Keeps the caller's device setting so it can be put back at the end.
    const QByteArray device = qgetenv("VORNACLE_AUDIO_DEVICE");
    // A capture target inside a folder that does not exist, so the output cannot be opened and
    // startup must carry on without it.
    qputenv("VORNACLE_AUDIO_DEVICE",
            "capture:" + QByteArray::fromStdString(sandbox_.scratch("no-folder/out.wav")));
    test::writeToneWav(sandbox_.file("one.wav"), 1.0);
    sandbox_.write("playlist.m3u", "#EXTINF:001,One\r\n" + sandbox_.file("one.wav") + "\r\n");
    sandbox_.writeSettings("[Vornacle]\r\nVolume=30\r\n");
    {
        // The inner scope destroys the Program before the environment variable is restored.
        Program program{QString()};

        EXPECT_FALSE(program.engine().isOutputOpen());
        const auto messages = dialogs_.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Error");
        // The message carries BASS_ERROR_DRIVER as its code, after a CR LF.
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("Can't initialize digital sound system\r\n(BASS error code: %1)")
                      .arg(BASS_ERROR_DRIVER));
        EXPECT_EQ(program.playlistWindow().model().count(), 1);
        EXPECT_EQ(program.mainWindow().panel().volumeSlider()->value(), 30);
        EXPECT_EQ(program.mainWindow().panel().titleDisplay()->text(), "Ready");

        // Quitting with no output open must add no second message.
        program.quit();
        EXPECT_EQ(dialogs_.messages().size(), 1u)
            << "shutdown went through without a further error";
        EXPECT_FALSE(program.mainWindow().isVisible());
    }
    qputenv("VORNACLE_AUDIO_DEVICE", device);
}

TEST_F(Startup, UnusableSettingsValuesKeepTheirDefaults) {
    struct Case {
        std::string name;
        // Held as std::string so the "s literal of the binary case keeps its embedded NUL byte; a
        // plain char pointer would end the text there.
        std::string ini;
        // Each value is checked through expectRestored against these four fields.
        Restored expected;
    } const cases[] = {
        {"words",
         "MainTop=top\r\nMainLeft=left\r\nOnTop=maybe\r\nVolume=loud\r\n",
         {11, 11, false, 100}},
        {"empty", "MainTop=\r\nMainLeft=\r\nOnTop=\r\nVolume=\r\n", {11, 11, false, 100}},
        {"too large for an integer",
         "MainTop=99999999999\r\nMainLeft=-99999999999\r\nVolume=4294967296\r\n",
         {11, 11, false, 100}},
        {"binary junk",
         "MainTop=\x01\xff\x80z\r\nOnTop=\xc3\x28\r\nVolume=1\x00"
         "5\r\n"s,
         {11, 11, false, 100}},
        // A place off every screen (a screen since unplugged, a hand edit)
        // opens at the designed place; one near an int's end never overflows.
        {"off every screen", "MainLeft=-99999\r\nMainTop=2147483647\r\n", {11, 11, false, 100}},
        // A volume beyond the slider's range stops at its end.
        {"volume out of range", "Volume=999\r\nMainLeft=-40\r\n", {-40, 11, false, 200}},
    };
    // Each case writes a fresh settings file and starts a new Program, so no case sees the values
    // of another.
    for (const Case& c : cases) {
        sandbox_.writeSettings("[Vornacle]\r\n" + c.ini);
        Program program{QString()};
        // In the out-of-range case, Volume 999 stops at the slider's end of 200, while MainLeft
        // -40 is kept as a usable place.
        expectRestored(program, c.expected, c.name);
        EXPECT_EQ(program.mainWindow().panel().titleDisplay()->text(), "Ready") << c.name;
        EXPECT_TRUE(dialogs_.messages().empty()) << c.name;
    }
}

}  // namespace
}  // namespace vornacle

namespace vornacle {
namespace {

using SkinAndPlugins = test::ProgramTest;

// A stored skin that is gone says so and leaves the default skin, not a
// blank window.
TEST_F(SkinAndPlugins, AMissingSkinFallsBackToTheDefaultAfterItsErrorBox) {
    // A skin name that has no folder among the copied data.
    sandbox_.writeSettings("[Vornacle]\r\nSkinName=nosuchskin\r\n");
    Program program{QString()};
    // The default skin is loaded after the error box, so the window is skinned, not blank.
    EXPECT_EQ(program.mainWindow().panel().skinState().name, "evolution");
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("Error loading skin!"))
        << dialogs_.messages()[0].text.toStdString();
}

// The decoder plug-ins of the program folder's plugins/ are loaded at start:
// a FLAC row plays.
TEST_F(SkinAndPlugins, DecoderPluginsOfTheProgramFolderLoadAtStart) {
    // The plug-in comes from the build folder and goes into the sandbox's plugins/, where the
    // Program looks at start.
    const QString built = qEnvironmentVariable("VORNACLE_BUILD_DIR") + "/plugins/bassflac.so";
    ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
    ASSERT_TRUE(QDir().mkpath(programFile("plugins")));
    ASSERT_TRUE(QFile::copy(built, programFile("plugins/bassflac.so")));
    // One second at 44100 Hz as input for the flac encoder.
    test::writeToneWav(sandbox_.file("tone.wav"), 1.0, 44100);
    QProcess flac;
    flac.start("flac", {"--silent", "-f", "-o", programFile("tone.flac"), programFile("tone.wav")});
    // Waits at most 20000 ms; a timeout or a non-zero exit stops the test here.
    ASSERT_TRUE(flac.waitForFinished(20000) && flac.exitCode() == 0) << "the flac encoder";

    Program program{QString()};
    // The entry is appended straight to the model, so no playlist file is involved; playing it
    // proves only that the plug-in decodes FLAC.
    PlaylistEntry entry;
    entry.title = "tone";
    entry.location = programFile("tone.flac");
    program.playlistWindow().model().append(std::move(entry));
    program.playlistWindow().selectRow(0);
    // Plays the row selected just before; with no plug-in it would not be playing.
    program.engine().playSelectedRow();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_TRUE(program.engine().isPlaying());
}

}  // namespace
}  // namespace vornacle
