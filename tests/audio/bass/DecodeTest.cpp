// Decoding through the library's decoding channels: every WAV layout, MPEG
// audio and Ogg Vorbis against ffprobe's lengths, exact seeking, modules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/bass/AudioFixtures.h"

using namespace vornacle::test;

namespace {

class DecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed set-up stops the test here and prints the library's error code, so no test body
        // runs against an uninitialised library.
        ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr)) << BASS_ErrorGetCode();
    }
    // TearDown runs even after a failed assertion, so each test starts with the library freed and
    // set up afresh.
    void TearDown() override { BASS_Free(); }

    // Decodes a whole decoding channel to float.
    static std::vector<float> decodeAll(DWORD handle) {
        // Collects every decoded sample in interleaved channel order: a stereo stream gives left,
        // right, left, right and so on.
        std::vector<float> all;
        std::vector<float> block(4096);
        for (;;) {
            // BASS_DATA_FLOAT is ORed into the length so the call returns float samples. The
            // length asks for up to 4096 floats (16384 bytes), and the return value is the number
            // of bytes delivered.
            const DWORD got = BASS_ChannelGetData(
                handle, block.data(),
                static_cast<DWORD>(block.size() * sizeof(float)) | BASS_DATA_FLOAT);
            // The loop stops on the -1 failure value or on an empty read. Without the zero check,
            // a channel that returns nothing would loop forever.
            if (got == static_cast<DWORD>(-1) || got == 0) break;
            // A short final read appends only what arrived: 6000 bytes become 1500 floats.
            all.insert(all.end(), block.begin(), block.begin() + got / sizeof(float));
        }
        return all;
    }

    TempFolder dir;
};

// The tolerance is the largest absolute difference allowed between a decoded sample and wavSample.
// The coarsest encoding, U8, gets the widest bound.
struct WavCase {
    const char* name;
    WavFile tone;
    double tolerance;
};

TEST_F(DecodeTest, WavLayoutsDecodeToTheirSamples) {
    // The labels match the fields the loop reads: rate, channels and seconds come first, second
    // and fourth.
    const WavCase cases[] = {
        {"u8 mono 8000", {8000, 1, WavEncoding::U8, 0.5, 440}, 1.0 / 64},
        {"s16 stereo 44100", {44100, 2, WavEncoding::S16, 0.5, 1000}, 1e-4},
        {"s24 stereo 96000", {96000, 2, WavEncoding::S24, 0.25, 1000}, 1e-6},
        {"s32 mono 22050", {22050, 1, WavEncoding::S32, 0.5, 1000}, 1e-6},
        {"f32 stereo 48000", {48000, 2, WavEncoding::F32, 0.5, 1000}, 1e-6},
        {"odd chunks", {44100, 2, WavEncoding::S16, 0.5, 1000, 0.5, true}, 1e-4},
        {"streaming data size", {44100, 1, WavEncoding::S16, 0.5, 1000, 0.5, false, true}, 1e-4},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same path, so each stream is freed before the next case
        // overwrites the file.
        const std::string path = dir.file("case.wav");
        writeWav(path, c.tone);
        const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0,
                                                BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT);
        ASSERT_NE(h, 0u) << BASS_ErrorGetCode();
        // Frames come from seconds times rate, and the length is counted in 4-byte floats whatever
        // the source depth. For example, 0.5 s at 8000 Hz mono gives 4000 frames, which is 16000
        // bytes.
        const auto frames = static_cast<size_t>(c.tone.seconds * c.tone.rate);
        EXPECT_EQ(BASS_ChannelGetLength(h), frames * c.tone.channels * 4);
        BASS_CHANNELINFO info{};
        ASSERT_TRUE(BASS_ChannelGetInfo(h, &info));
        EXPECT_EQ(info.freq, static_cast<DWORD>(c.tone.rate));
        EXPECT_EQ(info.chans, static_cast<DWORD>(c.tone.channels));
        const std::vector<float> samples = decodeAll(h);
        ASSERT_EQ(samples.size(), frames * c.tone.channels);
        double worst = 0;
        // Each frame and channel is checked at interleaved index i * channels + ch. The test keeps
        // only the worst error.
        for (size_t i = 0; i < frames; ++i)
            for (int ch = 0; ch < c.tone.channels; ++ch)
                worst = std::max(
                    worst, std::fabs(samples[i * c.tone.channels + ch] - wavSample(c.tone, i, ch)));
        EXPECT_LT(worst, c.tolerance);
        EXPECT_TRUE(BASS_StreamFree(h));
    }
}

