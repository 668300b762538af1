#pragma once
// The playback engine's view of the playlist: the rows it plays, the selected
// row it starts from, and the playing mark it moves. The playlist window
// implements it; engine tests use a recording implementation.

#include <QString>

namespace vornacle {

class PlaylistRows {
public:
    virtual ~PlaylistRows() = default;
    virtual int rowCount() const = 0;
    virtual int selectedRow() const = 0;  // -1 when none
    virtual void selectRow(int row) = 0;
    virtual QString title(int row) const = 0;
    virtual QString location(int row) const = 0;
    // The playing mark of a row; rows outside the list are ignored.
    virtual void setPlayingRow(int row) = 0;
    virtual void clearPlayingRow(int row) = 0;
    virtual void scrollBy(int pixels) = 0;
    virtual void focusRow(int row) = 0;
    virtual void refreshCaption() = 0;
};

}  // namespace vornacle
