// Times the tag library's operations on a prepared file and prints one line of
// milliseconds per run; run_bench.py prepares the files and the comparisons.
//
//   id3v2_bench load FILE RUNS    load
//   id3v2_bench fit FILE RUNS     load, change the title within the padding, save
//   id3v2_bench grow FILE TEXTLEN load, add an album text of TEXTLEN bytes, save (once)
//
// Each line: "<operation> <total ms> <save ms> <moved yes|no>".

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tags/id3v2/Tag.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long long FileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

int Fail(const char* what, unsigned code) {
    std::fprintf(stderr, "%s failed with %u\n", what, code);
    return 1;
}

int Load(const std::string& file, int runs) {
    for (int i = 0; i < runs; ++i) {
        vornacle::id3v2::Tag tag;
        const auto start = Clock::now();
        const auto code = tag.load(file);
        const auto end = Clock::now();
        if (vornacle::id3v2::result::isError(code)) return Fail("load", code);
        std::printf("load %.4f 0 no\n", Ms(end - start));
    }
    return 0;
}

// One change and save; `moved` tells whether the audio data had to move.
int Change(const std::string& file, const char* name, const char* id, const std::string& text) {
    vornacle::id3v2::Tag tag;
    const long long sizeBefore = FileSize(file);
    const auto start = Clock::now();
    auto code = tag.load(file);
    if (vornacle::id3v2::result::isError(code)) return Fail("load", code);
    const std::uint32_t oldTag = tag.tagSize();
    tag.setText(id, text);
    const auto saveStart = Clock::now();
    code = tag.save();
    const auto end = Clock::now();
    if (vornacle::id3v2::result::isError(code)) return Fail("save", code);
    const bool moved = tag.tagSize() != oldTag || FileSize(file) != sizeBefore;
    std::printf("%s %.4f %.4f %s\n", name, Ms(end - start), Ms(end - saveStart),
                moved ? "yes" : "no");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: id3v2_bench load|fit|grow FILE N\n");
        return 2;
    }
    const std::string op = argv[1];
    const std::string file = argv[2];
    const int n = std::atoi(argv[3]);
    if (op == "load") return Load(file, n);
    if (op == "fit") {
        for (int i = 0; i < n; ++i) {
            // Titles of alternating length, all well inside the padding.
            if (Change(file, "fit", "TIT2", i % 2 ? "Title changed" : "Title")) return 1;
        }
        return 0;
    }
    if (op == "grow")
        return Change(file, "grow", "TALB", std::string(static_cast<std::size_t>(n), 'g'));
    return 2;
}
