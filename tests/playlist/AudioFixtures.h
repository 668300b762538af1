#pragma once

#include <string>

#include "tests/support/Encoders.h"
#include "tests/support/WavFile.h"

namespace vornacle::test {

// Writes a mono 16-bit PCM WAV file of a 440 Hz tone lasting exactly
// seconds (rounded to whole sample frames) at rate Hz.
void writeToneWav(const std::string& path, double seconds, int rate = 8000);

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
