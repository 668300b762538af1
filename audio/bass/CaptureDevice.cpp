/*
 * Records what a real-time device would play into a 16-bit stereo WAV file. write converts mixed
 * float frames to PCM and queues them, and a RealTimeClock paces playback. beginBlock and retract
 * move to the file the queued frames the clock reports as played, and beginBlock also writes
 * silence for frames the mixer missed. retract drops the rest of the queue so it can be rendered
 * again. A header with size 0 is written on open, and finalise, run from the destructor, rewrites
 * it with the real size.
 */
#include "audio/bass/CaptureDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

namespace {

// Writes little-endian, as WAV requires; put32 is two put16 calls, low half first.
void put16(unsigned char* p, uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}
void put32(unsigned char* p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// The 44-byte canonical header: RIFF size, "WAVE", a 16-byte PCM "fmt " chunk
// (tag 1, 2 channels, 44100 Hz, 176400 bytes/s, block 4, 16 bits), "data" size.
void fillHeader(unsigned char* h, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data, so an
    // empty file gives 36.
    put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, 2);
    put32(h + 24, CaptureDevice::kRate);
    // Byte rate is 44100 frames times 4 bytes per frame (2 channels times 2 bytes), giving 176400.
    put32(h + 28, CaptureDevice::kRate * 4);
    put16(h + 32, 4);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
}

int16_t toPcm16(float v) {
    const float scaled = v * 32768.0f;
    // Written as a negated comparison so NaN lands here too. For example, -1.0 scales to -32768
    // and returns it, while +1.0 scales to 32768 and is clamped below to 32767.
    if (!(scaled > -32768.0f)) return -32768;
    if (scaled > 32767.0f) return 32767;
    return static_cast<int16_t>(std::lrintf(scaled));
}

}  // namespace

CaptureDevice::CaptureDevice(const std::string& path, const OutputConfig& config)
    : latencyMs_(config.latencyMs), clock_(kRate, kRate * config.bufferMs / 1000) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) fail(BASS_ERROR_DRIVER);
    unsigned char header[44];
    fillHeader(header, 0);
    // A placeholder header with data size 0 keeps the file readable if it is never finalised;
    // finalise overwrites it.
    std::fwrite(header, 1, sizeof header, file_);
}

CaptureDevice::~CaptureDevice() { finalise(); }

uint64_t CaptureDevice::beginBlock() {
    uint64_t gap = 0;
    const uint64_t start = clock_.beginBlock(&gap);
    // After a gap, everything queued before the new block's start was heard before the silence
    // began; otherwise only what the clock has played so far is committed.
    commitUpTo(gap > 0 ? start : clock_.framesPlayed());
    // The mixer fell behind: the listener heard silence meanwhile (after all
    // that was queued).
    static const int16_t silence[2 * 512] = {};
    while (gap > 0) {
        const size_t n = gap > 512 ? 512 : static_cast<size_t>(gap);
        writeSamples(silence, 2 * n);
        gap -= n;
    }
    // With the queue empty, the next written frame will sit at this block's start.
    if (queuedHead_ == queued_.size()) queuedStart_ = start;
    return start;
}

void CaptureDevice::write(const float* stereo, size_t frames) {
    // The queue is compacted only once more than half of it is consumed, which keeps the cost of
    // erasing spread out.
    if (queuedHead_ > queued_.size() / 2) {
        queued_.erase(queued_.begin(), queued_.begin() + static_cast<long>(queuedHead_));
        queuedHead_ = 0;
    }
    const size_t at = queued_.size();
    queued_.resize(at + 2 * frames);
    for (size_t i = 0; i < 2 * frames; ++i) queued_[at + i] = toPcm16(stereo[i]);
    clock_.advance(frames);
}

std::optional<uint64_t> CaptureDevice::retract(uint64_t from) {
    // What reached the file cannot come back.
    const std::optional<uint64_t> resumeAt = clock_.retract(std::max(from, queuedStart_));
    if (resumeAt) {
        commitUpTo(*resumeAt);
        queued_.clear();
        queuedHead_ = 0;
        queuedStart_ = *resumeAt;
    }
    return resumeAt;
}

void CaptureDevice::commitUpTo(uint64_t frame) {
    const uint64_t queuedFrames = (queued_.size() - queuedHead_) / 2;
    // The count is clamped to what is queued; for example, queuedStart_ 1000, frame 1500 and 300
    // queued frames commit 300.
    const uint64_t heard = frame > queuedStart_ ? std::min(frame - queuedStart_, queuedFrames) : 0;
    if (heard == 0) return;
    writeSamples(queued_.data() + queuedHead_, static_cast<size_t>(2 * heard));
    queuedHead_ += static_cast<size_t>(2 * heard);
    queuedStart_ += heard;
}

void CaptureDevice::writeSamples(const int16_t* samples, size_t count) {
    unsigned char bytes[2 * 1024];
    while (count > 0) {
        const size_t n = count > 1024 ? 1024 : count;
        for (size_t i = 0; i < n; ++i) put16(bytes + 2 * i, static_cast<uint16_t>(samples[i]));
        std::fwrite(bytes, 2, n, file_);
        dataBytes_ += 2 * n;
        samples += n;
        count -= n;
    }
}

void CaptureDevice::finalise() {
    if (file_ == nullptr) return;
    // UINT64_MAX commits every queued frame, since after closing nothing can be taken back.
    commitUpTo(UINT64_MAX);  // what was queued is what the listener hears next
    beginBlock();            // then the silence heard since the last block, up to now
    unsigned char header[44];
    // Caps the data size so that 36 + data still fits the 32-bit RIFF size field.
    const uint64_t limit = 0xFFFFFFFFu - 36;
    fillHeader(header, static_cast<uint32_t>(dataBytes_ > limit ? limit : dataBytes_));
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header, 1, sizeof header, file_);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace vornacle::bass
