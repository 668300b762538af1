#include "playlist/ExistingFile.h"

#include <sys/stat.h>

#include <QFile>

namespace vornacle {

bool isExistingFile(const QString& path) { return isExistingNativeFile(QFile::encodeName(path)); }

bool isExistingNativeFile(QByteArrayView nativePath) {
    if (nativePath.isEmpty() || nativePath.contains('\0')) return false;
    const QByteArray terminated = nativePath.toByteArray();
    struct stat info {};
    return ::stat(terminated.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace vornacle
