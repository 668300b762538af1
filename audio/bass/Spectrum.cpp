#include "Spectrum.h"

#include <array>
#include <cmath>
#include <fftw3.h>
#include <mutex>
#include <numbers>
#include <vector>

namespace vornacle::bass {

namespace {

struct Plan {
    size_t n = 0;
    fftwf_plan plan = nullptr;
    std::vector<float> window; // Hann
    float windowGain = 0;      // sum of the window
};

constexpr std::array<size_t, 4> kSizes = {512, 1024, 2048, 4096};

const Plan *planFor(size_t n)
{
    static std::array<Plan, kSizes.size()> plans;
    static std::mutex mutex; // FFTW's planner is not thread-safe
    for (size_t i = 0; i < kSizes.size(); ++i) {
        if (kSizes[i] != n)
            continue;
        std::lock_guard lock(mutex);
        Plan &p = plans[i];
        if (p.plan == nullptr) {
            float *in = fftwf_alloc_real(n);
            fftwf_complex *out = fftwf_alloc_complex(n / 2 + 1);
            p.plan = fftwf_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_ESTIMATE);
            fftwf_free(in);
            fftwf_free(out);
            p.window.resize(n);
            double sum = 0;
            for (size_t k = 0; k < n; ++k) {
                p.window[k] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * k / (n - 1)));
                sum += p.window[k];
            }
            p.windowGain = static_cast<float>(sum);
            p.n = n;
        }
        return &p;
    }
    return nullptr;
}

} // namespace

bool magnitudeSpectrum(const float *samples, size_t n, bool window, float *out)
{
    const Plan *plan = planFor(n);
    if (plan == nullptr)
        return false;
    // Buffers aligned the way the plan expects; kept per thread so that the
    // analyser's regular calls allocate nothing.
    thread_local std::array<float *, kSizes.size()> inputs {};
    thread_local std::array<fftwf_complex *, kSizes.size()> outputs {};
    struct Release {
        ~Release()
        {
            for (auto *p : inputs)
                fftwf_free(p);
            for (auto *p : outputs)
                fftwf_free(p);
        }
    };
    thread_local Release release;
    (void)release;
    size_t slot = 0;
    while (kSizes[slot] != n)
        ++slot;
    if (inputs[slot] == nullptr) {
        inputs[slot] = fftwf_alloc_real(n);
        outputs[slot] = fftwf_alloc_complex(n / 2 + 1);
    }
    float *in = inputs[slot];
    fftwf_complex *spectrum = outputs[slot];
    for (size_t k = 0; k < n; ++k)
        in[k] = window ? samples[k] * plan->window[k] : samples[k];
    fftwf_execute_dft_r2c(plan->plan, in, spectrum);
    // A sine of amplitude A puts A x (window sum) / 2 into its bin.
    const float scale = 2.0f / (window ? plan->windowGain : static_cast<float>(n));
    for (size_t k = 0; k < n / 2; ++k)
        out[k] = std::sqrt(spectrum[k][0] * spectrum[k][0] + spectrum[k][1] * spectrum[k][1]) * scale;
    return true;
}

} // namespace vornacle::bass
