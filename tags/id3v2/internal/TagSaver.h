#pragma once

// The save of a tag into an open file: the frame passes, the layout, the
// padding, moving the audio data and writing the new tag.

#include <cstdint>

#include "tags/id3v2/Tid3v2tag.h"
#include "tags/id3v2/internal/FileHandle.h"

namespace id3v2 {

class TagSaver {
public:
    TagSaver(Tid3v2tag& tag, internal::FileHandle& file, std::uint8_t version,
             std::uint64_t offset)
        : tag_(tag), file_(file), version_(version), offset_(offset) {}

    TResult Save();

private:
    // Brings every frame to what its requested flags ask for (FramePasses.cpp).
    TResult PrepareFrames();
    TResult TidyFrames();
    TResult ComputeDataLengths();
    TResult CompressionPass();
    TResult EncryptionPass();
    void UnsyncPass();
    TResult GroupingPass();
    // Under ForceChanges a request that cannot be met is made to match the
    // frame and warning 8 is given; otherwise `failure`.
    TResult RefuseOrForce(TFrame& frame, TFrameFlags bit, TResult failure);

    std::uint64_t OldTagSize(std::uint64_t fileLength);

    Tid3v2tag& tag_;
    internal::FileHandle& file_;
    std::uint8_t version_;
    std::uint64_t offset_;
    TResult warnings_ = 0;
};

}  // namespace id3v2
