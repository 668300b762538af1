#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace vornacle {
namespace {

QMutex folder_mutex;
QString override_folder;

QString WithTrailingSlash(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// /proc/self/exe names the executable even before a QCoreApplication exists.
QString ExecutableFolder() {
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!exe.isEmpty()) return WithTrailingSlash(QFileInfo(exe).absolutePath());
    return WithTrailingSlash(QDir::currentPath());
}

}  // namespace

QString ProgramFolder() {
    {
        QMutexLocker lock(&folder_mutex);
        if (!override_folder.isEmpty()) return override_folder;
    }
    static const QString executable_folder = ExecutableFolder();
    return executable_folder;
}

void SetProgramFolder(const QString& folder) {
    QMutexLocker lock(&folder_mutex);
    override_folder = folder.isEmpty() ? QString() : WithTrailingSlash(folder);
}

}  // namespace vornacle
