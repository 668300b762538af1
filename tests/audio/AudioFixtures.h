// Fixtures for the audio library tests: files written by code (WAV, tracker
// modules) or by Debian's encoders at test time, a scratch folder, and the
// measurements taken on what the capture device wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vornacle::test {

// A fresh folder under the system temp folder, removed when destroyed.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

enum class WavEncoding { U8, S16, S24, S32, F32 };

struct WavSpec {
    int rate = 44100;
    int channels = 2;
    WavEncoding encoding = WavEncoding::S16;
    double seconds = 1.0;
    double frequency = 1000.0;  // sine
    double amplitude = 0.5;
    bool oddChunks = false;      // a LIST chunk of odd size before "fmt ", a "fact" chunk between
    bool streamingSize = false;  // data size written as 0xFFFFFFFF
};

// The sine value the tone description puts into frame i, channel c (right is inverted, so
// a swap of channels shows).
double wavSample(const WavSpec& tone, size_t frame, int channel);
void writeWav(const std::string& path, const WavSpec& tone);
std::vector<unsigned char> wavBytes(const WavSpec& tone);

// Runs a shell command; true when it exits with 0.
bool run(const std::string& command);
// Encodes a WAV with lame/oggenc/flac; extra: the encoder's options.
bool encodeMp3(const std::string& wav, const std::string& mp3, const std::string& extra);
bool encodeOgg(const std::string& wav, const std::string& ogg, const std::string& extra);
bool encodeFlac(const std::string& wav, const std::string& flac);
// Duration that ffprobe reports, in seconds (negative when it fails).
double ffprobeSeconds(const std::string& path);
// Duration of an MPEG audio file from ffprobe counting its frames (1152 samples each).
double ffprobeCountedSeconds(const std::string& path);

// A 16-bit stereo WAV as the capture device writes it.
struct Capture {
    int rate = 0;
    std::vector<float> left, right;
};
Capture readCapture(const std::string& path);
double rms(const std::vector<float>& samples, size_t from, size_t to);
// Index of the first/last sample whose magnitude exceeds threshold (npos when none).
size_t firstAbove(const std::vector<float>& samples, float threshold);
size_t lastAbove(const std::vector<float>& samples, float threshold);

// Tracker modules written byte by byte, one per format: a few notes of a
// looped square-wave sample over 16 rows (1.92 s) under a known title.
std::vector<unsigned char> makeMod(const std::string& title);
std::vector<unsigned char> makeXm(const std::string& title);
std::vector<unsigned char> makeS3m(const std::string& title);
std::vector<unsigned char> makeMtm(const std::string& title);
std::vector<unsigned char> makeIt(const std::string& title);
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace vornacle::test
