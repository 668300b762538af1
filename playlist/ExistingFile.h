#pragma once

#include <QString>

namespace vornacle {

// True when path names an existing file (not a folder), following links.
// Relative paths count from the current directory.
bool IsExistingFile(const QString& path);

}  // namespace vornacle
