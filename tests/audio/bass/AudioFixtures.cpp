/*
 * Test helpers that run ffprobe and keep its first output line, read a 16-bit stereo WAV capture
 * into left and right samples scaled to [-1, 1), measure level and threshold crossings in those
 * samples, and locate the FLAC plug-in under the build folder. Failures come back as values, not
 * exceptions: an empty string, -1, an empty Capture or npos.
 */
#include "tests/audio/bass/AudioFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vornacle::test {

namespace {

// Keeps at most 127 characters of the first line, newline included; a command that cannot start or
// prints nothing gives an empty string.
std::string firstLine(const std::string& cmd) {
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return {};
    char line[128] = {};
    const bool ok = std::fgets(line, sizeof line, p) != nullptr;
    ::pclose(p);
    return ok ? line : "";
}

}  // namespace

double ffprobeCountedSeconds(const std::string& path) {
    const std::string frames = firstLine(
        "ffprobe -v error -count_frames -select_streams a -show_entries "
        "stream=nb_read_frames -of default=noprint_wrappers=1:nokey=1 '" +
        path + "'");
    const std::string rate = firstLine(
        "ffprobe -v error -select_streams a -show_entries stream=sample_rate "
        "-of default=noprint_wrappers=1:nokey=1 '" +
        path + "'");
    if (frames.empty() || rate.empty()) return -1;
    // Frames times 1152 samples, over the rate: 40 frames at 44100 Hz give about 1.045 s.
    return std::atof(frames.c_str()) * 1152 / std::atof(rate.c_str());
}

double ffprobeSeconds(const std::string& path) {
    const std::string cmd =
        "ffprobe -v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 '" +
        path + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    char line[128] = {};
    const bool ok = std::fgets(line, sizeof line, p) != nullptr;
    ::pclose(p);
    return ok ? std::atof(line) : -1;
}

Capture readCapture(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)),
                                     std::istreambuf_iterator<char>());
    Capture c;
    // A file shorter than the 44-byte canonical header gives rate 0 and no samples.
    if (bytes.size() < 44) return c;
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    c.rate = static_cast<int>(le32(24));
    // Takes the data size from offset 40 and caps it at the bytes present, so a cut file reads as
    // far as it goes; a trailing partial frame is dropped.
    const size_t dataBytes = std::min<size_t>(le32(40), bytes.size() - 44);
    for (size_t i = 44; i + 3 < 44 + dataBytes; i += 4) {
        c.left.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8) / 32768.0f);
        c.right.push_back(static_cast<int16_t>(bytes[i + 2] | bytes[i + 3] << 8) / 32768.0f);
    }
    return c;
}

double rms(const std::vector<float>& samples, size_t from, size_t to) {
    to = std::min(to, samples.size());
    // An empty or inverted range gives 0 rather than dividing by zero.
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

size_t firstAbove(const std::vector<float>& samples, float threshold) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold) return i;
    return std::string::npos;
}

size_t lastAbove(const std::vector<float>& samples, float threshold) {
    for (size_t i = samples.size(); i-- > 0;)
        if (std::fabs(samples[i]) > threshold) return i;
    return std::string::npos;
}

std::string flacPluginPath() {
    // The build folder holds tests/ (this program) and plugins/.
    const char* build = std::getenv("VORNACLE_BUILD_DIR");
    // Without the variable, the parent of the executable's folder is taken as the build folder.
    const std::filesystem::path root =
        build != nullptr
            ? std::filesystem::path(build)
            : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return (root / "plugins" / "bassflac.so").string();
}

}  // namespace vornacle::test
