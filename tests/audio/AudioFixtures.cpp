/*
 * Audio helpers for the tests. They provide a scratch folder per process and an in-memory writer
 * of sine-tone WAV files in several sample encodings. Thin wrappers shell out to lame, oggenc,
 * flac and ffprobe. Readers turn a captured 16-bit stereo WAV back into float samples for loudness
 * and onset checks. wavBytes builds the bytes and writeWav stores them; the encoders take such a
 * file as input.
 */
#include "tests/audio/AudioFixtures.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

namespace vornacle::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::random_device rd;
    // The process id and a random number keep folders of parallel test processes apart.
    path_ = fs::temp_directory_path() /
            ("vornacle-audio-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ec);
}

namespace {

// Writes the low byte first, as WAV fields are little-endian; put32 writes its low half first for
// the same reason.
void put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
int bitsOf(WavEncoding e) {
    switch (e) {
        case WavEncoding::U8:
            return 8;
        case WavEncoding::S16:
            return 16;
        case WavEncoding::S24:
            return 24;
        // Both S32 and F32 fall here, as each takes 32 bits.
        default:
            return 32;
    }
}

}  // namespace

double wavSample(const WavSpec& tone, size_t frame, int channel) {
    const double v =
        tone.amplitude * std::sin(2 * std::numbers::pi * tone.frequency * frame / tone.rate);
    // Channel 1 is the negated signal, so the two channels of a stereo tone differ.
    return channel == 1 ? -v : v;
}

