/*
 * Fixtures for playlist tests: one writes a mono 16-bit WAV tone, and one holds the BASS library
 * open for a scope.
 */
#include "tests/playlist/AudioFixtures.h"

#include <cmath>
#include <numbers>

#include "audio/bass/bass.h"

namespace vornacle::test {

// A sine peaking at 8000 of 32767, each sample cut toward zero.
void writeToneWav(const std::string& path, double seconds, int rate) {
    // Frames are seconds times rate rounded, e.g. 0.5 s at 44100 gives 22050. The 440 Hz sample is
    // divided by 32767, giving a value within plus or minus 8000/32767.
    writeWav(path,
             {.rate = rate,
              .channels = 1,
              .encoding = WavEncoding::S16,
              .frames = static_cast<std::size_t>(std::llround(seconds * rate)),
              .sample = [rate](std::size_t i, int) {
                  return std::trunc(8000 * std::sin(2 * std::numbers::pi * 440.0 * i / rate)) /
                         32767;
              }});
}

// ok_ records whether BASS_Init succeeded, and the destructor calls BASS_Free only in that case.
AudioLibrarySession::AudioLibrarySession() : ok_(BASS_Init(0, 44100, 0, nullptr, nullptr) != 0) {}

AudioLibrarySession::~AudioLibrarySession() {
    if (ok_) BASS_Free();
}

}  // namespace vornacle::test
