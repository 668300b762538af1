#pragma once

// A file opened by the tag library, closed on every path. Failing calls throw
// IoFailure carrying the result code they map to (result::kReadError,
// kWriteError, kNoSpace when the disk or quota is full, or kIoError for any
// other input/output), which a load or save returns.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tags/id3v2/ResultCodes.h"

namespace vornacle::id3v2::internal {

struct IoFailure {
    Result code;
};

// The result of a write that failed with `error` (an errno value).
Result writeFailure(int error);

class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens for reading; false when the file cannot be opened.
    bool openForReading(const std::string& path);
    // Opens for reading and writing and takes an exclusive lock, so that two
    // saves never interleave; false when either fails, or when the name no
    // longer leads to the locked file (another save has just replaced it).
    bool openForWriting(const std::string& path);
    // Takes over a descriptor that is open for reading and writing.
    void adopt(int fd);

    int fd() const { return fd_; }
    std::uint64_t size() const;
    // Reads up to `length` bytes at `pos`; fewer only at the end of the file.
    std::size_t readAt(std::uint64_t pos, void* buffer, std::size_t length) const;
    void writeAt(std::uint64_t pos, const void* buffer, std::size_t length);
    // Reserves the disk space up to `length` bytes, so that a full disk shows
    // here, before anything is written, and not halfway through.
    void reserve(std::uint64_t length);
    // Waits until the file's data and size are on the disk.
    void sync();

private:
    int fd_ = -1;
};

// The file exists (as a regular file or a link to one).
bool fileExists(const std::string& path);
// The file cannot be written: no write permission for its owner, or no write
// access for this process.
bool isReadOnlyFile(const std::string& path);

}  // namespace vornacle::id3v2::internal
