#include "playlist/ExistingFile.h"

#include <sys/stat.h>

#include <QFile>

namespace vornacle {

bool IsExistingFile(const QString& path) { return IsExistingNativeFile(QFile::encodeName(path)); }

bool IsExistingNativeFile(QByteArrayView native_path) {
    if (native_path.isEmpty() || native_path.contains('\0')) return false;
    const QByteArray terminated = native_path.toByteArray();
    struct stat info {};
    return ::stat(terminated.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace vornacle
