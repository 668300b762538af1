/*
 * Converts sample rate through libsoxr in callback mode. soxr asks supplyInput for input, which
 * forwards to supply, which fills the member buffer through the pull function. output drains soxr
 * until the requested frames exist or soxr yields nothing more. reset clears soxr's buffered state
 * and attaches the input callback again before the next output.
 */
#include "audio/bass/Resampler.h"

#include <soxr.h>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

namespace {

constexpr size_t kInputChunkFrames = 2048;

size_t supplyInput(void* self, soxr_in_t* data, size_t requested) {
    const float* chunk = nullptr;
    const size_t got = static_cast<Resampler*>(self)->supply(&chunk, requested);
    *data = chunk;
    return got;
}

}  // namespace

Resampler::Resampler(double inRate, double outRate, int channels, Pull pull)
    : channels_(channels),
      pull_(std::move(pull)),
      input_(kInputChunkFrames * static_cast<size_t>(channels)) {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    soxr_ = soxr_create(inRate, outRate, static_cast<unsigned>(channels), &error, &io, &quality,
                        &runtime);
    if (soxr_ == nullptr || error != nullptr) fail(BASS_ERROR_CREATE);
    attach();
}

Resampler::~Resampler() {
    if (soxr_ != nullptr) soxr_delete(soxr_);
}

void Resampler::attach() { soxr_set_input_fn(soxr_, supplyInput, this, kInputChunkFrames); }

size_t Resampler::supply(const float** data, size_t requested) {
    // Clamping keeps pull from writing past input_, which holds kInputChunkFrames frames of
    // interleaved floats.
    if (requested > kInputChunkFrames) requested = kInputChunkFrames;
    *data = input_.data();
    // A count of 0 from pull becomes soxr's end of input, after which output returns short.
    return pull_(input_.data(), requested);
}

size_t Resampler::output(float* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
        const size_t got =
            soxr_output(soxr_, out + done * static_cast<size_t>(channels_), frames - done);
        if (got == 0) break;
        done += got;
    }
    return done;
}

void Resampler::reset() {
    soxr_clear(soxr_);
    attach();
}

}  // namespace vornacle::bass
