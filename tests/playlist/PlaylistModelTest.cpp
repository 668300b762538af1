/*
 * Tests the playlist caption text and PlaylistModel: how appends are signalled, the two columns
 * and their headers, the image and state roles, state markers and removal by row range. Each test
 * builds its own model, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "playlist/PlaylistCaption.h"
#include "playlist/PlaylistModel.h"
#include "tests/platform/QStringPrinter.h"

namespace vornacle {
namespace {

// The caption counts the selected row from one, and no selection (-1) reads as 0; for example, row
// 2 of 12 gives "3 of 12".
TEST(PlaylistCaption, CountsTheSelectedRowFromOne) {
    struct Case {
        int selectedRow;
        int count;
        QString expected;
    } const cases[] = {
        {2, 12, "Playlist - 3 of 12 Songs"},
        {-1, 12, "Playlist - 0 of 12 Songs"},
        {-1, 0, "Playlist - 0 of 0 Songs"},
        {99999, 100000, "Playlist - 100000 of 100000 Songs"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(playlistCaption(c.selectedRow, c.count), c.expected);
    }
}

// Builds count entries titled "Title i" with location "/music/i.mp3", leaving every other field at
// its default.
std::vector<PlaylistEntry> entries(int count) {
    std::vector<PlaylistEntry> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        entries[static_cast<std::size_t>(i)].title = QString("Title %1").arg(i);
        entries[static_cast<std::size_t>(i)].location = QString("/music/%1.mp3").arg(i);
    }
    return entries;
}

// Each append call emits one rowsInserted, even for several entries. The second call adds two rows
// after three, so it reports rows 3 to 4. Row 4 is the second entry of entries(2), which is why it
// shows "Title 1".
TEST(PlaylistModel, AppendsInOneInsertionAndShowsTitleAndFilename) {
    PlaylistModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.append(entries(3));
    model.append(entries(2));
    model.append(PlaylistEntry{"Single", "/music/single.mp3", PlaylistEntry::kAddedFileImage, -1});
    ASSERT_EQ(inserted.count(), 3);
    EXPECT_EQ(inserted[1][1].toInt(), 3);  // first new row
    EXPECT_EQ(inserted[1][2].toInt(), 4);  // last new row
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Title");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Filename");
    EXPECT_EQ(model.data(model.index(4, 0)).toString(), "Title 1");
    EXPECT_EQ(model.data(model.index(4, 1)).toString(), "/music/1.mp3");
    EXPECT_EQ(model.data(model.index(5, 0), PlaylistModel::kImageIndexRole).toInt(), 9);
    EXPECT_EQ(model.data(model.index(0, 0), PlaylistModel::kStateIndexRole).toInt(), -1);
}

// setStateIndex emits dataChanged only when the value changes, and ignores rows that do not exist.
// For removal, rows 0–4 become 0,2,3,4 after remove(1), then 0,2 after removeRows(2, 2).
// removeRows(1, 5) fails because it runs past the end, and a negative start is ignored.
TEST(PlaylistModel, StateMarkersAndRemovalKeepTheOrder) {
    PlaylistModel model;
    model.append(entries(5));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setStateIndex(2, PlaylistEntry::kPlayingState);
    model.setStateIndex(2, PlaylistEntry::kPlayingState);  // no change, no signal
    model.setStateIndex(7, PlaylistEntry::kPlayingState);  // no such row
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.entry(2).stateIndex, 5);

    model.remove(1);
    EXPECT_TRUE(model.removeRows(2, 2));
    EXPECT_FALSE(model.removeRows(1, 5));
    model.remove(-3, 1);  // out of range: ignored
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.entry(0).title, "Title 0");
    EXPECT_EQ(model.entry(1).title, "Title 2");
    model.clear();
    EXPECT_EQ(model.count(), 0);
}

}  // namespace
}  // namespace vornacle
