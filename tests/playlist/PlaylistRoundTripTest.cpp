// Reading a playlist and writing it back loses nothing: whatever encoding and
// line ends it came in, whatever bytes its names hold, and whether or not its
// files are there today.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/ScriptedDialogs.h"
#include "playlist/LoadPlaylistFile.h"
#include "playlist/NativePath.h"
#include "playlist/PlaylistModel.h"
#include "playlist/SavePlaylistFile.h"
#include "tests/platform/QStringPrinter.h"
#include "tests/playlist/AudioFixtures.h"
#include "tests/support/TempFolder.h"

namespace vornacle {
namespace {

using test::TempFolder;

TEST(NativePath, AnyBytesMapToAStringAndBack) {
    const std::string cases[] = {
        "/m/Grüße – ♫ 𝄞.mp3",  // valid UTF-8: what QFile::decodeName gives
        "/m/\xD6lfa\xDF.mp3",  // Latin-1
        "\xC0\x80",            // overlong NUL
        "\xED\xA0\x80",        // an encoded surrogate
        "\xF4\x90\x80\x80",    // above U+10FFFF
        "x\xE2\x82",           // cut short at the end
        "\xE2\x82x\xF0\x9F\x8E",
        "\xFF\xFE",
        "\xEF\xBB\xBF"
        "a",  // U+FEFF first: a character, no byte-order mark
    };
    for (const std::string& bytes : cases) {
        const QByteArray native = QByteArray::fromStdString(bytes);
        const QString path = decodeNativePath(native);
        EXPECT_EQ(encodeNativePath(path), native) << bytes;
        if (isValidUtf8(native) && !native.startsWith("\xEF\xBB\xBF")) {
            EXPECT_EQ(path, QFile::decodeName(native)) << bytes;
            EXPECT_EQ(encodeNativePath(path), QFile::encodeName(path)) << bytes;
        }
    }
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));
    EXPECT_EQ(displayNativePath(decodeNativePath("/m/\xD6lfa\xDF.mp3")), "/m/Ölfaß.mp3");
}

// Loading into the model and saving again, with the audio library open so
// that files that are there get measured.
class RoundTrip : public ::testing::Test {
protected:
    RoundTrip() : dialogsScope_(dialogs_) {}
    void SetUp() override {
        ASSERT_TRUE(audio_.ok()) << "the audio library did not open the null device";
    }

    QString Path(const std::string& name) const {
        return QString::fromStdString(folder_.file(name));
    }

    // Writes bytes as a playlist, loads and saves it; the bytes saved.
    std::string LoadAndSave(const std::string& bytes, PlaylistModel& model) {
        folder_.write("in.m3u", bytes);
        loadPlaylistFile(Path("in.m3u"), model);
        EXPECT_TRUE(model.mayOverwrite(Path("in.m3u")));
        EXPECT_TRUE(savePlaylistFile(Path("out.m3u"), model));
        return folder_.read("out.m3u");
    }

    TempFolder folder_;
    ScriptedDialogs dialogs_;
    ScopedDialogs dialogsScope_;
    test::AudioLibrarySession audio_;
};

std::string utf16(const std::string& utf8, bool bigEndian) {
    const QString text = QString::fromStdString(utf8);
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::string withLineEnds(std::string text, const std::string& end) {
    std::string changed;
    for (std::size_t at = 0, next; at < text.size(); at = next + 2) {
        next = text.find("\r\n", at);
        changed += text.substr(at, next - at) + end;
    }
    return changed;
}

TEST_F(RoundTrip, EveryEncodingAndEveryKindOfEntryComesBackAsWritten) {
    const std::string here = folder_.path();
    test::writeToneWav(folder_.file("one.wav"), 1.0);
    test::writeToneWav(here + "/\xD6lfa\xDF.wav", 2.0);  // a Latin-1 name
    // The player's own form: UTF-8, CR LF, the lengths it measures; -1 for a
    // file that is missing today and for internet streams.
    const std::string written =
        "#EXTM3U\r\n"
        "#EXTINF:001,Grüße – ♫\r\n" +
        here +
        "/one.wav\r\n"
        "#EXTINF:-001,Unmounted\r\n/media/not-mounted/Music/a.mp3\r\n"
        "#EXTINF:-001,Radio\r\nhttps://radio.example/live?x=1\r\n"
        "#EXTINF:-001,Old radio\r\nHTTP://radio.example:8000/\r\n"
        "#EXTINF:-001,Other scheme\r\nmms://media.example/stream\r\n";
    const std::string latin1 =
        "#EXTM3U\r\n"
        "#EXTINF:002,Caf\xE9 del Mar\r\n" +
        here +
        "/\xD6lfa\xDF.wav\r\n"
        "#EXTINF:-001,Gr\xFC\xDF"
        "e\r\n/media/not-mounted/\xC4rger.mp3\r\n";
    struct Case {
        const char* what;
        std::string input;
        std::string expected;
    } const cases[] = {
        {"the player's own form", written, written},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + written, written},
        {"UTF-16 LE", utf16(written, false), written},
        {"UTF-16 BE", utf16(written, true), written},
        {"LF line ends", withLineEnds(written, "\n"), written},
        {"CR line ends", withLineEnds(written, "\r"), written},
        {"Latin-1 names and titles", latin1, latin1},
        {"Latin-1 after a byte-order mark", "\xEF\xBB\xBF" + latin1, latin1},
        {"old lengths are measured again",
         "#EXTINF:245,One\n" + here + "/one.wav\n#EXTINF:7,Gone\n/gone.mp3\n",
         "#EXTM3U\r\n#EXTINF:001,One\r\n" + here +
             "/one.wav\r\n#EXTINF:-001,Gone\r\n/gone.mp3\r\n"},
    };
    for (const auto& c : cases) {
        PlaylistModel model;
        EXPECT_EQ(LoadAndSave(c.input, model), c.expected) << c.what;
    }
}

TEST_F(RoundTrip, LatinOneNamesPlayAndShowAsLatinOne) {
    test::writeToneWav(folder_.file("\xD6lfa\xDF.wav"), 2.0);
    folder_.write("in.m3u", "#EXTINF:002,Caf\xE9\r\n" + folder_.file("\xD6lfa\xDF.wav") + "\r\n");
    PlaylistModel model;
    loadPlaylistFile(Path("in.m3u"), model);
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(model.entry(0).title, "Café");
    EXPECT_EQ(encodeNativePath(model.entry(0).location).toStdString(),
              folder_.file("\xD6lfa\xDF.wav"))
        << "the location opens the file it names";
    EXPECT_EQ(model.data(model.index(0, PlaylistModel::kFilenameColumn)).toString(),
              Path("Ölfaß.wav"));
}

}  // namespace
}  // namespace vornacle
