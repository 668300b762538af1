// Magnitude spectra through FFTW (single precision). One plan per size, made
// once; each thread transforms in a buffer of its own, so calls may overlap.
// The transform runs in place.
#pragma once

#include <cstddef>

namespace vornacle::bass {

// The calling thread's input buffer for n samples (n = 512, 1024, 2048 or
// 4096), or nullptr for another n. Fill it with n mono samples, oldest first,
// then call magnitudeSpectrum.
float* spectrumInput(size_t n);

// Transforms the samples in spectrumInput(n) and writes n/2 magnitudes to out,
// scaled so that a full-scale sine gives a peak near 1.0. window: apply a Hann
// window first.
void magnitudeSpectrum(size_t n, bool window, float* out);

}  // namespace vornacle::bass
