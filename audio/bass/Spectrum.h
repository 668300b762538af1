// Magnitude spectra through FFTW (single precision). One plan per size, made
// once; every call works on the caller's buffers, so calls may overlap.
#pragma once

#include <cstddef>

namespace vornacle::bass {

// samples: n mono samples (n = 512, 1024, 2048 or 4096), oldest first.
// Writes n/2 magnitudes to out, scaled so that a full-scale sine gives a peak
// near 1.0. window: apply a Hann window first. Returns false for another n.
bool magnitudeSpectrum(const float *samples, size_t n, bool window, float *out);

} // namespace vornacle::bass
