/*
 * Keeps a tag's frames in a vector and transforms single frame bodies in place. IDs are
 * upper-cased on add and on find, so lookups ignore ASCII case. Each transform first reads the
 * frame's state() to refuse bodies it cannot handle. It then builds the new body in a copy or a
 * fresh buffer and only afterwards stores the body, the data-length indicator and the state, so a
 * refusal or a caught failure leaves the frame as it was. Compression needs a resynchronised,
 * unencrypted body, as the refusals enforce.
 */
#include "tags/id3v2/FrameList.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "tags/id3v2/internal/Unsynchronisation.h"
#include "tags/id3v2/internal/ZlibCodec.h"

namespace vornacle::id3v2 {

namespace {

// Only ASCII a-z change; every other byte, including non-ASCII ones, passes through unchanged.
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperId(std::string_view id) {
    std::string upper(id);
    for (char& c : upper) c = upperAscii(c);
    return upper;
}

}  // namespace

// Each character is checked after upper-casing, so "tit2" passes while "TIT" (three characters) or
// "TI-2" fail.
bool FrameList::isValidId(std::string_view id) {
    if (id.size() != 4) return false;
    for (const char raw : id) {
        const char c = upperAscii(raw);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::optional<std::size_t> FrameList::add(std::string_view id) {
    if (!isValidId(id)) return std::nullopt;
    // Stored upper-cased so that find, which upper-cases its argument too, matches whatever case
    // the caller used.
    frames_.emplace_back(upperId(id));
    return frames_.size() - 1;
}

void FrameList::remove(std::size_t index) {
    // Called only for its range check; erasing shifts every later frame down by one, so indices
    // held past this point go stale.
    at(index);  // range check
    frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(index));
}

Frame& FrameList::at(std::size_t index) {
    if (index >= frames_.size()) throw std::out_of_range("Array range out of bounds.");
    return frames_[index];
}

const Frame& FrameList::at(std::size_t index) const {
    if (index >= frames_.size()) throw std::out_of_range("Array range out of bounds.");
    return frames_[index];
}

std::optional<std::size_t> FrameList::find(std::string_view id,
                                           std::optional<std::size_t> after) const {
    const std::string upper = upperId(id);
    // Starting at after+1 lets a caller step through repeats: with frames TIT2, TPE1, TIT2 and
    // after=0, the search for TIT2 returns 2.
    for (std::size_t i = after ? *after + 1 : 0; i < frames_.size(); ++i) {
        if (frames_[i].id() == upper) return i;
    }
    return std::nullopt;
}

TransformResult FrameList::compress(std::size_t index, std::uint8_t levelIndex) {
    Frame& frame = at(index);
    const FrameFlags state = frame.state();
    // The checks run in this order, so a body that is both unsynchronised and compressed reports
    // kUnsynchronised.
    if (state & frameflag::kUnsync) return TransformResult::kUnsynchronised;
    if (state & frameflag::kEncryption) return TransformResult::kEncrypted;
    if (state & frameflag::kCompression) return TransformResult::kNothingToDo;
    try {
        auto packed = internal::zlibDeflate(frame.data(), levelIndex);
        // The indicator is 32 bits, so a plain body longer than that cannot record its size and
        // the packed result is dropped.
        if (!packed || frame.data().size() > std::numeric_limits<std::uint32_t>::max()) {
            return TransformResult::kFailed;
        }
        // The plain size is recorded before the body is replaced: a 1000-byte body packed to 300
        // bytes gets indicator 1000 and 300 bytes of data.
        frame.setDataLength(static_cast<std::uint32_t>(frame.data().size()));
        frame.setData(std::move(*packed));
        frame.setState(state | frameflag::kCompression);
    } catch (const std::bad_alloc&) {
        return TransformResult::kFailed;
    }
    return TransformResult::kDone;
}

TransformResult FrameList::decompress(std::size_t index) {
    Frame& frame = at(index);
    const FrameFlags state = frame.state();
    if (state & frameflag::kUnsync) return TransformResult::kUnsynchronised;
    if (state & frameflag::kEncryption) return TransformResult::kEncrypted;
    if (!(state & frameflag::kCompression)) return TransformResult::kNothingToDo;
    try {
        auto plain = internal::zlibInflate(frame.data(), internal::kMaxInflatedSize);
        if (!plain) return TransformResult::kFailed;
        // A data-length indicator of 0 means the size was never known.
        if (frame.dataLength() != 0 && plain->size() != frame.dataLength()) {
            return TransformResult::kSizeMismatch;
        }
        // The indicator stays meaningful while the frame still asks for one
        // (version 4 unsynchronised or encrypted frames keep it).
        const bool keepsIndicator = frame.flags() & frameflag::kDataLength;
        frame.setDataLength(keepsIndicator ? static_cast<std::uint32_t>(plain->size()) : 0);
        frame.setData(std::move(*plain));
        frame.setState(state & ~frameflag::kCompression);
    } catch (const std::bad_alloc&) {
        return TransformResult::kFailed;
    }
    return TransformResult::kDone;
}

TransformResult FrameList::unsynchronise(std::size_t index) {
    Frame& frame = at(index);
    const FrameFlags state = frame.state();
    if (state & frameflag::kUnsync) return TransformResult::kNothingToDo;
    try {
        // plainSize keeps the size the body had before unsync() escaped it.
        const auto plainSize = static_cast<std::uint32_t>(frame.data().size());
        std::vector<std::uint8_t> data = frame.data();
        internal::unsync(data);
        frame.setPlainSize(plainSize);
        // Only a plain body's own size is its data length; for a compressed or encrypted body the
        // indicator already describes the earlier steps and is left alone.
        if (!(state & (frameflag::kCompression | frameflag::kEncryption))) {
            frame.setDataLength(plainSize);
        }
        frame.setData(std::move(data));
        frame.setState(state | frameflag::kUnsync);
    } catch (const std::bad_alloc&) {
        return TransformResult::kFailed;
    }
    return TransformResult::kDone;
}

TransformResult FrameList::resynchronise(std::size_t index) {
    Frame& frame = at(index);
    const FrameFlags state = frame.state();
    if (!(state & frameflag::kUnsync)) return TransformResult::kNothingToDo;
    // Neither plainSize nor the data-length indicator is reset here; both keep what unsynchronise
    // or the load set.
    std::vector<std::uint8_t> data = frame.data();
    internal::resync(data);
    frame.setData(std::move(data));
    frame.setState(state & ~frameflag::kUnsync);
    return TransformResult::kDone;
}

}  // namespace vornacle::id3v2
