// Input that could keep the caller waiting or make a number wrap: files that
// are no regular files (a FIFO nobody writes to, a device, a socket), a 4 GiB
// sparse file, and positions or durations too large for a byte count. Each
// call returns at once with its result or a clear error code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/bass/AudioFixtures.h"

using namespace vornacle::test;
using namespace std::chrono_literals;

namespace {

constexpr QWORD kFailQword = static_cast<QWORD>(-1);

class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr)); }
    void TearDown() override { BASS_Free(); }
    TempFolder dir;
};

struct Outcome {
    DWORD handle = 0;
    int error = BASS_OK;
    double ms = 0;
    bool returned = false;
};

// Runs an opening call on a thread of its own. A call still blocked after a
// second is freed by opening the writing end of path (what unblocks an open
// of a FIFO), so that a failing test ends instead of hanging.
Outcome timedOpen(const std::string& path, const std::function<DWORD()>& call) {
    std::promise<Outcome> promise;
    std::future<Outcome> future = promise.get_future();
    std::thread worker([&] {
        const auto start = std::chrono::steady_clock::now();
        Outcome o;
        o.handle = call();
        o.error = BASS_ErrorGetCode();
        o.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
        o.returned = true;
        promise.set_value(o);
    });
    Outcome result;
    if (future.wait_for(1s) == std::future_status::ready) {
        result = future.get();
    } else {
        for (int i = 0; i < 100 && future.wait_for(10ms) != std::future_status::ready; ++i) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        result = future.get();
        result.returned = false;  // it had to be set free
    }
    worker.join();
    if (result.handle != 0) {
        BASS_StreamFree(result.handle);
        BASS_MusicFree(result.handle);
    }
    return result;
}

std::vector<std::pair<const char*, std::function<DWORD(const std::string&)>>> openingCalls() {
    return {
        {"stream",
         [](const std::string& p) {
             return BASS_StreamCreateFile(FALSE, p.c_str(), 0, 0, BASS_STREAM_DECODE);
         }},
        {"music",
         [](const std::string& p) { return BASS_MusicLoad(FALSE, p.c_str(), 0, 0, 0, 0); }},
        {"plug-in", [](const std::string& p) { return BASS_PluginLoad(p.c_str(), 0); }},
    };
}

