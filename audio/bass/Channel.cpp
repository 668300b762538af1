/*
 * Plays one decoded source into a stereo mix. It pulls frames from the decoder (looping if
 * flagged), runs the DSP chain, resamples when its play rate differs from the output rate, then
 * mixes with ramped volume and pan. Each rendered block is recorded in a ring of Segments that map
 * mix frames to source positions and history indexes, so heardFrame, heardSamples and
 * heardSpectrum can answer for the frame the device has actually played, and rewindTo can discard
 * audio rendered ahead. States move between Stopped, Playing and Draining, and generation_
 * invalidates Finish events queued before a state change. Syncs are reported as SyncEvents to an
 * EventSink, each due at a mix frame.
 */
#include "audio/bass/Channel.h"

#include <algorithm>
#include <cmath>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

namespace {
constexpr size_t kHistoryFrames =
    65536;  // mono samples kept for the spectrum: more than the device holds
// After a spectrum request, frames are computed ahead for this long.
constexpr uint64_t kSpectrumKeepSeconds = 3;
}  // namespace

Channel::Channel(DWORD handle, Kind kind, std::unique_ptr<OpenedSource> source, DWORD flags,
                 int outputRate, size_t blockFrames)
    : handle_(handle),
      kind_(kind),
      flags_(flags),
      source_(std::move(source)),
      outputRate_(outputRate) {
    // The play rate starts at the source's own rate, giving ratio 1 unless the output rate
    // differs.
    playRate_ = static_cast<DWORD>(format().rate);
    // Decode-only channels get no resampler or work buffer; they are read only through decode().
    if (!isDecodeOnly()) {
        rebuildResampler();
        work_.resize(blockFrames * static_cast<size_t>(format().channels));
    }
    syncs_.reserve(4);
}

Channel::~Channel() = default;

// Float wins over 8-bit when both flags are set; otherwise samples are 16-bit.
int Channel::bytesPerSample() const {
    if (flags_ & BASS_SAMPLE_FLOAT) return 4;
    if (flags_ & BASS_SAMPLE_8BITS) return 1;
    return 2;
}

// ---- state ----------------------------------------------------------------

void Channel::play(bool restart) {
    if (state_ == State::Draining && !restart) return;  // already playing out its end
    // A channel that played to its end starts again from frame 0.
    if (restart || atEnd_) restartAt(0);
    atEnd_ = false;
    // Entering Playing invalidates Finish events from an earlier run.
    if (state_ != State::Playing) ++generation_;
    state_ = State::Playing;
}

void Channel::stop(uint64_t playedFrame) {
    if (state_ == State::Stopped) return;
    // Keeps the position the listener reached, discarding what was rendered ahead. At the end
    // there is nothing to keep, since play() restarts from 0.
    if (!atEnd_) restartAt(heardFrame(playedFrame));
    state_ = State::Stopped;
    // Until new audio is stored, heardSamples returns silence and heardSpectrum returns false.
    historyCleared_ = true;
    ++generation_;  // a pending end notice no longer applies
}

void Channel::finish(uint64_t generation) {
    // A Finish event carries the generation at which it was queued. For example, an event from
    // generation 3 arriving after stop() raised it to 4 is ignored.
    if (generation != generation_ || state_ != State::Draining) return;
    state_ = State::Stopped;
    atEnd_ = true;
}

void Channel::setAttributes(int freq, float volumeGain, int pan, uint64_t playedFrame) {
    // Sentinels leave a value unchanged: negative volume, pan -101 and negative freq. A freq of 0
    // means the source's own rate.
    if (volumeGain >= 0) volumeGain_ = volumeGain;
    if (pan != -101) pan_ = pan;
    if (freq >= 0) {
        const DWORD rate = freq == 0 ? static_cast<DWORD>(format().rate) : static_cast<DWORD>(freq);
        if (rate != playRate_) {
            // The heard position is taken before the rate changes, and restartAt then resumes from
            // it, dropping the audio rendered ahead at the old rate.
            const uint64_t here = isDecodeOnly() ? decodePos_ : heardFrame(playedFrame);
            playRate_ = rate;
            if (!isDecodeOnly()) rebuildResampler();
            restartAt(here);
        }
    }
}

