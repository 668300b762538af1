#pragma once

// zlib-format deflate/inflate of frame bodies and the ISO 3309 CRC-32.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vornacle::id3v2::internal {

// Maps the 0..3 level index to a zlib level (store, fastest, default, best).
int deflateLevel(std::uint8_t levelIndex);

// Returns the zlib stream, or nothing if zlib fails.
std::optional<std::vector<std::uint8_t>> zlibDeflate(std::span<const std::uint8_t> plain,
                                                     std::uint8_t levelIndex);

// Inflates a zlib stream; nothing when the stream is corrupt, incomplete or
// would inflate beyond maxSize.
std::optional<std::vector<std::uint8_t>> zlibInflate(std::span<const std::uint8_t> packed,
                                                     std::size_t maxSize);

// CRC-32 of ISO 3309 (reflected 0xEDB88320, preset and complemented), continued
// from a previous value (start with 0).
std::uint32_t updateCrc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The largest body a frame may inflate to: more could never be written back.
inline constexpr std::size_t kMaxInflatedSize = std::size_t{1} << 28;

}  // namespace vornacle::id3v2::internal
