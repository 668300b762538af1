#pragma once

// The bytes of a tag as they go to disk: the frames region, the extended
// header and the tag header of ID3v2.3 and ID3v2.4.

#include <cstdint>
#include <vector>

#include "tags/id3v2/FrameList.h"

namespace vornacle::id3v2::internal {

struct FrameRegion {
    std::vector<std::uint8_t> bytes;  // every frame header and body, as written
    std::uint32_t crc = 0;            // version 3: CRC-32 of the frames before unsynchronisation
};

// Frames as held (their passes already applied). Version 3 under whole-tag
// unsynchronisation unsynchronises the frame headers too; with `crc` set the
// version 3 CRC is computed over the frames before unsynchronisation.
FrameRegion serializeFrames(const FrameList& frames, std::uint8_t version, bool wholeTagUnsync,
                            bool crc);

// Plain extended header. Version 3: size, flags, padding size, CRC when the CRC
// flag is set. Version 4: size, one flag byte, the update / CRC / restrictions data.
std::vector<std::uint8_t> extendedHeader(std::uint8_t version, std::uint8_t extendedFlags,
                                         std::uint32_t padding, std::uint32_t crc,
                                         std::uint8_t restrictions);

std::vector<std::uint8_t> tagHeaderBytes(std::uint8_t version, std::uint8_t flags,
                                         std::uint32_t sizeAfterHeader);

}  // namespace vornacle::id3v2::internal
