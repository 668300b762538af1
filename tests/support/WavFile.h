// WAV files written by code: a sine tone, or any sample values a test
// computes, in every encoding the readers take, and the unusual layouts they
// must also take.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vornacle::test {

enum class WavEncoding { U8, S16, S24, S32, F32 };

// What a WAV file written by code holds, and how its chunks are laid out.
struct WavFile {
    int rate = 44100;
    int channels = 2;
    WavEncoding encoding = WavEncoding::S16;
    double seconds = 1.0;        // seconds x rate cut to whole frames, unless frames is set
    double frequency = 1000.0;   // sine
    double amplitude = 0.5;      // of full scale
    bool oddChunks = false;      // a LIST chunk of odd size before "fmt ", a "fact" chunk between
    bool streamingSize = false;  // data size written as 0xFFFFFFFF
    // The right channel (1) is the left one inverted, so a swap of channels
    // shows; false: every channel carries the same sine.
    bool rightInverted = true;
    std::optional<std::size_t> frames = std::nullopt;  // the exact length, in place of seconds
    // The value of a frame's channel in [-1, 1] of full scale, in place of the
    // sine. Integer encodings round value x full scale to the nearest step.
    std::function<double(std::size_t frame, int channel)> sample = nullptr;
};

// The value the file holds in frame, channel before it is encoded.
double wavSample(const WavFile& wave, std::size_t frame, int channel);
std::vector<unsigned char> wavBytes(const WavFile& wave);
void writeWav(const std::string& path, const WavFile& wave);

// Writes bytes to path, replacing the file; throws when it cannot.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace vornacle::test
