// libFuzzer target: the WAV reader on arbitrary bytes (parse, then decode and
// seek through whatever it accepts).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/bass/BassError.h"
#include "audio/bass/InputFile.h"
#include "audio/bass/WavDecoder.h"

using namespace vornacle::bass;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    try {
        InputFile file = InputFile::openMemory(data, size);
        std::unique_ptr<WavDecoder> dec = WavDecoder::open(file);
        if (!dec) return 0;
        const int channels = dec->format().channels;
        std::vector<float> buffer(512 * static_cast<size_t>(channels));
        while (dec->read(buffer.data(), 512) > 0) {
        }
        dec->seek(*dec->lengthFrames() / 2);
        dec->read(buffer.data(), 512);
    } catch (const BassError&) {
        // refused with an error code: the expected outcome for bad input
    }
    return 0;
}
