/*
 * Formats the playlist window's caption from the selected row and the row count.
 */
#include "playlist/PlaylistCaption.h"

namespace vornacle {

QString playlistCaption(int selectedRow, int count) {
    const int shown = selectedRow < 0 ? 0 : selectedRow + 1;
    return QStringLiteral("Playlist - %1 of %2 Songs").arg(shown).arg(count);
}

}  // namespace vornacle
