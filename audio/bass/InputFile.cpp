/*
 * Serves decoders bytes from a window of a regular file, or from memory the caller owns, tracking
 * one position within that window. Memory reads copy directly. File reads under 64 KiB come from a
 * read-ahead cache that is refilled at the current position, while larger reads go straight to
 * disk. Both kinds use positioned reads, so only pos_ decides where the next read starts.
 */
#include "audio/bass/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

InputFile InputFile::openPath(const std::string& path, uint64_t offset, uint64_t length) {
    // Only regular files: opening a FIFO waits for a writer, and a device or
    // socket never ends. The path is checked before it is opened, and the
    // descriptor after, in case the path was replaced in between; O_NONBLOCK
    // keeps that open from waiting on a FIFO.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) fail(BASS_ERROR_FILEOPEN);
    InputFile f;
    f.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (f.fd_ < 0) fail(BASS_ERROR_FILEOPEN);
    if (::fstat(f.fd_, &st) != 0 || !S_ISREG(st.st_mode)) fail(BASS_ERROR_FILEOPEN);
    ::fcntl(f.fd_, F_SETFL, ::fcntl(f.fd_, F_GETFL) & ~O_NONBLOCK);  // plain reads from here on
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    // An offset equal to the file size is allowed and gives an empty window.
    if (offset > fileSize) fail(BASS_ERROR_ILLPARAM);
    f.base_ = offset;
    f.size_ = fileSize - offset;
    // A 1000-byte file opened at offset 200 with length 500 gives a 500-byte window; with length 0
    // or 900 the window is the remaining 800 bytes.
    if (length != 0 && length < f.size_) f.size_ = length;
    f.name_ = path;
    return f;
}

InputFile InputFile::openMemory(const void* data, uint64_t length) {
    if (data == nullptr || length == 0) fail(BASS_ERROR_ILLPARAM);
    InputFile f;
    f.memory_ = static_cast<const unsigned char*>(data);
    f.size_ = length;
    return f;
}

InputFile::InputFile(InputFile&& other) noexcept { *this = std::move(other); }

// Closes any descriptor this object held, then takes over the other's; the moved-from object keeps
// its sizes but owns no descriptor or memory, so its destructor closes nothing.
InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        memory_ = other.memory_;
        base_ = other.base_;
        size_ = other.size_;
        pos_ = other.pos_;
        name_ = std::move(other.name_);
        cache_ = std::move(other.cache_);
        cacheStart_ = other.cacheStart_;
        cacheSize_ = other.cacheSize_;
        other.fd_ = -1;
        other.memory_ = nullptr;
    }
    return *this;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {
constexpr size_t kCacheBytes = 64 * 1024;
}

size_t InputFile::read(void* buffer, size_t n) {
    const uint64_t left = size_ - pos_;
    if (n > left) n = static_cast<size_t>(left);
    if (n == 0) return 0;
    if (memory_ != nullptr) {
        std::memcpy(buffer, memory_ + pos_, n);
        pos_ += n;
        return n;
    }
    // Requests of a whole cache's worth or more bypass the cache and leave it as it was.
    if (n >= kCacheBytes) {
        const size_t got = readFromDisk(buffer, n, pos_);
        pos_ += got;
        return got;
    }
    // The cache is refilled from the current position when the request is not wholly inside it,
    // e.g. with 64 KiB cached from 0, a 100-byte read at 65500 reloads from 65500.
    if (pos_ < cacheStart_ || pos_ + n > cacheStart_ + cacheSize_) {
        cache_.resize(kCacheBytes);
        cacheStart_ = pos_;
        cacheSize_ = readFromDisk(cache_.data(), kCacheBytes, pos_);
        if (cacheSize_ < n) n = cacheSize_;  // the file is shorter than it was
    }
    std::memcpy(buffer, cache_.data() + (pos_ - cacheStart_), n);
    pos_ += n;
    return n;
}

// pread at base_ + at leaves the descriptor's own offset untouched; it retries after EINTR and
// otherwise returns the bytes gathered before an error or an early end.
size_t InputFile::readFromDisk(void* buffer, size_t n, uint64_t at) {
    const uint64_t left = size_ - at;
    if (n > left) n = static_cast<size_t>(left);
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, static_cast<char*>(buffer) + done, n - done,
                                    static_cast<off_t>(base_ + at + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // read error or the file shrank: report what we have
        done += static_cast<size_t>(got);
    }
    return done;
}

bool InputFile::seek(uint64_t pos) {
    if (pos > size_) return false;
    pos_ = pos;
    return true;
}

int64_t InputFile::seekFrom(int64_t offset, int whence) {
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(tell());
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(size());
    const int64_t target = base + offset;
    if (target < 0 || !seek(static_cast<uint64_t>(target))) return -1;
    return target;
}

std::vector<unsigned char> InputFile::readAll(uint64_t limit) {
    // A window larger than limit is refused as FILEFORM; a file that shrank yields a shorter
    // vector.
    if (size_ > limit) fail(BASS_ERROR_FILEFORM);
    std::vector<unsigned char> data(static_cast<size_t>(size_));
    seek(0);
    data.resize(read(data.data(), data.size()));
    return data;
}

}  // namespace vornacle::bass
