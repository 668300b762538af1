#include "playlist/PlaylistCaption.h"

namespace vornacle {

QString PlaylistCaption(int selected_row, int count) {
    const int shown = selected_row < 0 ? 0 : selected_row + 1;
    return QStringLiteral("Playlist - %1 of %2 Songs").arg(shown).arg(count);
}

}  // namespace vornacle
