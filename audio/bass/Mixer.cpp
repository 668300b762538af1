#include "audio/bass/Mixer.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

namespace vornacle::bass {

namespace {
constexpr size_t kExpectedChannels = 16;  // room reserved so that mixing allocates nothing
// A block is rendered and written in pieces of this many frames, so that the
// decoded and mixed samples stay in the first-level cache on their way.
constexpr size_t kPieceFrames = 1024;
constexpr size_t kBlockAfterRetract = 4 * kPieceFrames;
}  // namespace

Mixer::Mixer(std::shared_ptr<OutputDevice> device, size_t blockFrames, size_t guardFrames,
             EventHandler onEvents, RetractHandler onRetract)
    : device_(std::move(device)),
      blockFrames_(blockFrames),
      guardFrames_(guardFrames),
      onEvents_(std::move(onEvents)),
      onRetract_(std::move(onRetract)) {
    playing_.reserve(kExpectedChannels);
    snapshot_.reserve(kExpectedChannels);
    mix_.resize(2 * pieceFrames());
    thread_ = std::thread([this] { run(); });
    // Real-time scheduling keeps the device fed on a busy machine; where the
    // system does not grant it the thread simply runs at normal priority.
    sched_param param{};
    param.sched_priority = 10;
    pthread_setschedparam(thread_.native_handle(), SCHED_FIFO, &param);
}

Mixer::~Mixer() {
    {
        std::lock_guard lock(listMutex_);
        stopping_ = true;
        listChanged_.notify_all();
    }
    device_->interrupt();
    thread_.join();
}

size_t Mixer::pieceFrames() const { return std::min(blockFrames_, kPieceFrames); }

void Mixer::add(const std::shared_ptr<Channel>& channel) {
    std::lock_guard lock(listMutex_);
    if (std::find(playing_.begin(), playing_.end(), channel) == playing_.end())
        playing_.push_back(channel);
    listChanged_.notify_all();
}

void Mixer::remove(const Channel* channel) {
    std::lock_guard lock(listMutex_);
    std::erase_if(playing_, [&](const std::shared_ptr<Channel>& c) { return c.get() == channel; });
}

void Mixer::retract(const std::function<void(uint64_t fromFrame)>& rewind) {
    if (!device_->canRetract()) return;
    std::lock_guard render(renderMutex_);
    const std::optional<uint64_t> from = device_->retract(device_->framesPlayed() + guardFrames_);
    if (!from) return;
    onRetract_(*from);
    rewind(*from);
    retracted_ = true;
}

void Mixer::run() {
    while (!stopping_) {
        {
            // Nothing to play: no wake-ups until there is.
            std::unique_lock lock(listMutex_);
            listChanged_.wait(lock, [this] { return stopping_ || !playing_.empty(); });
        }
        device_->waitForRoom(blockFrames_);
        if (stopping_) break;
        // One lock over the whole block: a retract sees either none of it
        // or all of it, events included.
        std::lock_guard render(renderMutex_);
        // Right after a retract, a short block: if another change follows
        // soon (a volume slider being dragged), less is rendered in vain.
        const size_t block = retracted_ ? std::min(blockFrames_, kBlockAfterRetract) : blockFrames_;
        retracted_ = false;
        for (size_t done = 0; done < block;) {
            const size_t frames = std::min(kPieceFrames, block - done);
            if (!renderPiece(device_->beginBlock(), frames))
                break;  // nothing plays any more: the device hears silence
            if (sink_.count > 0) {
                onEvents_(sink_.events.data(), sink_.count);
                sink_.count = 0;
            }
            device_->write(mix_.data(), frames);
            done += frames;
        }
    }
}

bool Mixer::renderPiece(uint64_t mixFrame, size_t frames) {
    {
        std::lock_guard lock(listMutex_);
        snapshot_.assign(playing_.begin(), playing_.end());
    }
    if (snapshot_.empty()) return false;
    std::fill(mix_.begin(), mix_.begin() + static_cast<long>(2 * frames), 0.0f);
    for (const auto& channel : snapshot_) {
        std::lock_guard lock(channel->mutex());
        bool keep = false;
        try {
            keep = channel->render(mix_.data(), frames, mixFrame, sink_);
        } catch (...) {
            // A decoder that fails outright (out of memory) ends its channel,
            // never the mixer.
            channel->pause();
        }
        // A channel that stopped leaves the list while its lock is still held
        // (channel, then list: the library's order): a play() on another
        // thread either restarted it before this check or adds it again after.
        if (!keep && channel->state() != Channel::State::Playing) {
            std::lock_guard list(listMutex_);
            std::erase(playing_, channel);
        }
    }
    snapshot_.clear();
    return true;
}

}  // namespace vornacle::bass
