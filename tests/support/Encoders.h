// Debian's command-line encoders, run on WAV files the tests wrote.
#pragma once

#include <string>

namespace vornacle::test {

// Runs a shell command with its output discarded; true when it exits with 0.
bool run(const std::string& command);

// Encode a WAV file; options: the encoder's own ("-b 128"). False when the
// encoder is missing or fails. lame writes the header that gives decoders the
// MP3's exact length.
bool encodeMp3(const std::string& wav, const std::string& mp3, const std::string& options);
bool encodeOgg(const std::string& wav, const std::string& ogg, const std::string& options);
bool encodeFlac(const std::string& wav, const std::string& flac);

}  // namespace vornacle::test
