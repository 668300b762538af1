// Sound files for the engine tests and benchmarks, made at run time: WAV tones
// (through the shared WAV writer) and a tracker module written by code, MP3
// made with lame; and the reading of what the capture device wrote.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

namespace enginetest {

struct Tone {
    double seconds = 1.0;
    double frequency = 440.0;  // sine, the same in every channel
    double amplitude = 0.5;
    int rate = 44100;
    int channels = 2;
    int bits = 16;  // 8 (unsigned) or 16
};

void writeToneWav(const QString& path, const Tone& tone);
// Encodes a WAV with Debian's lame (constant 128 kbit/s); throws when lame fails.
void encodeMp3(const QString& wav, const QString& mp3);
// A ProTracker "M.K." module named `name` whose first channel plays a looped
// sine sample (32 bytes per cycle) at period 428 - about 259 Hz - from row 0 to
// a pattern break after `rows` rows (0.12 s each at the default speed 6 and
// tempo 125); the other three channels are empty.
void writeSineMod(const QString& path, const QString& name, int rows);
constexpr double kModRowSeconds = 0.12;
constexpr double kModToneHz = 3546894.6 / 428 / 32;
void writeBytes(const QString& path, const QByteArray& bytes);

// What the capture device heard: 16-bit stereo at 44100 Hz, as mono (L+R)/2.
struct Heard {
    int rate = 0;
    std::vector<float> mono;
    double seconds(std::size_t frame) const { return static_cast<double>(frame) / rate; }
};
Heard readCapture(const QString& path);

// A stretch of sound: frames [begin, end) louder than the threshold, with no
// quieter gap longer than `bridgeFrames` inside.
struct SoundRun {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::vector<SoundRun> soundRuns(const std::vector<float>& samples, float threshold,
                                std::size_t bridgeFrames);
// One part of what was heard: consecutive stretches of sound at one pitch. A
// stretch is split when the mixer falls behind on a loaded machine (the device
// then plays silence meanwhile); the pieces of one part are joined again here.
struct HeardPart {
    std::size_t pitch = 0;  // index of the nearest of the frequencies asked about
    std::size_t begin = 0, end = 0;
    std::size_t pieces = 0;
    double soundingSeconds = 0;
    double frequency = 0;  // over the longest piece, edges left out
    double rms = 0;
};
std::vector<HeardPart> partsByPitch(const Heard& heard, const std::vector<double>& frequencies);
double rms(const std::vector<float>& samples, std::size_t begin, std::size_t end);
// Frequency from the count of upward zero crossings over [begin, end).
double zeroCrossingHz(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                      int rate);
// Index of the first sample from `from` on whose magnitude exceeds threshold; npos when none.
std::size_t firstAbove(const std::vector<float>& samples, float threshold, std::size_t from = 0);
constexpr std::size_t npos = static_cast<std::size_t>(-1);

}  // namespace enginetest
