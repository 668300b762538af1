// What the user is told when a row cannot be played, and that a failure while
// stopping never reaches the user.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "audio/bass/bass.h"
#include "tests/audio/EngineHarness.h"
#include "tests/audio/SoundFiles.h"
#include "tests/audio/TestPrinters.h"

using namespace enginetest;

namespace {

// Whether output was opened and worked, was asked for and refused (a capture file in a folder that
// does not exist), or was never asked for.
enum class Audio { Started, FailedInit, NeverStarted };
// The second row's location: a path never written, 8192 noise bytes under an .mp3 name, a loopback
// address nothing serves, or a valid tone WAV.
enum class Entry { MissingFile, RandomBytes, InternetAddress, GoodWav };

struct FailureCase {
    const char* name;
    Audio audio;
    Entry entry;
    int code;  // the library's error code shown with the message
};

// Each case pairs a setup with the code the error box must carry; the two GoodWav cases show that
// even a playable file fails with BASS_ERROR_INIT when output is not running.
const FailureCase kFailures[] = {
    {"missing_file", Audio::Started, Entry::MissingFile, BASS_ERROR_FILEOPEN},
    {"random_bytes", Audio::Started, Entry::RandomBytes, BASS_ERROR_FILEFORM},
    {"internet_address", Audio::Started, Entry::InternetAddress, BASS_ERROR_FILEOPEN},
    {"after_failed_init", Audio::FailedInit, Entry::GoodWav, BASS_ERROR_INIT},
    {"without_init", Audio::NeverStarted, Entry::GoodWav, BASS_ERROR_INIT},
};

// Lets gtest name a case by its name field in failure messages instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

QString makeEntry(EngineHarness& h, Entry entry) {
    switch (entry) {
        case Entry::MissingFile:
            return h.file(QStringLiteral("missing.mp3"));
        case Entry::RandomBytes: {
            // The fixed seed writes the same noise on every run, so the error code it earns stays
            // the same.
            std::mt19937 random(4);
            QByteArray bytes(8192, '\0');
            for (char& b : bytes) b = static_cast<char>(random());
            writeBytes(h.file(QStringLiteral("noise.mp3")), bytes);
            return h.file(QStringLiteral("noise.mp3"));
        }
        case Entry::InternetAddress:
            return QStringLiteral("http://127.0.0.1:9/stream.mp3");
        case Entry::GoodWav:
            // GoodWav leaves the switch and falls through to writing good.wav below.
            break;
    }
    writeToneWav(h.file(QStringLiteral("good.wav")), {.seconds = 1.0});
    return h.file(QStringLiteral("good.wav"));
}

class EngineFailure : public ::testing::TestWithParam<FailureCase> {};

// A row that cannot be played, double-clicked while another row plays (when
// the audio started): one error box, and the player left stopped.
TEST_P(EngineFailure, RowThatCannotPlayShowsTheErrorAndLeavesThePlayerStopped) {
    const FailureCase& c = GetParam();
    EngineHarness h;
    if (c.audio == Audio::Started) {
        ASSERT_TRUE(h.startAudio(QStringLiteral("null")));
    } else if (c.audio == Audio::FailedInit) {
        ASSERT_FALSE(h.startAudio(QStringLiteral("capture:") +
                                  h.file(QStringLiteral("no/such/folder/heard.wav"))));
    }
    writeToneWav(h.file(QStringLiteral("playing.wav")), {.seconds = 3.0});
    h.addRow(QStringLiteral("playing"), h.file(QStringLiteral("playing.wav")));
    h.addRow(QStringLiteral("bad"), makeEntry(h, c.entry));

    h.rows.selectRow(0);
    h.engine.playSelectedRow();
    // Without working output the first row gets no channel, so before is 0 in the two init cases.
    const quint32 before = h.engine.currentChannel();
    EXPECT_EQ(before != 0, c.audio == Audio::Started);
    // Drops any box the first row raised, so the count below covers only the bad row.
    h.errors.clear();

    h.rows.selectRow(1);
    h.engine.playSelectedRow();

    ASSERT_EQ(h.errors.size(), 1u);
    EXPECT_EQ(h.errors[0].message, QStringLiteral("Can't play the file"));
    EXPECT_EQ(h.errors[0].code, c.code);
    EXPECT_EQ(h.engine.currentChannel(), 0u);
    // BASS_ChannelIsActive gives 0 for a freed or invalid handle, so this also holds when before
    // is 0.
    EXPECT_EQ(BASS_ChannelIsActive(before), 0u);  // the row playing before was released
    EXPECT_EQ(h.display.shown.last(), QStringLiteral("Stopped"));
    EXPECT_EQ(h.display.state, PlaybackState::Stopped);
    EXPECT_TRUE(h.display.timers().empty());
    EXPECT_EQ(h.display.channelText, QString());
    EXPECT_TRUE(h.rows.playingRows().empty());
}

// The lambda makes each case's name the test suffix, e.g.
// Rows/EngineFailure.RowThatCannotPlayShowsTheErrorAndLeavesThePlayerStopped/missing_file.
INSTANTIATE_TEST_SUITE_P(Rows, EngineFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

class EngineFailureHandling : public ::testing::Test {
protected:
    // Each test starts on the null device with two playable 3-second tone rows, A and B.
    void SetUp() override {
        ASSERT_TRUE(h.startAudio(QStringLiteral("null")));
        for (const char* title : {"A", "B"}) {
            const QString path = h.file(QStringLiteral("%1.wav").arg(title));
            writeToneWav(path, {.seconds = 3.0});
            h.addRow(QString::fromLatin1(title), path);
        }
    }
    EngineHarness h;
};

TEST_F(EngineFailureHandling, FailureWhilePreparingADoubleClickedRowShowsTheErrorBox) {
    // The playlist throws when asked to focus the row; the engine must turn this into the generic
    // message, not the can't-play one, and must not let it escape.
    h.rows.fault = [](const QString& call, const QString&) {
        if (call == QLatin1String("focusRow")) throw std::runtime_error("list refused the focus");
    };
    h.rows.selectRow(1);
    EXPECT_NO_THROW(h.engine.playSelectedRow());
    ASSERT_EQ(h.errors.size(), 1u);
    EXPECT_EQ(h.errors[0].message, QStringLiteral("There was an error playing this file!"));
}

// The first view call of StopPlayback fails: the error goes no further, the
// current row loses its marker, the analyser draws its idle picture, and the
// player goes on working.
TEST_F(EngineFailureHandling, ErrorInsideStopPlaybackIsSwallowedAfterClearingTheMarker) {
    h.rows.selectRow(0);
    h.engine.playSelectedRow();
    const quint32 playing = h.engine.currentChannel();
    ASSERT_EQ(h.rows.playingRows(), std::vector<int>{0});
    int failures = 0;
    h.display.fault = [&failures](const QString& call, const QString&) {
        // The post-increment makes only the first stateChanged throw, so row B's later state
        // changes go through.
        if (call == QLatin1String("stateChanged") && failures++ == 0)
            throw std::runtime_error("picture missing");
    };
    // Snapshot, so the check below counts only the idle picture drawn by this stop.
    const int idleDraws = h.display.idleDraws;

    EXPECT_NO_THROW(h.engine.stop());
    EXPECT_TRUE(h.errors.empty());
    EXPECT_TRUE(h.rows.playingRows().empty());
    EXPECT_EQ(h.display.idleDraws, idleDraws + 1);
    EXPECT_EQ(BASS_ChannelIsActive(playing), 0u);
    EXPECT_EQ(h.engine.currentChannel(), 0u);

    // Playing B afterwards shows the engine still works after the swallowed error.
    h.rows.selectRow(1);
    h.engine.playSelectedRow();
    EXPECT_TRUE(h.errors.empty());
    EXPECT_EQ(BASS_ChannelIsActive(h.engine.currentChannel()),
              static_cast<DWORD>(BASS_ACTIVE_PLAYING));
    // The row's title followed by its 3-second length as 0:3 and a trailing space.
    EXPECT_EQ(h.display.shown.last(), QStringLiteral("B 0:3 "));
}

}  // namespace
