// The library and its plug-ins are freed and set up again while other threads
// keep calling into channels: every call either works or fails with its error
// code (BASS_ERROR_INIT, BASS_ERROR_HANDLE, ...), nothing touches freed memory
// and no code of an unloaded plug-in runs. Meant for the sanitizer builds too,
// so it is bounded in time rather than in rounds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/bass/AudioFixtures.h"

using namespace vornacle::test;
using namespace std::chrono_literals;

namespace {

void freeOnEnd(HSYNC, DWORD channel, DWORD, void*) { BASS_StreamFree(channel); }

// Codes a call may fail with here: the library or plug-in was freed under it,
// the channel went, or a pause met a channel not playing.
const std::set<int> kExpected = {
    BASS_OK,           BASS_ERROR_INIT,    BASS_ERROR_HANDLE, BASS_ERROR_FILEFORM,
    BASS_ERROR_NOPLAY, BASS_ERROR_ALREADY, BASS_ERROR_ENDED};

TEST(FreeWhileBusyTest, FreeAndPluginFreeWhileThreadsUseChannels) {
    TempFolder dir;
    const WavFile tone{44100, 2, WavEncoding::S16, 0.3, 1000, 0.5};
    const std::vector<unsigned char> wav = wavBytes(tone);
    const std::string flac = dir.file("tone.flac");
    writeWav(dir.file("tone.wav"), tone);
    ASSERT_TRUE(encodeFlac(dir.file("tone.wav"), flac));

    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::atomic<int> unexpected{0};
    std::atomic<int> lastUnexpected{BASS_OK};
    const auto check = [&] {
        ++calls;
        const int code = BASS_ErrorGetCode();
        if (kExpected.count(code) == 0) {
            ++unexpected;
            lastUnexpected = code;
        }
    };
    // Plays WAV (memory) and FLAC (plug-in) streams and works their controls.
    auto player = [&](unsigned seed) {
        std::mt19937 rng(seed);
        std::vector<float> fft(1024);
        while (!stop) {
            const bool viaPlugin = rng() % 2 == 0;
            const DWORD flags = rng() % 3 == 0 ? BASS_STREAM_AUTOFREE : 0;
            const HSTREAM h = viaPlugin
                                  ? BASS_StreamCreateFile(FALSE, flac.c_str(), 0, 0, flags)
                                  : BASS_StreamCreateFile(TRUE, wav.data(), 0, wav.size(), flags);
            check();
            if (h == 0) {
                std::this_thread::sleep_for(200us);
                continue;
            }
            if (rng() % 2) BASS_ChannelSetSync(h, BASS_SYNC_END, 0, freeOnEnd, nullptr);
            BASS_ChannelPlay(h, FALSE);
            check();
            for (int k = 0; k < 4; ++k) {
                switch (rng() % 5) {
                    case 0:
                        BASS_ChannelSetAttributes(h, -1, static_cast<int>(rng() % 101), 0);
                        break;
                    case 1:
                        BASS_ChannelGetPosition(h);
                        break;
                    case 2:
                        BASS_ChannelSetPosition(h, (rng() % 1000) * 4);
                        break;
                    case 3:
                        BASS_ChannelPause(h);
                        break;
                    default:
                        BASS_ChannelGetData(h, fft.data(), BASS_DATA_FFT2048);
                        break;
                }
                check();
                std::this_thread::sleep_for(std::chrono::microseconds(rng() % 1500));
            }
            if (rng() % 4 != 0) {
                BASS_StreamFree(h);
                check();
            }
        }
    };
    // Decodes FLAC on its own thread: plug-in code runs outside the mixer.
    auto decoder = [&] {
        std::vector<float> block(4096);
        while (!stop) {
            const HSTREAM h = BASS_StreamCreateFile(FALSE, flac.c_str(), 0, 0,
                                                    BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT);
            check();
            if (h == 0) {
                std::this_thread::sleep_for(200us);
                continue;
            }
            for (int k = 0; k < 20; ++k) {
                if (BASS_ChannelGetData(h, block.data(), 4096 * 4) == static_cast<DWORD>(-1)) break;
            }
            check();
            BASS_StreamFree(h);
            check();
        }
    };

    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    ASSERT_NE(BASS_PluginLoad(flacPluginPath().c_str(), 0), 0u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 3; ++t) threads.emplace_back(player, 7 + t);
    threads.emplace_back(decoder);

    std::mt19937 rng(1);
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    while (std::chrono::steady_clock::now() - start < 2s || rounds < 6) {
        ++rounds;
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + rng() % 25));
        if (rounds % 2) {
            EXPECT_TRUE(BASS_PluginFree(0));
            std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 10));
            EXPECT_NE(BASS_PluginLoad(flacPluginPath().c_str(), 0), 0u);
        } else {
            EXPECT_TRUE(BASS_Free());
            std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 10));
            EXPECT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
        }
    }
    stop = true;
    for (auto& t : threads) t.join();
    EXPECT_TRUE(BASS_Free());
    EXPECT_TRUE(BASS_PluginFree(0));
    EXPECT_EQ(unexpected.load(), 0) << "last unexpected code " << lastUnexpected.load();
    EXPECT_GT(calls.load(), 100);
    std::printf("  %d rounds of free and set-up, %d channel calls\n", rounds, calls.load());
}

// A sync callback may call any function, BASS_Free included: the notifier
// thread it runs on outlives the call and ends without touching the freed
// notifier.
TEST(FreeWhileBusyTest, SyncCallbackFreesTheLibrary) {
    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    const std::vector<unsigned char> wav = wavBytes({44100, 2, WavEncoding::S16, 0.05});
    const HSTREAM h = BASS_StreamCreateFile(TRUE, wav.data(), 0, wav.size(), 0);
    ASSERT_NE(h, 0u);
    std::atomic<int> freed{-1};
    ASSERT_NE(BASS_ChannelSetSync(
                  h, BASS_SYNC_END, 0,
                  [](HSYNC, DWORD, DWORD, void* user) {
                      static_cast<std::atomic<int>*>(user)->store(BASS_Free());
                  },
                  &freed),
              0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    for (int i = 0; i < 400 && freed < 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(freed.load(), TRUE);
    std::this_thread::sleep_for(50ms);  // the notifier thread returns from the callback
    EXPECT_EQ(BASS_ChannelIsActive(h), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    EXPECT_TRUE(BASS_Free());
}

}  // namespace
