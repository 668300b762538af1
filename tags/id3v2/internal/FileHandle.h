#pragma once

// A file opened by the tag library, closed on every path. Failing calls throw
// IoFailure carrying the result code they map to (result::kReadError,
// kWriteError, or kIoError for any other input/output), which a load or save
// returns.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tags/id3v2/ResultCodes.h"

namespace vornacle::id3v2::internal {

struct IoFailure {
    Result code;
};

class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens for reading; false when the file cannot be opened.
    bool openForReading(const std::string& path);
    // Opens for reading and writing and takes an exclusive lock, so that two
    // saves never interleave; false when either fails.
    bool openForWriting(const std::string& path);

    std::uint64_t size() const;
    // Reads up to `length` bytes at `pos`; fewer only at the end of the file.
    std::size_t readAt(std::uint64_t pos, void* buffer, std::size_t length) const;
    void writeAt(std::uint64_t pos, const void* buffer, std::size_t length);
    // Reserves the disk space up to `length` bytes so that a later write
    // cannot fail for want of space.
    void reserve(std::uint64_t length);
    void truncate(std::uint64_t length);

private:
    int fd_ = -1;
};

// The file exists (as a regular file or a link to one).
bool fileExists(const std::string& path);
// The file cannot be written: no write permission for its owner, or no write
// access for this process.
bool isReadOnlyFile(const std::string& path);

}  // namespace vornacle::id3v2::internal
