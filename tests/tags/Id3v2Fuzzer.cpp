// libFuzzer target: any bytes as a file, loaded, read through the text
// operations, then saved and loaded again. Whatever the input, nothing may
// crash, and a save that succeeds must keep the bytes behind the old tag.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

// A file in a folder of its own in memory (/dev/shm where there is one), so
// the fuzzer never touches the disk. A save that moves the audio replaces the
// file by name, so it is always opened by name.
class MemoryFile {
public:
    MemoryFile() {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/id3v2-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) abort();
        folder_ = pattern;
        path_ = folder_ + "/song.mp3";
    }
    ~MemoryFile() {
        unlink(path_.c_str());
        rmdir(folder_.c_str());
    }
    void Fill(const std::uint8_t* data, std::size_t size) {
        const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) abort();
        close(fd);
    }
    std::vector<std::uint8_t> Contents() const {
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || fstat(fd, &info) != 0) abort();
        std::vector<std::uint8_t> out(static_cast<std::size_t>(info.st_size));
        if (pread(fd, out.data(), out.size(), 0) != static_cast<ssize_t>(out.size())) abort();
        close(fd);
        return out;
    }
    // Whatever a save did, the folder holds the file alone: no temporary file stays.
    bool Alone() const {
        DIR* dir = opendir(folder_.c_str());
        int entries = 0;
        while (dir && readdir(dir)) ++entries;
        if (dir) closedir(dir);
        return entries == 3;  // ".", ".." and the file
    }
    const std::string& Path() const { return path_; }

private:
    std::string folder_;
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
    if (!file.Alone()) {
        std::fprintf(stderr, "save %u left a temporary file\n", saved);
        abort();
    }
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
