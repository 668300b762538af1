// One stream or module: its decoder, playback state, attributes, syncs, DSP
// chain, and the bookkeeping that maps device frames back to the position
// heard. Every member is guarded by mutex(); the mixer renders with it held.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/bass/DecoderFactory.h"
#include "audio/bass/Resampler.h"
#include "audio/bass/SpectrumFrames.h"
#include "audio/bass/SyncEvent.h"
#include "audio/bass/bass.h"

namespace vornacle::bass {

class Channel {
public:
    enum class Kind { Stream, Music };
    enum class State { Stopped, Playing, Paused, Draining };

    // Collects what a render produces for the notifier (no allocation: fixed room).
    struct EventSink {
        std::array<SyncEvent, 64> events;
        size_t count = 0;
        void add(const SyncEvent& e) {
            if (count < events.size()) events[count++] = e;
        }
    };

    Channel(DWORD handle, Kind kind, std::unique_ptr<OpenedSource> source, DWORD flags,
            int outputRate, size_t blockFrames);
    ~Channel();

    std::mutex& mutex() { return mutex_; }
    DWORD handle() const { return handle_; }
    Kind kind() const { return kind_; }
    DWORD flags() const { return flags_; }
    bool isDecodeOnly() const { return (flags_ & BASS_STREAM_DECODE) != 0; }
    const StreamFormat& format() const { return source_->decoder->format(); }
    const std::string& fileName() const { return source_->file.name(); }
    int bytesPerSample() const;
    uint64_t bytesPerFrame() const {
        return static_cast<uint64_t>(bytesPerSample()) * format().channels;
    }

    // ---- state (caller holds mutex) ----
    State state() const { return state_; }
    // The channel was freed (or the library was): it stops for good. A thread
    // that looked it up before may still hold it; play() then fails, and the
    // mixer drops it should it be added again.
    void retire() {
        state_ = State::Stopped;
        retired_ = true;
    }
    bool retired() const { return retired_; }
    // Prepares to play; restart from the start when asked or after the end.
    void play(bool restart);
    void pause() { state_ = State::Paused; }
    // Stops; a later play resumes where the listener was.
    void stop(uint64_t playedFrame);
    // The end has been heard (notifier): stops unless played again meanwhile.
    void finish(uint64_t generation);
    uint64_t generation() const { return generation_; }

    // freq: 0 = the source rate, -1 keeps; volumeGain: linear, < 0 keeps;
    // pan: -100..100, -101 keeps. Values are checked by the caller.
    void setAttributes(int freq, float volumeGain, int pan, uint64_t playedFrame);
    DWORD playbackRate() const { return playRate_; }
    float volumeGain() const { return volumeGain_; }
    int pan() const { return pan_; }

    std::optional<uint64_t> lengthFrames() { return source_->decoder->lengthFrames(); }
    // Position heard at device frame playedFrame, in source frames.
    uint64_t heardFrame(uint64_t playedFrame) const;
    // Exact seek; false when the decoder cannot get there.
    bool seekFrame(uint64_t frame);
    // The device took back what it held from device frame mixFrame on: forget
    // what was rendered from there and go back to the source position heard
    // at that frame, so the next render continues seamlessly. A channel whose
    // end was among what was taken back plays again. False when the channel
    // had rendered nothing from mixFrame on.
    bool rewindTo(uint64_t mixFrame);

    // ---- syncs and DSP (caller holds mutex) ----
    HSYNC addSync(HSYNC handle, DWORD type, QWORD param, SYNCPROC* proc, void* user);
    bool removeSync(HSYNC handle);
    // Copies the callback of a sync; false when it is gone. Removes ONETIME syncs.
    bool takeSyncCallback(HSYNC handle, SYNCPROC** proc, void** user);
    void addFreeSyncEvents(EventSink& sink) const;
    void addDsp(HDSP handle, DSPPROC* proc, void* user, int priority);
    bool removeDsp(HDSP handle);

