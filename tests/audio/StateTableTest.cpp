// Every transport command in every playback state: the resulting channel
// state, paused mark, state picture, title text, row markers and ticks, driven
// through the recording views with real files on the null device.
#include <gtest/gtest.h>

#include "audio/bass/bass.h"
#include "tests/audio/EngineHarness.h"
#include "tests/audio/SoundFiles.h"
#include "tests/audio/TestPrinters.h"

using namespace enginetest;
using State = PlaybackState;

namespace {

// StoppedMarked: stopped with the paused mark left set (paused, then a row
// double-clicked, then Stop).
enum class Start { Stopped, Playing, Paused, StoppedMarked };
enum class Command {
    Play,
    Stop,
    Pause,
    Next,
    Previous,
    DoubleClickRow2,
    EndOfTrack,
    EndOfEarlierChannel
};
// What the engine's channel is after the command, against the one before it.
enum class Channel { Unchanged, New, None };

const char* name(Start s) {
    switch (s) {
        case Start::Stopped:
            return "stopped";
        case Start::Playing:
            return "playing";
        case Start::Paused:
            return "paused";
        case Start::StoppedMarked:
            return "stopped_with_paused_mark";
    }
    return "?";
}
const char* name(Command c) {
    switch (c) {
        case Command::Play:
            return "Play";
        case Command::Stop:
            return "Stop";
        case Command::Pause:
            return "Pause";
        case Command::Next:
            return "Next";
        case Command::Previous:
            return "Previous";
        case Command::DoubleClickRow2:
            return "double-click row 2";
        case Command::EndOfTrack:
            return "end of track";
        case Command::EndOfEarlierChannel:
            return "end of an earlier channel";
    }
    return "?";
}

struct Case {
    Start start;
    Command command;
    bool nothingHappens;  // no view is touched and nothing changes
    Channel channel;
    DWORD active;  // BASS_ChannelIsActive of the current channel (0: none)
    int row;       // current track = selected row = the row marked 5 (-1: no marker)
    bool pausedMark;
    State picture;
    const char* text;  // last text shown
    bool ticks;        // position and spectrum ticks running
};

constexpr DWORD kPlaying = BASS_ACTIVE_PLAYING;
constexpr DWORD kPaused = BASS_ACTIVE_PAUSED;

// Rows A, B, C of 3 s each. Before the command row A was played and then row B
// double-clicked; "stopped" then pressed Stop, "paused" pressed Pause.
// clang-format off
const Case kCases[] = {
    // start               command                        nothing channel             active    row mark   picture          text       ticks
    {Start::Stopped,       Command::Play,                 false, Channel::New,       kPlaying,  1, false, State::Playing, "B 0:3 ",  true},
    {Start::Playing,       Command::Play,                 false, Channel::New,       kPlaying,  1, false, State::Playing, "B 0:3 ",  true},
    {Start::Paused,        Command::Play,                 false, Channel::New,       kPlaying,  1, true,  State::Playing, "B 0:3 ",  true},

    {Start::Stopped,       Command::Stop,                 true,  Channel::None,      0,        -1, false, State::Stopped, "Stopped", false},
    {Start::Playing,       Command::Stop,                 false, Channel::None,      0,        -1, false, State::Stopped, "Stopped", false},
    // Stop also stops a paused track, and the paused mark goes with it.
    {Start::Paused,        Command::Stop,                 false, Channel::None,      0,        -1, false, State::Stopped, "Stopped", false},

    {Start::Stopped,       Command::Pause,                true,  Channel::None,      0,        -1, false, State::Stopped, "Stopped", false},
    {Start::Playing,       Command::Pause,                false, Channel::Unchanged, kPaused,   1, true,  State::Paused,  "Paused",  true},
    {Start::Paused,        Command::Pause,                false, Channel::Unchanged, kPlaying,  1, false, State::Playing, "B 0:3 ",  true},

    // Nothing to resume: the toggle only clears the mark, the display stays stopped.
    {Start::StoppedMarked, Command::Pause,                false, Channel::None,      0,        -1, false, State::Stopped, "Stopped", false},
    {Start::StoppedMarked, Command::Play,                 false, Channel::New,       kPlaying,  1, true,  State::Playing, "B 0:3 ",  true},

    {Start::Stopped,       Command::Next,                 false, Channel::New,       kPlaying,  2, false, State::Playing, "C 0:3 ",  true},
    {Start::Playing,       Command::Next,                 false, Channel::New,       kPlaying,  2, false, State::Playing, "C 0:3 ",  true},
    {Start::Paused,        Command::Next,                 false, Channel::New,       kPlaying,  2, true,  State::Playing, "C 0:3 ",  true},

    {Start::Stopped,       Command::Previous,             false, Channel::New,       kPlaying,  0, false, State::Playing, "A 0:3 ",  true},
    {Start::Playing,       Command::Previous,             false, Channel::New,       kPlaying,  0, false, State::Playing, "A 0:3 ",  true},
    {Start::Paused,        Command::Previous,             false, Channel::New,       kPlaying,  0, true,  State::Playing, "A 0:3 ",  true},

    {Start::Stopped,       Command::DoubleClickRow2,      false, Channel::New,       kPlaying,  2, false, State::Playing, "C 0:3 ",  true},
    {Start::Playing,       Command::DoubleClickRow2,      false, Channel::New,       kPlaying,  2, false, State::Playing, "C 0:3 ",  true},
    {Start::Paused,        Command::DoubleClickRow2,      false, Channel::New,       kPlaying,  2, true,  State::Playing, "C 0:3 ",  true},

    {Start::Playing,       Command::EndOfTrack,           false, Channel::New,       kPlaying,  2, false, State::Playing, "C 0:3 ",  true},
    // A notice that crossed a user command on its way is ignored.
    {Start::Stopped,       Command::EndOfEarlierChannel,  true,  Channel::None,      0,        -1, false, State::Stopped, "Stopped", false},
    {Start::Playing,       Command::EndOfEarlierChannel,  true,  Channel::Unchanged, kPlaying,  1, false, State::Playing, "B 0:3 ",  true},
    {Start::Paused,        Command::EndOfEarlierChannel,  true,  Channel::Unchanged, kPaused,   1, true,  State::Paused,  "Paused",  true},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* out) {
    *out << name(c.command) << " when " << name(c.start);
}

class EngineStateTable : public ::testing::TestWithParam<Case> {};

TEST_P(EngineStateTable, CommandInState) {
    const Case& c = GetParam();
    EngineHarness h;
    ASSERT_TRUE(h.startAudio(QStringLiteral("null"))) << BASS_ErrorGetCode();
    for (const char* title : {"A", "B", "C"}) {
        const QString path = h.file(QStringLiteral("%1.wav").arg(title));
        writeToneWav(path, {.seconds = 3.0, .rate = 22050, .channels = 1});
        h.addRow(QString::fromLatin1(title), path);
    }
    h.engine.setVolume(150);

    h.rows.selectRow(0);
    h.engine.playSelectedRow();
    const quint32 earlier = h.engine.currentChannel();
    h.rows.selectRow(1);
    h.engine.playSelectedRow();
    if (c.start == Start::Stopped) h.engine.stop();
    if (c.start == Start::Paused || c.start == Start::StoppedMarked) h.engine.togglePause();
    if (c.start == Start::StoppedMarked) {
        h.engine.playSelectedRow();
        h.engine.stop();
    }
    ASSERT_TRUE(h.errors.empty());

    const quint32 before = h.engine.currentChannel();
    const int callsBefore = h.display.calls;
    const std::vector<int> markersBefore = h.rows.markers();
    switch (c.command) {
        case Command::Play:
            h.engine.play();
            break;
        case Command::Stop:
            h.engine.stop();
            break;
        case Command::Pause:
            h.engine.togglePause();
            break;
        case Command::Next:
            h.engine.next();
            break;
        case Command::Previous:
            h.engine.previous();
            break;
        case Command::DoubleClickRow2:
            h.rows.selectRow(2);
            h.engine.playSelectedRow();
            break;
        case Command::EndOfTrack:
            h.engine.onTrackEnded(before);
            break;
        case Command::EndOfEarlierChannel:
            h.engine.onTrackEnded(earlier);
            break;
    }

    const quint32 after = h.engine.currentChannel();
    EXPECT_TRUE(h.errors.empty());
    if (c.nothingHappens) {
        EXPECT_EQ(h.display.calls, callsBefore);
        EXPECT_EQ(h.rows.markers(), markersBefore);
    }
    switch (c.channel) {
        case Channel::Unchanged:
            EXPECT_EQ(after, before);
            break;
        case Channel::New:
            EXPECT_NE(after, before);
            EXPECT_NE(after, 0u);
            // The channel replaced is released, not left playing underneath.
            EXPECT_EQ(BASS_ChannelIsActive(before), 0u);
            break;
        case Channel::None:
            EXPECT_EQ(after, 0u);
            break;
    }
    EXPECT_EQ(after ? BASS_ChannelIsActive(after) : 0u, c.active);
    if (c.row >= 0) {
        EXPECT_EQ(h.engine.currentTrack(), c.row);
        EXPECT_EQ(h.rows.selected, c.row);
        EXPECT_EQ(h.rows.playingRows(), std::vector<int>{c.row});
    } else {
        EXPECT_TRUE(h.rows.playingRows().empty());
    }
    EXPECT_EQ(h.display.paused, c.pausedMark);
    EXPECT_EQ(h.display.state, c.picture);
    ASSERT_FALSE(h.display.shown.isEmpty());
    EXPECT_EQ(h.display.shown.last(), QString::fromLatin1(c.text));
    EXPECT_EQ(h.display.caption, QString::fromLatin1(c.text));
    EXPECT_EQ(h.display.banner, c.active == kPlaying);
    const std::map<Tick, int> running =
        c.ticks ? std::map<Tick, int>{{Tick::Position, 90}, {Tick::Spectrum, 33}}
                : std::map<Tick, int>{};
    EXPECT_EQ(h.display.timers(), running);
    if (c.active == kPlaying) {
        EXPECT_EQ(h.display.channelText, QStringLiteral("1 ch"));
        // Each new channel plays at the volume slider's value, centred.
        DWORD volume = 0;
        int pan = -1;
        ASSERT_TRUE(BASS_ChannelGetAttributes(after, nullptr, &volume, &pan));
        EXPECT_EQ(volume, 150u);
        EXPECT_EQ(pan, 0);
    }
    if (c.active == 0 && !c.nothingHappens) {
        EXPECT_EQ(h.display.elapsed, QStringLiteral("0:0"));
        EXPECT_EQ(h.display.positionValue, 0);
        EXPECT_EQ(h.display.channelText, QString());
    }
    EXPECT_EQ(h.display.callsOffThread, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, EngineStateTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = std::string(name(info.param.command)) + "_when_" +
                                             name(info.param.start);
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace

namespace {

// While a station plays (its status label is set), stopping leaves the row
// markers to the radio window and empties the radio labels; resuming shows the
// station's stream title instead of the row's.
TEST(EngineRadio, StopKeepsTheMarkerAndEmptiesTheLabelsResumeShowsTheStreamTitle) {
    EngineHarness h;
    ASSERT_TRUE(h.startAudio(QStringLiteral("null")));
    writeToneWav(h.file(QStringLiteral("a.wav")), {.seconds = 3.0});
    h.addRow(QStringLiteral("A"), h.file(QStringLiteral("a.wav")));
    h.rows.selectRow(0);
    h.engine.playSelectedRow();
    h.engine.setStation({.status = QStringLiteral("Playing"),
                         .station = QStringLiteral("Station"),
                         .streamTitle = QStringLiteral("Artist - Song")});

    h.engine.togglePause();
    h.engine.togglePause();
    EXPECT_EQ(h.display.shown.last(), QStringLiteral("Artist - Song"));
    EXPECT_EQ(h.display.shown[h.display.shown.size() - 2], QStringLiteral("A 0:3 "));

    const int clears = h.display.stationClears;
    h.engine.stop();
    EXPECT_EQ(h.rows.playingRows(), std::vector<int>{0});
    EXPECT_EQ(h.display.stationClears, clears + 1);
    EXPECT_EQ(h.engine.station().status, QString());
    EXPECT_EQ(h.display.shown.last(), QStringLiteral("Stopped"));
}

}  // namespace