TEST_F(HostileInputTest, FilesThatAreNoRegularFilesAreRefusedAtOnce) {
    const std::string fifo = dir.file("pipe.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir.file("socket.mp3");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(sock, 1), 0);

    const std::pair<const char*, std::string> files[] = {
        {"FIFO without a writer", fifo},
        {"character device", "/dev/zero"},
        {"listening socket", socketPath},
        {"folder", dir.file("")},
    };
    for (const auto& [what, path] : files) {
        for (const auto& [kind, call] : openingCalls()) {
            SCOPED_TRACE(std::string(what) + ", " + kind);
            const Outcome o = timedOpen(path, [&, &c = call] { return c(path); });
            EXPECT_TRUE(o.returned) << "blocked until its writing end was opened";
            EXPECT_EQ(o.handle, 0u);
            EXPECT_EQ(o.error, BASS_ERROR_FILEOPEN);
            EXPECT_LT(o.ms, 50);
        }
    }
    ::close(sock);
}

void putLe(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Writes head and extends the file to 4 GiB with a hole: no disk is used and
// every byte after head reads as zero.
void writeSparse(const std::string& path, const std::vector<unsigned char>& head) {
    writeBytes(path, head);
    ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);
}

std::vector<unsigned char> readHead(const std::string& path, size_t n) {
    std::vector<unsigned char> bytes(n);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return {};
    bytes.resize(std::fread(bytes.data(), 1, n, f));
    std::fclose(f);
    return bytes;
}

// Each file is 4 GiB: a few real bytes, then zeros. Opening it, and asking a
// stream that opens for its length, takes well under a second (the limit
// leaves room for a loaded machine; the times are printed).
TEST_F(HostileInputTest, FourGigabytesOfZerosAreJudgedQuickly) {
    std::vector<unsigned char> riff = {'R', 'I', 'F', 'F'};
    putLe(riff, 0xFFFFFFF8u, 4);
    riff.insert(riff.end(), {'W', 'A', 'V', 'E'});
    std::vector<unsigned char> riffFmt = riff;
    riffFmt.insert(riffFmt.end(), {'f', 'm', 't', ' '});
    putLe(riffFmt, 16, 4);
    putLe(riffFmt, 1, 2);          // PCM
    putLe(riffFmt, 2, 2);          // stereo
    putLe(riffFmt, 44100, 4);      // rate
    putLe(riffFmt, 44100 * 4, 4);  // byte rate
    putLe(riffFmt, 4, 2);          // block align
    putLe(riffFmt, 16, 2);         // bits
    std::vector<unsigned char> riffFmtData = riffFmt;
    riffFmtData.insert(riffFmtData.end(), {'d', 'a', 't', 'a'});
    putLe(riffFmtData, 0xFFFFFFFFu, 4);  // size unknown (written while streaming)
    const std::string wav = dir.file("tone.wav");
    writeWav(wav, {44100, 2, WavEncoding::S16, 3.0});
    ASSERT_TRUE(encodeOgg(wav, dir.file("tone.ogg"), "-q 3"));
    ASSERT_TRUE(encodeMp3(wav, dir.file("tone.mp3"), "-V 2 -t"));  // no Xing header: scanned

    struct Case {
        const char* name;
        std::vector<unsigned char> head;
        bool opens;  // else refused with BASS_ERROR_FILEFORM
    };
    const Case cases[] = {
        {"RIFF/WAVE header, then zeros", riff, false},
        {"RIFF/WAVE and fmt chunk, then zeros", riffFmt, false},
        {"RIFF/WAVE, fmt and open-ended data chunk", riffFmtData, true},
        {"Ogg Vorbis headers and pages, then zeros", readHead(dir.file("tone.ogg"), 12000), true},
        {"VBR MP3 frames without a Xing header, then zeros", readHead(dir.file("tone.mp3"), 12000),
         true},
        {"zeros only", {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("huge.bin");
        writeSparse(path, c.head);
        QWORD length = 0;
        const Outcome stream = timedOpen(path, [&] {
            const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_STREAM_DECODE);
            if (h != 0) length = BASS_ChannelGetLength(h);
            return h;
        });
        const Outcome music =
            timedOpen(path, [&] { return BASS_MusicLoad(FALSE, path.c_str(), 0, 0, 0, 0); });
        std::printf("  %-50s stream %7.1f ms (error %d), music %7.1f ms (error %d)\n", c.name,
                    stream.ms, stream.error, music.ms, music.error);
        EXPECT_EQ(stream.handle != 0, c.opens);
        if (c.opens)
            EXPECT_NE(length, 0u);
        else
            EXPECT_EQ(stream.error, BASS_ERROR_FILEFORM);
        EXPECT_LT(stream.ms, 1000);
        EXPECT_EQ(music.handle, 0u);
        EXPECT_EQ(music.error, BASS_ERROR_FILEFORM);
        EXPECT_LT(music.ms, 1000);
    }
}

TEST_F(HostileInputTest, ConversionsOutOfRangeFailInsteadOfWrapping) {
    const std::string path = dir.file("tone.wav");
    writeWav(path, {44100, 2, WavEncoding::S16, 1.0});
    const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
    ASSERT_NE(h, 0u);

    struct SecondsCase {
        double seconds;
        QWORD bytes;  // kFailQword: refused with BASS_ERROR_ILLPARAM
    };
    const double inf = std::numeric_limits<double>::infinity();
    const SecondsCase seconds[] = {
        {86400, QWORD{86400} * 44100 * 4},  // a day still converts exactly
        {1e300, kFailQword},
        {1e15, kFailQword},  // 1.8e20 bytes: past 2^64
        {inf, kFailQword},
        {-inf, kFailQword},
        {-1, kFailQword},
        {std::nan(""), kFailQword},
    };
    for (const SecondsCase& c : seconds) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(h, c.seconds), c.bytes);
        EXPECT_EQ(BASS_ErrorGetCode(), c.bytes == kFailQword ? BASS_ERROR_ILLPARAM : BASS_OK);
    }

    // The failure value of the length and position calls is no position.
    EXPECT_EQ(BASS_ChannelBytes2Seconds(h, kFailQword), -1.0);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    for (const QWORD pos : {QWORD{44100 * 4 + 4}, kFailQword - 3, kFailQword}) {
        SCOPED_TRACE(pos);
        EXPECT_FALSE(BASS_ChannelSetPosition(h, pos));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
    }

    // Volumes beyond BASS_CONFIG_MAXVOL are refused like the other attributes.
    for (const int volume : {101, std::numeric_limits<int>::max(), -2}) {
        SCOPED_TRACE(volume);
        EXPECT_FALSE(BASS_ChannelSetAttributes(h, -1, volume, -101));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    }
    DWORD volume = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(h, nullptr, &volume, nullptr));
    EXPECT_EQ(volume, 100u);
    BASS_StreamFree(h);
}

}  // namespace
