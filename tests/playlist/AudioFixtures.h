#pragma once

#include <string>

namespace vornacle::test {

// Writes a mono 16-bit PCM WAV file of a 440 Hz tone lasting exactly
// seconds (rounded to whole sample frames) at rate Hz.
void writeToneWav(const std::string& path, double seconds, int rate = 8000);

// Encodes a WAV file to MP3 with lame (CBR 64 kbit/s, with the LAME header
// that gives decoders the exact length). False when lame is missing or fails.
bool encodeMp3(const std::string& wav_path, const std::string& mp3_path);

// Opens the audio library on the null device for the lifetime of the object.
class AudioLibrarySession {
public:
    AudioLibrarySession();
    ~AudioLibrarySession();
    AudioLibrarySession(const AudioLibrarySession&) = delete;
    AudioLibrarySession& operator=(const AudioLibrarySession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace vornacle::test