std::vector<unsigned char> wavBytes(const WavSpec& tone) {
    const int bits = bitsOf(tone.encoding);
    // Truncates: 2.0 s at 44100 Hz is 88200 frames. For stereo S16, blockAlign is 2*16/8 = 4
    // bytes.
    const auto frames = static_cast<size_t>(tone.seconds * tone.rate);
    const uint32_t blockAlign = static_cast<uint32_t>(tone.channels * bits / 8);
    std::vector<unsigned char> data;
    data.reserve(frames * blockAlign);
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < tone.channels; ++c) {
            const double v = wavSample(tone, i, c);
            switch (tone.encoding) {
                case WavEncoding::U8:
                    // Unsigned 8-bit is centred on 128: v = 1 gives 255, v = -1 gives 1.
                    data.push_back(static_cast<unsigned char>(std::lround(v * 127) + 128));
                    break;
                case WavEncoding::S16:
                    put16(data,
                          static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 32767))));
                    break;
                case WavEncoding::S24: {
                    const auto s =
                        static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 8388607)));
                    data.push_back(s & 0xFF);
                    data.push_back((s >> 8) & 0xFF);
                    data.push_back((s >> 16) & 0xFF);
                    break;
                }
                case WavEncoding::S32:
                    put32(data, static_cast<uint32_t>(
                                    static_cast<int32_t>(std::lround(v * 2147483647.0))));
                    break;
                case WavEncoding::F32: {
                    const float f = static_cast<float>(v);
                    uint32_t u;
                    // Copies the float's bits into an integer so they can be written little-endian
                    // like any other 32-bit field.
                    std::memcpy(&u, &f, 4);
                    put32(data, u);
                    break;
                }
            }
        }
    }
    std::vector<unsigned char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size is unknown until every chunk is in; it is filled in once the buffer is
    // complete.
    put32(out, 0);  // patched below
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    // The LIST chunk declares an odd size of 5, so a reader must skip one pad byte before the next
    // chunk; the fact chunk below adds a further unusual chunk.
    if (tone.oddChunks) {
        out.insert(out.end(), {'L', 'I', 'S', 'T'});  // id
        put32(out, 5);                                // odd size: one pad byte follows
        out.insert(out.end(), {'I', 'N', 'F', 'O', 'x', 0});
    }
    out.insert(out.end(), {'f', 'm', 't', ' '});
    put32(out, 16);
    // Tag 3 marks IEEE float and 1 integer PCM.
    put16(out, tone.encoding == WavEncoding::F32 ? 3 : 1);  // format tag
    put16(out, static_cast<uint32_t>(tone.channels));
    put32(out, static_cast<uint32_t>(tone.rate));
    put32(out, static_cast<uint32_t>(tone.rate) * blockAlign);  // byte rate
    put16(out, blockAlign);
    put16(out, static_cast<uint32_t>(bits));
    if (tone.oddChunks) {
        out.insert(out.end(), {'f', 'a', 'c', 't'});
        put32(out, 4);
        put32(out, static_cast<uint32_t>(frames));
    }
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    // streamingSize puts 0xFFFFFFFF as the data length, as a writer that never learned the length
    // would.
    put32(out, tone.streamingSize ? 0xFFFFFFFFu : static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // Everything after the RIFF id and its size field: the total length minus 8.
    const auto riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<unsigned char>((riff >> (8 * i)) & 0xFF);
    return out;
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

void writeWav(const std::string& path, const WavSpec& tone) { writeBytes(path, wavBytes(tone)); }

bool run(const std::string& command) {
    // All output is discarded; only a zero exit status counts as success.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool encodeMp3(const std::string& wav, const std::string& mp3, const std::string& extra) {
    // Paths are wrapped in single quotes; extra is left unquoted so it can carry several options.
    return run("lame --quiet " + extra + " '" + wav + "' '" + mp3 + "'");
}

bool encodeOgg(const std::string& wav, const std::string& ogg, const std::string& extra) {
    return run("oggenc --quiet " + extra + " -o '" + ogg + "' '" + wav + "'");
}

bool encodeFlac(const std::string& wav, const std::string& flac) {
    return run("flac --silent --force -o '" + flac + "' '" + wav + "'");
}

namespace {

std::string firstLine(const std::string& cmd) {
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return {};
    // fgets keeps at most 127 characters of the first line, the newline included.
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
    // Returns -1 when either query yields no line.
    if (frames.empty() || rate.empty()) return -1;
    // Counted frames times 1152 over the sample rate: 115 frames at 44100 Hz give 132480 / 44100,
    // about 3.00 s.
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
    // Returns -1 when the command cannot start or prints nothing.
    return ok ? std::atof(line) : -1;
}

Capture readCapture(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)),
                                     std::istreambuf_iterator<char>());
    Capture c;
    // Files shorter than a 44-byte header return an empty Capture. Otherwise that fixed layout is
    // read: sample rate at offset 24 and data size at offset 40.
    if (bytes.size() < 44) return c;
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    c.rate = static_cast<int>(le32(24));
    // Caps the declared data size at the bytes actually present, so a truncated file or a
    // 0xFFFFFFFF size stays within the buffer.
    const size_t dataBytes = std::min<size_t>(le32(40), bytes.size() - 44);
    // Four bytes per frame, left then right as 16-bit samples; a trailing partial frame is
    // dropped.
    for (size_t i = 44; i + 3 < 44 + dataBytes; i += 4) {
        // Dividing by 32768 maps samples into [-1, 1).
        c.left.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8) / 32768.0f);
        c.right.push_back(static_cast<int16_t>(bytes[i + 2] | bytes[i + 3] << 8) / 32768.0f);
    }
    return c;
}

double rms(const std::vector<float>& samples, size_t from, size_t to) {
    to = std::min(to, samples.size());
    // An empty or reversed range gives 0 instead of dividing by zero.
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

size_t firstAbove(const std::vector<float>& samples, float threshold) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold) return i;
    // npos means no sample exceeded the threshold.
    return std::string::npos;
}

size_t lastAbove(const std::vector<float>& samples, float threshold) {
    // Testing i-- > 0 counts down to index 0 without the unsigned index wrapping below zero.
    for (size_t i = samples.size(); i-- > 0;)
        if (std::fabs(samples[i]) > threshold) return i;
    return std::string::npos;
}

}  // namespace vornacle::test