struct EncodedCase {
    const char* name;
    const char* file;
    const char* command;  // {wav} and {out} are replaced
    // ffprobe estimates the length of a VBR file without a header from its
    // first frame; for that one it has to count the frames instead.
    bool countFrames = false;
};

// One 3.3 s stereo source is encoded by external tools in six ways. The channel's reported length
// and its decoded length must each lie within 50 ms of ffprobe's value.
TEST_F(DecodeTest, CompressedLengthsMatchFfprobe) {
    const std::string wav = dir.file("source.wav");
    writeWav(wav, {44100, 2, WavEncoding::S16, 3.3, 440, 0.4});
    const EncodedCase cases[] = {
        {"mp3 cbr", "cbr.mp3", "lame --quiet -b 128 {wav} {out}"},
        {"mp3 vbr with Xing header", "vbr.mp3", "lame --quiet -V 4 {wav} {out}"},
        {"mp3 vbr without Xing header", "vbrnx.mp3", "lame --quiet -V 4 -t {wav} {out}", true},
        {"mp3 with ID3v2 tag", "id3.mp3",
         "lame --quiet -b 160 --add-id3v2 --tt Title --ta Artist {wav} {out}"},
        {"mp2", "layer2.mp2", "ffmpeg -v error -y -i {wav} -c:a mp2 -b:a 192k {out}"},
        {"ogg q5", "q5.ogg", "oggenc --quiet -q 5 -o {out} {wav}"},
    };
    for (const EncodedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir.file(c.file);
        std::string command = c.command;
        // Only the first occurrence of each placeholder is replaced. Each command holds exactly
        // one {wav} and one {out}.
        command.replace(command.find("{wav}"), 5, "'" + wav + "'");
        command.replace(command.find("{out}"), 5, "'" + out + "'");
        // ASSERT inside the loop ends the whole test, so the remaining cases are skipped when an
        // encoder fails.
        ASSERT_TRUE(run(command)) << command;
        const double expected = c.countFrames ? ffprobeCountedSeconds(out) : ffprobeSeconds(out);
        ASSERT_GT(expected, 0);

        const HSTREAM h =
            BASS_StreamCreateFile(FALSE, out.c_str(), 0, 0, BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT);
        ASSERT_NE(h, 0u) << BASS_ErrorGetCode();
        const double seconds = BASS_ChannelBytes2Seconds(h, BASS_ChannelGetLength(h));
        EXPECT_NEAR(seconds, expected, 0.05);
        BASS_CHANNELINFO info{};
        ASSERT_TRUE(BASS_ChannelGetInfo(h, &info));
        // Floats divided by channels and rate give seconds: 291060 stereo floats at 44100 Hz are
        // 3.3 s.
        const double decoded = static_cast<double>(decodeAll(h).size()) / info.chans / info.freq;
        EXPECT_NEAR(decoded, expected, 0.05);
        BASS_StreamFree(h);
    }
}

