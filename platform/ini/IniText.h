#pragma once

#include <string_view>

namespace vornacle {

// Small text helpers shared by the INI reader and writer.

// Strips spaces and tabs from both ends.
std::string_view trimBlanks(std::string_view text);

// Compares two names ignoring ASCII letter case, as section and key names are.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vornacle
