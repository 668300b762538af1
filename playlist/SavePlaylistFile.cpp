#include "playlist/SavePlaylistFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include "platform/Dialogs.h"
#include "playlist/FormatPlaylist.h"
#include "playlist/NormalizeEntryLocation.h"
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

// A file the user made read-only is not replaced, although its folder would
// let the rename do it. Checked for the effective user, as the file system does.
bool isReadOnlyFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return ::faccessat(AT_FDCWD, name.constData(), F_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0;
}

// A FIFO, a device or a socket of that name is no playlist file to replace:
// renaming over it could destroy a device node, and the user put it there.
bool isNonRegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    return ::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode);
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
    if (isReadOnlyFile(path) || isNonRegularFile(path) || !file.open(QIODevice::WriteOnly)) {
        showWriteError(owner);
        return false;
    }

    BusyCursor busy;
    std::vector<const PlaylistEntry*> kept;
    std::vector<QString> measured_paths;
    for (const PlaylistEntry& entry : entries) {
        if (!canWriteEntry(entry)) continue;
        kept.push_back(&entry);
        // A stream has no length to measure; an empty path measures as -1 at once.
        measured_paths.push_back(isStreamUrl(entry.location) ? QString() : entry.location);
    }
    TrackLengthQueue lengths(std::move(measured_paths));

    const QString saving_text = QString::fromLatin1(kSavingPlaylistText);
    file.write(kM3uHeader);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        file.write(formatPlaylistEntry(*kept[i], lengths.take(i)));
        if (progress) progress(saving_text);
    }
    // commit() renames the complete file over the old one; on any write error
    // it removes the temporary file and the old playlist stays as it was. Qt
    // does not count a failure of the final flush inside commit(), so the last
    // buffered lines are flushed and checked here first.
    if (!file.flush()) file.cancelWriting();
    if (!file.commit()) {
        throw PlaylistFileError("Error writing the playlist file " + path.toStdString() + ": " +
                                    file.errorString().toStdString(),
                                file.errorString().toStdString());
    }
    return true;
}

bool savePlaylistFile(const QString& path, const PlaylistModel& model, const SaveProgress& progress,
                      QWidget* owner) {
    return savePlaylistFile(path, model.entries(), progress, owner);
}

}  // namespace vornacle
