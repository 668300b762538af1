/*
 * Sorts one line of INI text into blank, comment, section header, key=value or other, by its first
 * non-blank character. The name and value are views into the caller's text, so they are valid only
 * while that text lives.
 */
#include "platform/ini/IniLines.h"

#include "platform/ini/IniText.h"

namespace vornacle {

IniLine classifyIniLine(std::string_view text, std::size_t begin, std::size_t end) {
    IniLine line;
    line.begin = begin;
    line.end = end;
    const std::string_view content = trimBlanks(text.substr(begin, end - begin));
    if (content.empty()) {
        line.kind = IniLine::Kind::kBlank;
    } else if (content.front() == ';') {
        line.kind = IniLine::Kind::kComment;
    } else if (content.front() == '[') {
        // "[name]"; a header missing its "]" names the rest of the line.
        std::string_view name = content.substr(1);
        const std::size_t close = name.find(']');
        if (close != std::string_view::npos) name = name.substr(0, close);
        line.kind = IniLine::Kind::kSection;
        line.name = trimBlanks(name);
    } else if (const std::size_t equals = content.find('=');
               equals != std::string_view::npos && equals > 0) {
        line.kind = IniLine::Kind::kKeyValue;
        line.name = trimBlanks(content.substr(0, equals));
        std::string_view value = trimBlanks(content.substr(equals + 1));
        // Quotes are stripped only when both ends match and at least two characters remain, so
        // "\"a\"" reads as a, while "'a\"" and a lone quote stay as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        line.value = value;
        if (line.name.empty()) line.kind = IniLine::Kind::kOther;
    } else {
        line.kind = IniLine::Kind::kOther;
    }
    return line;
}

}  // namespace vornacle
