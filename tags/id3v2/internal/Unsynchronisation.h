#pragma once

// The unsynchronisation scheme: a 0x00 goes after every 0xFF that is followed
// by 0x00 or by a byte of 0xE0 or above, and after a 0xFF that ends the data (so
// that whatever follows in the file cannot form a false sync with it). Undoing
// it drops the 0x00 right after each 0xFF; in well-formed data every such 0x00
// is one the scheme inserted.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vornacle::id3v2::internal {

std::size_t unsyncInsertions(std::span<const std::uint8_t> plain);
void unsync(std::vector<std::uint8_t>& data);
std::vector<std::uint8_t> unsynced(std::span<const std::uint8_t> plain);

// Size the data has once resynchronised.
std::size_t resyncedSize(std::span<const std::uint8_t> data);
void resync(std::vector<std::uint8_t>& data);

// Resynchronises a stream that arrives in pieces: the state carries whether
// the previous piece ended in 0xFF. Returns the new length of the piece.
class StreamResync {
public:
    std::size_t apply(std::uint8_t* bytes, std::size_t length);

private:
    bool afterFF_ = false;
};

}  // namespace vornacle::id3v2::internal
