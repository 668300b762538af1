/*
 * Builds the bytes of one M3U entry: the EXTINF line from the length and a one-line title, then
 * the location in its file-system bytes.
 */
#include "playlist/FormatPlaylist.h"

#include <algorithm>

#include "playlist/M3uLength.h"
#include "playlist/NativePath.h"

namespace vornacle {
namespace {

bool hasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

bool fitsLatin1(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QByteArray titleBytes(const PlaylistEntry& entry) {
    QString title = entry.title;
    title.replace(u'\r', u' ').replace(u'\n', u' ');
    // Latin-1 is used only when every character is at most U+00FF. A title flagged latin1Title but
    // holding U+20AC is written as UTF-8.
    return entry.latin1Title && fitsLatin1(title) ? title.toLatin1() : title.toUtf8();
}

}  // namespace

bool canWriteEntry(const PlaylistEntry& entry) { return !hasLineBreak(entry.location); }

QByteArray formatPlaylistEntry(const PlaylistEntry& entry, double seconds) {
    QByteArray lines = "#EXTINF:";
    lines += formatM3uLength(seconds).toLatin1();
    lines += ',';
    lines += titleBytes(entry);
    lines += "\r\n";
    lines += encodeNativePath(entry.location);
    lines += "\r\n";
    return lines;
}

}  // namespace vornacle
