#include "playlist/SavePlaylistFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include "platform/Dialogs.h"
#include "playlist/ExistingFile.h"
#include "playlist/M3uLength.h"
#include "playlist/PlaylistFileError.h"
#include "playlist/PlaylistModel.h"
#include "playlist/TrackLengthQueue.h"

namespace vornacle {
namespace {

// The hourglass cursor for the lifetime of the object, when there is a screen.
class BusyCursor {
public:
    BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (shown_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (shown_) QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_;
};

bool hasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

QByteArray oneLine(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text.toUtf8();
}

// A file the user made read-only is not replaced, although its folder would
// let the rename do it. Checked for the effective user, as the file system does.
bool isReadOnlyFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return ::faccessat(AT_FDCWD, name.constData(), F_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0;
}

void showWriteError(QWidget* owner) {
    Dialogs::current().showMessage(owner, QStringLiteral("Write-Error"),
                                   QStringLiteral("Can't write the chosen file..."),
                                   MessageIcon::kError);
}

}  // namespace

bool savePlaylistFile(const QString& path, const std::vector<PlaylistEntry>& entries,
                      const SaveProgress& progress, QWidget* owner) {
    QSaveFile file(path);
    if (isReadOnlyFile(path) || !file.open(QIODevice::WriteOnly)) {
        showWriteError(owner);
        return false;
    }

    BusyCursor busy;
    std::vector<const PlaylistEntry*> kept;
    std::vector<QString> kept_locations;
    for (const PlaylistEntry& entry : entries) {
        if (hasLineBreak(entry.location) || !isExistingFile(entry.location)) continue;
        kept.push_back(&entry);
        kept_locations.push_back(entry.location);
    }
    TrackLengthQueue lengths(std::move(kept_locations));

    const QString saving_text = QString::fromLatin1(kSavingPlaylistText);
    file.write("#EXTM3U\r\n");
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const PlaylistEntry& entry = *kept[i];
        QByteArray lines = "#EXTINF:";
        lines += formatM3uLength(lengths.take(i)).toLatin1();
        lines += ',';
        lines += oneLine(entry.title);
        lines += "\r\n";
        lines += entry.location.toUtf8();
        lines += "\r\n";
        file.write(lines);
        if (progress) progress(saving_text);
    }
    // commit() renames the complete file over the old one; on any write error
    // it removes the temporary file and the old playlist stays as it was. Qt
    // does not count a failure of the final flush inside commit(), so the last
    // buffered lines are flushed and checked here first.
    if (!file.flush()) file.cancelWriting();
    if (!file.commit()) {
        throw PlaylistFileError("Error writing the playlist file " + path.toStdString() + ": " +
                                file.errorString().toStdString());
    }
    return true;
}

bool savePlaylistFile(const QString& path, const PlaylistModel& model, const SaveProgress& progress,
                      QWidget* owner) {
    return savePlaylistFile(path, model.entries(), progress, owner);
}

}  // namespace vornacle
