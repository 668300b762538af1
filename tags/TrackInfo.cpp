/*
 * Fills a TrackInfo from a file's ID3v2 tag, or from the file name when the tag will not load. Six
 * text frames and one comment are read, each turned from ISO-8859-1 into UTF-8, and any read error
 * leaves that field empty.
 */
#include "tags/TrackInfo.h"

#include <filesystem>
#include <string_view>

#include "tags/id3v2/Tag.h"
#include "tags/id3v2/TextCodec.h"

namespace vornacle {
namespace {

// The text of a frame, empty when the frame is missing or cannot be read.
std::string frameText(const id3v2::Tag& tag, std::string_view frameId) {
    std::string text;
    if (id3v2::result::isError(tag.text(frameId, text))) return {};
    return id3v2::latin1ToUtf8(text);
}

std::string_view trimmed(std::string_view text) {
    // Bytes at or below space count as blank; read as unsigned, bytes 0x80 and up do not.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The file's name without folder and extension; empty when it has no extension.
std::string nameWithoutExtension(const std::string& path) {
    // With an error code, absolute does not throw: on failure it gives an empty path, and so an
    // empty name.
    std::error_code error;
    const std::filesystem::path file =
        std::filesystem::absolute(std::filesystem::path(std::string(trimmed(path))), error);
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    // "song.mp3" gives "song"; "song.", "README" and ".mp3" give empty results.
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    return name.substr(0, dot);
}

}  // namespace

TrackInfo readTrackInfo(const std::string& path) {
    TrackInfo info;
    id3v2::Tag tag;
    if (id3v2::result::isError(tag.load(path))) {
        info.artist = nameWithoutExtension(path);
        // With no usable name, the frame reads below still run on the tag that did not load.
        if (!info.artist.empty()) return info;
    }
    info.title = frameText(tag, "TIT2");
    info.artist = frameText(tag, "TPE1");
    info.album = frameText(tag, "TALB");
    info.year = frameText(tag, "TYER");
    info.genre = frameText(tag, "TCON");
    info.track = frameText(tag, "TRCK");
    id3v2::Comment comment;
    // The comment field is filled only when this read succeeds.
    if (!id3v2::result::isError(tag.comment("", "None", comment)))
        info.comment = id3v2::latin1ToUtf8(comment.text);
    return info;
}

}  // namespace vornacle
