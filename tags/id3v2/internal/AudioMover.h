#pragma once

// Moves the bytes behind a tag to their new place inside the same file,
// without a temporary copy: from the end when they move towards the end (the
// tag grows), from the front when they move towards the start (it shrinks), so
// no block is overwritten before it has been read.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "tags/id3v2/internal/FileHandle.h"

namespace vornacle::id3v2::internal {

// Block size of the move: large enough that the system calls cost little
// against the copying itself, small enough that the block stays in the CPU's
// second-level cache between its read and its write (128 KiB measured best
// against 16 KiB to 16 MiB; see bench/tags).
inline constexpr std::size_t kMoveBlockSize = 128 * 1024;

// Moves `length` bytes from `from` to `to`; `moved` is told the bytes done.
void moveData(FileHandle& file, std::uint64_t from, std::uint64_t to, std::uint64_t length,
              const std::function<void(std::uint64_t moved)>& moved);

}  // namespace vornacle::id3v2::internal
