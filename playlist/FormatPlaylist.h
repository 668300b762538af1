#pragma once

#include <QByteArray>

#include "playlist/PlaylistEntry.h"

namespace vornacle {

// The first line of every M3U file the player writes.
inline constexpr char kM3uHeader[] = "#EXTM3U\r\n";

// False for an entry whose location holds a line break: no M3U line can hold it.
bool canWriteEntry(const PlaylistEntry& entry);

// An entry's two lines: "#EXTINF:" + length (formatM3uLength) + "," + title,
// and the location, each ending in CR LF. Line breaks in the title become
// blanks. The title is UTF-8, or Latin-1 when it was read so (latin1Title);
// the location goes back to its file-system bytes (encodeNativePath). So an
// entry read from a file is written back with the bytes it was read from.
QByteArray formatPlaylistEntry(const PlaylistEntry& entry, double seconds);

}  // namespace vornacle