    // ---- data ----
    // Mixer thread: renders frames at the output rate into work buffers and
    // adds them (with volume and pan) to mix (stereo). Returns false once the
    // channel has nothing more to play.
    bool render(float* mix, size_t frames, uint64_t mixFrame, EventSink& sink);
    // Decoding channels: decodes up to frames source frames of float.
    size_t decode(float* out, size_t frames);
    // n samples of the mono signal heard up to playedFrame (zeros where none).
    void heardSamples(uint64_t playedFrame, float* out, size_t n) const;
    // The Hann-windowed 2048-point spectrum (SpectrumFrames::kBins magnitudes)
    // heard at playedFrame, from the frames computed as the channel renders,
    // at most SpectrumFrames::kStep samples old. False when no frame is ready
    // yet: the caller computes it from heardSamples. Keeps frames coming.
    bool heardSpectrum(uint64_t playedFrame, float* out);
    const char* tags(DWORD type) { return source_->decoder->tags(type); }

private:
    struct Sync {
        HSYNC handle;
        DWORD type;
        uint64_t frame;  // BASS_SYNC_POS: the source frame
        SYNCPROC* proc;
        void* user;
    };
    struct Dsp {
        HDSP handle;
        DSPPROC* proc;
        void* user;
        int priority;
    };
    // A stretch of device frames over which the source position advanced linearly.
    struct Segment {
        uint64_t mixStart;
        uint32_t frames;
        double srcStart;
        double ratio;        // source frames per device frame
        uint64_t histStart;  // index into the heard-history ring
    };

    size_t pullSource(float* out, size_t frames);
    size_t pullOutput(float* out, size_t frames);
    void runDsp(float* buffer, size_t frames);
    void rebuildResampler();
    void restartAt(uint64_t frame);
    void resetRendering(uint64_t sourceFrame);
    Segment& newestSegment() {
        return segments_[(segmentHead_ + segments_.size() - 1) % segments_.size()];
    }
    void dropNewestSegment();
    void account(size_t frames, uint64_t mixFrame, EventSink& sink);
    void addSegment(uint64_t mixStart, size_t frames, double srcStart);
    void firePositionSyncs(double srcFrom, double srcTo, uint64_t mixStart, EventSink& sink);
    void addEndEvents(uint64_t dueFrame, EventSink& sink);
    double srcPosAt(uint64_t outIndex) const {
        return srcBase_ + static_cast<double>(outIndex - srcBaseOut_) * ratio_;
    }
    void storeHistory(const float* buffer, size_t frames);
    uint64_t heardHistoryEnd(uint64_t playedFrame) const;
    void copyHistory(uint64_t end, float* out, size_t n) const;
    void mixInto(float* mix, const float* buffer, size_t frames);
    const Segment* segmentFor(uint64_t playedFrame) const;

    std::mutex mutex_;
    const DWORD handle_;
    const Kind kind_;
    const DWORD flags_;
    std::unique_ptr<OpenedSource> source_;
    const int outputRate_;

    State state_ = State::Stopped;
    bool retired_ = false;
    uint64_t generation_ = 0;
    bool sourceEnded_ = false;
    bool endAnnounced_ = false;  // the END syncs of the final end are on their way
    bool atEnd_ = false;         // finished after playing to the end

    DWORD playRate_;
    float volumeGain_ = 1;  // linear, 1 = unity
    int pan_ = 0;           // -100..100
    float gainLeft_ = 1, gainRight_ = 1;
    bool gainKnown_ = false;

    std::unique_ptr<Resampler> resampler_;
    double ratio_ = 1;          // source frames per output frame
    uint64_t inputCount_ = 0;   // source frames pulled since the last restart
    uint64_t outputCount_ = 0;  // output frames produced since the last restart
    double srcBase_ = 0;        // source position at output index srcBaseOut_
    uint64_t srcBaseOut_ = 0;
    uint64_t decodePos_ = 0;            // decoder position in source frames
    std::array<uint64_t, 16> wraps_{};  // output indexes at which a loop restarted
    size_t wrapCount_ = 0;

    std::array<Segment, 128> segments_{};
    size_t segmentHead_ = 0;  // next slot
    size_t segmentCount_ = 0;
    double idlePos_ = 0;  // position reported before anything is heard

    std::vector<float> history_;  // mono, at the output rate
    uint64_t historyCount_ = 0;
    bool historyCleared_ = true;
    SpectrumFrames spectrumFrames_;

    std::vector<float> work_;  // rendered block (native channels)
    std::vector<Sync> syncs_;
    std::vector<Dsp> dsps_;
};

}  // namespace vornacle::bass
