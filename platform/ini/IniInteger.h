#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vornacle {

// Parses an integer value as INI files and the settings store write them:
// optional sign, then decimal digits, or hexadecimal after "0x" or "$".
// Blanks around the number are allowed. Hexadecimal covers the full 32 bits
// (so "$FFFFFFFF" is -1); a decimal value must fit in 32 bits. Anything else
// (empty, trailing junk, overflow) gives no value.
std::optional<std::int32_t> parseIniInteger(std::string_view text);

}  // namespace vornacle
