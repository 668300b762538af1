#pragma once

// Words for the result codes, for people: the tool prints them beside the
// numbers, and a user interface may show them.

#include <string_view>

#include "tags/id3v2/ResultCodes.h"

namespace vornacle::id3v2 {

// What the error part (high byte) of `code` means, e.g. "the file is
// read-only"; "" when `code` is no failure, so warnings alone say nothing.
std::string_view resultText(Result code);

}  // namespace vornacle::id3v2
