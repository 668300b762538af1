/*
 * programFolder returns the override from setProgramFolder while it is non-empty, else the
 * executable's folder, computed once; both end in "/". The mutex guards only the override.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace vornacle {
namespace {

QMutex folder_mutex;
QString override_folder;

QString withTrailingSlash(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// /proc/self/exe names the executable even before a QCoreApplication exists.
QString executableFolder() {
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // When the link cannot be read, the current directory stands in for the executable's folder.
    if (!exe.isEmpty()) return withTrailingSlash(QFileInfo(exe).absolutePath());
    return withTrailingSlash(QDir::currentPath());
}

}  // namespace

QString programFolder() {
    {
        QMutexLocker lock(&folder_mutex);
        if (!override_folder.isEmpty()) return override_folder;
    }
    // Computed on the first call that finds no override, then reused for the rest of the process.
    static const QString executable_folder = executableFolder();
    return executable_folder;
}

void setProgramFolder(const QString& folder) {
    QMutexLocker lock(&folder_mutex);
    override_folder = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

}  // namespace vornacle
