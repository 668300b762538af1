#include "tags/id3v2/internal/FileReplacement.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vornacle::id3v2::internal {

namespace {

// Leaves room in a file name of at most 255 bytes for the prefix and suffix.
constexpr std::size_t kMaxNameInTemporary = 200;

// Where the folder refuses, the new file cannot be made there at all.
Result replacementFailure(int error) {
    return error == EACCES || error == EPERM || error == EROFS ? result::kFolderNotWritable
                                                               : writeFailure(error);
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path, const FileHandle& original) {
    // A name that leads to no file in a folder (a descriptor under /proc/self/fd,
    // a file deleted meanwhile) has no folder to hold the new file; replacing
    // what realpath makes of it would miss the open file.
    char resolved[PATH_MAX];
    struct stat named {};
    struct stat opened {};
    if (!::realpath(path.c_str(), resolved) || ::stat(resolved, &named) != 0 ||
        ::fstat(original.fd(), &opened) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
        throw IoFailure{result::kOpenError};
    }
    target_ = resolved;
    const std::size_t slash = target_.rfind('/');
    folder_ = slash == 0 ? "/" : target_.substr(0, slash);
    const std::string name = target_.substr(slash + 1, kMaxNameInTemporary);
    temporary_ = target_.substr(0, slash + 1) + "." + name + ".vornacle-tag-XXXXXX";
    const int fd = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd < 0) throw IoFailure{replacementFailure(errno)};
    file_.adopt(fd);
}

FileReplacement::~FileReplacement() {
    if (!committed_) ::unlink(temporary_.c_str());
}

void FileReplacement::commit(const FileHandle& original) {
    struct stat old {};
    if (::fstat(original.fd(), &old) != 0) throw IoFailure{result::kIoError};
    // The owner first: changing it clears the set-user-ID and set-group-ID
    // bits that the mode then restores. Only root may give a file away; a
    // user may still keep its group when a member of it.
    if (::fchown(file_.fd(), old.st_uid, old.st_gid) != 0 &&
        ::fchown(file_.fd(), static_cast<uid_t>(-1), old.st_gid) != 0) {
        // The new file stays with its maker, as any file it writes would.
    }
    if (::fchmod(file_.fd(), old.st_mode & 07777) != 0) throw IoFailure{result::kIoError};
    file_.sync();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        throw IoFailure{replacementFailure(errno)};
    }
    committed_ = true;
    // The rename is done; a folder that cannot be flushed leaves it to the
    // system's own write-back, with nothing to undo.
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace vornacle::id3v2::internal
