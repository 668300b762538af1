// libFuzzer target: any bytes as a file, loaded, read through the text
// operations, then saved and loaded again. Whatever the input, nothing may
// crash, and a save that succeeds must keep the bytes behind the old tag.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tags/id3v2/Tag.h"

namespace {

namespace result = vornacle::id3v2::result;

// An in-memory file reachable by name, so the fuzzer never touches the disk.
class MemoryFile {
public:
    MemoryFile()
        : fd_(memfd_create("id3v2-fuzz", 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {}
    ~MemoryFile() { close(fd_); }
    void Fill(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
            abort();
    }
    std::vector<std::uint8_t> Contents() const {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(lseek(fd_, 0, SEEK_END)));
        if (pread(fd_, out.data(), out.size(), 0) != static_cast<ssize_t>(out.size())) abort();
        return out;
    }
    const std::string& Path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

// Where the audio data starts: after a tag header's size (+ a version 4
// footer), cut at the end of the file; 0 when there is no tag header.
std::size_t OldTagEnd(const std::uint8_t* d, std::size_t size) {
    if (size < 10 || std::memcmp(d, "ID3", 3) != 0 || d[3] == 0xFF || d[4] == 0xFF) return 0;
    if ((d[6] | d[7] | d[8] | d[9]) & 0x80) return 0;
    std::size_t end = 10 + ((std::size_t{d[6]} << 21) | (d[7] << 14) | (d[8] << 7) | d[9]);
    if (d[3] == 4 && (d[5] & 0x10)) end += 10;
    return end < size ? end : size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    file.Fill(data, size);
    vornacle::id3v2::Tag tag;
    const vornacle::id3v2::Result loaded = tag.load(file.Path());
    std::string text;
    for (const char* id : {"TIT2", "TPE1", "TALB", "TYER", "TCON", "TRCK"}) tag.text(id, text);
    vornacle::id3v2::Comment comment;
    tag.comment("", "None", comment);
    if (result::isError(loaded) && loaded != result::kNoTag) return 0;

    // Load-then-save: change something, save, and check the audio data.
    if (size > 0) tag.setText("TIT2", std::string(1 + data[0] % 64, 'f'));
    if (size > 1 && (data[1] & 1)) tag.setFlags(tag.flags() ^ vornacle::id3v2::tagflag::kUnsync);
    if (size > 1 && (data[1] & 2))
        tag.setExtendedFlags(tag.extendedFlags() ^ vornacle::id3v2::extflag::kCrc);
    const std::size_t audioStart = OldTagEnd(data, size);
    const vornacle::id3v2::Result saved = tag.save();
    if (result::isError(saved)) {
        if (file.Contents() != std::vector<std::uint8_t>(data, data + size)) {
            std::fprintf(stderr, "failed save %u changed the file\n", saved);
            abort();
        }
        return 0;
    }
    const auto after = file.Contents();
    const std::size_t audioSize = size - audioStart;
    const std::size_t newTagEnd = std::size_t{tag.tagSize()} + 10;
    if (after.size() != newTagEnd + audioSize ||
        std::memcmp(after.data() + newTagEnd, data + audioStart, audioSize) != 0) {
        std::fprintf(stderr, "save %u lost the audio data\n", saved);
        abort();
    }
    vornacle::id3v2::Tag reloaded;
    const vornacle::id3v2::Result again = reloaded.load(file.Path());
    if (result::isError(again)) {
        std::fprintf(stderr, "saved tag does not load again: %u\n", again);
        abort();
    }
    return 0;
}