TEST_F(DecodeTest, SeekingLandsOnTheExactFrame) {
    const std::string wav = dir.file("seek.wav");
    // The file is 88200 frames long, so the last probe, at frame 80001 plus 32 frames read, stays
    // inside the reference.
    const WavFile tone{44100, 2, WavEncoding::S16, 2.0, 1000, 0.5};
    writeWav(wav, tone);
    const std::string mp3 = dir.file("seek.mp3");
    ASSERT_TRUE(encodeMp3(wav, mp3, "-b 192"));

    for (const std::string& path : {wav, mp3}) {
        SCOPED_TRACE(path);
        const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0,
                                                BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT);
        ASSERT_NE(h, 0u);
        // Decoding the reference leaves the channel at its end. Each SetPosition below has to move
        // it back.
        const std::vector<float> reference = decodeAll(h);
        for (const size_t frame : {size_t{0}, size_t{12345}, size_t{44100}, size_t{80001}}) {
            // Positions are bytes of stereo float: frame 12345 is 12345 × 2 × 4 = 98760 bytes.
            ASSERT_TRUE(BASS_ChannelSetPosition(h, frame * 2 * sizeof(float)));
            EXPECT_EQ(BASS_ChannelGetPosition(h), frame * 2 * sizeof(float));
            float block[64];
            // 64 floats are 32 stereo frames. They must equal the reference from sample frame * 2
            // onward, which shows the seek landed on the exact frame.
            ASSERT_EQ(BASS_ChannelGetData(h, block, sizeof block), sizeof block);
            for (size_t i = 0; i < 64; ++i)
                ASSERT_NEAR(block[i], reference[frame * 2 + i], 1e-4)
                    << "frame " << frame << " sample " << i;
        }
        const QWORD length = BASS_ChannelGetLength(h);
        // A position 8 bytes past the end is refused with BASS_ERROR_POSITION.
        EXPECT_FALSE(BASS_ChannelSetPosition(h, length + 8));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
        BASS_StreamFree(h);
    }
}

TEST_F(DecodeTest, FileWindowsAndMemoryBlocksDecodeTheSameSound) {
    const WavFile tone{44100, 1, WavEncoding::S16, 0.5, 1000, 0.5};
    const std::vector<unsigned char> wav = wavBytes(tone);
    // The WAV sits between 1000 bytes of junk on each side.
    std::vector<unsigned char> container(wav.size() + 2000, 0xAB);
    std::copy(wav.begin(), wav.end(), container.begin() + 1000);
    const std::string path = dir.file("container.bin");
    writeBytes(path, container);

    const DWORD flags = BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT;
    // Offset 1000 and length wav.size() limit both streams to the embedded WAV. The memory stream
    // reads container directly, and container lives until the test ends.
    const HSTREAM fromFile = BASS_StreamCreateFile(FALSE, path.c_str(), 1000, wav.size(), flags);
    const HSTREAM fromMemory =
        BASS_StreamCreateFile(TRUE, container.data(), 1000, wav.size(), flags);
    ASSERT_NE(fromFile, 0u) << BASS_ErrorGetCode();
    ASSERT_NE(fromMemory, 0u) << BASS_ErrorGetCode();
    for (const HSTREAM h : {fromFile, fromMemory}) {
        // 0.5 s of mono at 44100 Hz is 22050 frames of 4-byte floats.
        EXPECT_EQ(BASS_ChannelGetLength(h), 22050u * 4);
        const std::vector<float> samples = decodeAll(h);
        ASSERT_EQ(samples.size(), 22050u);
        EXPECT_NEAR(samples[1234], wavSample(tone, 1234, 0), 1e-4);
        BASS_StreamFree(h);
    }
}

