/*
 * Tests how playlist files are read into a PlaylistModel, and how normalizeEntryLocation rewrites
 * each location. The InTempFolder fixture makes a fresh temporary folder the current directory and
 * puts "a.mp3" and "b.mp3" in it, so relative names have a fixed base to resolve against. Load
 * writes the given text to "list.m3u", loads it into a new model and flattens each entry to
 * "title|location" so a whole file can be compared as one list. The other tests drive
 * loadPlaylistFile directly to check appending, signals, errors, and whether a file may later be
 * overwritten; blocking loads are run under a watchdog.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSignalSpy>
#include <functional>
#include <optional>
#include <random>

#include "playlist/LoadPlaylistFile.h"
#include "playlist/NormalizeEntryLocation.h"
#include "playlist/PlaylistFileError.h"
#include "playlist/PlaylistModel.h"
#include "tests/platform/OrdinaryUser.h"
#include "tests/platform/QStringPrinter.h"
#include "tests/playlist/Watchdog.h"
#include "tests/support/TempFolder.h"

namespace vornacle {
namespace {

using test::TempFolder;

// Runs a test inside a temporary folder as the current directory, with the
// files "a.mp3" and "b.mp3" in it.
class InTempFolder : public ::testing::Test {
protected:
    // Saves the previous current directory before switching, so TearDown can restore it even when
    // a test fails.
    void SetUp() override {
        previous_ = QDir::currentPath();
        folder_.write("a.mp3", "x");
        folder_.write("b.mp3", "x");
        // The cases that expect Here() + "/name" only hold while this folder is the current
        // directory; the ASSERT stops the test if the switch fails.
        ASSERT_TRUE(QDir::setCurrent(Here()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    QString Here() const { return QString::fromStdString(folder_.path()); }

    // Loads text as a playlist file and returns "title|location" per entry.
    QStringList Load(const std::string& text) {
        // Each call overwrites "list.m3u" and loads it into a fresh model, so one test can call
        // Load many times without entries carrying over.
        folder_.write("list.m3u", text);
        PlaylistModel model;
        // The returned count is not used; a PlaylistFileError thrown here propagates to the
        // caller.
        loadPlaylistFile(QString::fromStdString(folder_.file("list.m3u")), model);
        QStringList rows;
        for (const auto& entry : model.entries()) rows << entry.title + "|" + entry.location;
        return rows;
    }

    TempFolder folder_;
    QString previous_;
};

TEST_F(InTempFolder, NormalizeEntryLocationKeepsUrlsAndExistingNamesAndExpandsTheRest) {
    const QString here = Here();
    struct Case {
        QString text;
        QString expected;
    } const cases[] = {
        {"HTTP://radio.example/stream", "HTTP://radio.example/stream"},
        {"  http://x/nofile \t", "http://x/nofile"},
        {"ftp://host/a.mp3", "ftp://host/a.mp3"},
        {"a.mp3", "a.mp3"},  // exists: stays relative
        {"\x01 a.mp3\r", "a.mp3"},
        {here + "/b.mp3", here + "/b.mp3"},
        {"gone.mp3", here + "/gone.mp3"},
        {"sub/../gone.mp3", here + "/gone.mp3"},
        {"/nowhere/x.mp3", "/nowhere/x.mp3"},
        {"HTTP:/one-slash", here + "/HTTP:/one-slash"},
        {"https://radio.example/live?x=1", "https://radio.example/live?x=1"},
        {"mms://host/stream", "mms://host/stream"},
        {"1http://x", here + "/1http:/x"},  // a scheme begins with a letter
        {":sub/../x", here + "/x"},         // no Qt resource
        {"a /.", here + "/a"},              // no blank left at the end for the next read
        {"b/\x01", here + "/b"},
    };
    // Streams the input text with a failure so the failing case can be identified.
    for (const auto& c : cases) {
        EXPECT_EQ(normalizeEntryLocation(c.text), c.expected) << c.text.toStdString();
    }
}

// A location line pairs with the oldest title that has no location yet. In the "interleaved" case,
// A and B wait, "/m/a" takes A, C waits, then "/m/b" takes B and "/m/c" takes C. Titles left at
// the end and locations with no waiting title give no entry. The title is everything after the
// first comma, kept as it is; without a comma, the whole line is used.
TEST_F(InTempFolder, TitlesAndLocationsPairInOrderOfAppearance) {
    const QString here = Here();
    struct Case {
        const char* what;
        std::string file;
        QStringList expected;
    } const cases[] = {
        {"written by the player",
         "#EXTM3U\r\n#EXTINF:245,One\r\n/m/1.mp3\r\n#EXTINF:007,Two\r\n/m/2.mp3\r\n",
         {"One|/m/1.mp3", "Two|/m/2.mp3"}},
        {"lower case and leading blanks; commas in the title",
         "  #extinf:-1,Artist, The - Song, Part 2 \r\nhttp://s/1\r\n",
         {"Artist, The - Song, Part 2 |http://s/1"}},
        {"no comma: the whole line as read",
         "#EXTINF:123\r\n/m/1.mp3\r\n",
         {"#EXTINF:123|/m/1.mp3"}},
        {"interleaved in any order",
         "#EXTINF:1,A\r\n#EXTINF:2,B\r\n/m/a\r\n#EXTINF:3,C\r\n/m/b\r\n/m/c\r\n",
         {"A|/m/a", "B|/m/b", "C|/m/c"}},
        {"bare paths give nothing", "/m/1.mp3\r\n/m/2.mp3\r\n", {}},
        {"unpaired titles are skipped",
         "#EXTINF:1,A\r\n/m/a\r\n#EXTINF:2,B\r\n#EXTINF:3,C\r\n",
         {"A|/m/a"}},
        {"CR-only line ends",
         "#EXTM3U\r#EXTINF:1,A\r/m/a\r#EXTINF:2,B\r/m/b",
         {"A|/m/a", "B|/m/b"}},
        {"LF and mixed line ends",
         "#EXTINF:1,A\n/m/a\r\n#EXTINF:2,B\r/m/b\n",
         {"A|/m/a", "B|/m/b"}},
        {"other # lines ignored",
         "#EXTM3U\r\n#PLAYLIST:x\r\n#EXTINF:1,A\r\n# c\r\n/m/a\r\n",
         {"A|/m/a"}},
        {"blank lines are no locations", "#EXTINF:1,A\r\n\r\n   \r\n/m/a\r\n", {"A|/m/a"}},
        {"relative names",
         "#EXTINF:1,A\r\na.mp3\r\n#EXTINF:2,B\r\ngone.mp3\r\n",
         {"A|a.mp3", "B|" + here + "/gone.mp3"}},
        {"UTF-8 titles and paths",
         "#EXTINF:1,Grüße – ♫\r\n/m/Ölfaß.mp3\r\n",
         {"Grüße – ♫|/m/Ölfaß.mp3"}},
        {"empty file", "", {}},
    };
    // The case description is printed with a failure, because the inputs contain control
    // characters.
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.file), c.expected) << c.what;
    }
}

// The fixed seed 7 makes the 1 MiB of random bytes the same on every run; the only requirement for
// them is that no exception escapes.
TEST_F(InTempFolder, JunkAndVeryLongLinesLoadWithoutHarm) {
    std::mt19937 random(7);
    std::string junk(1 << 20, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    EXPECT_NO_THROW(Load(junk));

    // An 8 MiB title and a 100000-character path must survive whole. The row is title + "|" +
    // "/m/" + 100000 'p', which gives the expected length 8388608 + 1 + 3 + 100000.
    const std::string long_title(8 << 20, 't');
    const QStringList rows = Load("#EXTINF:1," + long_title + "\r\n/m/" + std::string(100000, 'p'));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].size(), static_cast<qsizetype>(long_title.size() + 1 + 3 + 100000));
}

TEST_F(InTempFolder, LongPlaylistKeepsEveryPairInOrder) {
    // Long enough for the locations to be normalised on several threads.
    const int count = 20011;
    std::string text = "#EXTM3U\r\n";
    QStringList expected;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const char* kinds[] = {"a.mp3", "http://radio/", "gone-"};
        const std::string location = kinds[i % 3] + (i % 3 == 0 ? "" : n);
        text += "#EXTINF:1,T" + n + "\r\n" + location + "\r\n";
        const QString stored = i % 3 == 2 ? Here() + "/" + QString::fromStdString(location)
                                          : QString::fromStdString(location);
        expected << "T" + QString::fromStdString(n) + "|" + stored;
    }
    EXPECT_EQ(Load(text), expected);
}

// The model already holds one entry, so the two loads of list.m3u append after it and give 3 rows.
// Loading a file twice therefore doubles its entries. bare.m3u adds nothing but still emits
// fileLoaded, so the spy counts 3 signals, and the last one carries 0 as its first argument.
TEST_F(InTempFolder, LoadingAppendsAndAlwaysSignalsTheCaption) {
    folder_.write("list.m3u", "#EXTINF:1,A\r\n/m/a\r\n");
    folder_.write("bare.m3u", "/m/a\r\n");
    PlaylistModel model;
    model.append(PlaylistEntry{"Existing", "/m/x", -1, -1});
    QSignalSpy loaded(&model, &PlaylistModel::fileLoaded);
    const QString list = QString::fromStdString(folder_.file("list.m3u"));
    EXPECT_EQ(loadPlaylistFile(list, model), 1);
    EXPECT_EQ(loadPlaylistFile(list, model), 1);  // opening twice doubles the playlist
    EXPECT_EQ(loadPlaylistFile(QString::fromStdString(folder_.file("bare.m3u")), model), 0);
    ASSERT_EQ(model.count(), 3);
    EXPECT_EQ(model.entry(0).title, "Existing");
    EXPECT_EQ(model.entry(2).title, "A");
    ASSERT_EQ(loaded.count(), 3);
    EXPECT_EQ(loaded[2][0].toInt(), 0);
}

// Both a missing file and the folder itself must throw. Unlike the successful loads, neither may
// append entries or emit fileLoaded.
TEST_F(InTempFolder, UnreadableFileThrowsAndAppendsNothing) {
    PlaylistModel model;
    QSignalSpy loaded(&model, &PlaylistModel::fileLoaded);
    for (const QString& path : {Here() + "/missing.m3u", Here()}) {
        EXPECT_THROW(loadPlaylistFile(path, model), PlaylistFileError) << path.toStdString();
    }
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(loaded.count(), 0);
}

// What loading a file did, taken on the loading thread (the watchdog may
// leave that thread behind).
struct LoadOutcome {
    // These defaults are only read after the test has asserted that the load finished, so the
    // lambda has overwritten them by then.
    bool threw = false;
    int count = 0;
    bool mayOverwrite = true;
};

// Nothing blocks and nothing is lost: a file that exists but could not be
// read in full is marked so that the quit-time save leaves it alone; a
// missing one (the first start) may be written.
TEST_F(InTempFolder, FilesReadInPartOrNotAtAllAreNotToBeOverwritten) {
    // Opening a FIFO for reading waits for a writer, so a load that opens it blocks until the
    // watchdog gives up.
    const std::string fifo = folder_.file("fifo.m3u");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", folder_.file("zero.m3u").c_str()), 0);
    // A dangling link still exists as a directory entry, so unlike "missing.m3u" it is expected to
    // be marked as not to be overwritten.
    ASSERT_EQ(::symlink("/media/not-mounted/list.m3u", folder_.file("dangling.m3u").c_str()), 0);
    folder_.write("huge.m3u", "");
    // Truncating to one byte past kMaxPlaylistBytes gives a sparse file just over the size limit
    // without writing that many bytes.
    ASSERT_EQ(::truncate(folder_.file("huge.m3u").c_str(), kMaxPlaylistBytes + 1), 0);  // sparse
    // chmod 0 right below only stops users without override rights, which is why this case is run
    // as an ordinary user.
    folder_.write("secret.m3u", "#EXTINF:1,A\r\n/m/a\r\n");
    ::chmod(folder_.file("secret.m3u").c_str(), 0);
    // Builds UTF-16 LE bytes by hand: the FF FE byte-order mark, then the low byte and the high
    // byte of each code unit.
    auto utf16le = [](std::u16string text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        return bytes;
    };
    // The extra "x" leaves an odd byte count, so the last code unit is incomplete. The entry still
    // loads, but the file counts as read only in part.
    folder_.write("odd.m3u", utf16le(u"#EXTINF:1,A\r\n/m/a\r\n") + "x");
    // An unpaired high surrogate cannot be decoded exactly. The entry still loads, but the file
    // must not be overwritten.
    folder_.write("surrogate.m3u", utf16le(u"#EXTINF:1,A\xD800\r\n/m/a\r\n"));
    // Locations with no titles give no entries; saving over this file would drop them, so it is
    // marked as not to be overwritten.
    folder_.write("bare.m3u", "#EXTM3U\r\n/m/a\r\n/m/b\r\n");
    // The trailing title B has no location and is dropped, so only one entry loads and the file is
    // kept from being overwritten.
    folder_.write("title-only.m3u", "#EXTINF:1,A\r\n/m/a\r\n#EXTINF:2,B\r\n");
    folder_.write("whole.m3u", "#EXTM3U\r\n#EXTINF:1,A\r\n/m/a\r\n");
    folder_.write("empty.m3u", "");

    // expected lists {threw, count, mayOverwrite}. Only a missing file and fully read files
    // (whole.m3u and empty.m3u) may be overwritten.
    struct Case {
        const char* name;
        bool asOrdinaryUser;
        LoadOutcome expected;
    } const cases[] = {
        {"missing.m3u", false, {true, 0, true}},
        {"fifo.m3u", false, {true, 0, false}},
        {"zero.m3u", false, {true, 0, false}},
        {"dangling.m3u", false, {true, 0, false}},
        {"huge.m3u", false, {true, 0, false}},
        {"secret.m3u", true, {true, 0, false}},
        {".", false, {true, 0, false}},
        {"odd.m3u", false, {false, 1, false}},
        {"surrogate.m3u", false, {false, 1, false}},
        {"bare.m3u", false, {false, 0, false}},
        {"title-only.m3u", false, {false, 1, false}},
        {"whole.m3u", false, {false, 1, true}},
        {"empty.m3u", false, {false, 0, true}},
    };
    for (const auto& c : cases) {
        const QString path = Here() + "/" + c.name;
        // The outcome is shared, and the lambda captures by value, because a timed-out loading
        // thread may keep running after this iteration's locals are gone.
        auto outcome = std::make_shared<LoadOutcome>();
        bool finished = false;
        {
            // The ordinary user lives only inside this block, so it ends before the assertions and
            // before the next case.
            std::optional<test::AsOrdinaryUser> user;
            if (c.asOrdinaryUser) user.emplace();
            ASSERT_TRUE(!user || user->ok());
            finished = test::finishesWithin(std::chrono::seconds(10), [path, outcome] {
                PlaylistModel model;
                try {
                    loadPlaylistFile(path, model);
                } catch (const PlaylistFileError&) {
                    outcome->threw = true;
                }
                outcome->count = model.count();
                // Asked with the same path that was loaded, after the load has thrown or returned.
                outcome->mayOverwrite = model.mayOverwrite(path);
            });
        }
        // ASSERT ends the test at the first blocking case, because a thread left behind may still
        // be writing to the shared outcome.
        ASSERT_TRUE(finished) << c.name << " blocks the load";
        EXPECT_EQ(outcome->threw, c.expected.threw) << c.name;
        EXPECT_EQ(outcome->count, c.expected.count) << c.name;
        EXPECT_EQ(outcome->mayOverwrite, c.expected.mayOverwrite) << c.name;
    }
    struct stat info {};
    // Checks that no load replaced or removed the FIFO while trying to read it.
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left as it was";
}

}  // namespace
}  // namespace vornacle
