#pragma once

#include <QByteArrayView>
#include <QString>

namespace vornacle {

// Strips blanks and control characters from both ends of text; the same trim
// the M3U reader applies to every line before looking at it.
QString trimBlanksAndControls(const QString& text);
QByteArrayView trimBlanksAndControls(QByteArrayView text);

// Turns one location line of an M3U file into the stored location:
// trimmed; an address beginning with "HTTP://" or "FTP://" (any case) as it
// is; a name of an existing file as it is (a relative name stays relative);
// anything else made absolute against the current directory (not the
// playlist's folder).
QString normalizeEntryLocation(const QString& text);

// The same for a line as read from the file (UTF-8 bytes), with the current
// directory given, for the reader of long playlists. Thread-safe.
QString normalizeEntryLocationLine(QByteArrayView line, const QString& currentFolder);

}  // namespace vornacle