void Channel::rebuildResampler() {
    // Source frames consumed per output frame; for example, 22050 / 44100 gives 0.5.
    ratio_ = static_cast<double>(playRate_) / outputRate_;
    // Equal rates need no resampler, so pullOutput reads pullSource directly.
    if (static_cast<int>(playRate_) == outputRate_) {
        resampler_.reset();
        return;
    }
    resampler_ = std::make_unique<Resampler>(
        playRate_, outputRate_, format().channels,
        [this](float* buffer, size_t frames) { return pullSource(buffer, frames); });
}

bool Channel::seekFrame(uint64_t frame) {
    const std::optional<uint64_t> length = lengthFrames();
    // Seeking exactly to the length is allowed and leaves the channel at its end; past it fails.
    if (length && frame > *length) return false;
    restartAt(frame);
    atEnd_ = false;
    if (state_ == State::Draining) {
        state_ = State::Playing;  // back before the end: keep playing
        ++generation_;
    }
    return true;
}

void Channel::restartAt(uint64_t frame) {
    // fail() throws before any position is changed, so a failed seek leaves the channel as it was.
    if (!source_->decoder->seek(frame)) fail(BASS_ERROR_POSITION);
    decodePos_ = frame;
    resetRendering(frame);
    // Clears all segments; until the next render, heardFrame answers with idlePos_.
    segmentCount_ = 0;
    idlePos_ = static_cast<double>(frame);
}

// The decoder stands at sourceFrame: rendering starts afresh from there.
void Channel::resetRendering(uint64_t sourceFrame) {
    sourceEnded_ = false;
    endAnnounced_ = false;
    if (resampler_) resampler_->reset();
    inputCount_ = 0;
    outputCount_ = 0;
    srcBase_ = static_cast<double>(sourceFrame);
    srcBaseOut_ = 0;
    wrapCount_ = 0;
}

bool Channel::rewindTo(uint64_t mixFrame) {
    if (isDecodeOnly() || segmentCount_ == 0) return false;
    const Segment& newest = newestSegment();
    // Nothing was rendered at or after mixFrame, so there is nothing to take back.
    if (newest.mixStart + newest.frames <= mixFrame) return false;
    // Drop what lies from mixFrame on, noting where source and history stood.
    double source = 0;
    uint64_t history = 0;
    // Walks from the newest segment back. Segments starting at or after mixFrame are dropped, and
    // one that straddles it is cut short. For example, mixStart 1000, 512 frames, srcStart 2000,
    // ratio 0.5 and mixFrame 1100 give into 100, source 2050 and 100 frames kept.
    while (segmentCount_ > 0) {
        Segment& s = newestSegment();
        if (s.mixStart >= mixFrame) {
            source = s.srcStart;
            history = s.histStart;
            dropNewestSegment();
            continue;
        }
        if (s.mixStart + s.frames > mixFrame) {
            const uint64_t into = mixFrame - s.mixStart;
            source = s.srcStart + static_cast<double>(into) * s.ratio;
            history = s.histStart + into;
            s.frames = static_cast<uint32_t>(into);
        }
        break;
    }
    const auto frame = static_cast<uint64_t>(source < 0 ? 0 : source);
    // A source that cannot seek carries on from where it is: the listener
    // skips what was taken back, and nothing else goes wrong.
    if (source_->decoder->seek(frame)) decodePos_ = frame;
    resetRendering(decodePos_);
    // Rolling the history count back lets the re-rendered samples overwrite those taken back.
    historyCount_ = history;
    spectrumFrames_.historyCutTo(history);
    if (segmentCount_ == 0) idlePos_ = static_cast<double>(decodePos_);
    atEnd_ = false;
    if (state_ == State::Draining)
        state_ = State::Playing;  // its end was taken back: not heard yet
    ++generation_;                // end notices of what was taken back no longer apply
    return true;
}

