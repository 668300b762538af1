#include "tags/id3v2/internal/DataCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace vornacle::id3v2::internal {

namespace {

// copy_file_range of up to `length` bytes; 0 when the kernel cannot copy
// between these files (another file system, an old kernel), so that the
// caller copies through a buffer instead.
std::size_t kernelCopy(int in, std::uint64_t from, int out, std::uint64_t to, std::size_t length) {
    auto inPos = static_cast<loff_t>(from);
    auto outPos = static_cast<loff_t>(to);
    for (;;) {
        const ssize_t n = ::copy_file_range(in, &inPos, out, &outPos, length, 0);
        if (n > 0) return static_cast<std::size_t>(n);
        if (n == 0) throw IoFailure{result::kReadError};  // the source ended early
        if (errno == EINTR) continue;
        if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) return 0;
        throw IoFailure{errno == EIO ? result::kIoError : writeFailure(errno)};
    }
}

}  // namespace

void copyData(const FileHandle& source, std::uint64_t from, FileHandle& target, std::uint64_t to,
              std::uint64_t length, const std::function<void(std::uint64_t copied)>& copied) {
    bool kernelCopies = true;
    std::vector<std::uint8_t> buffer;
    std::uint64_t done = 0;
    while (done < length) {
        const std::size_t chunk =
            static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunkSize, length - done));
        std::size_t n = 0;
        if (kernelCopies) {
            n = kernelCopy(source.fd(), from + done, target.fd(), to + done, chunk);
            kernelCopies = n > 0;
        }
        if (!kernelCopies) {
            if (buffer.empty()) buffer.resize(kCopyBufferSize);
            n = std::min(chunk, buffer.size());
            if (source.readAt(from + done, buffer.data(), n) != n) {
                throw IoFailure{result::kReadError};
            }
            target.writeAt(to + done, buffer.data(), n);
        }
        // Start the write-back now; errors show in the flush at the end.
        ::sync_file_range(target.fd(), static_cast<off_t>(to + done), static_cast<off_t>(n),
                          SYNC_FILE_RANGE_WRITE);
        done += n;
        if (copied) copied(done);
    }
}

}  // namespace vornacle::id3v2::internal
