// One interface for every decoder: built-in formats and plug-ins alike. A
// decoder turns a byte source into interleaved 32-bit float frames at its own
// rate. Not thread-safe: its channel serialises the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "audio/bass/bass.h"

namespace vornacle::bass {

struct StreamFormat {
    int rate = 0;        // Hz, > 0
    int channels = 0;    // 1..8
    DWORD ctype = 0;     // BASS_CTYPE_*
    DWORD origres = 0;   // source resolution in bits, 0 when not fixed
    HPLUGIN plugin = 0;  // plug-in that decodes it, 0 for built-in decoders
};

class Decoder {
public:
    virtual ~Decoder() = default;

    virtual const StreamFormat& format() const = 0;
    // Length in frames when known.
    virtual std::optional<uint64_t> lengthFrames() = 0;
    // Decodes up to frames frames into out (frames x channels floats); returns
    // the frames written, 0 at the end (a damaged remainder also ends the stream).
    virtual size_t read(float* out, size_t frames) = 0;
    // Moves to an exact frame; false when the decoder cannot get there.
    virtual bool seek(uint64_t frame) = 0;
    // Tags of a BASS_TAG_* type, or nullptr.
    virtual const char* tags(DWORD /*type*/) { return nullptr; }
};

}  // namespace vornacle::bass
