// Tracker modules (MOD, XM, IT, S3M, MTM) through libopenmpt, rendered as
// stereo float at the rate the caller asks for.
#pragma once

#include <string>
#include <vector>

#include "audio/bass/Decoder.h"
#include "audio/bass/InputFile.h"

struct openmpt_module;

namespace vornacle::bass {

class ModuleDecoder : public Decoder {
public:
    // Throws BassError(FILEFORM) for anything that is not one of the supported
    // module formats. flags: BASS_MUSIC_RAMP / BASS_MUSIC_RAMPS choose the
    // volume ramping (none without either).
    static std::unique_ptr<ModuleDecoder> open(InputFile& file, int rate, DWORD flags);
    ~ModuleDecoder() override;

    const StreamFormat& format() const override { return format_; }
    std::optional<uint64_t> lengthFrames() override { return length_; }
    size_t read(float* out, size_t frames) override;
    bool seek(uint64_t frame) override;
    const char* tags(DWORD type) override;

private:
    ModuleDecoder() = default;
    std::string metadata(const char* key) const;

    openmpt_module* module_ = nullptr;
    StreamFormat format_;
    uint64_t length_ = 0;
    uint64_t position_ = 0;  // frames rendered since the start
    std::string name_;
    std::string message_;
    std::vector<float> discard_;
};

}  // namespace vornacle::bass
