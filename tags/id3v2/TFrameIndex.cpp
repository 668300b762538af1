/*
 * Keeps a tag's frames in a vector and maps the public 1-based indices onto it, checking each
 * index through Frame(). IDs are stored upper-cased, so adding and searching ignore ASCII case.
 * The four transforms rewrite one frame's Data and keep its State bits, its data-length indicator
 * and its plain size in step with what Data now holds. Compression and decompression refuse an
 * unsynchronised or encrypted frame, because Data then is not the deflate stream itself.
 */
#include "tags/id3v2/TFrameIndex.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "tags/id3v2/internal/Unsynchronisation.h"
#include "tags/id3v2/internal/ZlibCodec.h"

namespace vornacle::id3v2 {

namespace {

// Only ASCII a-z change; every other byte passes through unchanged, so IsValidId refuses it.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperId(std::string_view id) {
    std::string upper(id);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

// Return code for a transform whose own work failed, kept apart from the refusal codes.
constexpr int kFailed = 4;

}  // namespace

bool TFrameIndex::IsValidId(std::string_view id) {
    if (id.size() != 4) return false;
    for (const char raw : id) {
        const char c = UpperAscii(raw);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::size_t TFrameIndex::AddFrame(std::string_view id) {
    if (!IsValidId(id)) return 0;
    frames_.emplace_back(UpperId(id));
    return frames_.size();
}

void TFrameIndex::DeleteFrame(std::size_t index) {
    // Called only for its throw, so an out-of-range index leaves the list untouched.
    Frame(index);  // range check
    frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(index - 1));
}

TFrame& TFrameIndex::Frame(std::size_t index) {
    // Index 1 is frames_[0]; 0 is refused because FindFrame uses it to mean not found.
    if (index == 0 || index > frames_.size()) throw std::out_of_range("Array range out of bounds.");
    return frames_[index - 1];
}

const TFrame& TFrameIndex::Frame(std::size_t index) const {
    if (index == 0 || index > frames_.size()) throw std::out_of_range("Array range out of bounds.");
    return frames_[index - 1];
}

std::size_t TFrameIndex::FindFrame(std::string_view id, std::size_t after) const {
    const std::string upper = UpperId(id);
    // The 1-based `after` serves as a 0-based start, so the search begins just past frame `after`:
    // FindFrame(id, 2) scans frames_[2] onward, which is index 3. Passing a previous result in
    // continues the search.
    for (std::size_t i = after; i < frames_.size(); ++i) {
        if (frames_[i].Id() == upper) return i + 1;
    }
    return 0;
}

int TFrameIndex::CompressFrame(std::size_t index, std::uint8_t levelIndex) {
    TFrame& frame = Frame(index);
    const TFrameFlags state = frame.State();
    if (state & frameflag::kUnsync) return 2;
    if (state & frameflag::kEncryption) return 1;
    if (state & frameflag::kCompression) return -1;
    try {
        auto packed = internal::Deflate(frame.Data(), levelIndex);
        // The size check guards the 32-bit indicator, which will hold the unpacked size.
        if (!packed || frame.Data().size() > std::numeric_limits<std::uint32_t>::max()) {
            return kFailed;
        }
        // Order matters: the unpacked size must be taken from Data before SetData replaces it with
        // the packed bytes.
        frame.SetDataLength(static_cast<std::uint32_t>(frame.Data().size()));
        frame.SetData(std::move(*packed));
        frame.SetState(state | frameflag::kCompression);
    } catch (const std::bad_alloc&) {
        return kFailed;
    }
    return 0;
}

int TFrameIndex::DecompressFrame(std::size_t index) {
    TFrame& frame = Frame(index);
    const TFrameFlags state = frame.State();
    if (state & frameflag::kUnsync) return 2;
    if (state & frameflag::kEncryption) return 1;
    if (!(state & frameflag::kCompression)) return -1;
    try {
        auto plain = internal::Inflate(frame.Data(), internal::kMaxInflatedSize);
        if (!plain) return kFailed;
        // A data-length indicator of 0 means the size was never known.
        if (frame.DataLength() != 0 && plain->size() != frame.DataLength()) return -2;
        // The indicator stays meaningful while the frame still asks for one
        // (version 4 unsynchronised or encrypted frames keep it).
        const bool keepsIndicator = frame.Flags() & frameflag::kDataLength;
        // Example: a frame that inflates to 1200 bytes records 1200 when its flags still ask for
        // an indicator; otherwise the field becomes 0.
        frame.SetDataLength(keepsIndicator ? static_cast<std::uint32_t>(plain->size()) : 0);
        frame.SetData(std::move(*plain));
        frame.SetState(state & ~frameflag::kCompression);
    } catch (const std::bad_alloc&) {
        return kFailed;
    }
    return 0;
}

int TFrameIndex::UnsyncFrame(std::size_t index) {
    TFrame& frame = Frame(index);
    const TFrameFlags state = frame.State();
    if (state & frameflag::kUnsync) return -1;
    try {
        const auto plainSize = static_cast<std::uint32_t>(frame.Data().size());
        // The work is done on a copy, so a bad_alloc caught below leaves the frame unchanged.
        std::vector<std::uint8_t> data = frame.Data();
        internal::Unsync(data);
        frame.SetPlainSize(plainSize);
        // For a compressed or encrypted frame the indicator already holds the size of the unpacked
        // content, so only a plain frame gets Data's own size.
        if (!(state & (frameflag::kCompression | frameflag::kEncryption))) {
            frame.SetDataLength(plainSize);
        }
        frame.SetData(std::move(data));
        frame.SetState(state | frameflag::kUnsync);
    } catch (const std::bad_alloc&) {
        return kFailed;
    }
    return 0;
}

int TFrameIndex::ResyncFrame(std::size_t index) {
    TFrame& frame = Frame(index);
    const TFrameFlags state = frame.State();
    if (!(state & frameflag::kUnsync)) return -1;
    // No bad_alloc is caught here. A throw from the copy leaves the frame as it was, and the plain
    // size and the indicator are not touched.
    std::vector<std::uint8_t> data = frame.Data();
    internal::Resync(data);
    frame.SetData(std::move(data));
    frame.SetState(state & ~frameflag::kUnsync);
    return 0;
}

}  // namespace vornacle::id3v2
