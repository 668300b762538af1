#pragma once

#include <QString>

namespace vornacle {

class PlaylistModel;

// A playlist larger than this is not a playlist: a 100,000-entry list of long
// paths is some 30 MB. Refused before reading, instead of filling memory.
inline constexpr qint64 kMaxPlaylistBytes = 512ll * 1024 * 1024;

// Appends the entries of the M3U file at path (parsePlaylist) to model (never
// clears it) and then emits model.fileLoaded(), also when nothing was added.
// Returns the number of entries appended. Throws PlaylistFileError when the
// file cannot be read; nothing is appended then. Only a regular file of at
// most kMaxPlaylistBytes is read: a FIFO, a device or a socket (also behind a
// link) is refused at once, without being opened, as it could block the
// start for good or never end.
//
// When a file exists but was read in part or not at all, the model records
// that it must not be written over (PlaylistModel::mayOverwrite); a file
// that does not exist at all may be, as on the first start.
int loadPlaylistFile(const QString& path, PlaylistModel& model);

}  // namespace vornacle
