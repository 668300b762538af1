#pragma once

#include <QString>

namespace vornacle {

// The playlist window's caption: "Playlist - " + 1-based selected row (0 when
// none is selected, selectedRow -1) + " of " + count + " Songs".
QString playlistCaption(int selectedRow, int count);

}  // namespace vornacle
