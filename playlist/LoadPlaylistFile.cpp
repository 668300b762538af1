#include "playlist/LoadPlaylistFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "playlist/NativePath.h"
#include "playlist/ParsePlaylist.h"
#include "playlist/PlaylistFileError.h"
#include "playlist/PlaylistModel.h"

namespace vornacle {
namespace {

[[noreturn]] void fail(const char* before, const QString& path, const char* after = "") {
    throw PlaylistFileError(before + path.toStdString() + after);
}

// Closes a descriptor when the reading ends, also by an exception.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

void checkKindAndSize(const struct stat& info, const QString& path) {
    if (S_ISDIR(info.st_mode)) fail("Can't open the playlist file ", path);
    if (!S_ISREG(info.st_mode)) fail("The playlist file ", path, " is not a regular file");
    if (info.st_size > kMaxPlaylistBytes) fail("The playlist file ", path, " is too large");
}

QByteArray readPlaylistBytes(const QString& path) {
    const QByteArray name = encodeNativePath(path);
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0) {
        fail("Can't open the playlist file ", path);
    }
    checkKindAndSize(info, path);
    // O_NONBLOCK: should a FIFO have taken the file's place since the stat,
    // the open returns at once and the fstat below refuses it.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        fail("Can't open the playlist file ", path);
    }
    checkKindAndSize(info, path);

    QByteArray bytes;
    // One byte more than the limit shows a file that grows while it is read.
    const qint64 wanted = std::min<qint64>(info.st_size, kMaxPlaylistBytes) + 1;
    bytes.resize(wanted);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > kMaxPlaylistBytes) fail("The playlist file ", path, " is too large");
            bytes.resize(std::min<qint64>(filled * 2, kMaxPlaylistBytes + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled,
                                   static_cast<std::size_t>(bytes.size() - filled));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("Can't read the playlist file ", path);
        }
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

// True unless the path names nothing at all, not even a broken link.
bool somethingIsAt(const QString& path) {
    const QByteArray name = encodeNativePath(path);
    struct stat info {};
    return !name.isEmpty() && (::lstat(name.constData(), &info) == 0 || errno != ENOENT);
}

}  // namespace

int loadPlaylistFile(const QString& path, PlaylistModel& model) {
    QByteArray bytes;
    try {
        bytes = readPlaylistBytes(path);
    } catch (const PlaylistFileError&) {
        if (somethingIsAt(path)) model.markNotFullyLoaded(path);
        throw;
    }
    ParsedPlaylist parsed = parsePlaylist(bytes);
    if (!parsed.complete) model.markNotFullyLoaded(path);
    const int appended = static_cast<int>(parsed.entries.size());
    model.append(std::move(parsed.entries));
    model.notifyFileLoaded(appended);
    return appended;
}

}  // namespace vornacle
