#include "playlist/NormalizeEntryLocation.h"

#include <QDir>
#include <QFile>

#include "playlist/ExistingFile.h"

namespace vornacle {
namespace {

bool IsBlankOrControl(char16_t c) { return c <= 0x20 || c == 0x7F; }

bool StartsWithIgnoringCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() &&
           qstrnicmp(text.data(), prefix.data(), static_cast<size_t>(prefix.size())) == 0;
}

}  // namespace

QString TrimBlanksAndControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlankOrControl(text[begin].unicode())) ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1].unicode())) --end;
    if (begin == 0 && end == text.size()) return text;
    return text.mid(begin, end - begin);
}

QByteArrayView TrimBlanksAndControls(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlankOrControl(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && IsBlankOrControl(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.sliced(begin, end - begin);
}

QString NormalizeEntryLocationLine(QByteArrayView line, const QString& current_folder) {
    const QByteArrayView location = TrimBlanksAndControls(line);
    if (StartsWithIgnoringCase(location, "HTTP://") || StartsWithIgnoringCase(location, "FTP://") ||
        location.isEmpty() || IsExistingNativeFile(location)) {
        return QString::fromUtf8(location);
    }
    return QDir::cleanPath(QDir(current_folder).absoluteFilePath(QString::fromUtf8(location)));
}

QString NormalizeEntryLocation(const QString& text) {
    return NormalizeEntryLocationLine(QFile::encodeName(text), QDir::currentPath());
}

}  // namespace vornacle
