// Bad input: every damaged or foreign file gives a 0 handle and a clear error
// code (or, where a usable part remains, plays that part), and misuse of the
// calls is refused with the documented code.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/bass/AudioFixtures.h"

using namespace vornacle::test;

namespace {

// A missing file gives an empty vector, since the stream reads nothing.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Keeps the first n bytes, or all of them when n is larger.
std::vector<unsigned char> head(std::vector<unsigned char> bytes, size_t n) {
    bytes.resize(std::min(n, bytes.size()));
    return bytes;
}

// A fixed seed makes the same bytes on every run, so a failure repeats.
std::vector<unsigned char> randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<unsigned char> bytes(n);
    for (auto& b : bytes) b = static_cast<unsigned char>(rng());
    return bytes;
}

// Each test starts the library on device 0 at 44100 Hz and builds a 2-second 16-bit stereo WAV
// with MP3 and Ogg encodes of it; the bytes of the three files are what the cases damage.
class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
        const std::string wav = dir.file("source.wav");
        writeWav(wav, {44100, 2, WavEncoding::S16, 2.0});
        ASSERT_TRUE(encodeMp3(wav, dir.file("source.mp3"), "-b 128"));
        ASSERT_TRUE(encodeOgg(wav, dir.file("source.ogg"), "-q 3"));
        wavBytes_ = readFile(wav);
        mp3Bytes_ = readFile(dir.file("source.mp3"));
        oggBytes_ = readFile(dir.file("source.ogg"));
    }
    // Freeing here lets the next test's Init succeed instead of being refused as already
    // initialised.
    void TearDown() override { BASS_Free(); }

    TempFolder dir;
    std::vector<unsigned char> wavBytes_, mp3Bytes_, oggBytes_;
};

// One file to write and open; the seconds bounds are checked only when error is BASS_OK.
struct BadFile {
    const char* name;
    std::vector<unsigned char> bytes;
    int error;              // expected error code; BASS_OK: opens and decodes
    double minSeconds = 0;  // when it opens: at least this much plays
    double maxSeconds = 0;  // and no more than this
};

TEST_F(BadInputTest, DamagedAndForeignFilesAreRefusedOrPlayWhatRemains) {
    std::vector<unsigned char> badFmt = wavBytes_;
    badFmt[20] = 0x55;  // format tag 0x0055 (an MP3-in-WAV tag) is not PCM
    std::vector<unsigned char> zeroChannels = wavBytes_;
    // Byte 22 is the low byte of the channel count, leaving zero channels.
    zeroChannels[22] = 0;
    std::vector<unsigned char> hugeChunk = head(wavBytes_, 12);
    // After RIFF/WAVE comes a JUNK chunk header whose size claims nearly 4 GiB, with no body, so
    // the file ends inside the chunk.
    hugeChunk.insert(hugeChunk.end(), {'J', 'U', 'N', 'K', 0xF0, 0xFF, 0xFF, 0xFF});
    std::vector<unsigned char> badMod = makeMod("broken");
    std::fill(badMod.begin() + 20, badMod.begin() + 950,
              0xFF);  // sample records and order table garbage
    // XM header: magic[17], name[20], 0x1A, tracker[20], version u16 at 58,
    // header size u32 at 60, song length at 64, restart at 66, channels at 68,
    // patterns at 70.
    std::vector<unsigned char> noChannelsXm = makeXm("broken");
    noChannelsXm[68] = 0;
    std::vector<unsigned char> missingPatternsXm = makeXm("broken");
    missingPatternsXm[70] = 0x2C;  // 300 patterns, one present
    // High byte of the little-endian count at offset 70, which makes 0x012C.
    missingPatternsXm[71] = 0x01;

    // Half of a 2-second WAV or MP3 should decode to about 1 s; the Ogg cut keeps at least 0.5 s
    // and stays short of the full 2 s.
    const BadFile cases[] = {
        {"zero.mp3", {}, BASS_ERROR_FILEFORM},
        {"random.mp3", randomBytes(20000, 1), BASS_ERROR_FILEFORM},
        {"random.ogg", randomBytes(20000, 2), BASS_ERROR_FILEFORM},
        {"random.wav", randomBytes(20000, 3), BASS_ERROR_FILEFORM},
        {"random.flac", randomBytes(20000, 4), BASS_ERROR_FILEFORM},
        {"text.mp3", std::vector<unsigned char>(5000, 'a'), BASS_ERROR_FILEFORM},
        {"header-only.wav", head(wavBytes_, 44), BASS_ERROR_EMPTY},
        {"riff-only.wav", head(wavBytes_, 12), BASS_ERROR_FILEFORM},
        {"not-pcm.wav", badFmt, BASS_ERROR_FILEFORM},
        {"no-channels.wav", zeroChannels, BASS_ERROR_FILEFORM},
        {"chunk-past-end.wav", hugeChunk, BASS_ERROR_FILEFORM},
        {"ogg-header-cut.ogg", head(oggBytes_, 200), BASS_ERROR_FILEFORM},
        {"mp3-one-frame-cut.mp3", head(mp3Bytes_, 300), BASS_ERROR_FILEFORM},
        {"truncated.wav", head(wavBytes_, wavBytes_.size() / 2), BASS_OK, 0.95, 1.05},
        {"truncated.mp3", head(mp3Bytes_, mp3Bytes_.size() / 2), BASS_OK, 0.9, 1.1},
        // Cut inside the last page: the pages before it play.
        {"truncated.ogg", head(oggBytes_, oggBytes_.size() - 500), BASS_OK, 0.5, 1.99},
        {"corrupt.mod", badMod, BASS_ERROR_FILEFORM},
        {"no-channels.xm", noChannelsXm, BASS_ERROR_FILEFORM},
        {"missing-patterns.xm", missingPatternsXm, BASS_ERROR_FILEFORM},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        writeBytes(path, c.bytes);
        // A decode-only float stream, so samples are pulled with GetData without any playback.
        const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0,
                                                BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT);
        const int error = BASS_ErrorGetCode();
        if (c.error != BASS_OK) {
            EXPECT_EQ(h, 0u);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_NE(h, 0u) << error;
            std::vector<float> block(8192);
            double frames = 0;
            // Each read asks for 32768 bytes; -1 ends the loop, and the guard keeps a stream that
            // never ends from hanging the test.
            for (int guard = 0; guard < 10000; ++guard) {
                const DWORD got =
                    BASS_ChannelGetData(h, block.data(), static_cast<DWORD>(block.size() * 4));
                if (got == static_cast<DWORD>(-1)) break;
                // Eight bytes per frame, two channels of 4-byte floats: a full 32768-byte read is
                // 4096 frames.
                frames += got / 8.0;
            }
            EXPECT_GE(frames / 44100, c.minSeconds);
            EXPECT_LE(frames / 44100, c.maxSeconds);
            // The length the stream reports must agree with what was decoded to within 30 ms.
            EXPECT_NEAR(BASS_ChannelBytes2Seconds(h, BASS_ChannelGetLength(h)), frames / 44100,
                        0.03);
            BASS_StreamFree(h);
        }
        // The module loader refuses all of them.
        EXPECT_EQ(BASS_MusicLoad(FALSE, path.c_str(), 0, 0, BASS_MUSIC_RAMP, 0), 0u);
    }
}

