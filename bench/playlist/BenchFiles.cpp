/*
 * Builds benchmark input files once in a shared data folder and reuses them on later runs. It
 * makes two 100,000-entry M3U playlists and a set of MP3 paths: one encoded five-minute file is
 * copied several times, and hard links to those copies are added until there are enough paths. A
 * last helper drops files from the page cache. The finished playlist, the finished MP3 and a
 * "done" marker are each written only after their work completes, so an interrupted run is redone
 * rather than reused.
 */
#include "bench/playlist/BenchFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/Encoders.h"
#include "tests/support/WavFile.h"

namespace vornacle::bench {
namespace {

namespace fs = std::filesystem;

// Writes to a ".part" file and renames it at the end, so a half-written playlist never counts as
// existing. Entry 12345, for example, lands in "Artist 12/345 - Some Song Title.mp3" with an
// EXTINF length of 180 + 12345 % 200 = 325.
std::string makePlaylist(const std::string& name, bool create_files) {
    const std::string folder = dataFolder() + "/" + name;
    const std::string playlist = folder + ".m3u";
    if (fs::exists(playlist)) return playlist;
    std::ofstream out(playlist + ".part", std::ios::binary);
    out << "#EXTM3U\r\n";
    for (int i = 0; i < 100000; ++i) {
        const std::string dir = folder + "/Artist " + std::to_string(i / 1000);
        const std::string file = dir + "/" + std::to_string(i % 1000) + " - Some Song Title.mp3";
        if (create_files) {
            // Each folder holds 1000 entries, so it is created at the first index of each run of
            // 1000.
            if (i % 1000 == 0) fs::create_directories(dir);
            // The temporary stream creates an empty file and closes it at once.
            std::ofstream(file, std::ios::binary);
        }
        out << "#EXTINF:" << 180 + i % 200 << ",Artist " << i / 1000 << " - Some Song Title " << i
            << "\r\n"
            << file << "\r\n";
    }
    out.close();
    fs::rename(playlist + ".part", playlist);
    return playlist;
}

}  // namespace

std::string dataFolder() {
    const char* configured = std::getenv("VORNACLE_BENCH_DATA");
    const std::string folder =
        configured && *configured ? configured : "/tmp/vornacle-bench-playlist";
    fs::create_directories(folder);
    return folder;
}

std::string playlistOfExistingFiles() { return makePlaylist("existing", true); }

std::string playlistOfMissingFiles() { return makePlaylist("missing", false); }

Mp3Set fiveMinuteMp3s(int count, int distinct_files) {
    const std::string folder =
        dataFolder() + "/mp3-" + std::to_string(count) + "-" + std::to_string(distinct_files);
    const std::string source = dataFolder() + "/five-minutes.mp3";
    // The source MP3 is encoded once, through a ".part" name, and the WAV is removed afterwards.
    if (!fs::exists(source)) {
        const std::string wav = dataFolder() + "/five-minutes.wav";
        test::writeWav(
            wav, {.seconds = 300, .frequency = 440, .amplitude = 0.3, .rightInverted = false});
        const std::string options = "-b 128 --tt 'Five Minutes' --ta 'Vornacle Bench' --add-id3v2";
        if (!test::encodeMp3(wav, source + ".part", options))
            throw std::runtime_error("lame failed on " + wav);
        fs::rename(source + ".part", source);
        fs::remove(wav);
    }
    Mp3Set set;
    // Without the marker, copies are overwritten and links are made only for paths that do not
    // exist yet.
    const bool made = fs::exists(folder + "/done");
    fs::create_directories(folder);
    for (int i = 0; i < distinct_files; ++i) {
        const std::string copy = folder + "/copy-" + std::to_string(i) + ".mp3";
        if (!made) fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        set.distinct_files.push_back(copy);
    }
    for (int i = 0; i < count; ++i) {
        // Paths are spread round robin, so 10000 paths over 250 copies give 40 links to each copy.
        const std::string& target =
            set.distinct_files[static_cast<std::size_t>(i % distinct_files)];
        const std::string path = folder + "/Track " + std::to_string(i) + ".mp3";
        if (!made && !fs::exists(path)) fs::create_hard_link(target, path);
        set.paths.push_back(path);
    }
    if (!made) std::ofstream(folder + "/done");
    return set;
}

void evictFromPageCache(const std::vector<std::string>& files) {
    for (const auto& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        // Unopenable files are skipped; data is synced first because POSIX_FADV_DONTNEED leaves
        // dirty pages cached.
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

}  // namespace vornacle::bench