void Channel::dropNewestSegment() {
    // A modular decrement: head 0 with a ring of 64 becomes 63.
    segmentHead_ = (segmentHead_ + segments_.size() - 1) % segments_.size();
    --segmentCount_;
}

// ---- position -------------------------------------------------------------

const Channel::Segment* Channel::segmentFor(uint64_t playedFrame) const {
    if (segmentCount_ == 0) return nullptr;
    // The segments start in time order, oldest first: a binary search finds
    // the newest one that starts at or before playedFrame (with the device
    // holding up to a second ahead, a walk back from the newest would cross
    // dozens of them on every position or spectrum call).
    const size_t first = (segmentHead_ + segments_.size() - segmentCount_) % segments_.size();
    const auto at = [&](size_t i) -> const Segment& {
        return segments_[(first + i) % segments_.size()];
    };
    size_t low = 0,
           high = segmentCount_;  // the answer is the last i < high with mixStart <= playedFrame
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (at(mid).mixStart <= playedFrame)
            low = mid + 1;
        else
            high = mid;
    }
    // A played frame before the oldest segment falls back to that segment, where into is clamped
    // to 0.
    return low == 0 ? &at(0) : &at(low - 1);
}

uint64_t Channel::heardFrame(uint64_t playedFrame) const {
    if (isDecodeOnly()) return decodePos_;
    const Segment* s = segmentFor(playedFrame);
    double pos = idlePos_;
    if (s != nullptr) {
        // into is clamped to the segment's length, so a frame past its end reads the segment's
        // last source position.
        const uint64_t into = playedFrame > s->mixStart
                                  ? std::min<uint64_t>(playedFrame - s->mixStart, s->frames)
                                  : 0;
        pos = s->srcStart + static_cast<double>(into) * s->ratio;
    }
    auto frame = static_cast<uint64_t>(pos < 0 ? 0 : pos);
    const std::optional<uint64_t> length = source_->decoder->lengthFrames();
    if (length && frame > *length) frame = *length;
    return frame;
}

void Channel::addSegment(uint64_t mixStart, size_t frames, double srcStart) {
    if (frames == 0) return;
    segments_[segmentHead_] =
        Segment{mixStart, static_cast<uint32_t>(frames), srcStart, ratio_, historyCount_};
    segmentHead_ = (segmentHead_ + 1) % segments_.size();
    // When the ring is full, the oldest segment is overwritten and the count stays at the ring
    // size.
    if (segmentCount_ < segments_.size()) ++segmentCount_;
}

// ---- syncs and DSP --------------------------------------------------------

HSYNC Channel::addSync(HSYNC handle, DWORD type, QWORD param, SYNCPROC* proc, void* user) {
    const DWORD base = type & ~static_cast<DWORD>(BASS_SYNC_ONETIME);
    if (base != BASS_SYNC_END && base != BASS_SYNC_POS && base != BASS_SYNC_FREE &&
        base != BASS_SYNC_META)
        fail(BASS_ERROR_ILLTYPE);
    if (proc == nullptr) fail(BASS_ERROR_ILLPARAM);
    // A position sync's byte offset is turned into a source frame here; other types ignore param.
    const uint64_t frame = base == BASS_SYNC_POS ? param / bytesPerFrame() : 0;
    syncs_.push_back(Sync{handle, type, frame, proc, user});
    return handle;
}

bool Channel::removeSync(HSYNC handle) {
    const auto it = std::find_if(syncs_.begin(), syncs_.end(),
                                 [&](const Sync& s) { return s.handle == handle; });
    if (it == syncs_.end()) return false;
    syncs_.erase(it);
    return true;
}

bool Channel::takeSyncCallback(HSYNC handle, SYNCPROC** proc, void** user) {
    const auto it = std::find_if(syncs_.begin(), syncs_.end(),
                                 [&](const Sync& s) { return s.handle == handle; });
    if (it == syncs_.end()) return false;
    *proc = it->proc;
    *user = it->user;
    // A one-time sync is removed once its callback is handed out.
    if (it->type & BASS_SYNC_ONETIME) syncs_.erase(it);
    return true;
}

