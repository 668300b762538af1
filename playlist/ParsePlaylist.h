#pragma once

#include <QByteArray>
#include <vector>

#include "playlist/PlaylistEntry.h"

namespace vornacle {

struct ParsedPlaylist {
    std::vector<PlaylistEntry> entries;
    // False when the text held more than the entries show: a title or a
    // location without its partner, or bytes that could not be decoded.
    // Writing the entries over such a file would lose the rest.
    bool complete = true;
};

// The entries of an M3U file's bytes. A byte-order mark is honoured
// (decodePlaylistText). Lines end with CR, LF or CR LF. A line whose trimmed,
// upper-cased text begins with "#EXTINF:" gives a title (the line as read
// after its first comma, or the whole line without a comma); other lines
// beginning with "#" are ignored; every other non-blank line is a location
// (NormalizeEntryLocation). Titles and locations are paired in order of
// appearance; a location without title gives no entry, and a title without
// location is skipped. A title that is not UTF-8 is read as Latin-1 and
// marked so (PlaylistEntry::latin1Title); a location that is not UTF-8 keeps
// its bytes through decodeNativePath.
ParsedPlaylist parsePlaylist(const QByteArray& raw);

}  // namespace vornacle
