#pragma once

// The 10-byte tag header: "ID3", major version, revision, flags, syncsafe size.

#include <cstdint>
#include <optional>

#include "tags/id3v2/internal/Bytes.h"

namespace vornacle::id3v2::internal {

inline constexpr std::uint32_t kTagHeaderSize = 10;
// Tag sizes are 28-bit syncsafe numbers.
inline constexpr std::uint32_t kMaxTagSize = (1u << 28) - 1;

struct TagHeader {
    std::uint8_t major;
    std::uint8_t revision;
    std::uint8_t flags;
    std::uint32_t size;  // bytes after the header (a version 4 footer not counted)
};

// Recognised when the bytes begin "ID3", neither version byte is 0xFF and every
// size byte is below 0x80.
inline std::optional<TagHeader> parseTagHeader(const std::uint8_t* b) {
    if (b[0] != 'I' || b[1] != 'D' || b[2] != '3' || b[3] == 0xFF || b[4] == 0xFF) {
        return std::nullopt;
    }
    for (int i = 6; i < 10; ++i) {
        if (b[i] >= 0x80) return std::nullopt;
    }
    return TagHeader{b[3], b[4], b[5], readSyncsafe32(b + 6)};
}

}  // namespace vornacle::id3v2::internal
