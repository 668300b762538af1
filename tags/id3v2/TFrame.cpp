/*
 * Setters that mark a frame changed. State, flags and data mark it even when the new value equals
 * the old one; method and group mark it only on a real difference.
 */
#include "tags/id3v2/TFrame.h"

namespace vornacle::id3v2 {

void TFrame::SetState(TFrameFlags state) {
    state_ = state;
    changed_ = true;
}

void TFrame::SetFlags(TFrameFlags flags) {
    flags_ = flags;
    changed_ = true;
}

void TFrame::SetEncryptionMethod(std::uint8_t method) {
    if (method != encryptionMethod_) changed_ = true;
    encryptionMethod_ = method;
}

void TFrame::SetGroupId(std::uint8_t group) {
    if (group != groupId_) changed_ = true;
    groupId_ = group;
}

void TFrame::SetData(std::vector<std::uint8_t> data) {
    data_ = std::move(data);
    changed_ = true;
}

}  // namespace vornacle::id3v2
