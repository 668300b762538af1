#pragma once

// Copies a range of one file into another, for the new file a save writes
// when the audio data must move.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "tags/id3v2/internal/FileHandle.h"

namespace vornacle::id3v2::internal {

// Bytes handed to the kernel at a time: few system calls, and the progress
// and the start of the write-back come often enough.
inline constexpr std::size_t kCopyChunkSize = 8 << 20;
// Buffer of the read-and-write copy where the kernel cannot copy between the
// two files itself.
inline constexpr std::size_t kCopyBufferSize = 1 << 20;

// Copies `length` bytes at `from` in `source` to `to` in `target`; `copied`
// is told the bytes done. The kernel copies where it can (copy_file_range: no
// trip through this process, or shared blocks where the file system allows).
// Each chunk written is sent on its way to the disk at once, so that the
// flush before the new file replaces the old one finds little left to write.
void copyData(const FileHandle& source, std::uint64_t from, FileHandle& target, std::uint64_t to,
              std::uint64_t length, const std::function<void(std::uint64_t copied)>& copied);

}  // namespace vornacle::id3v2::internal
