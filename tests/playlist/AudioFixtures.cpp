#include "tests/playlist/AudioFixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <vector>

#include "audio/bass/bass.h"

namespace vornacle::test {
namespace {

void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void writeToneWav(const std::string& path, double seconds, int rate) {
    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * rate));
    const std::uint32_t data_bytes = frames * 2;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    putLe(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);                                    // fmt chunk size
    putLe(out, 1, 2);                                     // PCM
    putLe(out, 1, 2);                                     // mono
    putLe(out, static_cast<std::uint32_t>(rate), 4);      // sample rate
    putLe(out, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
    putLe(out, 2, 2);                                     // block align
    putLe(out, 16, 2);                                    // bits per sample
    out.write("data", 4);
    putLe(out, data_bytes, 4);
    std::vector<char> samples(data_bytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample =
            static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440.0 * i / rate));
        samples[2 * i] = static_cast<char>(sample & 0xFF);
        samples[2 * i + 1] = static_cast<char>((sample >> 8) & 0xFF);
    }
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
}

bool encodeMp3(const std::string& wav_path, const std::string& mp3_path) {
    const std::string command =
        "lame --quiet -b 64 '" + wav_path + "' '" + mp3_path + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

AudioLibrarySession::AudioLibrarySession() : ok_(BASS_Init(0, 44100, 0, nullptr, nullptr) != 0) {}

AudioLibrarySession::~AudioLibrarySession() {
    if (ok_) BASS_Free();
}

}  // namespace vornacle::test
