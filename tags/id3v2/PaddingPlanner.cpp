/*
 * Chooses the padding for a save. It keeps the current padding, reuses the old tag's leftover
 * space, or pads the new file length up to a multiple of the block.
 */
#include "tags/id3v2/internal/PaddingPlanner.h"

namespace vornacle::id3v2::internal {

std::uint64_t alignedPadding(const PaddingRequest& r) {
    const std::uint64_t block = r.block ? r.block : 1;
    const std::uint64_t lengthWithoutPadding = r.fileLength - r.oldTagSize + r.newTagSize;
    const std::uint64_t padding = (block - lengthWithoutPadding % block) % block;
    if (padding != 0) return padding;
    // An already aligned length gets 0 padding only when it equals the next multiple above the old
    // file length; otherwise a whole block is added. With block 4096 and old length 8000, a new
    // length of 8192 gets 0, while 4096 gets 4096.
    const std::uint64_t nextMultipleAbove = (r.fileLength / block + 1) * block;
    return lengthWithoutPadding == nextMultipleAbove ? 0 : block;
}

std::uint64_t planPadding(const PaddingRequest& r) {
    if (r.mode == PaddingMode::kKeep) return r.current;
    if (r.mode == PaddingMode::kAlign || r.newTagSize > r.oldTagSize) return alignedPadding(r);
    const std::uint64_t slack = r.oldTagSize - r.newTagSize;
    return slack > r.limit ? alignedPadding(r) : slack;
}

}  // namespace vornacle::id3v2::internal
