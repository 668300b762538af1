/*
 * Implements the unsynchronisation scheme and its reverse on byte vectors. unsync counts the
 * insertions first, grows the vector once and fills it from the back. StreamResync removes the
 * inserted zeros piece by piece, carrying across calls whether the last byte was 0xFF; resync runs
 * a fresh one over a whole vector, and resyncedSize counts by the same rule.
 */
#include "tags/id3v2/internal/Unsynchronisation.h"

namespace vornacle::id3v2::internal {

namespace {
bool needsZeroAfter(std::span<const std::uint8_t> data, std::size_t i) {
    if (data[i] != 0xFF) return false;
    // A 0xFF that ends the data always gets a zero after it.
    if (i + 1 == data.size()) return true;
    const std::uint8_t next = data[i + 1];
    return next == 0x00 || next >= 0xE0;
}
}  // namespace

std::size_t unsyncInsertions(std::span<const std::uint8_t> plain) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (needsZeroAfter(plain, i)) ++count;
    }
    return count;
}

void unsync(std::vector<std::uint8_t>& data) {
    // Counting first lets the vector grow just once, to its final size.
    const std::size_t inserts = unsyncInsertions(data);
    if (inserts == 0) return;
    const std::size_t oldSize = data.size();
    data.resize(oldSize + inserts);
    // Work from the end so that every byte is read before it is overwritten.
    std::size_t out = data.size();
    for (std::size_t in = oldSize; in-- > 0;) {
        // Tests the original bytes, which are still intact at `in` and `in + 1` because `out`
        // never drops below `in + 1`. Example: FF E0 becomes FF 00 E0.
        const bool insert =
            data[in] == 0xFF && (in + 1 == oldSize || data[in + 1] == 0x00 || data[in + 1] >= 0xE0);
        if (insert) data[--out] = 0x00;
        data[--out] = data[in];
    }
}

std::vector<std::uint8_t> unsynced(std::span<const std::uint8_t> plain) {
    std::vector<std::uint8_t> out(plain.begin(), plain.end());
    unsync(out);
    return out;
}

std::size_t resyncedSize(std::span<const std::uint8_t> data) {
    std::size_t size = 0;
    bool afterFF = false;
    for (const std::uint8_t b : data) {
        // Only the first zero after 0xFF is dropped, because the flag clears: FF 00 00 becomes FF
        // 00.
        if (afterFF && b == 0x00) {
            afterFF = false;
            continue;
        }
        ++size;
        afterFF = b == 0xFF;
    }
    return size;
}

void resync(std::vector<std::uint8_t>& data) {
    StreamResync resync;
    data.resize(resync.apply(data.data(), data.size()));
}

std::size_t StreamResync::apply(std::uint8_t* bytes, std::size_t length) {
    std::size_t out = 0;
    for (std::size_t in = 0; in < length; ++in) {
        const std::uint8_t b = bytes[in];
        if (afterFF_ && b == 0x00) {
            afterFF_ = false;
            continue;
        }
        bytes[out++] = b;
        afterFF_ = b == 0xFF;
    }
    return out;
}

}  // namespace vornacle::id3v2::internal
