#include "playlist/NormalizeEntryLocation.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

namespace vornacle {
namespace {

bool IsBlankOrControl(char16_t c) { return c <= 0x20 || c == 0x7F; }

QByteArrayView TrimmedBytes(QByteArrayView line) {
  qsizetype begin = 0;
  qsizetype end = line.size();
  while (begin < end && IsBlankOrControl(static_cast<unsigned char>(line[begin]))) ++begin;
  while (end > begin && IsBlankOrControl(static_cast<unsigned char>(line[end - 1]))) --end;
  return line.sliced(begin, end - begin);
}

bool StartsWithIgnoringCase(QByteArrayView text, QByteArrayView prefix) {
  return text.size() >= prefix.size() &&
         qstrnicmp(text.data(), prefix.data(), static_cast<size_t>(prefix.size())) == 0;
}

// Whether the name is an existing file (not a folder); a plain stat on the
// bytes, as this runs once per entry of playlists with 100,000 rows.
bool NamesExistingFile(QByteArrayView name) {
  if (name.isEmpty() || name.contains('\0')) return false;
  const QByteArray path = name.toByteArray();
  struct stat info {};
  return ::stat(path.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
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

QString NormalizeEntryLocationLine(QByteArrayView line, const QString& current_folder) {
  const QByteArrayView location = TrimmedBytes(line);
  if (StartsWithIgnoringCase(location, "HTTP://") || StartsWithIgnoringCase(location, "FTP://") ||
      location.isEmpty() || NamesExistingFile(location)) {
    return QString::fromUtf8(location);
  }
  return QDir::cleanPath(QDir(current_folder).absoluteFilePath(QString::fromUtf8(location)));
}

QString NormalizeEntryLocation(const QString& text) {
  return NormalizeEntryLocationLine(QFile::encodeName(text), QDir::currentPath());
}

}  // namespace vornacle
