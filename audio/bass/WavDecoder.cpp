#include "audio/bass/WavDecoder.h"

#include <cstring>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
// Chunks looked at before "fmt " and "data" must have turned up. Real files
// carry a handful; the bound keeps a file of zeros (a chain of empty chunks
// eight bytes apart) from being walked for gigabytes.
constexpr int kMaxChunks = 64;

// Float samples are taken as they are except NaN and absurd magnitudes, which
// would poison the mix and the spectrum.
float sanitize(double v) {
    return v == v ? static_cast<float>(v < -8.0 ? -8.0 : v > 8.0 ? 8.0 : v) : 0.0f;
}

uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct FmtChunk {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// "fmt " chunk layout (little-endian): format tag u16, channels u16, sample
// rate u32, byte rate u32, block align u16, bits per sample u16; for
// WAVE_FORMAT_EXTENSIBLE then cbSize u16, valid bits u16, channel mask u32 and
// the sub-format GUID, whose first two bytes are the real format tag.
FmtChunk parseFmt(const unsigned char* p, uint32_t size) {
    if (size < 16) fail(BASS_ERROR_FILEFORM);
    FmtChunk f;
    f.tag = le16(p);
    f.channels = le16(p + 2);
    f.rate = le32(p + 4);
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    if (f.tag == kFormatExtensible) {
        if (size < 40) fail(BASS_ERROR_FILEFORM);
        f.tag = le16(p + 24);
    }
    return f;
}

}  // namespace

std::unique_ptr<WavDecoder> WavDecoder::open(InputFile& file) {
    // RIFF header: "RIFF", size u32, "WAVE".
    unsigned char header[12];
    file.seek(0);
    if (file.read(header, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return nullptr;

    std::unique_ptr<WavDecoder> dec(new WavDecoder(file));
    FmtChunk fmt;
    bool haveFmt = false;
    bool haveData = false;
    uint64_t dataSize = 0;
    uint64_t pos = 12;
    // Chunks: id[4], size u32, body padded to an even length. Bodies other
    // than "fmt " are skipped by seeking.
    for (int chunks = 0; !haveData && chunks < kMaxChunks; ++chunks) {
        unsigned char chunk[8];
        if (!file.seek(pos) || file.read(chunk, 8) != 8) break;
        const uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char body[64] = {};
            const uint32_t want = size < sizeof body ? size : sizeof body;
            if (file.read(body, want) != want) fail(BASS_ERROR_FILEFORM);
            fmt = parseFmt(body, want);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dec->dataOffset_ = pos + 8;
            const uint64_t available = file.size() - dec->dataOffset_;
            dataSize = (size == 0 || size == 0xFFFFFFFFu || size > available) ? available : size;
            haveData = true;
        }
        pos += 8 + static_cast<uint64_t>(size) + (size & 1);
    }
    if (!haveFmt || !haveData) fail(BASS_ERROR_FILEFORM);

    Encoding enc;
    if (fmt.tag == kFormatPcm && fmt.bits == 8)
        enc = Encoding::Unsigned8;
    else if (fmt.tag == kFormatPcm && fmt.bits == 16)
        enc = Encoding::Signed16;
    else if (fmt.tag == kFormatPcm && fmt.bits == 24)
        enc = Encoding::Signed24;
    else if (fmt.tag == kFormatPcm && fmt.bits == 32)
        enc = Encoding::Signed32;
    else if (fmt.tag == kFormatFloat && fmt.bits == 32)
        enc = Encoding::Float32;
    else if (fmt.tag == kFormatFloat && fmt.bits == 64)
        enc = Encoding::Float64;
    else
        fail(BASS_ERROR_FILEFORM);
    if (fmt.channels < 1 || fmt.channels > kMaxChannels || fmt.rate < 1000 || fmt.rate > 768000)
        fail(BASS_ERROR_FILEFORM);
    const uint32_t frameBytes = fmt.channels * (fmt.bits / 8u);
    if (fmt.blockAlign != 0 && fmt.blockAlign != frameBytes) fail(BASS_ERROR_FILEFORM);

    dec->encoding_ = enc;
    dec->blockAlign_ = frameBytes;
    dec->frameCount_ = dataSize / frameBytes;
    if (dec->frameCount_ == 0) fail(BASS_ERROR_EMPTY);
    dec->format_.rate = static_cast<int>(fmt.rate);
    dec->format_.channels = fmt.channels;
    dec->format_.ctype = BASS_CTYPE_STREAM_WAV | fmt.tag;
    dec->format_.origres = fmt.bits;
    file.seek(dec->dataOffset_);
    return dec;
}

size_t WavDecoder::read(float* out, size_t frames) {
    const uint64_t left = frameCount_ - frame_;
    if (frames > left) frames = static_cast<size_t>(left);
    if (frames == 0) return 0;
    const size_t bytes = frames * blockAlign_;
    if (raw_.size() < bytes) raw_.resize(bytes);
    if (!file_.seek(dataOffset_ + frame_ * blockAlign_)) return 0;
    const size_t got = file_.read(raw_.data(), bytes) / blockAlign_;
    convert(raw_.data(), out, got * static_cast<size_t>(format_.channels));
    frame_ += got;
    if (got < frames) frameCount_ = frame_;  // the file ended early: the stream ends here
    return got;
}

bool WavDecoder::seek(uint64_t frame) {
    if (frame > frameCount_) return false;
    frame_ = frame;
    return true;
}

void WavDecoder::convert(const unsigned char* in, float* out, size_t samples) const {
    switch (encoding_) {
        case Encoding::Unsigned8:
            for (size_t i = 0; i < samples; ++i)
                out[i] = (static_cast<int>(in[i]) - 128) * (1.0f / 128.0f);
            break;
        case Encoding::Signed16:
            for (size_t i = 0; i < samples; ++i)
                out[i] = static_cast<int16_t>(le16(in + 2 * i)) * (1.0f / 32768.0f);
            break;
        case Encoding::Signed24:
            for (size_t i = 0; i < samples; ++i) {
                const unsigned char* p = in + 3 * i;
                const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 |
                                                       static_cast<uint32_t>(p[1]) << 16 |
                                                       static_cast<uint32_t>(p[2]) << 24);
                out[i] = static_cast<float>(v) * (1.0f / 2147483648.0f);
            }
            break;
        case Encoding::Signed32:
            for (size_t i = 0; i < samples; ++i)
                out[i] = static_cast<float>(static_cast<int32_t>(le32(in + 4 * i))) *
                         (1.0f / 2147483648.0f);
            break;
        case Encoding::Float32:
            for (size_t i = 0; i < samples; ++i) {
                const uint32_t bits = le32(in + 4 * i);
                float v;
                std::memcpy(&v, &bits, 4);
                out[i] = sanitize(v);
            }
            break;
        case Encoding::Float64:
            for (size_t i = 0; i < samples; ++i) {
                const uint64_t bits = static_cast<uint64_t>(le32(in + 8 * i)) |
                                      static_cast<uint64_t>(le32(in + 8 * i + 4)) << 32;
                double v;
                std::memcpy(&v, &bits, 8);
                out[i] = sanitize(v);
            }
            break;
    }
}

}  // namespace vornacle::bass
