// Shutdown: "Exit" and any other close of the main window stop the timers,
// write the default playlist back with the please-wait texts painted at once,
// free the audio library and end the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QEvent>
#include <QLabel>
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
#include "tests/app/MixedPlaylist.h"
#include "tests/app/ProgramTest.h"
#include "tests/platform/OrdinaryUser.h"
#include "tests/platform/QStringPrinter.h"

namespace vornacle {
namespace {

// Records the dialog's text each time it is actually painted.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel& label) : label_(label) { label_.installEventFilter(this); }
    ~PaintedTexts() override { label_.removeEventFilter(this); }
    const QStringList& texts() const { return texts_; }
    // The painted texts with repeats in a row folded into one.
    QStringList sequence() const {
        QStringList sequence;
        for (const QString& text : texts_)
            if (sequence.isEmpty() || sequence.last() != text) sequence.append(text);
        return sequence;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) texts_.append(label_.text());
        return false;
    }

private:
    QLabel& label_;
    QStringList texts_;
};

// Within this scope no file of the process may grow beyond `bytes`: a write
// past that fails as on a full disk (SIGXFSZ is ignored for the time).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousSignal_(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit previous_{};
    sighandler_t previousSignal_;
    bool ok_ = false;
};

class Shutdown : public test::ProgramTest {
protected:
    std::string writeDefaultPlaylist() { return test::writeMixedDefaultPlaylist(sandbox_); }

    static QLabel& dialogText(Program& program) {
        auto* label = program.busyDialog().findChild<QLabel*>(QStringLiteral("message"));
        EXPECT_NE(label, nullptr);
        return *label;
    }

    static void playFirstRow(Program& program) {
        program.playlistWindow().selectRow(0);
        program.engine().play();
        ASSERT_TRUE(program.engine().isPlaying());
        ASSERT_TRUE(program.engine().ticks().isRunning(Tick::Position));
    }

    // The playlist of the last run is whole, and no temporary file is left beside it.
    void expectPreviousPlaylistKept(const std::string& previous) const {
        EXPECT_EQ(sandbox_.read("playlist.m3u"), previous);
        const QStringList playlists =
            QDir(QString::fromStdString(sandbox_.programFolder()))
                .entryList({QStringLiteral("playlist*")}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(playlists, QStringList{"playlist.m3u"}) << "no temporary file is left behind";
    }

    static void expectShutDown(Program& program) {
        MainWindow& mainWindow = program.mainWindow();
        EXPECT_FALSE(mainWindow.isVisible());
        EXPECT_FALSE(program.playlistWindow().isVisible());
        EXPECT_FALSE(program.busyDialog().isVisible()) << "the dialog is closed at the end";
        EXPECT_EQ(mainWindow.windowTitle(), "Bye!");
        EXPECT_FALSE(program.engine().ticks().isRunning(Tick::Position));
        EXPECT_FALSE(mainWindow.ticks().isRunning(Tick::Spectrum));
        EXPECT_EQ(BASS_GetDevice(), static_cast<DWORD>(-1)) << "the audio library is freed";
    }
};

TEST_F(Shutdown, ExitShowsEachTextAtOnceAndWritesThePlaylistBack) {
    const std::string expected = writeDefaultPlaylist();
    Program program{QString()};
    ASSERT_EQ(program.playlistWindow().model().count(), 4);
    playFirstRow(program);
    PaintedTexts painted(dialogText(program));

    program.quit();

    EXPECT_EQ(painted.sequence(),
              (QStringList{"Removing tray icon, please wait...", "Stopping timers, please wait...",
                           "Saving playlist, please wait..."}));
    EXPECT_GE(painted.texts().count("Saving playlist, please wait..."), 2)
        << "painted after each entry written";
    expectShutDown(program);
    EXPECT_EQ(sandbox_.read("playlist.m3u"), expected);
    EXPECT_TRUE(dialogs_.messages().empty());
}

// The window manager's close and SIGTERM close the main window directly: the
// same steps run, the texts change on the hidden dialog.
TEST_F(Shutdown, ClosingTheMainWindowRunsTheSameStepsWithTheDialogHidden) {
    const std::string expected = writeDefaultPlaylist();
    Program program{QString()};
    playFirstRow(program);
    PaintedTexts painted(dialogText(program));

    EXPECT_TRUE(program.mainWindow().close());

    EXPECT_TRUE(painted.texts().isEmpty()) << "nothing shows the hidden dialog";
    EXPECT_EQ(program.busyDialog().text(), "Saving playlist, please wait...");
    expectShutDown(program);
    EXPECT_EQ(sandbox_.read("playlist.m3u"), expected);
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(Shutdown, ReadOnlyProgramFolderKeepsThePreviousPlaylist) {
    writeDefaultPlaylist();
    const std::string previous = sandbox_.read("playlist.m3u");
    Program program{QString()};
    ::chmod(sandbox_.programFolder().c_str(), 0555);
    {
        test::AsOrdinaryUser user;
        ASSERT_TRUE(user.ok());
        program.quit();
    }
    ::chmod(sandbox_.programFolder().c_str(), 0755);

    const auto messages = dialogs_.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Write-Error");
    EXPECT_EQ(messages[0].text, "Can't write the chosen file...");
    expectPreviousPlaylistKept(previous);
    expectShutDown(program);
}

// A write that fails part-way says what failed; the previous playlist stays
// whole and the shutdown goes on to its end.
TEST_F(Shutdown, FailedWriteShowsTheErrorAndKeepsThePreviousPlaylist) {
    writeDefaultPlaylist();
    const std::string previous = sandbox_.read("playlist.m3u");
    Program program{QString()};
    {
        FileSizeLimit limit(32);
        ASSERT_TRUE(limit.ok());
        program.quit();
    }

    const auto messages = dialogs_.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].text, "Can't save the playlist: File too large");
    expectPreviousPlaylistKept(previous);
    expectShutDown(program);
}

}  // namespace
}  // namespace vornacle
