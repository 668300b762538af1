#include "playlist/NormalizeEntryLocation.h"

#include <QDir>
#include <QFile>

#include "playlist/ExistingFile.h"

namespace vornacle {
namespace {

bool isBlankOrControl(char16_t c) { return c <= 0x20 || c == 0x7F; }

bool startsWithIgnoringCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() &&
           qstrnicmp(text.data(), prefix.data(), static_cast<size_t>(prefix.size())) == 0;
}

}  // namespace

QString trimBlanksAndControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin].unicode())) ++begin;
    while (end > begin && isBlankOrControl(text[end - 1].unicode())) --end;
    if (begin == 0 && end == text.size()) return text;
    return text.mid(begin, end - begin);
}

QByteArrayView trimBlanksAndControls(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && isBlankOrControl(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.sliced(begin, end - begin);
}

QString normalizeEntryLocationLine(QByteArrayView line, const QString& currentFolder) {
    const QByteArrayView location = trimBlanksAndControls(line);
    if (startsWithIgnoringCase(location, "HTTP://") || startsWithIgnoringCase(location, "FTP://") ||
        location.isEmpty() || isExistingNativeFile(location)) {
        return QString::fromUtf8(location);
    }
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(QString::fromUtf8(location)));
}

QString normalizeEntryLocation(const QString& text) {
    return normalizeEntryLocationLine(QFile::encodeName(text), QDir::currentPath());
}

}  // namespace vornacle
