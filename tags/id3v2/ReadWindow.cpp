/*
 * Reads a span of the file in order through a fixed buffer, optionally undoing unsynchronisation
 * as the bytes arrive. refill moves the unread bytes to the front and adds whole blocks until the
 * span's raw bytes are used up or the file ends. read drains the buffer and refills it on demand.
 */
#include "tags/id3v2/internal/ReadWindow.h"

#include <algorithm>
#include <cstring>

namespace vornacle::id3v2::internal {

ReadWindow::ReadWindow(const FileHandle& file, std::uint64_t start, std::uint32_t length,
                       bool resync)
    : file_(file), start_(start), rawLeft_(length), resync_(resync) {
    refill();
}

void ReadWindow::refill() {
    // Keep the unread bytes at the front, then add whole blocks while they fit.
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, fill_ - pos_);
        fill_ -= pos_;
        pos_ = 0;
    }
    while (rawLeft_ > 0 && kWindowSize - fill_ >= kBlockSize) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, rawLeft_));
        const std::size_t got = file_.readAt(start_ + rawRead_, buffer_.data() + fill_, want);
        rawRead_ += got;
        // A short read means the file ended, so nothing more is asked for.
        rawLeft_ = got < want ? 0 : rawLeft_ - got;
        // With resync, fill_ advances by what apply returns, which can be less than the bytes
        // read.
        fill_ += resync_ ? resyncState_.apply(buffer_.data() + fill_, got) : got;
    }
}

std::size_t ReadWindow::read(std::uint8_t* out, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        if (pos_ == fill_) {
            const std::size_t rest = length - done;
            // Only without resync, and only for at least a block that lies wholly inside the
            // remaining span; otherwise the buffered path is used.
            if (!resync_ && rest >= kBlockSize && rawLeft_ >= rest) {
                // A large body goes straight to its place without a detour.
                const std::size_t got = file_.readAt(start_ + rawRead_, out + done, rest);
                rawRead_ += got;
                rawLeft_ = got < rest ? 0 : rawLeft_ - got;
                done += got;
                break;
            }
            refill();
            if (pos_ == fill_) break;
        }
        const std::size_t n = std::min(length - done, fill_ - pos_);
        std::memcpy(out + done, buffer_.data() + pos_, n);
        pos_ += n;
        done += n;
    }
    return done;
}

}  // namespace vornacle::id3v2::internal
