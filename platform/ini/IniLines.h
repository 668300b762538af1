#pragma once

#include <cstddef>
#include <string_view>

namespace vornacle {

// One line of an INI file as the reader sees it. Offsets index the file text:
// [begin, end) is the line without its line end, next is where the following
// line starts. Views point into the text passed to ForEachIniLine.
struct IniLine {
    enum class Kind { kBlank, kComment, kSection, kKeyValue, kOther };
    Kind kind = Kind::kBlank;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool has_line_end = false;
    std::string_view name;   // section name or key, trimmed
    std::string_view value;  // for kKeyValue: trimmed, surrounding quotes removed
};

// Calls visit(line) for every line of text in order (CR, LF or CR LF end a
// line; a UTF-8 byte order mark at the start is skipped) until visit returns
// false. Works on any bytes, including NUL and invalid UTF-8.
template <typename Visitor>
void forEachIniLine(std::string_view text, Visitor&& visit);

IniLine classifyIniLine(std::string_view text, std::size_t begin, std::size_t end);

template <typename Visitor>
void forEachIniLine(std::string_view text, Visitor&& visit) {
    std::size_t pos = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        std::size_t next;
        if (end == std::string_view::npos) {
            end = text.size();
            next = end;
        } else {
            next = end + 1;
            if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        }
        IniLine line = classifyIniLine(text, pos, end);
        line.next = next;
        line.has_line_end = next > end;
        if (!visit(line)) return;
        pos = next;
    }
}

}  // namespace vornacle
