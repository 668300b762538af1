#pragma once

// The body of a frame with unsynchronisation and compression undone, worked on
// a copy so that reading a frame never changes it.

#include <cstdint>
#include <vector>

#include "tags/id3v2/Frame.h"
#include "tags/id3v2/ResultCodes.h"

namespace vornacle::id3v2::internal {

// result::kOk with the plain body; kEncrypted when the body is encrypted;
// kEmptyData when it is empty or its compressed data cannot be inflated.
Result plainBody(const Frame& frame, std::vector<std::uint8_t>& body);

}  // namespace vornacle::id3v2::internal