TEST_F(BadInputTest, MissingFilesAndBadArgumentsHaveTheirCodes) {
    const std::string missing = dir.file("missing.mp3");
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, missing.c_str(), 0, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
    EXPECT_EQ(BASS_MusicLoad(FALSE, missing.c_str(), 0, 0, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
    // An empty name gives the scratch folder itself, which is refused like a missing file.
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, dir.file("").c_str(), 0, 0, 0), 0u) << "a folder";
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, nullptr, 0, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
    // An offset of 1 GiB lies far past the end of the roughly 353 KB source WAV.
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, dir.file("source.wav").c_str(), 1u << 30, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM) << "offset past the end";

    // Memory streams and file windows decode the same bytes.
    const HSTREAM mem = BASS_StreamCreateFile(TRUE, mp3Bytes_.data(), 0, mp3Bytes_.size(), 0);
    EXPECT_NE(mem, 0u) << BASS_ErrorGetCode();
    BASS_StreamFree(mem);

    // 0 and an arbitrary number are both refused; the codes are checked after the StreamFree and
    // GetLength calls.
    for (const DWORD bad : {0u, 12345u}) {
        EXPECT_FALSE(BASS_StreamFree(bad));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
        EXPECT_FALSE(BASS_MusicFree(bad));
        EXPECT_FALSE(BASS_ChannelPlay(bad, FALSE));
        EXPECT_EQ(BASS_ChannelGetLength(bad), static_cast<QWORD>(-1));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    }
    const HSTREAM h = BASS_StreamCreateFile(FALSE, dir.file("source.wav").c_str(), 0, 0, 0);
    ASSERT_NE(h, 0u);
    // Both the frequency and the pan are out of range here, and FREQ is the code expected, so the
    // frequency check decides.
    EXPECT_FALSE(BASS_ChannelSetAttributes(h, 50, -1, -101));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FREQ);
    // With -1 leaving frequency and volume as they are, only the pan of 101 is out of range.
    EXPECT_FALSE(BASS_ChannelSetAttributes(h, -1, -1, 101));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    // 99 is no known sync type.
    EXPECT_FALSE(BASS_ChannelSetSync(
        h, 99, 0, [](HSYNC, DWORD, DWORD, void*) {}, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
    // The stream was created but never played, so pausing it is refused.
    EXPECT_FALSE(BASS_ChannelPause(h));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOPLAY);
    // A WAV stream carries no module-name tag.
    EXPECT_EQ(BASS_ChannelGetTags(h, BASS_TAG_MUSIC_NAME), nullptr);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
    EXPECT_TRUE(BASS_StreamFree(h));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
    EXPECT_FALSE(BASS_SetConfig(12345, 1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
}

TEST(LibraryStateTest, CallsBeforeInitAndDoubleInitAreRefused) {
    // No Init has run in this test, so even a call on a nonexistent path fails with INIT rather
    // than FILEOPEN.
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, "/nonexistent.mp3", 0, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_FALSE(BASS_Free());
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    // Device 7 is refused with DEVICE and leaves the library uninitialised, so the Init that
    // follows succeeds.
    EXPECT_FALSE(BASS_Init(7, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    // A second Init is refused; the Free that follows leaves the library uninitialised, as the
    // test found it.
    EXPECT_FALSE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
    EXPECT_TRUE(BASS_Free());
}

TEST(LibraryStateTest, ErrorCodesArePerThread) {
    // No stream exists in this test, so the call on 42 fails and sets this thread's code, while a
    // fresh thread still reads BASS_OK.
    EXPECT_FALSE(BASS_ChannelPlay(42, FALSE));
    std::thread([] { EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK); }).join();
    EXPECT_NE(BASS_ErrorGetCode(), BASS_OK);
}

}  // namespace
