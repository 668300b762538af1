#pragma once

#include <string>
#include <vector>

namespace vornacle::bench {

// The folder the benchmark's files are kept in between runs:
// $VORNACLE_BENCH_DATA, else /tmp/vornacle-bench-playlist.
std::string dataFolder();

// 100,000-entry M3U playlists: one whose locations are existing (empty)
// files in 100 folders, one whose locations name files that do not exist.
// Made once; returns the playlist's path.
std::string playlistOfExistingFiles();
std::string playlistOfMissingFiles();

// count distinct paths to real 5-minute 128 kbit/s stereo MP3 files with an
// ID3v2 tag: one file is encoded with lame, copied to distinct_files files
// (each its own inode, so its own page-cache pages) and each copy is hard
// linked until there are count paths. Made once.
struct Mp3Set {
    std::vector<std::string> distinct_files;
    std::vector<std::string> paths;
};
Mp3Set fiveMinuteMp3s(int count, int distinct_files);

// Drops the files' pages from the page cache, so the next read comes from disk.
void evictFromPageCache(const std::vector<std::string>& files);

}  // namespace vornacle::bench
