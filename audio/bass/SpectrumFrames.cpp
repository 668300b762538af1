/*
 * Computes spectrum frames at every kStep of history, but only up to the horizon that requests
 * extend. It writes them into a ring of kSlots slots, where keys_ records which history index each
 * slot currently holds.
 */
#include "audio/bass/SpectrumFrames.h"

#include <algorithm>

#include "audio/bass/Spectrum.h"

namespace vornacle::bass {

void SpectrumFrames::request(uint64_t end, uint64_t keepFor) {
    if (magnitudes_.empty()) {
        magnitudes_.assign(kSlots * kBins, 0.0f);
        keys_.assign(kSlots, kNone);
    }
    // The horizon only grows: a request at 10000 with keepFor 44100 wants frames up to 54100.
    wantedUntil_ = std::max(wantedUntil_, end + keepFor);
}

void SpectrumFrames::historyGrew(uint64_t from, uint64_t to, const HistoryReader& read) {
    const uint64_t last = std::min(to, wantedUntil_);
    // This is the first step strictly after from: from 2048 gives 3072, and from 2047 gives 2048.
    uint64_t key = (from / kStep + 1) * kStep;
    if (magnitudes_.empty() || key > last) return;
    // Only the newest kSlots steps would survive in the ring anyway.
    const uint64_t oldestKept = last >= kSlots * kStep ? last - (kSlots - 1) * kStep : 0;
    // Older steps are skipped. With last 100000, oldestKept is 35488, rounded down to 34816, so
    // steps 34 through 97 fill all 64 slots once.
    if (key < oldestKept) key = oldestKept - oldestKept % kStep;
    for (; key <= last; key += kStep) {
        float* samples = spectrumInput(kSize);
        read(key, samples);
        magnitudeSpectrum(kSize, true, frameOf(key));
        keys_[slotOf(key)] = key;
    }
}

void SpectrumFrames::historyCutTo(uint64_t end) {
    for (uint64_t& key : keys_)
        if (key != kNone && key > end) key = kNone;
}

bool SpectrumFrames::copyLatest(uint64_t end, float* out) const {
    const uint64_t key = end - end % kStep;
    // Index 0 has no frame. A slot reused by a newer step, or cut to kNone, fails the key match.
    if (keys_.empty() || key == 0 || keys_[slotOf(key)] != key) return false;
    std::copy_n(frameOf(key), kBins, out);
    return true;
}

}  // namespace vornacle::bass
