#pragma once

#include <QString>

namespace vornacle {

// The playlist window's caption: "Playlist - " + 1-based selected row (0 when
// none is selected, selected_row -1) + " of " + count + " Songs".
QString PlaylistCaption(int selected_row, int count);

}  // namespace vornacle