void Channel::addFreeSyncEvents(EventSink& sink) const {
    // Free callbacks carry proc and user in the event. Other callbacks carry nullptr and are
    // looked up later through takeSyncCallback, so removing a sync in the meantime cancels them.
    for (const Sync& s : syncs_)
        if ((s.type & ~static_cast<DWORD>(BASS_SYNC_ONETIME)) == BASS_SYNC_FREE)
            sink.add(
                SyncEvent{SyncEvent::Kind::FreeCallback, 0, handle_, s.handle, s.proc, s.user, 0});
}

void Channel::addEndEvents(uint64_t dueFrame, EventSink& sink) {
    for (const Sync& s : syncs_)
        if ((s.type & ~static_cast<DWORD>(BASS_SYNC_ONETIME)) == BASS_SYNC_END)
            sink.add(SyncEvent{SyncEvent::Kind::Callback, dueFrame, handle_, s.handle, nullptr,
                               nullptr, 0});
}

void Channel::firePositionSyncs(double srcFrom, double srcTo, uint64_t mixStart, EventSink& sink) {
    for (const Sync& s : syncs_) {
        if ((s.type & ~static_cast<DWORD>(BASS_SYNC_ONETIME)) != BASS_SYNC_POS) continue;
        const auto f = static_cast<double>(s.frame);
        if (f >= srcFrom && f < srcTo) {
            // Source distance is converted to mix frames; for example, f 2050, srcFrom 2000 and
            // ratio 0.5 make it due 100 frames after mixStart.
            const auto due = mixStart + static_cast<uint64_t>((f - srcFrom) / ratio_);
            sink.add(
                SyncEvent{SyncEvent::Kind::Callback, due, handle_, s.handle, nullptr, nullptr, 0});
        }
    }
}

void Channel::addDsp(HDSP handle, DSPPROC* proc, void* user, int priority) {
    if (proc == nullptr) fail(BASS_ERROR_ILLPARAM);
    // Higher priority first; equal priorities keep the order they were added in.
    const auto at = std::find_if(dsps_.begin(), dsps_.end(),
                                 [&](const Dsp& d) { return d.priority < priority; });
    dsps_.insert(at, Dsp{handle, proc, user, priority});
}

bool Channel::removeDsp(HDSP handle) {
    const auto it =
        std::find_if(dsps_.begin(), dsps_.end(), [&](const Dsp& d) { return d.handle == handle; });
    if (it == dsps_.end()) return false;
    dsps_.erase(it);
    return true;
}

void Channel::runDsp(float* buffer, size_t frames) {
    if (frames == 0) return;
    const auto bytes =
        static_cast<DWORD>(frames * static_cast<size_t>(format().channels) * sizeof(float));
    // The DSP sees float samples at the source rate, before resampling; the size is given in
    // bytes.
    for (const Dsp& d : dsps_) d.proc(d.handle, handle_, buffer, bytes, d.user);
}

// ---- data -----------------------------------------------------------------

// Source frames from the decoder, looping when asked, through the DSP chain.
size_t Channel::pullSource(float* out, size_t frames) {
    const auto channels = static_cast<size_t>(format().channels);
    size_t done = 0;
    while (done < frames && !sourceEnded_) {
        const size_t got = source_->decoder->read(out + done * channels, frames - done);
        if (got > 0) {
            decodePos_ += got;
            done += got;
            continue;
        }
        // Loops only if something was decoded since the last wrap, so an empty source cannot spin
        // forever. The wrap is stored as an output frame: 1000 input frames at ratio 0.5 give
        // output frame 2000. A wrap that finds wraps_ full is not recorded.
        if ((flags_ & BASS_SAMPLE_LOOP) && decodePos_ > 0 && source_->decoder->seek(0)) {
            if (wrapCount_ < wraps_.size())
                wraps_[wrapCount_++] = static_cast<uint64_t>(
                    std::llround(static_cast<double>(inputCount_ + done) / ratio_));
            decodePos_ = 0;
            continue;
        }
        sourceEnded_ = true;
    }
    runDsp(out, done);
    inputCount_ += done;
    return done;
}

