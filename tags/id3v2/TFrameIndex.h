#pragma once

// The frames of a tag in file order, addressed by a 1-based index. An index of 0
// or beyond Count() throws std::out_of_range("Array range out of bounds.").
// References returned by Frame() stay valid until frames are added or deleted.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tags/id3v2/TFrame.h"

namespace vornacle::id3v2 {

// Index into the deflate level table: store, fastest, zlib default, best.
inline constexpr std::uint8_t kCompressionLevels = 4;

class TFrameIndex {
public:
    std::size_t Count() const { return frames_.size(); }

    // Upper-cases the ID and appends a frame with empty data when it is four
    // characters A-Z / 0-9; returns its index, or 0 when the ID is refused.
    std::size_t AddFrame(std::string_view id);
    void DeleteFrame(std::size_t index);
    void ClearFrames() { frames_.clear(); }

    TFrame& Frame(std::size_t index);
    const TFrame& Frame(std::size_t index) const;

    // Index of the first frame with this ID (upper case) after `after`, or 0.
    std::size_t FindFrame(std::string_view id, std::size_t after = 0) const;

    // Transforms of a frame's Data according to its State. 0 on success (State
    // updated, frame marked changed); 4 when the work itself fails (corrupt
    // compressed data, out of memory). Refusals:
    //   CompressFrame:   2 unsynchronised, 1 encrypted, -1 already compressed.
    //   DecompressFrame: 2 unsynchronised, 1 encrypted, -1 not compressed,
    //                    -2 inflated size differs from DataLength.
    //   UnsyncFrame:     -1 already unsynchronised.
    //   ResyncFrame:     -1 not unsynchronised.
    int CompressFrame(std::size_t index, std::uint8_t levelIndex);
    int DecompressFrame(std::size_t index);
    int UnsyncFrame(std::size_t index);
    int ResyncFrame(std::size_t index);

    // True when the ID is four characters A-Z / 0-9 (after upper-casing).
    static bool IsValidId(std::string_view id);

private:
    std::vector<TFrame> frames_;
};

}  // namespace vornacle::id3v2
