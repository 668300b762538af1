/*
 * Turns a WavFile description into the bytes of a RIFF WAVE file and writes them to disk. wavBytes
 * takes the frame count from framesOf and asks wavSample for every channel of every frame in turn.
 * It encodes each value into an interleaved data buffer, then builds the RIFF header, the optional
 * LIST and fact chunks, the fmt chunk and the data chunk around that buffer. The RIFF size is
 * written as zero first and patched once the whole length is known. writeWav hands the result to
 * writeBytes.
 */
#include "tests/support/WavFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace vornacle::test {

namespace {

// Writes low byte first, as RIFF requires, so 0x1234 becomes 34 12; bits above the low 16 of v are
// dropped.
void put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// S32 and F32 both fall to the default of 32 bits.
int bitsOf(WavEncoding e) {
    switch (e) {
        case WavEncoding::U8:
            return 8;
        case WavEncoding::S16:
            return 16;
        case WavEncoding::S24:
            return 24;
        default:
            return 32;
    }
}
// Without frames, seconds x rate is truncated toward zero: 0.5 s at 44100 gives 22050 frames, and
// 0.00001 s gives 0.
std::size_t framesOf(const WavFile& wave) {
    return wave.frames ? *wave.frames : static_cast<std::size_t>(wave.seconds * wave.rate);
}

}  // namespace

// A sample function replaces both the sine and rightInverted. For example, at rate 8000, frequency
// 1000 and frame 2 the phase is pi/2, so amplitude 0.5 gives 0.5 on channel 0 and -0.5 on channel
// 1.
double wavSample(const WavFile& wave, std::size_t frame, int channel) {
    if (wave.sample) return wave.sample(frame, channel);
    const double v =
        wave.amplitude * std::sin(2 * std::numbers::pi * wave.frequency * frame / wave.rate);
    return wave.rightInverted && channel == 1 ? -v : v;
}

std::vector<unsigned char> wavBytes(const WavFile& wave) {
    const int bits = bitsOf(wave.encoding);
    const std::size_t frames = framesOf(wave);
    // Bytes per frame: 2 channels of S24 give 6. The same value sets the fmt chunk's block align
    // and byte rate.
    const uint32_t blockAlign = static_cast<uint32_t>(wave.channels * bits / 8);
    std::vector<unsigned char> data;
    data.reserve(frames * blockAlign);
    // Samples are interleaved: every channel of frame 0, then every channel of frame 1, and so on.
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < wave.channels; ++c) {
            const double v = wavSample(wave, i, c);
            switch (wave.encoding) {
                case WavEncoding::U8:
                    // Offset around 128: 0.5 x 127 = 63.5 rounds away from zero to 64, giving 192,
                    // and -1 gives 1.
                    data.push_back(static_cast<unsigned char>(std::lround(v * 127) + 128));
                    break;
                case WavEncoding::S16:
                    // The cast through int32_t keeps the two's complement pattern, so -0.5 becomes
                    // -16384 and is written as 00 C0.
                    put16(data,
                          static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 32767))));
                    break;
                case WavEncoding::S24: {
                    const auto s =
                        static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 8388607)));
                    // Only the low three bytes of the 32-bit two's complement value are kept, so a
                    // negative value still has bit 23 set.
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
                    // The float's bit pattern is copied into an integer and then written low byte
                    // first like any other 32-bit value.
                    const float f = static_cast<float>(v);
                    uint32_t u;
                    std::memcpy(&u, &f, 4);
                    put32(data, u);
                    break;
                }
            }
        }
    }
    std::vector<unsigned char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 0);  // patched below
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    if (wave.oddChunks) {
        out.insert(out.end(), {'L', 'I', 'S', 'T'});  // id
        put32(out, 5);                                // odd size: one pad byte follows
        out.insert(out.end(), {'I', 'N', 'F', 'O', 'x', 0});
    }
    out.insert(out.end(), {'f', 'm', 't', ' '});
    put32(out, 16);
    // Format tag 3 marks IEEE float samples and 1 marks integer PCM.
    put16(out, wave.encoding == WavEncoding::F32 ? 3 : 1);  // format tag
    put16(out, static_cast<uint32_t>(wave.channels));
    put32(out, static_cast<uint32_t>(wave.rate));
    // Stereo S16 at 44100 gives 44100 x 4 = 176400.
    put32(out, static_cast<uint32_t>(wave.rate) * blockAlign);  // byte rate
    put16(out, blockAlign);
    put16(out, static_cast<uint32_t>(bits));
    if (wave.oddChunks) {
        out.insert(out.end(), {'f', 'a', 'c', 't'});
        put32(out, 4);
        put32(out, static_cast<uint32_t>(frames));
    }
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    // Only the data chunk's size is replaced; the RIFF size patched below still counts the real
    // bytes.
    put32(out, wave.streamingSize ? 0xFFFFFFFFu : static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // Counts everything after the RIFF id and its size field, then stores it in bytes 4 to 7, low
    // byte first.
    const auto riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<unsigned char>((riff >> (8 * i)) & 0xFF);
    return out;
}

void writeWav(const std::string& path, const WavFile& wave) { writeBytes(path, wavBytes(wave)); }

// The file is opened in binary mode and truncated. A failed open leaves the stream failed, so the
// one check after the write also covers that case.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace vornacle::test
