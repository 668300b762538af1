// MPEG audio layers 1-3 through libmpg123, decoded straight to float. ID3v2
// tags are skipped; gapless information (LAME/Info header) is honoured.
#pragma once

#include <string>

#include "audio/bass/Decoder.h"
#include "audio/bass/InputFile.h"

struct mpg123_handle_struct;

namespace vornacle::bass {

class Mpg123Decoder : public Decoder {
public:
    // Returns nullptr when the source holds no MPEG audio frames.
    static std::unique_ptr<Mpg123Decoder> open(InputFile& file);
    ~Mpg123Decoder() override;

    const StreamFormat& format() const override { return format_; }
    std::optional<uint64_t> lengthFrames() override;
    size_t read(float* out, size_t frames) override;
    bool seek(uint64_t frame) override;
    const char* tags(DWORD type) override;

private:
    explicit Mpg123Decoder(InputFile& file) : file_(file) {}
    bool start();
    bool bitrateIsConstant();

    InputFile& file_;
    mpg123_handle_struct* handle_ = nullptr;
    StreamFormat format_;
    std::optional<uint64_t> length_;
    bool lengthExact_ = false;
    bool ended_ = false;
    std::string id3v1_;
};

}  // namespace vornacle::bass
