#pragma once

// The read window of a load: the tag's bytes after its header pass through a
// 64 KiB buffer filled in 16 KiB blocks, so a file is never read whole. When
// asked to, the window undoes whole-tag unsynchronisation as bytes arrive.
// Large frame bodies bypass the buffer and are read straight into place.

#include <array>
#include <cstddef>
#include <cstdint>

#include "tags/id3v2/internal/FileHandle.h"
#include "tags/id3v2/internal/Unsynchronisation.h"

namespace vornacle::id3v2::internal {

class ReadWindow {
public:
    static constexpr std::size_t kBlockSize = 16384;
    static constexpr std::size_t kWindowSize = 4 * kBlockSize;

    // The tag bytes are `length` bytes of the file starting at `start`.
    ReadWindow(const FileHandle& file, std::uint64_t start, std::uint32_t length, bool resync);

    // Copies up to `length` tag bytes to `out`; fewer only at the end of the tag.
    std::size_t read(std::uint8_t* out, std::size_t length);
    // Tag bytes not yet taken (an upper bound while unsynchronisation is undone).
    std::uint64_t unread() const { return (fill_ - pos_) + rawLeft_; }
    // File bytes of the tag already taken, for progress.
    std::uint64_t consumed() const { return rawRead_ - (fill_ - pos_); }

private:
    void refill();

    const FileHandle& file_;
    std::uint64_t start_;
    std::uint64_t rawRead_ = 0;  // file bytes read so far
    std::uint64_t rawLeft_;      // file bytes of the tag not yet read
    bool resync_;
    StreamResync resyncState_;
    std::array<std::uint8_t, kWindowSize> buffer_{};
    std::size_t pos_ = 0;   // next byte to take
    std::size_t fill_ = 0;  // end of the bytes held
};

}  // namespace vornacle::id3v2::internal
