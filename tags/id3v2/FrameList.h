#pragma once

// The frames of a tag in file order, addressed by a 0-based index. An index at
// or beyond size() throws std::out_of_range("Array range out of bounds.").
// References returned by at() stay valid until frames are added or removed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/id3v2/Frame.h"

namespace vornacle::id3v2 {

// Index into the deflate level table: store, fastest, zlib default, best.
inline constexpr std::uint8_t kCompressionLevels = 4;

// Outcome of a transform of a frame's body.
enum class TransformResult {
    kDone,            // applied: the state is updated and the frame marked changed
    kNothingToDo,     // refused: the body is already in the state asked for
    kEncrypted,       // refused: an encrypted body cannot be packed or unpacked here
    kUnsynchronised,  // refused: the body must be resynchronised first
    kSizeMismatch,    // refused: the inflated size differs from the data-length indicator
    kFailed,          // the work itself failed (corrupt compressed data, out of memory)
};

class FrameList {
public:
    std::size_t size() const { return frames_.size(); }

    // Upper-cases the ID and appends a frame with empty data when it is four
    // characters A-Z / 0-9; returns its index, or nothing when the ID is refused.
    std::optional<std::size_t> add(std::string_view id);
    void remove(std::size_t index);
    void clear() { frames_.clear(); }

    Frame& at(std::size_t index);
    const Frame& at(std::size_t index) const;

    // Index of the first frame with this ID (upper case) after index `after`,
    // or from the first frame when `after` is empty; nothing when there is none.
    std::optional<std::size_t> find(std::string_view id,
                                    std::optional<std::size_t> after = std::nullopt) const;

    // Transforms of a frame's data() according to its state(); kDone on success.
    // Refusals:
    //   compress:      kUnsynchronised, kEncrypted, kNothingToDo (already compressed).
    //   decompress:    kUnsynchronised, kEncrypted, kNothingToDo (not compressed),
    //                  kSizeMismatch.
    //   unsynchronise: kNothingToDo (already unsynchronised).
    //   resynchronise: kNothingToDo (not unsynchronised).
    // The first three give kFailed when the work itself fails.
    TransformResult compress(std::size_t index, std::uint8_t levelIndex);
    TransformResult decompress(std::size_t index);
    TransformResult unsynchronise(std::size_t index);
    TransformResult resynchronise(std::size_t index);

    // True when the ID is four characters A-Z / 0-9 (after upper-casing).
    static bool isValidId(std::string_view id);

private:
    std::vector<Frame> frames_;
};

}  // namespace vornacle::id3v2
