#pragma once

// One frame of a tag. data() holds the frame body exactly as state() says:
// possibly still compressed, encrypted or unsynchronised. flags() is what the
// next save should bring the body to; after a load state() equals flags().

#include <cstdint>
#include <string>
#include <vector>

#include "tags/id3v2/FrameFlags.h"

namespace vornacle::id3v2 {

class Frame {
public:
    explicit Frame(std::string id) : id_(std::move(id)) {}

    // Set by every operation that alters the frame.
    bool isChanged() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    // Position of the frame header, counted from the first byte after the
    // 10-byte tag header (load only).
    std::uint32_t headerPos() const { return headerPos_; }
    void setHeaderPos(std::uint32_t pos) { headerPos_ = pos; }
    // Size of the body before unsynchronisation was applied.
    std::uint32_t plainSize() const { return plainSize_; }
    void setPlainSize(std::uint32_t size) { plainSize_ = size; }
    // Length of the frame header on disk, including the extra bytes after it.
    std::uint32_t headerLength() const { return headerLength_; }
    void setHeaderLength(std::uint32_t length) { headerLength_ = length; }

    // Four characters A-Z / 0-9.
    const std::string& id() const { return id_; }

    // What has actually been applied to data().
    FrameFlags state() const { return state_; }
    void setState(FrameFlags state);
    // What the next save should apply; writing it always marks the frame changed.
    FrameFlags flags() const { return flags_; }
    void setFlags(FrameFlags flags);

    // Data-length indicator: the body size before compression (and, in version
    // 4, before unsynchronisation); 0 when unknown.
    std::uint32_t dataLength() const { return dataLength_; }
    void setDataLength(std::uint32_t length) { dataLength_ = length; }
    // Writing these marks the frame changed when the value differs.
    std::uint8_t encryptionMethod() const { return encryptionMethod_; }
    void setEncryptionMethod(std::uint8_t method);
    std::uint8_t groupId() const { return groupId_; }
    void setGroupId(std::uint8_t group);

    const std::vector<std::uint8_t>& data() const { return data_; }
    // Replaces the body as it stands (state() is not touched); marks the frame changed.
    void setData(std::vector<std::uint8_t> data);

private:
    bool changed_ = false;
    std::uint32_t headerPos_ = 0;
    std::uint32_t plainSize_ = 0;
    std::uint32_t headerLength_ = 0;
    std::string id_;
    FrameFlags state_ = 0;
    FrameFlags flags_ = 0;
    std::uint32_t dataLength_ = 0;
    std::uint8_t encryptionMethod_ = 0;
    std::uint8_t groupId_ = 0;
    std::vector<std::uint8_t> data_;
};

}  // namespace vornacle::id3v2
