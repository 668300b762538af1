#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "playlist/PlaylistEntry.h"

namespace vornacle {

class PlaylistModel;

// The entries of an M3U file's text. Lines end with CR, LF or CR LF. A line
// whose trimmed, upper-cased text begins with "#EXTINF:" gives a title (the
// line as read after its first comma, or the whole line without a comma);
// other lines beginning with "#" are ignored; every other non-blank line is a
// location (NormalizeEntryLocation). Titles and locations are paired in order
// of appearance; a location without title gives no entry, and a title
// without location is skipped.
std::vector<PlaylistEntry> parsePlaylist(const QByteArray& text);

// Appends the entries of the M3U file at path to model (never clears it) and
// then emits model.fileLoaded(), also when nothing was added. Returns the
// number of entries appended. Throws PlaylistFileError when the file cannot
// be read; nothing is appended then.
int loadPlaylistFile(const QString& path, PlaylistModel& model);

}  // namespace vornacle
