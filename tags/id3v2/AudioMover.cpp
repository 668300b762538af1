/*
 * Moves a byte range to another offset within one file, with the two ranges possibly overlapping.
 * It works in blocks of at most kMoveBlockSize bytes and reports progress after each block.
 */
#include "tags/id3v2/internal/AudioMover.h"

#include <algorithm>
#include <vector>

namespace vornacle::id3v2::internal {

void moveData(FileHandle& file, std::uint64_t from, std::uint64_t to, std::uint64_t length,
              const std::function<void(std::uint64_t moved)>& moved) {
    if (from == to || length == 0) return;
    std::vector<std::uint8_t> block(
        static_cast<std::size_t>(std::min<std::uint64_t>(kMoveBlockSize, length)));
    // Copying back to front when moving towards the end reads overlapping bytes before they are
    // overwritten; from 0 to 10 with length 100 and 64-byte blocks moves 36..99 first, then 0..35.
    const bool towardsEnd = to > from;
    std::uint64_t done = 0;
    while (done < length) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), length - done));
        // Towards the end: take the last block not yet moved; else the first.
        const std::uint64_t at = towardsEnd ? length - done - n : done;
        // A short read throws IoFailure with kReadError.
        if (file.readAt(from + at, block.data(), n) != n) throw IoFailure{result::kReadError};
        file.writeAt(to + at, block.data(), n);
        done += n;
        // The callback receives the total number of bytes moved so far.
        if (moved) moved(done);
    }
}

}  // namespace vornacle::id3v2::internal
