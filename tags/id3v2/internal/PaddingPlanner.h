#pragma once

// How many padding bytes a saved tag gets.

#include <cstdint>

#include "tags/id3v2/PaddingMode.h"

namespace vornacle::id3v2::internal {

struct PaddingRequest {
    PaddingMode mode;
    std::uint32_t current;     // paddingSize as last loaded
    std::uint32_t block;       // paddingBlock, at least 1
    std::uint32_t limit;       // paddingLimit: most slack kept when reusing the old space
    std::uint64_t fileLength;  // before the save
    std::uint64_t oldTagSize;  // bytes the old tag occupies (0 when none)
    std::uint64_t newTagSize;  // bytes of the new tag without padding
};

// kKeep keeps the current padding. kReuse and kAlign align the new file length
// to `block` when the tag grows past its old space (kAlign always does). kReuse
// with a tag that fits reuses the old space, so nothing behind the tag moves,
// unless more than `limit` bytes would be left over; then it aligns, giving
// the surplus back.
std::uint64_t planPadding(const PaddingRequest& request);

// The aligning padding: at most `block` bytes making the new file length a
// multiple of `block`; `block` instead of 0, except when the length without
// padding is exactly the next multiple of `block` above the old file length.
std::uint64_t alignedPadding(const PaddingRequest& request);

}  // namespace vornacle::id3v2::internal
