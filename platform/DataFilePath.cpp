/*
 * Resolves a relative path under a folder one component at a time. Each component is taken as
 * written when it exists, otherwise as the first directory entry that matches it ignoring case.
 * dataFilePath applies this under programFolder().
 */
#include "platform/DataFilePath.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ProgramFolder.h"

namespace vornacle {
namespace {

// The entry of folder named like name ignoring case, or an empty text.
QString findEntryIgnoringCase(const QString& folder, const QString& name) {
    // Sorted by name, so when several entries differ only in case, the first in name order wins.
    // Hidden and system entries are listed so that they can match too.
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    }
    return {};
}

}  // namespace

QString resolvePathIgnoringCase(const QString& folder, const QString& relative) {
    QString path = folder;
    // Example: folder "/opt/p" with "Skins\evolution\a.bmp" gives three parts, and the added slash
    // makes the first join "/opt/p/Skins".
    if (!path.isEmpty() && !path.endsWith(u'/')) path += u'/';
    QString normalized = relative;
    normalized.replace(u'\\', u'/');
    const QStringList parts = normalized.split(u'/', Qt::SkipEmptyParts);

    bool matching = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString name = part;
        // Once a component has failed to match, the remaining parts are appended without any
        // lookup.
        if (matching && !QFileInfo::exists(path + part)) {
            const QString found =
                findEntryIgnoringCase(path.isEmpty() ? QStringLiteral(".") : path, part);
            if (found.isEmpty()) {
                matching = false;  // nothing below a missing folder can match either
            } else {
                name = found;
            }
        }
        path += name;
        // No slash is added after the last component.
        if (i + 1 < parts.size()) path += u'/';
    }
    return path;
}

QString dataFilePath(const QString& relative) {
    return resolvePathIgnoringCase(programFolder(), relative);
}

}  // namespace vornacle
