// Decoder plug-ins: the shipped FLAC plug-in loads, describes its format,
// decodes losslessly and seeks exactly; files that are not plug-ins are refused;
// freeing plug-ins frees their streams. Also the device information calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/bass/AudioFixtures.h"

using namespace vornacle::test;

namespace {

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr)); }
    void TearDown() override {
        BASS_Free();
        // Freeing with 0 releases every loaded plug-in, so no test inherits FLAC support from an
        // earlier one; the first test relies on FLAC being refused before it loads the plug-in.
        BASS_PluginFree(0);
    }
    TempFolder dir;
};

TEST_F(PluginTest, FlacPluginDescribesItselfAndDecodesLosslessly) {
    const std::string wav = dir.file("source.wav");
    // 1.5 seconds at 48000 Hz is the 72000 frames that every length and loop below is based on.
    const WavFile wave{48000, 2, WavEncoding::S16, 1.5, 1000, 0.5};
    writeWav(wav, wave);
    const std::string flac = dir.file("source.flac");
    ASSERT_TRUE(encodeFlac(wav, flac));
    // Without the plug-in, the built-in decoders do not recognise FLAC and report a file-format
    // error.
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, flac.c_str(), 0, 0, 0), 0u) << "no plug-in loaded yet";
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);

    const HPLUGIN plugin = BASS_PluginLoad(flacPluginPath().c_str(), 0);
    ASSERT_NE(plugin, 0u) << BASS_ErrorGetCode() << " " << flacPluginPath();
    EXPECT_EQ(BASS_PluginLoad(flacPluginPath().c_str(), 0), plugin)
        << "loading twice gives the same handle";
    const BASS_PLUGININFO* info = BASS_PluginGetInfo(plugin);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->formatc, 1u);
    EXPECT_STREQ(info->formats[0].name, "FLAC");
    EXPECT_STREQ(info->formats[0].exts, "*.flac;*.fla");

    const HSTREAM h =
        BASS_StreamCreateFile(FALSE, flac.c_str(), 0, 0, BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT);
    ASSERT_NE(h, 0u) << BASS_ErrorGetCode();
    BASS_CHANNELINFO ci{};
    ASSERT_TRUE(BASS_ChannelGetInfo(h, &ci));
    EXPECT_EQ(ci.ctype, static_cast<DWORD>(BASS_CTYPE_STREAM_FLAC));
    EXPECT_EQ(ci.plugin, plugin);
    EXPECT_EQ(ci.freq, 48000u);
    EXPECT_EQ(ci.origres, 16u);
    // With BASS_SAMPLE_FLOAT the length is counted in float bytes: 72000 frames × 2 channels × 4
    // bytes = 576000, whatever the file's 16-bit origin.
    EXPECT_EQ(BASS_ChannelGetLength(h), 72000u * 2 * 4);

    std::vector<float> all(72000 * 2 + 100);
    DWORD total = 0;
    // Reads in 16384-byte pieces and appends each at the running byte offset, until
    // BASS_ChannelGetData returns -1 at the end.
    for (;;) {
        const DWORD got =
            BASS_ChannelGetData(h, reinterpret_cast<char*>(all.data()) + total, 16384);
        if (got == static_cast<DWORD>(-1)) break;
        total += got;
    }
    ASSERT_EQ(total, 72000u * 2 * 4);
    // Checks the right channel (odd indices). The expected value is the source sample rounded to
    // 16 bits as the WAV stored it, divided by 32768. For example, 0.5 becomes 16384 and decodes
    // back to exactly 0.5.
    for (size_t i = 0; i < 72000; ++i)
        ASSERT_NEAR(all[2 * i + 1], std::lround(wavSample(wave, i, 1) * 32767) / 32768.0, 1e-6)
            << i;

    // Positions are float bytes: frame 50001 × 8 bytes per stereo frame = 400008. The 8 floats
    // read after it (4 frames) must equal the sequential decode, so the seek lands on that exact
    // frame.
    ASSERT_TRUE(BASS_ChannelSetPosition(h, 50001 * 8));
    float block[8];
    ASSERT_EQ(BASS_ChannelGetData(h, block, sizeof block), sizeof block);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(block[i], all[50001 * 2 + i]);

    // Freeing the plug-in frees the streams it decodes.
    EXPECT_TRUE(BASS_PluginFree(plugin));
    // The stream handle died with its plug-in: the call fails with -1 and a handle error instead
    // of returning the old length.
    EXPECT_EQ(BASS_ChannelGetLength(h), static_cast<QWORD>(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_EQ(BASS_PluginGetInfo(plugin), nullptr);
    EXPECT_EQ(BASS_StreamCreateFile(FALSE, flac.c_str(), 0, 0, 0), 0u);
}

TEST_F(PluginTest, FilesThatAreNotPluginsAreRefused) {
    const std::string text = dir.file("bassfake.so");
    writeBytes(text, std::vector<unsigned char>(100, 'x'));
    // 100 bytes of 'x' cannot be loaded as a shared object, which is a format error. A missing
    // file is an open error instead, and handle 77 was never issued.
    EXPECT_EQ(BASS_PluginLoad(text.c_str(), 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    // A real shared object without the plug-in entry point.
    EXPECT_EQ(BASS_PluginLoad("libm.so.6", 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    EXPECT_EQ(BASS_PluginLoad(dir.file("bassmissing.so").c_str(), 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
    EXPECT_FALSE(BASS_PluginFree(77));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST(DeviceTest, InfoDescribesTheOpenDevice) {
    // Device 0 is the no-sound device and device 1 exists; index 2 is past the list, so the call
    // returns null with a device error.
    EXPECT_STREQ(BASS_GetDeviceDescription(0), "No sound");
    EXPECT_NE(BASS_GetDeviceDescription(1), nullptr);
    EXPECT_EQ(BASS_GetDeviceDescription(2), nullptr);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);

    // Unlike PluginTest, this test opens and frees the device itself.
    ASSERT_TRUE(BASS_Init(0, 48000, BASS_DEVICE_LATENCY, nullptr, nullptr));
    EXPECT_EQ(BASS_GetDevice(), 0u);
    BASS_INFO info{};
    ASSERT_TRUE(BASS_GetInfo(&info));
    EXPECT_STREQ(info.driver, "null");
    EXPECT_EQ(info.freq, 48000u);
    EXPECT_EQ(info.speakers, 2u);
    EXPECT_EQ(info.initflags, static_cast<DWORD>(BASS_DEVICE_LATENCY));
    EXPECT_GE(info.maxrate, 48000u);
    EXPECT_LE(info.latency, 50u);
    EXPECT_TRUE(BASS_Free());
    // Once freed, no device is open, so the info query fails with the not-initialised error.
    EXPECT_FALSE(BASS_GetInfo(&info));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

TEST(DeviceTest, UnreachableSoundServerFailsWithDriverError) {
    // The default device (-1) follows VORNACLE_AUDIO_DEVICE. Pointing pulse at a socket that does
    // not exist must fail as a driver error, not hang. After switching back to null, the default
    // opens as device 1.
    setenv("VORNACLE_AUDIO_DEVICE", "pulse", 1);
    setenv("PULSE_SERVER", "unix:/nonexistent/vornacle-test-socket", 1);
    EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DRIVER);
    unsetenv("PULSE_SERVER");
    setenv("VORNACLE_AUDIO_DEVICE", "null", 1);
    ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_GetDevice(), 1u);
    EXPECT_STREQ(BASS_GetDeviceDescription(1), "No sound");
    EXPECT_TRUE(BASS_Free());
}

TEST(DeviceTest, CaptureFileIsCompleteAfterFree) {
    TempFolder dir;
    const std::string path = dir.file("out.wav");
    // The capture: device writes what it plays to the given WAV file.
    setenv("VORNACLE_AUDIO_DEVICE", ("capture:" + path).c_str(), 1);
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(BASS_Init(-1, 0, 0, nullptr, nullptr));
    BASS_INFO info{};
    ASSERT_TRUE(BASS_GetInfo(&info));
    EXPECT_STREQ(info.driver, "capture");
    usleep(200000);
    ASSERT_TRUE(BASS_Free());
    const double open =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    // Restores the null device before reading, so a failed assertion below cannot leave later
    // tests capturing.
    setenv("VORNACLE_AUDIO_DEVICE", "null", 1);
    const Capture c = readCapture(path);
    EXPECT_EQ(c.rate, 44100);
    // Written in real time: the silence heard while the device was open (a
    // busy machine may keep it open longer than the pause asked for).
    const double heard = static_cast<double>(c.left.size()) / 44100;
    EXPECT_GE(heard, 0.19);
    // At least 0.19 s of the 0.2 s pause must be in the file. It can hold no more than the wall
    // time from before BASS_Init to after BASS_Free, plus 10 ms.
    EXPECT_LE(heard, open + 0.01);
    EXPECT_TRUE(run("ffprobe -v error '" + path + "'")) << "a valid WAV file";
}

}  // namespace
