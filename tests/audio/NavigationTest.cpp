// Next, Previous and the end of a track step from the current-track index;
// when rows were removed or another row was single-clicked, the step stays
// inside the list. "Repeat" starts the list again after its last row.
#include <gtest/gtest.h>

#include <functional>

#include "audio/bass/bass.h"
#include "tests/audio/EngineHarness.h"
#include "tests/audio/SoundFiles.h"
#include "tests/audio/TestPrinters.h"

using namespace enginetest;

namespace {

struct Scenario {
    const char* name;
    int rowCount;  // rows "A", "B", ... of 3 s each
    std::function<void(EngineHarness&)> steps;
    const char* playing;  // title of the row playing at the end; nullptr: stopped
};

void doubleClick(EngineHarness& h, int row) {
    h.rows.selectRow(row);
    h.engine.playSelectedRow();
}
void trackEnds(EngineHarness& h) { h.engine.onTrackEnded(h.engine.currentChannel()); }

const Scenario kScenarios[] = {
    {"next_after_rows_removed", 3,
     [](EngineHarness& h) {
         doubleClick(h, 2);    // C
         h.rows.removeRow(1);  // A C: the current-track index 2 is past the end
         h.rows.selectRow(0);
         h.engine.next();
     },
     "C"},
    {"previous_after_rows_removed", 4,
     [](EngineHarness& h) {
         doubleClick(h, 3);  // D
         h.rows.removeRow(2);
         h.rows.removeRow(1);  // A D
         h.rows.selectRow(1);
         h.engine.previous();
     },
     "D"},
    {"end_after_rows_removed", 3,
     [](EngineHarness& h) {
         doubleClick(h, 2);    // C
         h.rows.removeRow(2);  // A B, the playing row is gone
         h.rows.selectRow(0);
         trackEnds(h);
     },
     "B"},
    {"end_after_last_row_ended_with_an_earlier_row_clicked", 3,
     [](EngineHarness& h) {
         doubleClick(h, 2);    // C
         h.rows.selectRow(0);  // a single click on A
         trackEnds(h);         // stays on C, now selected
     },
     "C"},
    {"end_of_that_replay_stops", 3,
     [](EngineHarness& h) {
         doubleClick(h, 2);
         h.rows.selectRow(0);
         trackEnds(h);
         trackEnds(h);
     },
     nullptr},
    {"previous_from_first_row_with_a_later_row_clicked", 3,
     [](EngineHarness& h) {
         doubleClick(h, 0);  // A
         h.rows.selectRow(2);
         h.engine.previous();
     },
     "A"},
    {"end_of_last_row_with_repeat_starts_the_first", 3,
     [](EngineHarness& h) {
         h.engine.setRepeat(true);
         doubleClick(h, 2);
         trackEnds(h);
     },
     "A"},
    {"end_of_last_row_without_repeat_stops", 3,
     [](EngineHarness& h) {
         doubleClick(h, 2);
         trackEnds(h);
     },
     nullptr},
    {"end_after_every_row_removed", 2,
     [](EngineHarness& h) {
         doubleClick(h, 1);
         h.rows.removeRow(1);
         h.rows.removeRow(0);
         h.engine.setRepeat(true);
         trackEnds(h);
     },
     nullptr},
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

class EngineNavigation : public ::testing::TestWithParam<Scenario> {};

TEST_P(EngineNavigation, StaysInsideTheList) {
    const Scenario& s = GetParam();
    EngineHarness h;
    ASSERT_TRUE(h.startAudio(QStringLiteral("null")));
    for (int i = 0; i < s.rowCount; ++i) {
        const QString title(QChar('A' + i));
        const QString path = h.file(title + QStringLiteral(".wav"));
        writeToneWav(path, {.seconds = 3.0, .rate = 22050, .channels = 1});
        h.addRow(title, path);
    }

    s.steps(h);

    EXPECT_TRUE(h.errors.empty());
    const int count = h.rows.rowCount();
    if (s.playing) {
        const int row = h.engine.currentTrack();
        ASSERT_TRUE(row >= 0 && row < count) << row;
        EXPECT_EQ(h.rows.title(row), QString::fromLatin1(s.playing));
        EXPECT_EQ(h.rows.selected, row);
        EXPECT_EQ(h.rows.playingRows(), std::vector<int>{row});
        EXPECT_EQ(BASS_ChannelIsActive(h.engine.currentChannel()),
                  static_cast<DWORD>(BASS_ACTIVE_PLAYING));
        EXPECT_EQ(h.display.shown.last(), QString::fromLatin1(s.playing) + QStringLiteral(" 0:3 "));
    } else {
        EXPECT_EQ(h.engine.currentChannel(), 0u);
        EXPECT_TRUE(h.rows.playingRows().empty());
        EXPECT_EQ(h.display.shown.last(), QStringLiteral("Stopped"));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, EngineNavigation, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return info.param.name;
                         });

}  // namespace
