// Spectra of a channel's heard-history, computed as the mixer renders it.
//
// An analyser asks for the 2048-point spectrum of what is heard some 30 times
// a second, each time after sleeping: computed then, every request pays for
// cold caches (the FFT's code and tables, the history), several times the
// cost of the transform itself. The mixer renders close to a second at a
// time, so it computes a frame every kStep samples of history in one warm
// batch, and a request only copies the frame of the latest step heard.
//
// Frames are made only while someone asks: each request keeps them coming for
// the next few seconds of history, so a channel nobody analyses costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vornacle::bass {

class SpectrumFrames {
public:
    static constexpr size_t kSize = 2048;       // samples per transform
    static constexpr size_t kBins = kSize / 2;  // magnitudes per frame
    static constexpr size_t kStep = 1024;  // history samples between frames (23 ms at 44.1 kHz)
    static constexpr size_t kSlots = 64;  // frames kept: 1.49 s at 44.1 kHz, as long as the history

    // Fills kSize mono samples of history ending (exclusive) at the given index.
    using HistoryReader = std::function<void(uint64_t end, float* out)>;

    // A request for the frame heard at history index end: frames up to
    // keepFor samples past it will be computed.
    void request(uint64_t end, uint64_t keepFor);
    // The history grew from index from to index to: computes the frames at
    // the steps in (from, to] that were requested.
    void historyGrew(uint64_t from, uint64_t to, const HistoryReader& read);
    // The history was cut back to index end: frames past it no longer hold.
    void historyCutTo(uint64_t end);
    // Copies the frame at the latest step at or before end, if it was computed
    // (and not cut since).
    bool copyLatest(uint64_t end, float* out) const;

private:
    static constexpr uint64_t kNone = UINT64_MAX;

    static size_t slotOf(uint64_t key) { return static_cast<size_t>(key / kStep % kSlots); }
    float* frameOf(uint64_t key) { return magnitudes_.data() + slotOf(key) * kBins; }
    const float* frameOf(uint64_t key) const { return magnitudes_.data() + slotOf(key) * kBins; }

    uint64_t wantedUntil_ = 0;
    std::vector<float> magnitudes_;  // kSlots frames, allocated on the first request
    std::vector<uint64_t> keys_;     // history index each slot's frame ends at
};

}  // namespace vornacle::bass
