#pragma once

#include <QByteArray>

namespace vornacle {

// An M3U file's bytes made ready for the line reader, which reads UTF-8 and
// keeps any other bytes of a line as they are.
struct PlaylistText {
    QByteArray bytes;
    // False when something could not be decoded (a UTF-16 file with a broken
    // surrogate or an odd number of bytes): what was read is not all there is.
    bool lossless = true;
};

// Honours a byte-order mark: UTF-8 (EF BB BF) is dropped; UTF-16 LE (FF FE)
// and BE (FE FF) are converted to UTF-8. Without one the bytes stay as they
// are: a playlist of this player is UTF-8, one from elsewhere may hold Latin-1.
PlaylistText decodePlaylistText(const QByteArray& raw);

}  // namespace vornacle
