#include "tags/id3v2/internal/FileHandle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace vornacle::id3v2::internal {

Result writeFailure(int error) {
    return error == ENOSPC || error == EDQUOT ? result::kNoSpace : result::kWriteError;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileHandle::openForReading(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

bool FileHandle::openForWriting(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return false;
    // A save that moved the audio renames a new file over the name; a save that
    // opened the old file just before must not win the lock on it afterwards
    // and write over the newer file with older contents.
    struct stat opened {};
    struct stat named {};
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd_, &opened) != 0 ||
        ::stat(path.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

void FileHandle::adopt(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

std::uint64_t FileHandle::size() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw IoFailure{result::kIoError};
    return static_cast<std::uint64_t>(info.st_size);
}

std::size_t FileHandle::readAt(std::uint64_t pos, void* buffer, std::size_t length) const {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd_, out + done, length - done, static_cast<off_t>(pos + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw IoFailure{result::kReadError};
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void FileHandle::writeAt(std::uint64_t pos, const void* buffer, std::size_t length) {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(fd_, in + done, length - done, static_cast<off_t>(pos + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw IoFailure{writeFailure(errno)};
        if (n == 0) throw IoFailure{result::kWriteError};
        done += static_cast<std::size_t>(n);
    }
}

void FileHandle::reserve(std::uint64_t length) {
    const std::uint64_t current = size();
    if (length <= current) return;
    // fallocate itself, not posix_fallocate: where the file system cannot
    // reserve, the C library would write into every block instead.
    if (::fallocate(fd_, 0, static_cast<off_t>(current), static_cast<off_t>(length - current)) ==
        0) {
        return;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS) throw IoFailure{writeFailure(errno)};
    // File systems without it get the space when it is written; the free space
    // they report at least turns away what cannot fit.
    struct statvfs space {};
    if (::fstatvfs(fd_, &space) == 0 &&
        std::uint64_t{space.f_bavail} * space.f_frsize < length - current) {
        throw IoFailure{result::kNoSpace};
    }
}

void FileHandle::sync() {
    if (::fsync(fd_) != 0) throw IoFailure{writeFailure(errno)};
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isReadOnlyFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace vornacle::id3v2::internal
