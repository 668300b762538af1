// Ogg Vorbis through libvorbisfile. Chained files play through; the first
// link's channel count is kept (later links are mapped onto it).
#pragma once

#include <memory>
#include <string>

#include "audio/bass/Decoder.h"
#include "audio/bass/InputFile.h"

namespace vornacle::bass {

class VorbisDecoder : public Decoder {
public:
    // Returns nullptr when the source is not an Ogg Vorbis stream.
    static std::unique_ptr<VorbisDecoder> open(InputFile& file);
    ~VorbisDecoder() override;

    const StreamFormat& format() const override { return format_; }
    std::optional<uint64_t> lengthFrames() override { return length_; }
    size_t read(float* out, size_t frames) override;
    bool seek(uint64_t frame) override;
    const char* tags(DWORD type) override;

private:
    struct Handle;
    explicit VorbisDecoder(InputFile& file);
    // Reads the rate and channel count of the open stream; throws FILEFORM.
    void takeFormat();
    // Opens the file again from its start, read forwards only.
    bool reopenAsStream();

    InputFile& file_;
    std::unique_ptr<Handle> vf_;
    bool opened_ = false;
    bool seekable_ = true;
    StreamFormat format_;
    std::optional<uint64_t> length_;
    std::string comments_;
};

}  // namespace vornacle::bass
