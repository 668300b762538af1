// Byte source for decoders: a window (offset, length) of a file on disk, or a
// block of memory owned by the caller. Reads never go past the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornacle::bass {

class InputFile {
public:
    // Opens path; length 0 means to the end of the file. Throws BassError
    // (FILEOPEN when missing/unreadable, ILLPARAM when offset is past the end).
    static InputFile openPath(const std::string& path, uint64_t offset, uint64_t length);
    static InputFile openMemory(const void* data, uint64_t length);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Reads up to n bytes at the current position; returns the count (0 at the end).
    size_t read(void* buffer, size_t n);
    // Moves to pos within the window (clamped to its size); false if pos > size.
    bool seek(uint64_t pos);
    // Moves as fseek() does (whence SEEK_SET, SEEK_CUR or SEEK_END) for the
    // decoder libraries' seek callbacks; the new position, or -1 when outside.
    int64_t seekFrom(int64_t offset, int whence);
    uint64_t tell() const { return pos_; }
    uint64_t size() const { return size_; }
    // Reads the whole window into memory (for formats that need it all, e.g. modules).
    std::vector<unsigned char> readAll(uint64_t limit);
    const std::string& name() const { return name_; }

private:
    InputFile() = default;
    size_t readFromDisk(void* buffer, size_t n, uint64_t at);

    int fd_ = -1;
    const unsigned char* memory_ = nullptr;
    uint64_t base_ = 0;  // file offset of the window
    uint64_t size_ = 0;  // window length in bytes
    uint64_t pos_ = 0;   // position within the window
    std::string name_;
    // Read-ahead for files: decoders ask for a few hundred bytes at a time, and
    // a system call for each would cost more than the decoding.
    std::vector<unsigned char> cache_;
    uint64_t cacheStart_ = 0;  // window position of cache_[0]
    size_t cacheSize_ = 0;     // valid bytes in cache_
};

}  // namespace vornacle::bass
