// Sample-rate conversion through libsoxr (high quality), pulling its input
// from a callback. Output is aligned with the input (soxr removes its own
// delay), so output frame k corresponds to input frame k x in/out.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

struct soxr;

namespace vornacle::bass {

class Resampler {
public:
    // pull(buffer, frames) fills up to frames frames, returns the count (0 = end).
    using Pull = std::function<size_t(float*, size_t)>;

    Resampler(double inRate, double outRate, int channels, Pull pull);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Produces up to frames output frames; fewer only once the input has ended
    // and everything buffered has been flushed.
    size_t output(float* out, size_t frames);
    // Forgets buffered input (after a seek).
    void reset();

    // Input callback for soxr: hands out the next chunk of pulled frames.
    size_t supply(const float** data, size_t requested);

private:
    void attach();

    soxr* soxr_ = nullptr;
    int channels_;
    Pull pull_;
    std::vector<float> input_;
};

}  // namespace vornacle::bass
