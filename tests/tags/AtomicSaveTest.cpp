// A save that moves the audio writes a new file beside the old one and renames
// it over it: a kill at any moment leaves one of the two whole, the new file
// keeps the old one's mode, owner and links, and where the new file cannot be
// made the save is refused with the old file untouched.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "tags/id3v2/Tag.h"
#include "tests/platform/OrdinaryUser.h"
#include "tests/tags/TagFixtures.h"

namespace {

using namespace tagtest;
using vornacle::id3v2::Result;
using vornacle::id3v2::Tag;
namespace result = vornacle::id3v2::result;

const std::string kGrownAlbum(5000, 'g');

// A tag with 100 bytes of padding before `audioSize` bytes of audio.
Bytes SmallPaddingFile(std::size_t audioSize) {
    return Concat({TagBytes(3, 0, Concat({FrameV3("TIT2", TextBody(0, "Title")), Zeros(100)})),
                   AudioData(audioSize)});
}

// Adds an album text far larger than the padding, so the audio must move.
Result Grow(const std::string& path) {
    Tag tag;
    tag.load(path);
    tag.setText("TALB", kGrownAlbum);
    return tag.save();
}

// Names in the folder, sorted.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The bytes behind the tag.
Bytes AudioOf(const std::string& path) {
    Tag tag;
    tag.load(path);
    const Bytes bytes = ReadFile(path);
    return Bytes(bytes.begin() + std::min<std::size_t>(tag.tagSize() + 10, bytes.size()),
                 bytes.end());
}

int ExitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t ForkGrow(const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) _exit(Grow(path) == result::kOk ? 0 : 1);
    return pid;
}

TEST(AtomicSave, AKillAtAnyMomentLeavesTheOldFileOrTheNewOne) {
    TempFolder dir;
    const std::string path = dir.file("song.mp3");
    const Bytes before = SmallPaddingFile(2 << 20);
    WriteFile(path, before);
    // One save to the end gives the new file and how long a save takes in a
    // child; the kills fall anywhere from its start to a little past its end.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(ExitCode(ForkGrow(path)), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const Bytes after = ReadFile(path);
    ASSERT_NE(after, before);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::int64_t> delay(0, span.count() * 11 / 10);
    int oldFiles = 0;
    int newFiles = 0;
    int leftovers = 0;
    // Slow builds (sanitizers) do fewer rounds rather than take long.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int round = 0;
    for (; round < 80 && std::chrono::steady_clock::now() < deadline; ++round) {
        WriteFile(path, before);
        const pid_t pid = ForkGrow(path);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pid, SIGKILL);
        ExitCode(pid);
        const Bytes now = ReadFile(path);
        if (now == before) {
            ++oldFiles;
        } else if (now == after) {
            ++newFiles;
        } else {
            ADD_FAILURE() << "round " << round << ": the file is neither the old nor the new one";
        }
        // A killed save may leave its temporary file, under a name nobody
        // mistakes for a song.
        for (const std::string& name : Entries(dir.path())) {
            if (name == "song.mp3") continue;
            EXPECT_EQ(name.rfind(".song.mp3.vornacle-tag-", 0), 0u) << name;
            std::filesystem::remove(dir.file(name));
            ++leftovers;
        }
    }
    std::cout << "[   INFO   ] " << round << " kills within " << span.count() << " us: " << oldFiles
              << " old files, " << newFiles << " new files, " << leftovers
              << " temporary files left\n";
}

enum class Link { kNone, kSameFolder, kOtherFolder };

