#include "tags/id3v2/Frame.h"

namespace vornacle::id3v2 {

void Frame::SetState(FrameFlags state) {
    state_ = state;
    changed_ = true;
}

void Frame::SetFlags(FrameFlags flags) {
    flags_ = flags;
    changed_ = true;
}

void Frame::SetEncryptionMethod(std::uint8_t method) {
    if (method != encryptionMethod_) changed_ = true;
    encryptionMethod_ = method;
}

void Frame::SetGroupId(std::uint8_t group) {
    if (group != groupId_) changed_ = true;
    groupId_ = group;
}

void Frame::SetData(std::vector<std::uint8_t> data) {
    data_ = std::move(data);
    changed_ = true;
}

}  // namespace vornacle::id3v2
