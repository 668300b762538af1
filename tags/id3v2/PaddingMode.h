#pragma once

// How a save sizes the padding (the zero bytes between the frames and the
// audio data, room for later changes that then move nothing).

#include <cstdint>

namespace vornacle::id3v2 {

enum class PaddingMode : std::uint8_t {
    // Exactly the tag's paddingSize().
    kKeep,
    // When the new tag fits in the old tag's space, that space is reused, so
    // nothing behind the tag moves, unless more than paddingLimit() bytes would
    // be left over; then, and when the tag grows past its space, the new file
    // length is aligned to paddingBlock().
    kReuse,
    // The new file length is always aligned to paddingBlock().
    kAlign,
};

}  // namespace vornacle::id3v2
