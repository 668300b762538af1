#include "audio/bass/Spectrum.h"

#include <fftw3.h>

#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>
#include <vector>

namespace vornacle::bass {

namespace {

constexpr std::array<size_t, 4> kSizes = {512, 1024, 2048, 4096};

std::optional<size_t> slotOf(size_t n) {
    for (size_t i = 0; i < kSizes.size(); ++i)
        if (kSizes[i] == n) return i;
    return std::nullopt;
}

// Room for n real samples or, after the transform, n/2 + 1 complex bins.
size_t bufferFloats(size_t n) { return 2 * (n / 2 + 1); }

// In-place real-to-complex plans, made on first use.
fftwf_plan planFor(size_t slot) {
    static std::array<fftwf_plan, kSizes.size()> plans{};
    static std::mutex mutex;  // FFTW's planner is not thread-safe
    std::lock_guard lock(mutex);
    if (plans[slot] == nullptr) {
        const size_t n = kSizes[slot];
        float* buffer = fftwf_alloc_real(bufferFloats(n));
        plans[slot] = fftwf_plan_dft_r2c_1d(
            static_cast<int>(n), buffer, reinterpret_cast<fftwf_complex*>(buffer), FFTW_ESTIMATE);
        fftwf_free(buffer);
    }
    return plans[slot];
}

// Multiplies by the Hann window 0.5 - 0.5 cos(2 pi k / (n - 1)), from a
// table per size made on first use.
void applyHann(float* samples, size_t n) {
    static const std::array<std::vector<float>, kSizes.size()> windows = [] {
        std::array<std::vector<float>, kSizes.size()> w;
        for (size_t i = 0; i < kSizes.size(); ++i) {
            const size_t size = kSizes[i];
            w[i].resize(size);
            for (size_t k = 0; k < size; ++k)
                w[i][k] = static_cast<float>(
                    0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(k) /
                                         static_cast<double>(size - 1)));
        }
        return w;
    }();
    const float* window = windows[*slotOf(n)].data();
    for (size_t k = 0; k < n; ++k) samples[k] *= window[k];
}

struct ThreadBuffers {
    std::array<float*, kSizes.size()> buffers{};
    ~ThreadBuffers() {
        for (float* b : buffers) fftwf_free(b);
    }
};

}  // namespace

float* spectrumInput(size_t n) {
    const std::optional<size_t> slot = slotOf(n);
    if (!slot) return nullptr;
    thread_local ThreadBuffers mine;
    float*& buffer = mine.buffers[*slot];
    if (buffer == nullptr) buffer = fftwf_alloc_real(bufferFloats(n));
    return buffer;
}

void magnitudeSpectrum(size_t n, bool window, float* out) {
    float* samples = spectrumInput(n);
    if (samples == nullptr) return;
    if (window) applyHann(samples, n);
    auto* bins = reinterpret_cast<fftwf_complex*>(samples);
    fftwf_execute_dft_r2c(planFor(*slotOf(n)), samples, bins);
    // A sine of amplitude A puts A x (window sum) / 2 into its bin; the Hann
    // window above sums to (n - 1) / 2.
    const float windowSum = window ? static_cast<float>(n - 1) / 2 : static_cast<float>(n);
    const float scale = 2.0f / windowSum;
    for (size_t k = 0; k < n / 2; ++k)
        out[k] = std::sqrt(bins[k][0] * bins[k][0] + bins[k][1] * bins[k][1]) * scale;
}

}  // namespace vornacle::bass
