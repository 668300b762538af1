#pragma once

#include <QByteArrayView>
#include <QString>

namespace vornacle {

// True when path names an existing file (not a folder), following links.
// Relative paths count from the current directory. A plain stat: this runs
// once per entry of playlists with 100,000 rows.
bool isExistingFile(const QString& path);

// The same for a path in the file system's bytes (UTF-8).
bool isExistingNativeFile(QByteArrayView nativePath);

}  // namespace vornacle
