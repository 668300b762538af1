/*
 * Answers whether a path names something that is not a folder, or a regular file, using one stat
 * call that follows links.
 */
#include "playlist/ExistingFile.h"

#include <sys/stat.h>

#include "playlist/NativePath.h"

namespace vornacle {
namespace {

bool statOf(QByteArrayView nativePath, struct stat& info) {
    // An embedded NUL would make stat see a shorter name, so such paths count as absent.
    if (nativePath.isEmpty() || nativePath.contains('\0')) return false;
    const QByteArray terminated = nativePath.toByteArray();
    return ::stat(terminated.constData(), &info) == 0;
}

}  // namespace

bool isExistingFile(const QString& path) { return isExistingNativeFile(encodeNativePath(path)); }

bool isExistingNativeFile(QByteArrayView nativePath) {
    struct stat info {};
    return statOf(nativePath, info) && !S_ISDIR(info.st_mode);
}

bool isRegularNativeFile(QByteArrayView nativePath) {
    struct stat info {};
    return statOf(nativePath, info) && S_ISREG(info.st_mode);
}

}  // namespace vornacle