struct KeptCase {
    const char* name;
    mode_t mode;
    Link link;
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

class AtomicSaveKeeps : public testing::TestWithParam<KeptCase> {};

TEST_P(AtomicSaveKeeps, ModeOwnerAndLinksAndLeavesNoTemporaryFile) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("music"));
    const std::string target = dir.file("music/song.mp3");
    WriteFile(target, SmallPaddingFile(70000));
    chmod(target.c_str(), GetParam().mode);
    // Root can give the file away; the owner must survive the save.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    }
    struct stat was {};
    ASSERT_EQ(stat(target.c_str(), &was), 0);
    std::string saved = target;
    if (GetParam().link == Link::kSameFolder) {
        saved = dir.file("music/link.mp3");
        ASSERT_EQ(symlink("song.mp3", saved.c_str()), 0);
    } else if (GetParam().link == Link::kOtherFolder) {
        saved = dir.file("link.mp3");
        ASSERT_EQ(symlink("music/song.mp3", saved.c_str()), 0);
    }

    ASSERT_EQ(Grow(saved), result::kOk);

    struct stat now {};
    ASSERT_EQ(stat(target.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, was.st_ino) << "the audio moved, so a new file replaced the old";
    EXPECT_EQ(now.st_mode, was.st_mode);
    EXPECT_EQ(now.st_uid, was.st_uid);
    EXPECT_EQ(now.st_gid, was.st_gid);
    EXPECT_EQ(AudioOf(target), AudioData(70000));
    Tag tag;
    tag.load(target);
    std::string album;
    tag.text("TALB", album);
    EXPECT_EQ(album, kGrownAlbum);
    if (saved != target) {
        EXPECT_TRUE(std::filesystem::is_symlink(saved));
        EXPECT_EQ(std::filesystem::canonical(saved), std::filesystem::canonical(target));
    }
    const bool linkBeside = GetParam().link == Link::kSameFolder;
    EXPECT_EQ(Entries(dir.file("music")), linkBeside
                                              ? (std::vector<std::string>{"link.mp3", "song.mp3"})
                                              : std::vector<std::string>{"song.mp3"});
    EXPECT_EQ(Entries(dir.path()), GetParam().link == Link::kOtherFolder
                                       ? (std::vector<std::string>{"link.mp3", "music"})
                                       : std::vector<std::string>{"music"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicSaveKeeps,
    testing::Values(KeptCase{"PlainFile", 0604, Link::kNone},
                    KeptCase{"LinkInTheSameFolder", 0640, Link::kSameFolder},
                    KeptCase{"LinkFromAnotherFolder", 0600, Link::kOtherFolder}),
    [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// What went wrong when a save that must move the audio of `folder`/song.mp3
// should be refused with `expected`: "" when it was, the file is untouched, no
// temporary file is left, and a change that fits the padding still saves (in
// place, so it needs no room).
std::string RefusalProblems(const std::string& folder, Result expected) {
    const std::string path = folder + "/song.mp3";
    const Bytes before = ReadFile(path);
    std::ostringstream problems;
    const Result got = Grow(path);
    if (got != expected) problems << "result " << got << " instead of " << expected << "; ";
    if (ReadFile(path) != before) problems << "the file changed; ";
    if (Entries(folder) != std::vector<std::string>{"song.mp3"}) problems << "a file was left; ";
    Tag tag;
    tag.load(path);
    tag.setText("TIT2", "Fits");
    const Result fitting = tag.save();
    if (fitting != result::kOk) problems << "the fitting save gave " << fitting << "; ";
    if (ReadFile(path).size() != before.size()) problems << "the fitting save moved the audio; ";
    return problems.str();
}

TEST(AtomicSave, IsRefusedInAFolderThatIsNotWritable) {
    TempFolder dir;
    WriteFile(dir.file("song.mp3"), SmallPaddingFile(20000));
    chmod(dir.file("song.mp3").c_str(), 0666);
    chmod(dir.path().c_str(), 0555);
    std::string problems;
    {
        vornacle::test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << "cannot act as an ordinary user";
        problems = RefusalProblems(dir.path(), result::kFolderNotWritable);
    }
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(problems, "");
}

// A mount namespace of its own, so that a tmpfs mounted in it is seen by
// nobody else and goes with the process; false when the system forbids it.
bool EnterPrivateMounts() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return false;
    } else {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << uid << ' ' << uid << " 1";
        std::ofstream("/proc/self/gid_map") << gid << ' ' << gid << " 1";
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

TEST(AtomicSave, IsRefusedWhenTheDiskHasNoRoomForTheNewFile) {
    TempFolder dir;
    const std::string folder = dir.file("full");
    std::filesystem::create_directory(folder);
    constexpr int kSkip = 77;
    const pid_t pid = fork();
    if (pid == 0) {
        // A 1 MiB file system holding a file of 600 KB: a second copy cannot fit.
        if (!EnterPrivateMounts() || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
            _exit(kSkip);
        WriteFile(folder + "/song.mp3", SmallPaddingFile(600000));
        std::ofstream(dir.file("problems")) << RefusalProblems(folder, result::kNoSpace);
        _exit(0);
    }
    const int code = ExitCode(pid);
    if (code == kSkip) GTEST_SKIP() << "no tiny tmpfs can be mounted here";
    ASSERT_EQ(code, 0);
    const Bytes problems = ReadFile(dir.file("problems"));
    EXPECT_EQ(std::string(problems.begin(), problems.end()), "");
}

}  // namespace
