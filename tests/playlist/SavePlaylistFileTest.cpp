/*
 * Tests how playlists are saved. formatM3uLength rounds lengths to whole seconds, half to even,
 * and pads them to at least three digits. savePlaylistFile writes an "#EXTM3U" header and one
 * "#EXTINF" line plus one location line per entry, each ending in CR LF, with the lengths of the
 * files that can be measured. The tests also cover replacing an existing file and several kinds of
 * target that cannot be written. SavePlaylist installs scripted dialogs for each test so that any
 * error message is recorded; SaveMeasuredPlaylist also opens the audio library so real files get
 * measured.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/ScriptedDialogs.h"
#include "playlist/LoadPlaylistFile.h"
#include "playlist/M3uLength.h"
#include "playlist/PlaylistFileError.h"
#include "playlist/PlaylistModel.h"
#include "playlist/SavePlaylistFile.h"
#include "tests/platform/OrdinaryUser.h"
#include "tests/platform/QStringPrinter.h"
#include "tests/playlist/AudioFixtures.h"
#include "tests/playlist/Watchdog.h"
#include "tests/support/TempFolder.h"

namespace vornacle {
namespace {

using test::AudioLibrarySession;
using test::TempFolder;

// Halves round to even, so 0.5 gives 000, 1.5 and 2.5 give 002, and 59.5 gives 060. Negative
// values and NaN are written as the negative number, padded in the same way.
TEST(FormatM3uLength, RoundsHalvesToEvenAndPadsToThreeDigits) {
    struct Case {
        double seconds;
        QString expected;
    } const cases[] = {
        {7, "007"},
        {245, "245"},
        {3725, "3725"},
        {59.5, "060"},
        {0.4, "000"},
        {0.5, "000"},
        {1.5, "002"},
        {2.5, "002"},
        {0, "000"},
        {-1, "-001"},
        {-1234, "-1234"},
        {NAN, "-001"},
        {1e300, "1000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatM3uLength(c.seconds), c.expected) << c.seconds;
    }
}

// Saving into a temporary folder, with scripted dialogs.
class SavePlaylist : public ::testing::Test {
protected:
    // dialogs_ is declared before dialogsScope_, so it is already constructed when the scope is
    // built from it, and it is destroyed after the scope.
    SavePlaylist() : dialogsScope_(dialogs_) {}

    QString Path(const std::string& name) const {
        return QString::fromStdString(folder_.file(name));
    }

    TempFolder folder_;
    ScriptedDialogs dialogs_;
    ScopedDialogs dialogsScope_;
};

// Saving real files measured by the audio library on the null device.
class SaveMeasuredPlaylist : public SavePlaylist {
protected:
    // Constructed with the fixture; the test stops at once if the audio library could not open.
    void SetUp() override {
        ASSERT_TRUE(audio_.ok()) << "the audio library did not open the null device";
    }

    AudioLibrarySession audio_;
};

// The progress callback runs once per entry, six times here. Lengths come from the files: 7 gives
// 007, 59.5 gives 060 and 0.4 gives 000. The stream, the missing file and the text file get -001,
// and the 9 and 5 stored in the "Half" entry do not appear in the output. CR LF inside a title is
// written as two blanks, commas stay, and no dialog is shown.
TEST_F(SaveMeasuredPlaylist, WritesEveryEntryWithTheLengthsOfFilesThatAreThere) {
    test::writeToneWav(folder_.file("seven.wav"), 7.0);
    test::writeToneWav(folder_.file("half.wav"), 59.5);
    test::writeToneWav(folder_.file("short.wav"), 0.4);
    folder_.write("not-audio.mp3", "this is text, not sound");
    const std::vector<PlaylistEntry> entries = {
        {"Seven, with commas", Path("seven.wav"), -1, -1},
        {"Radio", "http://radio.example/stream", -1, -1},
        {"Gone", Path("gone.wav"), -1, -1},
        {"Half", Path("half.wav"), 9, 5},
        {"Broken", Path("not-audio.mp3"), -1, -1},
        {"Line\r\nbreak", Path("short.wav"), -1, -1},
    };
    int progress_calls = 0;
    ASSERT_TRUE(savePlaylistFile(Path("out.m3u"), entries, [&](const QString& text) {
        EXPECT_EQ(text, "Saving playlist, please wait...");
        ++progress_calls;
    }));
    EXPECT_EQ(progress_calls, 6);
    EXPECT_EQ(folder_.read("out.m3u"),
              "#EXTM3U\r\n"
              "#EXTINF:007,Seven, with commas\r\n" +
                  folder_.file("seven.wav") +
                  "\r\n"
                  "#EXTINF:-001,Radio\r\nhttp://radio.example/stream\r\n"
                  "#EXTINF:-001,Gone\r\n" +
                  folder_.file("gone.wav") +
                  "\r\n"
                  "#EXTINF:060,Half\r\n" +
                  folder_.file("half.wav") +
                  "\r\n"
                  "#EXTINF:-001,Broken\r\n" +
                  folder_.file("not-audio.mp3") +
                  "\r\n"
                  "#EXTINF:000,Line  break\r\n" +
                  folder_.file("short.wav") + "\r\n");
    EXPECT_TRUE(dialogs_.calls().empty());
}

// The expected 003 matches the 3-second tone at 44100 Hz, encoded at 64 kbit/s. The test is
// skipped when the encoder cannot be run.
TEST_F(SaveMeasuredPlaylist, Mp3LengthComesFromTheDecoder) {
    test::writeToneWav(folder_.file("tone.wav"), 3.0, 44100);
    if (!test::encodeMp3(folder_.file("tone.wav"), folder_.file("tone.mp3"), "-b 64")) {
        GTEST_SKIP() << "lame is not installed";
    }
    ASSERT_TRUE(savePlaylistFile(Path("out.m3u"), {{"Tone", Path("tone.mp3"), -1, -1}}));
    EXPECT_EQ(folder_.read("out.m3u"),
              "#EXTM3U\r\n#EXTINF:003,Tone\r\n" + folder_.file("tone.mp3") + "\r\n");
}

// A FIFO or a device in the playlist is written with the length -1 without
// being opened: opening a FIFO waits for a writer, reading /dev/zero never ends.
TEST_F(SaveMeasuredPlaylist, RowsThatAreNoRegularFilesAreNotOpened) {
    ASSERT_EQ(::mkfifo(folder_.file("fifo.mp3").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", folder_.file("zero.mp3").c_str()), 0);
    const QString target = Path("out.m3u");
    const std::vector<PlaylistEntry> entries = {{"Fifo", Path("fifo.mp3"), -1, -1},
                                                {"Zero", Path("zero.mp3"), -1, -1}};
    // Everything the watchdog thread uses is captured by value or shared, so a save left blocking
    // cannot touch this test's freed locals.
    auto saved = std::make_shared<bool>(false);
    ASSERT_TRUE(test::finishesWithin(std::chrono::seconds(10), [target, entries, saved] {
        *saved = savePlaylistFile(target, entries);
    })) << "the save blocks on a row";
    EXPECT_TRUE(*saved);
    EXPECT_EQ(folder_.read("out.m3u"), "#EXTM3U\r\n#EXTINF:-001,Fifo\r\n" +
                                           folder_.file("fifo.mp3") + "\r\n#EXTINF:-001,Zero\r\n" +
                                           folder_.file("zero.mp3") + "\r\n");
}

// Covers a title with commas, a title starting with "#" and an empty title, plus a path with a
// blank and a comma. All three must read back unchanged.
TEST_F(SaveMeasuredPlaylist, RoundTripKeepsTitlesAndLocations) {
    QDir().mkpath(Path("Sub Folder"));
    test::writeToneWav(folder_.file("Sub Folder/Grüße, Welt.wav"), 1.0);
    test::writeToneWav(folder_.file("two.wav"), 2.0);
    PlaylistModel model;
    model.append({{"Artist - Title, Part 1", Path("Sub Folder/Grüße, Welt.wav"), -1, -1},
                  {"#2", Path("two.wav"), -1, -1},
                  {"", Path("two.wav"), -1, -1}});
    ASSERT_TRUE(savePlaylistFile(Path("list.m3u"), model));
    PlaylistModel reloaded;
    ASSERT_EQ(loadPlaylistFile(Path("list.m3u"), reloaded), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(reloaded.entry(row).title, model.entry(row).title) << row;
        EXPECT_EQ(reloaded.entry(row).location, model.entry(row).location) << row;
    }
}

// The old 0640 file is replaced: its contents change but its mode stays 0640, and only "list.m3u"
// remains in the folder.
TEST_F(SavePlaylist, ReplacesTheOldFileKeepingItsPermissions) {
    // Sets a mode other than the usual default, so keeping the permissions can be told apart from
    // creating a fresh file.
    folder_.write("list.m3u", "#EXTM3U\r\n#EXTINF:001,Old\r\n/old.wav\r\n");
    ::chmod(folder_.file("list.m3u").c_str(), 0640);
    ASSERT_TRUE(savePlaylistFile(Path("list.m3u"), {{"Radio", "http://radio/", -1, -1}}));
    EXPECT_EQ(folder_.read("list.m3u"), "#EXTM3U\r\n#EXTINF:-001,Radio\r\nhttp://radio/\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(folder_.file("list.m3u").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files), QStringList{"list.m3u"})
        << "no temporary file is left";
}

TEST_F(SavePlaylist, UnwritableTargetShowsWriteErrorAndLosesNothing) {
    // Made 0644 so the file can still be read during the three saves below, which run as the
    // ordinary user.
    test::writeToneWav(folder_.file("one.wav"), 1.0);
    ::chmod(folder_.file("one.wav").c_str(), 0644);
    const std::string old_playlist = "#EXTM3U\r\n#EXTINF:001,Old\r\n/old.wav\r\n";
    QDir().mkpath(Path("ro"));
    folder_.write("ro/playlist.m3u", old_playlist);
    ::chmod(folder_.file("ro").c_str(), 0555);
    QDir().mkpath(Path("rw"));
    // The folder is writable but the file is 0444, so only writing the file itself is refused.
    folder_.write("rw/read-only.m3u", old_playlist);
    ::chmod(folder_.file("rw/read-only.m3u").c_str(), 0444);
    ::chmod(folder_.file("rw").c_str(), 0777);
    QDir().mkpath(Path("a-folder.m3u"));
    ASSERT_EQ(::mkfifo(folder_.file("fifo.m3u").c_str(), 0644), 0);
    const std::vector<PlaylistEntry> entries = {{"New", Path("one.wav"), -1, -1}};

    bool saved_in_read_only_folder = true;
    bool saved_new_in_read_only_folder = true;
    bool saved_over_read_only_file = true;
    {
        // Read-only permissions stop only users without override rights, so the three permission
        // cases run as an ordinary user.
        test::AsOrdinaryUser user;
        ASSERT_TRUE(user.ok());
        saved_in_read_only_folder = savePlaylistFile(Path("ro/playlist.m3u"), entries);
        saved_new_in_read_only_folder = savePlaylistFile(Path("ro/new.m3u"), entries);
        saved_over_read_only_file = savePlaylistFile(Path("rw/read-only.m3u"), entries);
    }
    // A folder and a FIFO cannot be written as playlist files by any user, so these two saves run
    // outside the ordinary-user block.
    const bool saved_over_folder = savePlaylistFile(Path("a-folder.m3u"), entries);
    const bool saved_over_fifo = savePlaylistFile(Path("fifo.m3u"), entries);

    EXPECT_FALSE(saved_in_read_only_folder);
    EXPECT_FALSE(saved_new_in_read_only_folder);
    EXPECT_FALSE(saved_over_read_only_file);
    EXPECT_FALSE(saved_over_folder);
    EXPECT_FALSE(saved_over_fifo);
    struct stat info {};
    EXPECT_TRUE(::stat(folder_.file("fifo.m3u").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_EQ(folder_.read("ro/playlist.m3u"), old_playlist);
    EXPECT_EQ(folder_.read("rw/read-only.m3u"), old_playlist);
    EXPECT_EQ(QDir(Path("ro")).entryList(QDir::Files), QStringList{"playlist.m3u"});
    // Each of the five failed saves must show exactly one error message with the same caption,
    // text and icon.
    const auto messages = dialogs_.messages();
    ASSERT_EQ(messages.size(), 5u);
    for (const auto& message : messages) {
        EXPECT_EQ(message.caption, "Write-Error");
        EXPECT_EQ(message.text, "Can't write the chosen file...");
        EXPECT_EQ(message.icon, MessageIcon::kError);
    }
}

}  // namespace
}  // namespace vornacle
