#include "platform/ini/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/ini/IniInteger.h"
#include "platform/ini/IniLines.h"
#include "platform/ini/IniText.h"

namespace vornacle {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";

// The file's bytes; an empty text for a missing file, no value when the file
// exists but cannot be read or is too large to be an INI file.
std::optional<std::string> loadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::string();
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> result;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) <= IniFile::kMaxFileBytes) {
        std::string text;
        text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[65536];
        bool failed = false;
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                failed = true;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
            if (text.size() > IniFile::kMaxFileBytes) {
                failed = true;
                break;
            }
        }
        if (!failed) result = std::move(text);
    }
    ::close(fd);
    return result;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Replaces the file at path with text: written to a temporary file beside it,
// then renamed over it. A symbolic link is followed so the link stays. No
// fsync: settings are written on every slider step, and the file systems in
// use commit a file renamed over another before the rename.
bool replaceFile(const std::string& path, std::string_view text) {
    std::error_code error;
    fs::path target = fs::path(path);
    if (fs::is_symlink(target, error)) {
        const fs::path resolved = fs::canonical(target, error);
        if (error) return false;
        target = resolved;
    }
    mode_t mode = 0644;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // A file the user made read-only stays as it is, although the rename
        // could replace it.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
        mode = info.st_mode & 07777;
    }

    std::string temp = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const bool written = writeAll(fd, text) && ::fchmod(fd, mode) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool isValidSectionName(std::string_view name) {
    name = trimBlanks(name);
    return !name.empty() && name.find_first_of("]\r\n", 0) == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool isValidKeyName(std::string_view key) {
    key = trimBlanks(key);
    return !key.empty() && key.front() != '[' && key.front() != ';' &&
           key.find_first_of("=\r\n") == std::string_view::npos &&
           key.find('\0') == std::string_view::npos;
}

// The value as it goes into the file: one line, quoted when reading it back
// would otherwise strip blanks or quotes from it.
std::string encodeValue(std::string_view value) {
    std::string line(value);
    for (char& c : line) {
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
    const bool blank_ends = !line.empty() && (line.front() == ' ' || line.front() == '\t' ||
                                              line.back() == ' ' || line.back() == '\t');
    const bool quoted_look = line.size() >= 2 && (line.front() == '"' || line.front() == '\'') &&
                             line.back() == line.front();
    if (blank_ends || quoted_look) return '"' + line + '"';
    return line;
}

// Where a write goes: the line of an existing key, or the end of the last
// line of the first matching section, or nothing (append a new section).
struct WritePlace {
    std::optional<IniLine> key_line;
    std::optional<IniLine> section_last_line;
    bool file_ends_blank = true;  // no text, or a blank last line
};

WritePlace findWritePlace(std::string_view text, std::string_view section, std::string_view key) {
    WritePlace place;
    bool in_first_match = false;
    bool in_any_match = false;
    forEachIniLine(text, [&](const IniLine& line) {
        place.file_ends_blank = line.kind == IniLine::Kind::kBlank;
        if (line.kind == IniLine::Kind::kSection) {
            in_any_match = equalsIgnoringCase(line.name, section);
            in_first_match = in_any_match && !place.section_last_line;
            if (in_first_match) place.section_last_line = line;
            return true;
        }
        if (in_first_match && line.kind != IniLine::Kind::kBlank) place.section_last_line = line;
        if (in_any_match && line.kind == IniLine::Kind::kKeyValue &&
            equalsIgnoringCase(line.name, key)) {
            place.key_line = line;
            return false;
        }
        return true;
    });
    return place;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::vector<std::string> IniFile::readSections() const {
    std::vector<std::string> names;
    const auto text = loadFile(path_);
    if (!text) return names;
    forEachIniLine(*text, [&](const IniLine& line) {
        if (line.kind != IniLine::Kind::kSection) return true;
        for (const auto& known : names) {
            if (equalsIgnoringCase(known, line.name)) return true;
        }
        names.emplace_back(line.name);
        return true;
    });
    return names;
}

std::vector<std::string> IniFile::readKeys(std::string_view section) const {
    std::vector<std::string> keys;
    const auto text = loadFile(path_);
    if (!text) return keys;
    bool in_section = false;
    forEachIniLine(*text, [&](const IniLine& line) {
        if (line.kind == IniLine::Kind::kSection) {
            in_section = equalsIgnoringCase(line.name, section);
        } else if (in_section && line.kind == IniLine::Kind::kKeyValue) {
            for (const auto& known : keys) {
                if (equalsIgnoringCase(known, line.name)) return true;
            }
            keys.emplace_back(line.name);
        }
        return true;
    });
    return keys;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    section = trimBlanks(section);
    key = trimBlanks(key);
    const auto text = loadFile(path_);
    if (!text) return std::string(defaultValue);
    std::optional<std::string> found;
    bool in_section = false;
    forEachIniLine(*text, [&](const IniLine& line) {
        if (line.kind == IniLine::Kind::kSection) {
            in_section = equalsIgnoringCase(line.name, section);
        } else if (in_section && line.kind == IniLine::Kind::kKeyValue &&
                   equalsIgnoringCase(line.name, key)) {
            found = std::string(line.value);
            return false;
        }
        return true;
    });
    return found ? *found : std::string(defaultValue);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
    // A sentinel that no integer parses from: a missing key keeps the default.
    const std::string text = readString(section, key, "\n");
    return parseIniInteger(text).value_or(defaultValue);
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    if (!isValidSectionName(section) || !isValidKeyName(key)) return false;
    section = trimBlanks(section);
    key = trimBlanks(key);
    const auto text = loadFile(path_);
    if (!text) return false;

    const WritePlace place = findWritePlace(*text, section, key);
    std::string result;
    result.reserve(text->size() + section.size() + key.size() + value.size() + 16);
    if (place.key_line) {
        // Keep the key as spelled in the file; only its value changes.
        result.append(*text, 0, place.key_line->begin);
        result.append(place.key_line->name).append("=").append(encodeValue(value)).append(kLineEnd);
        result.append(*text, place.key_line->next, std::string::npos);
    } else if (place.section_last_line) {
        const IniLine& last = *place.section_last_line;
        result.append(*text, 0, last.next);
        if (!last.has_line_end) result.append(kLineEnd);
        result.append(key).append("=").append(encodeValue(value)).append(kLineEnd);
        result.append(*text, last.next, std::string::npos);
    } else {
        result = *text;
        if (!result.empty() && result.back() != '\n' && result.back() != '\r')
            result.append(kLineEnd);
        if (!place.file_ends_blank) result.append(kLineEnd);  // a blank line between sections
        result.append("[").append(section).append("]").append(kLineEnd);
        result.append(key).append("=").append(encodeValue(value)).append(kLineEnd);
    }
    return replaceFile(path_, result);
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
    return writeString(section, key, std::to_string(value));
}

}  // namespace vornacle
