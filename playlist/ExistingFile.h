#pragma once

#include <QByteArrayView>
#include <QString>

namespace vornacle {

// True when path names an existing file (not a folder), following links.
// Relative paths count from the current directory. A plain stat: this runs
// once per entry of playlists with 100,000 rows.
bool isExistingFile(const QString& path);

// The same for a path in the file system's bytes.
bool isExistingNativeFile(QByteArrayView nativePath);

// True when the path names a regular file, following links: the only kind
// that can be opened and read without the risk of blocking (a FIFO waits for
// a writer, a device may never end). Asked before any open.
bool isRegularNativeFile(QByteArrayView nativePath);

}  // namespace vornacle