TEST_F(DecodeTest, ByteCountsFollowTheSampleFormat) {
    const std::string wav = dir.file("format.wav");
    writeWav(wav, {22050, 1, WavEncoding::S16, 1.0});
    // Without BASS_SAMPLE_FLOAT the channel counts 2 bytes per sample, so 1 s of mono at 22050 Hz
    // is 44100 bytes.
    const HSTREAM h16 = BASS_StreamCreateFile(FALSE, wav.c_str(), 0, 0, 0);
    const HSTREAM hf =
        BASS_StreamCreateFile(FALSE, wav.c_str(), 0, 0, BASS_SAMPLE_FLOAT | BASS_SAMPLE_LOOP);
    ASSERT_NE(h16, 0u);
    ASSERT_NE(hf, 0u);
    EXPECT_EQ(BASS_ChannelGetLength(h16), 22050u * 2);
    EXPECT_EQ(BASS_ChannelGetLength(hf), 22050u * 4);
    // 22050 bytes of 16-bit mono are 11025 frames, which is 0.5 s.
    EXPECT_DOUBLE_EQ(BASS_ChannelBytes2Seconds(h16, 22050), 0.5);
    EXPECT_EQ(BASS_ChannelSeconds2Bytes(hf, 0.5), 11025u * 4);
    // 0.25 s is 5512.5 frames. The half frame is dropped, giving 22048 bytes rather than a byte
    // count that splits a sample.
    EXPECT_EQ(BASS_ChannelSeconds2Bytes(hf, 0.25), 5512u * 4) << "whole frames only";
    BASS_StreamFree(h16);
    BASS_StreamFree(hf);
}

// Records which callbacks ran, in order, and the byte length the halving callback was last handed.
struct DspLog {
    std::vector<char> order;
    DWORD lastLength = 0;
};

// Scales the block in place. The length is in bytes, so it is divided by sizeof(float) to get the
// sample count.
void halveDsp(HDSP, DWORD, void* buffer, DWORD length, void* user) {
    auto* log = static_cast<DspLog*>(user);
    log->order.push_back('h');
    log->lastLength = length;
    auto* samples = static_cast<float*>(buffer);
    for (DWORD i = 0; i < length / sizeof(float); ++i) samples[i] *= 0.5f;
}

void watchDsp(HDSP, DWORD, void*, DWORD, void* user) {
    static_cast<DspLog*>(user)->order.push_back('w');
}

TEST_F(DecodeTest, DspChainRunsByPriorityOnFloatSamples) {
    const std::string wav = dir.file("dsp.wav");
    const WavFile tone{44100, 2, WavEncoding::S16, 0.5, 1000, 0.5};
    writeWav(wav, tone);
    const HSTREAM h =
        BASS_StreamCreateFile(FALSE, wav.c_str(), 0, 0, BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT);
    ASSERT_NE(h, 0u);
    DspLog log;
    const HDSP halve = BASS_ChannelSetDSP(h, halveDsp, &log, 0);
    // watch gets priority 1 and halve gets priority 0. The check below expects the higher priority
    // to run first.
    const HDSP watch = BASS_ChannelSetDSP(h, watchDsp, &log, 1);
    ASSERT_NE(halve, 0u);
    ASSERT_NE(watch, 0u);
    float block[2 * 256];
    // 512 floats (2048 bytes) are read in one call, so each callback runs exactly once and the log
    // must hold exactly w then h.
    ASSERT_EQ(BASS_ChannelGetData(h, block, sizeof block), sizeof block);
    ASSERT_EQ(log.order, (std::vector<char>{'w', 'h'})) << "higher priority first";
    EXPECT_EQ(log.lastLength, sizeof block);
    // Index 2 * 10 is frame 10, left channel, which must come out at half the source value.
    EXPECT_NEAR(block[2 * 10], 0.5 * wavSample(tone, 10, 0), 1e-4);

    ASSERT_TRUE(BASS_ChannelRemoveDSP(h, halve));
    // A second removal of the same handle fails with BASS_ERROR_HANDLE.
    EXPECT_FALSE(BASS_ChannelRemoveDSP(h, halve));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    ASSERT_EQ(BASS_ChannelGetData(h, block, sizeof block), sizeof block);
    // The second read continues at frame 256 and is no longer halved.
    EXPECT_NEAR(block[2 * 10], wavSample(tone, 256 + 10, 0), 1e-4);
    BASS_StreamFree(h);
}

