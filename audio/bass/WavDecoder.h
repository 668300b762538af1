// WAV reader: RIFF/WAVE with PCM (8/16/24/32-bit), IEEE float (32/64-bit) or
// WAVE_FORMAT_EXTENSIBLE carrying either. Unknown chunks, odd chunk sizes (pad
// byte), chunks before "fmt ", a data size of 0 or 0xFFFFFFFF (written while
// streaming) and a data chunk cut short by the file end are all accepted.
#pragma once

#include <vector>

#include "audio/bass/Decoder.h"
#include "audio/bass/InputFile.h"

namespace vornacle::bass {

class WavDecoder : public Decoder {
public:
    // Returns nullptr when the source is not a RIFF/WAVE file; throws
    // BassError(FILEFORM/EMPTY) when it is one that cannot be played.
    static std::unique_ptr<WavDecoder> open(InputFile& file);

    const StreamFormat& format() const override { return format_; }
    std::optional<uint64_t> lengthFrames() override { return frameCount_; }
    size_t read(float* out, size_t frames) override;
    bool seek(uint64_t frame) override;

private:
    enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32, Float64 };

    WavDecoder(InputFile& file) : file_(file) {}
    void convert(const unsigned char* in, float* out, size_t samples) const;

    InputFile& file_;
    StreamFormat format_;
    Encoding encoding_ = Encoding::Signed16;
    uint64_t dataOffset_ = 0;
    uint32_t blockAlign_ = 0;
    uint64_t frameCount_ = 0;
    uint64_t frame_ = 0;
    std::vector<unsigned char> raw_;
};

}  // namespace vornacle::bass
