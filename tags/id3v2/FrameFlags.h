#pragma once

// Frame flags as held in memory, always in the ID3v2.4 layout whatever the file
// version: status byte in the high byte, format byte in the low byte.

#include <cstdint>

namespace vornacle::id3v2 {

using FrameFlags = std::uint16_t;

namespace frameflag {

// Status byte.
inline constexpr FrameFlags kTagAlterPreservation = 0x4000;
inline constexpr FrameFlags kFileAlterPreservation = 0x2000;
inline constexpr FrameFlags kReadOnly = 0x1000;
// Format byte.
inline constexpr FrameFlags kGrouping = 0x0040;
inline constexpr FrameFlags kCompression = 0x0008;
inline constexpr FrameFlags kEncryption = 0x0004;
inline constexpr FrameFlags kUnsync = 0x0002;
inline constexpr FrameFlags kDataLength = 0x0001;

}  // namespace frameflag

// Tag header flags (Tag::flags), ID3v2.4 layout.
namespace tagflag {
inline constexpr std::uint8_t kUnsync = 0x80;
inline constexpr std::uint8_t kExtendedHeader = 0x40;
inline constexpr std::uint8_t kExperimental = 0x20;
inline constexpr std::uint8_t kFooter = 0x10;
}  // namespace tagflag

// Extended header flags (Tag::extendedFlags), ID3v2.4 layout; a version 3
// CRC flag is held as kCrc too.
namespace extflag {
inline constexpr std::uint8_t kUpdate = 0x40;
inline constexpr std::uint8_t kCrc = 0x20;
inline constexpr std::uint8_t kRestrictions = 0x10;
}  // namespace extflag

}  // namespace vornacle::id3v2
