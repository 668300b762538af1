#include "playlist/NormalizeEntryLocation.h"

#include <QDir>

#include "playlist/ExistingFile.h"
#include "playlist/NativePath.h"

namespace vornacle {
namespace {

bool isBlankOrControl(char16_t c) { return c <= 0x20 || c == 0x7F; }

bool isAsciiLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSchemeCharacter(char16_t c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char16_t unitOf(char c) { return static_cast<unsigned char>(c); }
char16_t unitOf(QChar c) { return c.unicode(); }

// scheme = letter *(letter / digit / "+" / "-" / "."), then "://".
template <typename Text>
bool startsWithScheme(const Text& text) {
    const auto at = [&](qsizetype i) { return unitOf(text[i]); };
    if (text.isEmpty() || !isAsciiLetter(at(0))) return false;
    qsizetype i = 1;
    while (i < text.size() && isSchemeCharacter(at(i))) ++i;
    return i + 2 < text.size() && at(i) == ':' && at(i + 1) == '/' && at(i + 2) == '/';
}

}  // namespace

bool isStreamUrl(QByteArrayView location) { return startsWithScheme(location); }

bool isStreamUrl(const QString& location) { return startsWithScheme(location); }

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
    if (isStreamUrl(location) || location.isEmpty() || isExistingNativeFile(location)) {
        return decodeNativePath(location);
    }
    // Cleaned and trimmed until neither changes it: cleaning "a /." leaves
    // "/folder/a ", whose blank the next read would cut off, and trimming
    // "b/\x01" leaves a "/" the next cleaning would drop; the entry must not
    // change with every save.
    // Joined by hand: QDir takes a name beginning with ":" for a Qt resource
    // and leaves it relative.
    QString path = decodeNativePath(location);
    if (!path.startsWith(u'/')) path = currentFolder + u'/' + path;
    for (QString previous; path != previous;) {
        previous = path;
        path = trimBlanksAndControls(QDir::cleanPath(path));
    }
    return path;
}

QString normalizeEntryLocation(const QString& text) {
    return normalizeEntryLocationLine(encodeNativePath(text), QDir::currentPath());
}

}  // namespace vornacle
