#pragma once

#include <QString>

namespace vornacle {

// One row of the playlist. Row order is play order.
struct PlaylistEntry {
    // Icon of rows added by the directory scan or by dropping files.
    static constexpr int kAddedFileImage = 9;
    // Row markers set by the playback engine.
    static constexpr int kPlayingState = 5;
    static constexpr int kStoppedState = -1;

    QString title;  // shown in the "Title" column
    // Full path of a local file (file-system bytes as decodeNativePath gives
    // them), or a URL with a scheme ("http://...").
    QString location;
    int imageIndex = -1;
    int stateIndex = -1;
    // The title came from a playlist line that is not UTF-8 and was read as
    // Latin-1; it is written back in Latin-1, so its bytes stay as they were.
    bool latin1Title = false;
};

}  // namespace vornacle