size_t Channel::pullOutput(float* out, size_t frames) {
    return resampler_ ? resampler_->output(out, frames) : pullSource(out, frames);
}

bool Channel::render(float* mix, size_t frames, uint64_t mixFrame, EventSink& sink) {
    // Stopped and Draining channels add nothing to the mix.
    if (state_ != State::Playing) return false;
    const size_t need = frames * static_cast<size_t>(format().channels);
    if (work_.size() < need) work_.resize(need);
    const size_t got = pullOutput(work_.data(), frames);
    // Segments are recorded before history is stored, so histStart points at this block's samples.
    account(got, mixFrame, sink);
    storeHistory(work_.data(), got);
    mixInto(mix, work_.data(), got);
    // A short read means the source ran out: a full block keeps the channel playing.
    if (got == frames) return true;
    // The end: it is heard once the device has played the frames before it.
    // (Paused while its end was on the way and played again, a channel has
    // nothing left to render: its end was announced already.)
    state_ = State::Draining;
    // End syncs are queued only once per end, even if the channel is rendered again after being
    // resumed.
    if (!endAnnounced_) addEndEvents(mixFrame + got, sink);
    endAnnounced_ = true;
    sink.add(SyncEvent{SyncEvent::Kind::Finish, mixFrame + got, handle_, 0, nullptr, nullptr,
                       generation_});
    return false;
}

void Channel::account(size_t frames, uint64_t mixFrame, EventSink& sink) {
    const uint64_t outStart = outputCount_;
    const uint64_t outEnd = outputCount_ + frames;
    size_t done = 0;
    // Splits the block at each loop wrap inside it. Frames before the wrap continue the old source
    // position, then the source base restarts at 0 from the wrap's output frame, and the end syncs
    // fall on the wrap.
    while (wrapCount_ > 0 && wraps_[0] <= outEnd) {
        // A wrap already behind this block is applied at the block's start, giving an empty first
        // part.
        const uint64_t at = std::max<uint64_t>(wraps_[0], outStart + done);
        const auto n = static_cast<size_t>(at - (outStart + done));
        const double src = srcPosAt(outStart + done);
        addSegment(mixFrame + done, n, src);
        firePositionSyncs(src, src + static_cast<double>(n) * ratio_, mixFrame + done, sink);
        done += n;
        addEndEvents(mixFrame + done, sink);  // the loop restarts: its end is heard here
        srcBase_ = 0;
        srcBaseOut_ = at;
        std::copy(wraps_.begin() + 1, wraps_.begin() + static_cast<long>(wrapCount_),
                  wraps_.begin());
        --wrapCount_;
    }
    const size_t n = frames - done;
    const double src = srcPosAt(outStart + done);
    addSegment(mixFrame + done, n, src);
    firePositionSyncs(src, src + static_cast<double>(n) * ratio_, mixFrame + done, sink);
    outputCount_ = outEnd;
}

size_t Channel::decode(float* out, size_t frames) {
    const size_t got = pullSource(out, frames);
    // Discarding wraps keeps their list from filling up, since decoded frames are never mapped to
    // heard ones.
    wrapCount_ = 0;  // nothing is heard: loop points need no mapping
    return got;
}

void Channel::storeHistory(const float* buffer, size_t frames) {
    // The history ring is allocated on first use, so channels that never render never hold it.
    if (history_.empty()) history_.assign(kHistoryFrames, 0.0f);
    const auto channels = static_cast<size_t>(format().channels);
    const float scale = 1.0f / static_cast<float>(channels);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (size_t c = 0; c < channels; ++c) sum += buffer[i * channels + c];
        // The channels are averaged to mono; for example, stereo 0.2 and 0.6 store 0.4.
        history_[(historyCount_ + i) % kHistoryFrames] = sum * scale;
    }
    const uint64_t before = historyCount_;
    historyCount_ += frames;
    historyCleared_ = false;
    spectrumFrames_.historyGrew(before, historyCount_, [this](uint64_t end, float* out) {
        copyHistory(end, out, SpectrumFrames::kSize);
    });
}

