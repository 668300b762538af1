/*
 * Blank-trimming and case-insensitive comparison for INI names. Only space and tab count as
 * blanks, and only A to Z are folded, so the bytes of non-ASCII UTF-8 letters must match exactly.
 */
#include "platform/ini/IniText.h"

namespace vornacle {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    }
    return true;
}

}  // namespace vornacle
