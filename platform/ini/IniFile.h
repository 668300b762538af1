#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vornacle {

// An INI file read and written value by value, with the semantics of the
// classic profile-string functions:
// - "[name]" starts a section, "key=value" lines belong to the section above
//   them; lines before the first section, ";" comments and other lines are
//   kept but carry no value. Section and key names match ignoring ASCII case.
// - Names and values are trimmed of blanks; a value wrapped in matching
//   double or single quotes is read without them.
// - Every call opens the file, does its work and closes it again; nothing is
//   cached, so two IniFile objects on one path always agree.
// - A write changes or adds exactly one line and keeps every other byte of
//   the file as it was. New lines end in CR LF; any line end is read.
//   The file is replaced through a temporary file in the same folder, so a
//   failed write never leaves it half written.
// - Text is UTF-8 and passed through unchanged. Files larger than
//   kMaxFileBytes are not read (values take their defaults) and not written.
class IniFile {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;

    explicit IniFile(std::string path);

    const std::string& path() const { return path_; }

    // Section names in file order, each listed once (the first spelling wins).
    // Empty when the file is missing or unreadable.
    std::vector<std::string> readSections() const;

    // Key names of one section in file order, each listed once.
    std::vector<std::string> readKeys(std::string_view section) const;

    // The value of section/key, or defaultValue when the file, the section or
    // the key is missing. When a section appears more than once, the first
    // occurrence of the key in any of them counts.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // The value parsed as an integer (decimal, "0x" or "$" hexadecimal), or
    // defaultValue when it is missing or not a number.
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;

    // Sets section/key to value: an existing line is rewritten in place, a new
    // key goes after the last line of its section, a new section is appended
    // at the end; a missing file is created (its folder must exist).
    // Line breaks and NUL characters in value become blanks; a value with blanks
    // at its ends or wrapped in quotes is written quoted, so it reads back as
    // given. Returns false, leaving the file untouched, when the names are not
    // valid (empty, or containing "=", "]" or line breaks) or the file cannot
    // be read or replaced.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);

    // Writes the integer in decimal.
    bool writeInteger(std::string_view section, std::string_view key, std::int32_t value);

private:
    std::string path_;
};

}  // namespace vornacle
