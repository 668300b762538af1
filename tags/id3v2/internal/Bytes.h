/*
 * Reads and writes the 4-byte big-endian and syncsafe integers of ID3v2 through raw pointers. Each
 * call uses exactly four bytes at `p`.
 */
#pragma once

// Integer fields of ID3v2: 32-bit big-endian and syncsafe (7 bits per byte,
// most significant first).

#include <cstdint>

namespace vornacle::id3v2::internal {

inline std::uint32_t readBigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

inline std::uint32_t readSyncsafe32(const std::uint8_t* p) {
    // The top bit of each byte is ignored. Example: 00 00 02 01 gives (2 << 7) | 1 = 257.
    return (std::uint32_t{p[0] & 0x7Fu} << 21) | (std::uint32_t{p[1] & 0x7Fu} << 14) |
           (std::uint32_t{p[2] & 0x7Fu} << 7) | std::uint32_t{p[3] & 0x7Fu};
}

inline void writeBigEndian32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

// 28 bits are the most that four 7-bit bytes hold.
inline constexpr std::uint32_t kMaxSyncsafe = (1u << 28) - 1;

// Values must be below 2^28.
inline void writeSyncsafe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>((v >> 21) & 0x7F);
    p[1] = static_cast<std::uint8_t>((v >> 14) & 0x7F);
    p[2] = static_cast<std::uint8_t>((v >> 7) & 0x7F);
    p[3] = static_cast<std::uint8_t>(v & 0x7F);
}

}  // namespace vornacle::id3v2::internal
