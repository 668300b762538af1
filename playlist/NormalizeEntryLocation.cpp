#include "playlist/NormalizeEntryLocation.h"

#include <QDir>

#include "playlist/ExistingFile.h"

namespace vornacle {
namespace {

bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7F; }

}  // namespace

QString TrimBlanksAndControls(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  if (begin == 0 && end == text.size()) return text;
  return text.mid(begin, end - begin);
}

QString NormalizeEntryLocation(const QString& text) {
  const QString location = TrimBlanksAndControls(text);
  if (location.startsWith(QLatin1String("HTTP://"), Qt::CaseInsensitive) ||
      location.startsWith(QLatin1String("FTP://"), Qt::CaseInsensitive)) {
    return location;
  }
  if (IsExistingFile(location)) return location;
  if (location.isEmpty()) return location;
  return QDir::cleanPath(QDir::current().absoluteFilePath(location));
}

}  // namespace vornacle
