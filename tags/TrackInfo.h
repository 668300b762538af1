#pragma once
// What the player shows of a track: the texts of its ID3v2 tag, or its file
// name when it has no readable tag. No Qt: the playlist and the tag window
// both build on it.

#include <string>

namespace vornacle {

// The texts in UTF-8.
struct TrackInfo {
    std::string artist;
    std::string title;
    std::string album;
    std::string year;
    std::string genre;
    std::string track;
    std::string comment;
};

// Reads the tag of the file at `path` (a native path). A file whose tag cannot
// be read and whose name has an extension gives its name without folder and
// extension as the artist, and nothing else.
TrackInfo readTrackInfo(const std::string& path);

}  // namespace vornacle
