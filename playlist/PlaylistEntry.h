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

    QString title;     // shown in the "Title" column
    QString location;  // full path of a local file, or a URL beginning with HTTP:// or FTP://
    int imageIndex = -1;
    int stateIndex = -1;
};

}  // namespace vornacle
