// Several threads drive the library at once while the mixer and the notifier
// run: no crash, no deadlock, and every call either works or names its error.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/bass/AudioFixtures.h"

using namespace vornacle::test;

namespace {

void freeOnEnd(HSYNC, DWORD channel, DWORD, void*) { BASS_StreamFree(channel); }

TEST(ConcurrencyTest, ThreadsPlayPauseSeekAndFreeTogether) {
    ASSERT_TRUE(BASS_Init(0, 44100, 0, nullptr, nullptr));
    // 50 ms of tone: streams end (and free themselves) while others start.
    const std::vector<unsigned char> wav = wavBytes({44100, 2, WavEncoding::S16, 0.05, 1000, 0.5});
    std::atomic<int> created{0};
    std::atomic<int> unexpected{0};
    auto worker = [&](unsigned seed) {
        std::mt19937 rng(seed);
        std::vector<float> fft(1024);
        for (int i = 0; i < 150; ++i) {
            const DWORD flags = (rng() % 2 ? BASS_SAMPLE_FLOAT : 0) |
                                (rng() % 3 == 0 ? BASS_STREAM_AUTOFREE : 0) |
                                (rng() % 4 == 0 ? BASS_SAMPLE_LOOP : 0);
            const HSTREAM h = BASS_StreamCreateFile(TRUE, wav.data(), 0, wav.size(), flags);
            if (h == 0) {
                ++unexpected;
                continue;
            }
            ++created;
            if (rng() % 2) BASS_ChannelSetSync(h, BASS_SYNC_END, 0, freeOnEnd, nullptr);
            BASS_ChannelPlay(h, FALSE);
            BASS_ChannelSetAttributes(h, -1, static_cast<int>(rng() % 101),
                                      static_cast<int>(rng() % 201) - 100);
            for (int k = 0; k < 3; ++k) {
                switch (rng() % 5) {
                    case 0:
                        BASS_ChannelPause(h);
                        break;
                    case 1:
                        BASS_ChannelPlay(h, rng() % 2);
                        break;
                    case 2:
                        BASS_ChannelSetPosition(h, (rng() % 2000) * 4);
                        break;
                    case 3:
                        BASS_ChannelGetData(h, fft.data(), BASS_DATA_FFT2048);
                        break;
                    default:
                        BASS_ChannelGetPosition(h);
                        break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
            }
            if (rng() % 2) {
                BASS_StreamFree(h);  // may already be gone: then HANDLE, never a crash
                const int code = BASS_ErrorGetCode();
                if (code != BASS_OK && code != BASS_ERROR_HANDLE) ++unexpected;
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t) threads.emplace_back(worker, 100 + t);
    for (auto& t : threads) t.join();
    EXPECT_EQ(unexpected.load(), 0);
    EXPECT_EQ(created.load(), 600);
    EXPECT_TRUE(BASS_Free());  // frees what is left, with syncs possibly still running
    EXPECT_FALSE(BASS_ChannelIsActive(1));
}

}  // namespace