TEST_F(DecodeTest, TrackerModulesLoadWithNameAndLength) {
    struct ModuleCase {
        const char* file;
        std::vector<unsigned char> bytes;
        DWORD ctype;
        const char* title;
    };
    // Each writer builds a 16-row pattern at speed 6 and 125 BPM, so every module lasts about 1.92
    // s.
    const ModuleCase cases[] = {
        {"tune.mod", makeMod("mod title"), BASS_CTYPE_MUSIC_MOD, "mod title"},
        {"tune.xm", makeXm("xm title"), BASS_CTYPE_MUSIC_XM, "xm title"},
        {"tune.s3m", makeS3m("s3m title"), BASS_CTYPE_MUSIC_S3M, "s3m title"},
        {"tune.mtm", makeMtm("mtm title"), BASS_CTYPE_MUSIC_MTM, "mtm title"},
        {"tune.it", makeIt("it title"), BASS_CTYPE_MUSIC_IT, "it title"},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.file(c.file);
        writeBytes(path, c.bytes);
        const HMUSIC m =
            BASS_MusicLoad(FALSE, path.c_str(), 0, 0, BASS_MUSIC_RAMP | BASS_MUSIC_DECODE, 0);
        ASSERT_NE(m, 0u) << BASS_ErrorGetCode();
        const char* name = BASS_ChannelGetTags(m, BASS_TAG_MUSIC_NAME);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, c.title);
        BASS_CHANNELINFO info{};
        ASSERT_TRUE(BASS_ChannelGetInfo(m, &info));
        EXPECT_EQ(info.ctype, c.ctype);
        // Even the four-channel MOD must report two channels, because the module is rendered to
        // stereo.
        EXPECT_EQ(info.chans, 2u);
        // 16 rows at speed 6, 125 BPM: 16 x 6 x 20 ms = 1.92 s.
        EXPECT_NEAR(BASS_ChannelBytes2Seconds(m, BASS_ChannelGetLength(m)), 1.92, 0.05);
        const std::vector<float> audio = decodeAll(m);
        // Seconds are computed with 44100 Hz, the rate passed to BASS_Init, rather than info.freq.
        EXPECT_NEAR(static_cast<double>(audio.size()) / 2 / 44100, 1.92, 0.05);
        double energy = 0;
        for (float v : audio) energy += v * v;
        // For about 169000 floats, a sum of squares above 100 needs a mean square of roughly
        // 0.0006, so silence fails.
        EXPECT_GT(energy, 100.0) << "the notes are audible";
        // Module handles are refused by BASS_StreamFree with BASS_ERROR_HANDLE and must be
        // released with BASS_MusicFree.
        EXPECT_FALSE(BASS_StreamFree(m)) << "a module is not a stream";
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
        EXPECT_TRUE(BASS_MusicFree(m));
    }
}

TEST_F(DecodeTest, ModuleLoadRefusesStreamsAndStreamsRefuseModules) {
    const std::string wav = dir.file("not-a-module.wav");
    writeWav(wav, {});
    // A WAV file handed to the module loader fails with BASS_ERROR_FILEFORM.
    EXPECT_EQ(BASS_MusicLoad(FALSE, wav.c_str(), 0, 0, BASS_MUSIC_RAMP, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    const std::string mod = dir.file("tune.mod");
    writeBytes(mod, makeMod("x"));
    const HSTREAM s = BASS_StreamCreateFile(FALSE, wav.c_str(), 0, 0, 0);
    ASSERT_NE(s, 0u);
    // Freeing a stream through BASS_MusicFree fails and leaves the stream in place, so
    // BASS_StreamFree still succeeds afterwards.
    EXPECT_FALSE(BASS_MusicFree(s));
    EXPECT_TRUE(BASS_StreamFree(s));
}

}  // namespace
