// The length shown with a track's title and the position slider's range; the
// elapsed time and the "Next in" countdown that the position tick drives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/EngineHarness.h"
#include "tests/audio/SoundFiles.h"
#include "tests/audio/TestPrinters.h"

using namespace enginetest;

namespace {

// Small files of any length: 8 kHz, mono, 8 bits, so lengths are exact.
Tone exactLength(double seconds) {
    return {.seconds = seconds, .rate = 8000, .channels = 1, .bits = 8};
}

struct LengthCase {
    double seconds;
    int positionMax;  // rounded, halves to even
    const char* shown;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.seconds << " s"; }

class EngineLengthDisplay : public ::testing::TestWithParam<LengthCase> {};

TEST_P(EngineLengthDisplay, TitleShowsMinutesAndSecondsAndSliderRangeIsRounded) {
    const LengthCase& c = GetParam();
    EngineHarness h;
    ASSERT_TRUE(h.startAudio(QStringLiteral("null")));
    writeToneWav(h.file(QStringLiteral("t.wav")), exactLength(c.seconds));
    h.addRow(QStringLiteral("Track"), h.file(QStringLiteral("t.wav")));
    h.rows.selectRow(0);
    h.engine.playSelectedRow();
    EXPECT_EQ(h.display.shown.last(), QString::fromLatin1(c.shown));
    EXPECT_EQ(h.display.positionMax, c.positionMax);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, EngineLengthDisplay,
    ::testing::Values(LengthCase{59.6, 60, "Track 0:59 "}, LengthCase{60.5, 60, "Track 1:0 "},
                      LengthCase{61.5, 62, "Track 1:1 "}, LengthCase{2.5, 2, "Track 0:2 "},
                      LengthCase{125.0, 125, "Track 2:5 "}),
    [](const ::testing::TestParamInfo<LengthCase>& info) {
        return "tenths_" + std::to_string(static_cast<int>(info.param.seconds * 10 + 0.5));
    });

struct CountdownCase {
    const char* name;
    int playedRow;  // of the rows "first" and "second"
    QStringList countdown;
};

void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }

class EngineCountdown : public ::testing::TestWithParam<CountdownCase> {};

// A 66 s track played through by position ticks every 90 ms (the channel is
// held still and moved to each tick's position, so the test needs no waiting).
TEST_P(EngineCountdown, LastSecondsCountDownUnlessTheRowIsTheLast) {
    const CountdownCase& c = GetParam();
    EngineHarness h;
    ASSERT_TRUE(h.startAudio(QStringLiteral("null")));
    for (const char* title : {"first", "second"}) {
        const QString path = h.file(QString::fromLatin1(title) + QStringLiteral(".wav"));
        writeToneWav(path, exactLength(66.0));
        h.addRow(QString::fromLatin1(title), path);
    }
    h.rows.selectRow(c.playedRow);
    h.engine.playSelectedRow();
    const quint32 channel = h.engine.currentChannel();
    ASSERT_TRUE(BASS_ChannelPause(channel));
    h.display.shown.clear();

    QStringList elapsedAtChanges;
    for (int tick = 0; tick * 0.09 <= 66.0; ++tick) {
        ASSERT_TRUE(
            BASS_ChannelSetPosition(channel, BASS_ChannelSeconds2Bytes(channel, tick * 0.09)));
        const int before = h.display.positionValue;
        h.engine.onPositionTick();
        if (h.display.positionValue != before) elapsedAtChanges.append(h.display.elapsed);
    }

    QStringList countdown;
    for (const QString& text : h.display.shown)
        if (text.startsWith(QLatin1String("Next in"))) countdown.append(text);
    EXPECT_EQ(countdown, c.countdown);
    if (!c.countdown.isEmpty()) {
        EXPECT_FALSE(h.display.banner);
    }
    // One change per whole second, each showing the position heard then.
    ASSERT_EQ(elapsedAtChanges.size(), 66);
    EXPECT_EQ(elapsedAtChanges.first(), QStringLiteral("0:0"));
    EXPECT_EQ(elapsedAtChanges[60], QStringLiteral("1:0"));
    EXPECT_EQ(elapsedAtChanges.last(), QStringLiteral("1:5"));
    EXPECT_EQ(h.display.positionValue, 66);
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineCountdown,
                         ::testing::Values(CountdownCase{"not_last",
                                                         0,
                                                         {"Next in 5", "Next in 4", "Next in 3",
                                                          "Next in 2", "Next in 1", "Next in 0"}},
                                           CountdownCase{"last", 1, {}}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) {
                             return info.param.name;
                         });

