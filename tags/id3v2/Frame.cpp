/*
 * Setters that mark the frame changed: state, flags and data always do, while the encryption
 * method and group ID do so only when the new value differs from the old one.
 */
#include "tags/id3v2/Frame.h"

namespace vornacle::id3v2 {

void Frame::setState(FrameFlags state) {
    state_ = state;
    changed_ = true;
}

void Frame::setFlags(FrameFlags flags) {
    flags_ = flags;
    changed_ = true;
}

void Frame::setEncryptionMethod(std::uint8_t method) {
    if (method != encryptionMethod_) changed_ = true;
    encryptionMethod_ = method;
}

void Frame::setGroupId(std::uint8_t group) {
    if (group != groupId_) changed_ = true;
    groupId_ = group;
}

void Frame::setData(std::vector<std::uint8_t> data) {
    data_ = std::move(data);
    changed_ = true;
}

}  // namespace vornacle::id3v2
