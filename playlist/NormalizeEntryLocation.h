#pragma once

#include <QByteArrayView>
#include <QString>

namespace vornacle {

// Strips blanks and control characters from both ends of text; the same trim
// the M3U reader applies to every line before looking at it.
QString trimBlanksAndControls(const QString& text);
QByteArrayView trimBlanksAndControls(QByteArrayView text);

// True when location begins with a URL scheme and "://" ("http://",
// "HTTPS://", "mms://"...): an internet stream, not a file name.
bool isStreamUrl(QByteArrayView location);
bool isStreamUrl(const QString& location);

// Turns one location line of an M3U file into the stored location:
// trimmed; a URL with a scheme (isStreamUrl) as it is; a name of an existing
// file as it is (a relative name stays relative); anything else made absolute
// against the current directory (not the playlist's folder). A file that is
// missing today keeps its entry: its drive may just not be mounted.
QString normalizeEntryLocation(const QString& text);

// The same for a line as read from the file (file-system bytes, decoded with
// decodeNativePath so that names that are not UTF-8 stay playable), with the
// current directory given, for the reader of long playlists. Thread-safe.
QString normalizeEntryLocationLine(QByteArrayView line, const QString& currentFolder);

}  // namespace vornacle