// Starts a 20-second tone on the null device, as a double-click on its row would.
void playTwentySecondTone(EngineHarness& h) {
    ASSERT_TRUE(h.startAudio(QStringLiteral("null")));
    writeToneWav(h.file(QStringLiteral("t.wav")), exactLength(20.0));
    h.addRow(QStringLiteral("t"), h.file(QStringLiteral("t.wav")));
    h.rows.selectRow(0);
    h.engine.playSelectedRow();
}

// While the user holds the position thumb, the tick leaves the slider alone.
TEST(EnginePositionTick, LeavesTheSliderAloneWhileItIsDragged) {
    EngineHarness h;
    ASSERT_NO_FATAL_FAILURE(playTwentySecondTone(h));
    const quint32 channel = h.engine.currentChannel();
    ASSERT_TRUE(BASS_ChannelPause(channel));
    ASSERT_TRUE(BASS_ChannelSetPosition(channel, BASS_ChannelSeconds2Bytes(channel, 7.2)));
    h.engine.setSeeking(true);
    h.engine.onPositionTick();
    EXPECT_EQ(h.display.positionValue, 0);
    h.engine.setSeeking(false);
    h.engine.onPositionTick();
    EXPECT_EQ(h.display.positionValue, 7);
    EXPECT_EQ(h.display.elapsed, QStringLiteral("0:7"));
}

// The position tick skips the ticks that would find the same whole second: the
// ticks it keeps must be exactly those at which a tick every 90 ms sees the
// slider's value change, for any playing speed.
TEST(EnginePositionTick, PlannedTicksAreTheTicksThatChangeTheSecond) {
    for (const double rate : {1.0, 0.5, 1.5, 2.0}) {
        SCOPED_TRACE(rate);
        const auto heardAt = [rate](int tick) {
            return tick * PlaybackEngine::kPositionTickMs / 1000.0 * rate;
        };
        std::vector<int> everyTick, planned;
        int shown = 0;
        for (int tick = 1; heardAt(tick) < 30.0; ++tick) {
            const int value = PlaybackEngine::roundHalfEven(heardAt(tick));
            if (value != shown) everyTick.push_back(tick);
            shown = value;
        }
        shown = 0;
        for (int tick = PlaybackEngine::ticksUntilSecondChanges(0.0, rate); heardAt(tick) < 30.0;
             tick += PlaybackEngine::ticksUntilSecondChanges(heardAt(tick), rate)) {
            const int value = PlaybackEngine::roundHalfEven(heardAt(tick));
            if (value != shown) planned.push_back(tick);
            shown = value;
        }
        EXPECT_EQ(planned, everyTick);
    }
}

TEST(EnginePositionTick, PlanBoundsAndBadInput) {
    // Just before a half second: the next tick; a slow channel waits at most about a second.
    EXPECT_EQ(PlaybackEngine::ticksUntilSecondChanges(3.49, 1.0), 1);
    EXPECT_EQ(PlaybackEngine::ticksUntilSecondChanges(3.51, 0.25),
              PlaybackEngine::kMaxSkippedPositionTicks);
    EXPECT_EQ(PlaybackEngine::ticksUntilSecondChanges(-1.0, 1.0), 1);  // position unknown
    EXPECT_EQ(PlaybackEngine::ticksUntilSecondChanges(3.0, 0.0), 1);
}

// A paused channel stands still, so its tick wakes only about once a second;
// a slider the user moved off the heard second is moved back by the next tick,
// and a held thumb needs every tick (they leave it alone).
TEST(EnginePositionTick, PlanWhilePausedMovedOrDragged) {
    EngineHarness h;
    ASSERT_NO_FATAL_FAILURE(playTwentySecondTone(h));
    h.engine.togglePause();
    ASSERT_EQ(BASS_ChannelIsActive(h.engine.currentChannel()), DWORD{BASS_ACTIVE_PAUSED});
    const quint32 channel = h.engine.currentChannel();
    ASSERT_TRUE(BASS_ChannelSetPosition(channel, BASS_ChannelSeconds2Bytes(channel, 7.2)));
    EXPECT_EQ(h.engine.positionTicksUntilChange(7), PlaybackEngine::kMaxSkippedPositionTicks);
    EXPECT_EQ(h.engine.positionTicksUntilChange(12), 1);
    h.engine.setSeeking(true);
    EXPECT_EQ(h.engine.positionTicksUntilChange(7), 1);
}

}  // namespace