uint64_t Channel::heardHistoryEnd(uint64_t playedFrame) const {
    uint64_t end = historyCount_;
    if (const Segment* s = segmentFor(playedFrame)) {
        const uint64_t into = playedFrame > s->mixStart
                                  ? std::min<uint64_t>(playedFrame - s->mixStart, s->frames)
                                  : 0;
        end = s->histStart + into;
    }
    // Clamped so that a stale segment cannot point past the samples stored.
    return std::min(end, historyCount_);
}

void Channel::copyHistory(uint64_t end, float* out, size_t n) const {
    // The ring holds the last kHistoryFrames samples rendered; before the
    // first of them (or before anything was rendered) there is silence.
    const uint64_t oldest = historyCount_ > kHistoryFrames ? historyCount_ - kHistoryFrames : 0;
    // For example, end 100, n 256 and oldest 0 give from 0 and valid 100, so the first 156 outputs
    // are zeros.
    const uint64_t from = std::max(end > n ? end - n : 0, oldest);
    const size_t valid = from < end ? static_cast<size_t>(end - from) : 0;
    std::fill(out, out + (n - valid), 0.0f);
    for (uint64_t index = from; index < end;) {
        const size_t at = static_cast<size_t>(index % kHistoryFrames);
        const size_t count =
            static_cast<size_t>(std::min<uint64_t>(end - index, kHistoryFrames - at));
        // Placed so that the sample just before end lands at out[n - 1].
        std::copy_n(history_.data() + at, count, out + (n - static_cast<size_t>(end - index)));
        index += count;
    }
}

void Channel::heardSamples(uint64_t playedFrame, float* out, size_t n) const {
    if (historyCleared_ || history_.empty()) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    copyHistory(heardHistoryEnd(playedFrame), out, n);
}

bool Channel::heardSpectrum(uint64_t playedFrame, float* out) {
    if (historyCleared_ || history_.empty()) return false;
    const uint64_t end = heardHistoryEnd(playedFrame);
    // Asks for spectrum frames up to three seconds ahead, which is 132300 frames at 44100 Hz.
    spectrumFrames_.request(end, kSpectrumKeepSeconds * static_cast<uint64_t>(outputRate_));
    return spectrumFrames_.copyLatest(end, out);
}

void Channel::mixInto(float* mix, const float* buffer, size_t frames) {
    if (frames == 0) return;
    // Positive pan attenuates the left side only; for example, pan 50 at volume 1 gives left 0.5
    // and right 1.
    const float left = volumeGain_ * (pan_ > 0 ? (100 - pan_) / 100.0f : 1.0f);
    const float right = volumeGain_ * (pan_ < 0 ? (100 + pan_) / 100.0f : 1.0f);
    // The first block starts at its target gains instead of ramping up from zero.
    if (!gainKnown_) {
        gainLeft_ = left;
        gainRight_ = right;
        gainKnown_ = true;
    }
    // Ramp from the previous block's gains to the new ones: no clicks when the
    // volume or balance moves.
    const float stepLeft = (left - gainLeft_) / static_cast<float>(frames);
    const float stepRight = (right - gainRight_) / static_cast<float>(frames);
    float gl = gainLeft_, gr = gainRight_;
    const int channels = format().channels;
    if (channels == 1) {
        for (size_t i = 0; i < frames; ++i) {
            // Stepping before each frame makes the last frame land exactly on the new gain.
            gl += stepLeft;
            gr += stepRight;
            mix[2 * i] += buffer[i] * gl;
            mix[2 * i + 1] += buffer[i] * gr;
        }
    } else {
        // Only the first two channels of a multichannel frame reach the mix.
        for (size_t i = 0; i < frames; ++i) {
            gl += stepLeft;
            gr += stepRight;
            const float* frame = buffer + i * static_cast<size_t>(channels);
            mix[2 * i] += frame[0] * gl;
            mix[2 * i + 1] += frame[1] * gr;
        }
    }
    gainLeft_ = left;
    gainRight_ = right;
}

}  // namespace vornacle::bass
