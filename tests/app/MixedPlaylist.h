#pragma once

#include <string>

#include "tests/app/PlayerSandbox.h"

namespace vornacle::test {

// Writes the sandbox's default playlist "playlist.m3u" with LF line ends: a
// 2 s WAV whose title holds a comma, an internet stream, a file that has gone
// (behind a lower-case "#extinf:") and a 3 s MP3, each with a wrong length.
// Returns the file the player must write back: the two real tracks with
// their measured lengths, CR LF line ends, nothing else.
std::string writeMixedDefaultPlaylist(const PlayerSandbox& sandbox);

}  // namespace vornacle::test
