#include "playlist/ExistingFile.h"

#include <sys/stat.h>

#include <QFile>

namespace vornacle {

bool IsExistingFile(const QString& path) {
  if (path.isEmpty()) return false;
  // A plain stat: this runs once per entry of playlists with 100,000 rows.
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace vornacle
