#pragma once

// The save of a tag into an open file: the frame passes, the layout, the
// padding, and writing the new tag, in place or into a new file that replaces
// the old one when the audio data must move.

#include <cstdint>
#include <string>
#include <vector>

#include "tags/id3v2/Tag.h"
#include "tags/id3v2/internal/FileHandle.h"
#include "tags/id3v2/internal/TagSerializer.h"

namespace vornacle::id3v2 {

class TagSaver {
public:
    // `file` is `fileName`, opened for writing and locked.
    TagSaver(Tag& tag, internal::FileHandle& file, const std::string& fileName,
             std::uint8_t version, std::uint64_t offset)
        : tag_(tag), file_(file), fileName_(fileName), version_(version), offset_(offset) {}

    Result save();

private:
    // The new tag as it will be written, decided before the file is touched.
    struct TagLayout {
        std::uint64_t oldTagSize = 0;  // bytes the old tag occupies, footer included
        std::uint8_t flags = 0;        // header flags as written
        bool crc = false;              // the extended header carries a CRC
        std::uint32_t crcValue = 0;
        internal::FrameRegion frames;
        std::vector<std::uint8_t> extended;  // as written (unsynchronised if need be)
        std::uint32_t padding = 0;
        std::uint64_t total = 0;  // header + extended header + frames + padding
    };

    Result planLayout(std::uint64_t fileLength, TagLayout& layout);
    // Writes the whole new file beside the old one and renames it over it.
    void rewriteFile(std::uint64_t fileLength, const TagLayout& layout);
    // Writes the tag, padding included, at byte `at` of `target`.
    void writeTag(internal::FileHandle& target, std::uint64_t at, const TagLayout& layout);
    void commit(const TagLayout& layout);

    // Brings every frame to what its requested flags ask for (FramePasses.cpp).
    Result prepareFrames();
    Result tidyFrames();
    Result computeDataLengths();
    Result compressionPass();
    Result encryptionPass();
    void unsyncPass();
    Result groupingPass();
    // Under forceChanges a request that cannot be met is made to match the
    // frame and the warning result::kWarnForcedChange is given; otherwise
    // `failure`.
    Result refuseOrForce(Frame& frame, FrameFlags bit, Result failure);

    std::uint64_t oldTagSize(std::uint64_t fileLength);

    Tag& tag_;
    internal::FileHandle& file_;
    const std::string& fileName_;
    std::uint8_t version_;
    std::uint64_t offset_;
    Result warnings_ = 0;
};

}  // namespace vornacle::id3v2
