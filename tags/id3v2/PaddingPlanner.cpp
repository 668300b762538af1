#include "tags/id3v2/internal/PaddingPlanner.h"

namespace vornacle::id3v2::internal {

std::uint64_t AlignedPadding(const PaddingRequest& r) {
    const std::uint64_t block = r.block ? r.block : 1;
    const std::uint64_t lengthWithoutPadding = r.fileLength - r.oldTagSize + r.newTagSize;
    const std::uint64_t padding = (block - lengthWithoutPadding % block) % block;
    if (padding != 0) return padding;
    const std::uint64_t nextMultipleAbove = (r.fileLength / block + 1) * block;
    return lengthWithoutPadding == nextMultipleAbove ? 0 : block;
}

std::uint64_t PlanPadding(const PaddingRequest& r) {
    if (r.mode == PaddingMode::kKeep) return r.current;
    if (r.mode == PaddingMode::kAlign || r.newTagSize > r.oldTagSize) return AlignedPadding(r);
    const std::uint64_t slack = r.oldTagSize - r.newTagSize;
    return slack > r.limit ? AlignedPadding(r) : slack;
}

}  // namespace vornacle::id3v2::internal
