// Playback through the capture device: what a listener would hear (levels,
// balance, spectrum, timing of ends and pauses) checked on the WAV it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/bass/AudioFixtures.h"

using namespace vornacle::test;
using namespace std::chrono_literals;

namespace {

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        capturePath = dir.file("heard.wav");
        setenv("VORNACLE_AUDIO_DEVICE", ("capture:" + capturePath).c_str(), 1);
        ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_MAXVOL, 200));
        initTime = std::chrono::steady_clock::now();
        ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr)) << BASS_ErrorGetCode();
    }
    void TearDown() override {
        BASS_Free();
        setenv("VORNACLE_AUDIO_DEVICE", "null", 1);
    }
    // Frees the library (completing the capture) and reads what was heard.
    Capture finish() {
        EXPECT_TRUE(BASS_Free());
        return readCapture(capturePath);
    }
    HSTREAM openTone(const WavFile& wave, DWORD flags, const char* name = "tone.wav") {
        const std::string path = dir.file(name);
        writeWav(path, wave);
        const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, flags);
        EXPECT_NE(h, 0u) << BASS_ErrorGetCode();
        return h;
    }
    double secondsSinceInit() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - initTime).count();
    }

    TempFolder dir;
    std::string capturePath;
    std::chrono::steady_clock::time_point initTime;
};

// Polls until done() or two seconds have passed (a busy machine may delay the
// library's threads; nothing here depends on how long it takes).
template <typename Done>
void waitFor(Done done) {
    const auto limit = std::chrono::steady_clock::now() + 2s;
    while (!done() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(5ms);
}

// Same tone in both channels (the right one inverted), amplitude 0.5.
WavFile tone(double seconds, double amplitude = 0.5) {
    return {44100, 2, WavEncoding::S16, seconds, 1000, amplitude};
}

struct LevelCase {
    int volume;
    int pan;
    double leftDb;  // expected level against the source, dB (-inf: silent)
    double rightDb;
};

// Median over 10 ms windows of a measure: a stretch of silence from a late
// mixer on a busy machine (what a listener would hear as a drop-out) does not
// move it.
template <typename Measure>
double medianOfWindows(const std::vector<float>& channel, size_t from, size_t to, Measure measure) {
    std::vector<double> windows;
    for (size_t at = from; at + 441 <= to && at + 441 <= channel.size(); at += 441)
        windows.push_back(measure(at, at + 441));
    if (windows.empty()) return 0;
    std::nth_element(windows.begin(), windows.begin() + static_cast<long>(windows.size() / 2),
                     windows.end());
    return windows[windows.size() / 2];
}

double medianRms(const std::vector<float>& channel, size_t from, size_t to) {
    return medianOfWindows(channel, from, to,
                           [&](size_t a, size_t b) { return rms(channel, a, b); });
}

// The samples without the stretches of exact silence that a mixer late on a
// busy machine leaves (a tone has no runs of exact zeros of its own).
std::vector<float> withoutDropOuts(const std::vector<float>& channel) {
    std::vector<float> kept;
    kept.reserve(channel.size());
    size_t zeros = 0;
    for (size_t i = 0; i <= channel.size(); ++i) {
        if (i < channel.size() && channel[i] == 0.0f) {
            ++zeros;
            continue;
        }
        if (zeros > 0 && zeros < 16) kept.insert(kept.end(), zeros, 0.0f);
        zeros = 0;
        if (i < channel.size()) kept.push_back(channel[i]);
    }
    return kept;
}

double levelDb(const std::vector<float>& channel, double sourceRms) {
    const size_t start = firstAbove(channel, 0.001f);
    const size_t end = lastAbove(channel, 0.001f);
    if (start == std::string::npos) return -INFINITY;
    return 20 * std::log10(medianRms(channel, start + 441, end - 441) / sourceRms);
}

TEST_F(PlaybackTest, VolumeIsLinearAndPanSilencesTheOtherSide) {
    const LevelCase cases[] = {
        {200, 0, 0.0, 0.0},         {100, 0, -6.02, -6.02}, {200, -100, 0.0, -INFINITY},
        {200, 100, -INFINITY, 0.0}, {200, 50, -6.02, 0.0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        const HSTREAM h = openTone(tone(0.4), BASS_SAMPLE_FLOAT);
        ASSERT_TRUE(BASS_ChannelSetAttributes(h, -1, c.volume, -101));
        ASSERT_TRUE(BASS_ChannelSetAttributes(h, -1, -1, c.pan));
        DWORD freq = 0, volume = 0;
        int pan = 0;
        ASSERT_TRUE(BASS_ChannelGetAttributes(h, &freq, &volume, &pan));
        EXPECT_EQ(freq, 44100u);
        EXPECT_EQ(volume, static_cast<DWORD>(c.volume));
        EXPECT_EQ(pan, c.pan);
        ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
        std::this_thread::sleep_for(550ms);
        const Capture heard = finish();
        ASSERT_EQ(heard.rate, 44100);
        const double sourceRms = 0.5 / std::sqrt(2.0);
        const double left = levelDb(heard.left, sourceRms);
        const double right = levelDb(heard.right, sourceRms);
        if (std::isinf(c.leftDb))
            EXPECT_TRUE(std::isinf(left)) << left;
        else
            EXPECT_NEAR(left, c.leftDb, 0.2);
        if (std::isinf(c.rightDb))
            EXPECT_TRUE(std::isinf(right)) << right;
        else
            EXPECT_NEAR(right, c.rightDb, 0.2);
        ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
    }
}

TEST_F(PlaybackTest, ResampledSourceKeepsItsPitchAndLevel) {
    const HSTREAM h = openTone({22050, 1, WavEncoding::S16, 0.5, 1000, 0.5}, 0);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    std::this_thread::sleep_for(650ms);
    const Capture heard = finish();
    const size_t start = firstAbove(heard.left, 0.01f);
    ASSERT_NE(start, std::string::npos);
    // A 1 kHz tone crosses zero 20 times in 10 ms.
    const double crossings =
        medianOfWindows(heard.left, start + 4410, start + 17640, [&](size_t a, size_t b) {
            int n = 0;
            for (size_t i = a + 1; i < b; ++i) n += (heard.left[i - 1] < 0) != (heard.left[i] < 0);
            return static_cast<double>(n);
        });
    EXPECT_NEAR(crossings, 20, 1);
    EXPECT_NEAR(medianRms(heard.left, start + 4410, start + 17640), 0.5 / std::sqrt(2.0), 0.01);
}

std::atomic<int> g_endCount{0};
std::atomic<bool> g_endOnCallerThread{false};
std::thread::id g_testThread;

void countEnd(HSYNC, DWORD, DWORD, void*) {
    if (std::this_thread::get_id() == g_testThread) g_endOnCallerThread = true;
    ++g_endCount;
}

TEST_F(PlaybackTest, LoopingStreamFiresEndOncePerPass) {
    g_endCount = 0;
    g_testThread = std::this_thread::get_id();
    const HSTREAM h = openTone(tone(0.3), BASS_SAMPLE_FLOAT | BASS_SAMPLE_LOOP);
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, countEnd, nullptr), 0u);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    // Ends are heard at 0.3 s and 0.6 s (plus the device buffer); stop after the
    // second, well before a third could come at 0.9 s.
    waitFor([] { return g_endCount >= 2; });
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(BASS_ChannelIsActive(h), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
    ASSERT_TRUE(BASS_ChannelStop(h));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(g_endCount.load(), 2);
    EXPECT_GE(elapsed, 0.6) << "an end is announced when it is heard, not when it is decoded";
    EXPECT_FALSE(g_endOnCallerThread.load());
}

TEST_F(PlaybackTest, PausingAsTheEndPlaysOutAnnouncesTheEndOnce) {
    g_endCount = 0;
    const HSTREAM h = openTone(tone(0.3), BASS_SAMPLE_FLOAT);
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, countEnd, nullptr), 0u);
    const QWORD nearEnd = BASS_ChannelSeconds2Bytes(h, 0.285);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    // Pause while the last block is already on its way to the listener (the
    // device holds at least 20 ms ahead of what is heard).
    waitFor([&] {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        return BASS_ChannelGetPosition(h) >= nearEnd;
    });
    BASS_ChannelPause(h);
    std::this_thread::sleep_for(150ms);
    BASS_ChannelPlay(h, FALSE);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(g_endCount.load(), 1);
}

TEST_F(PlaybackTest, LoopSeamIsContinuous) {
    // 0.3 s of 1 kHz is a whole number of periods: looped, it is one unbroken sine.
    const WavFile wave = tone(0.3);
    const HSTREAM h = openTone(wave, BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT | BASS_SAMPLE_LOOP);
    std::vector<float> samples(2 * 30000);
    DWORD got = 0;
    while (got < samples.size() * sizeof(float)) {
        const DWORD n =
            BASS_ChannelGetData(h, reinterpret_cast<char*>(samples.data()) + got,
                                static_cast<DWORD>(samples.size() * sizeof(float)) - got);
        ASSERT_NE(n, static_cast<DWORD>(-1));
        got += n;
    }
    for (size_t i = 0; i < 30000; ++i)
        ASSERT_NEAR(samples[2 * i], wavSample(wave, i % 13230, 0), 1e-3) << "frame " << i;
}

struct SyncRecord {
    std::atomic<int> position{0};
    std::atomic<int> freed{0};
    std::atomic<double> positionHeardAt{0};
};

void onPosition(HSYNC, DWORD channel, DWORD, void* user) {
    auto* r = static_cast<SyncRecord*>(user);
    r->positionHeardAt = BASS_ChannelBytes2Seconds(channel, BASS_ChannelGetPosition(channel));
    ++r->position;
}

void onFree(HSYNC, DWORD, DWORD, void* user) { ++static_cast<SyncRecord*>(user)->freed; }

TEST_F(PlaybackTest, PositionSyncFiresWhenHeardAndFreeSyncOnFree) {
    SyncRecord record;
    const HSTREAM h = openTone(tone(0.6), BASS_SAMPLE_FLOAT);
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_POS | BASS_SYNC_ONETIME,
                                  BASS_ChannelSeconds2Bytes(h, 0.25), onPosition, &record),
              0u);
    ASSERT_NE(BASS_ChannelSetSync(h, BASS_SYNC_FREE, 0, onFree, &record), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    waitFor([&] { return record.position > 0; });
    EXPECT_EQ(record.position.load(), 1);
    // Never before the point is heard; a busy machine may run the callback
    // a little late.
    EXPECT_GE(record.positionHeardAt.load(), 0.245);
    EXPECT_LE(record.positionHeardAt.load(), 0.33);
    // ONETIME: seeking back before the point does not fire it again.
    ASSERT_TRUE(BASS_ChannelSetPosition(h, 0));
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(record.position.load(), 1);
    EXPECT_EQ(record.freed.load(), 0);
    ASSERT_TRUE(BASS_StreamFree(h));
    waitFor([&] { return record.freed > 0; });
    EXPECT_EQ(record.freed.load(), 1);
}

TEST_F(PlaybackTest, PlaybackRateChangesThePitch) {
    const HSTREAM h = openTone({44100, 1, WavEncoding::S16, 2.0, 1000, 0.5}, 0);
    ASSERT_TRUE(BASS_ChannelSetAttributes(h, 88200, -1, -101));
    DWORD freq = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(h, &freq, nullptr, nullptr));
    EXPECT_EQ(freq, 88200u);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    std::this_thread::sleep_for(300ms);
    std::vector<float> fft(1024);
    ASSERT_EQ(BASS_ChannelGetData(h, fft.data(), BASS_DATA_FFT2048), 4096u);
    const long bin = std::max_element(fft.begin(), fft.end()) - fft.begin();
    EXPECT_TRUE(bin == 92 || bin == 93) << bin << ": 2 kHz expected";
    // Twice the rate: the position heard moves at twice the speed.
    const double p1 = BASS_ChannelBytes2Seconds(h, BASS_ChannelGetPosition(h));
    std::this_thread::sleep_for(200ms);
    const double p2 = BASS_ChannelBytes2Seconds(h, BASS_ChannelGetPosition(h));
    EXPECT_NEAR(p2 - p1, 0.4, 0.06);
}

void freeFromCallback(HSYNC, DWORD channel, DWORD, void* user) {
    static_cast<std::atomic<int>*>(user)->store(BASS_StreamFree(channel) ? 1 : -1);
}

TEST_F(PlaybackTest, EndCallbackMayFreeItsChannelAndAutofreeFreesOnItsOwn) {
    std::atomic<int> freed{0};
    const HSTREAM a = openTone(tone(0.15), 0, "a.wav");
    ASSERT_NE(BASS_ChannelSetSync(a, BASS_SYNC_END, 0, freeFromCallback, &freed), 0u);
    const HSTREAM b = openTone(tone(0.15), BASS_STREAM_AUTOFREE, "b.wav");
    ASSERT_TRUE(BASS_ChannelPlay(a, FALSE));
    ASSERT_TRUE(BASS_ChannelPlay(b, FALSE));
    EXPECT_EQ(BASS_ChannelIsActive(b), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
    waitFor([&] { return freed != 0 && BASS_ChannelGetLength(b) == static_cast<QWORD>(-1); });
    EXPECT_EQ(freed.load(), 1);
    EXPECT_EQ(BASS_ChannelIsActive(a), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_EQ(BASS_ChannelGetLength(b), static_cast<QWORD>(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE) << "the autofree stream is gone";
}

TEST_F(PlaybackTest, PositionHeardAdvancesInRealTimeAndSeeksLandWithinABlock) {
    const HSTREAM h = openTone(tone(3.0), BASS_SAMPLE_FLOAT);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    auto seconds = [&] { return BASS_ChannelBytes2Seconds(h, BASS_ChannelGetPosition(h)); };
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(300ms);
    const double p1 = seconds();
    const auto t1 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(400ms);
    const double p2 = seconds();
    const auto t2 = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(t2 - t1).count();
    EXPECT_NEAR(p2 - p1, elapsed, 0.05);
    // The position heard never runs ahead of the wall clock (a decode position
    // would, by the device buffer), and trails it by the start-up delay: at most
    // 45 ms here, with room for a slow (sanitizer, busy) machine.
    const double sinceStart = std::chrono::duration<double>(t1 - t0).count();
    EXPECT_LE(p1, sinceStart + 0.005);
    EXPECT_GE(p1, sinceStart - 0.1);

    ASSERT_TRUE(BASS_ChannelSetPosition(h, BASS_ChannelSeconds2Bytes(h, 2.0)));
    EXPECT_NEAR(seconds(), 2.0, 0.011);
    std::this_thread::sleep_for(200ms);
    // The new audio reaches the listener after the device buffer (<= 50 ms).
    EXPECT_LE(seconds(), 2.2 + 0.01);
    EXPECT_GE(seconds(), 2.2 - 0.06);

    ASSERT_TRUE(BASS_ChannelPause(h));
    EXPECT_EQ(BASS_ChannelIsActive(h), static_cast<DWORD>(BASS_ACTIVE_PAUSED));
    std::this_thread::sleep_for(60ms);
    const double paused = seconds();
    std::this_thread::sleep_for(100ms);
    EXPECT_DOUBLE_EQ(seconds(), paused);
    EXPECT_FALSE(BASS_ChannelPause(h));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
}

TEST_F(PlaybackTest, PausedChannelSendsAtMostFiftyMillisecondsMore) {
    const HSTREAM h = openTone(tone(3.0), 0);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    std::this_thread::sleep_for(330ms);
    ASSERT_TRUE(BASS_ChannelPause(h));
    const double pausedAt = secondsSinceInit();
    std::this_thread::sleep_for(200ms);
    const Capture heard = finish();
    const size_t last = lastAbove(heard.left, 0.01f);
    ASSERT_NE(last, std::string::npos);
    const double afterPause = static_cast<double>(last) / 44100 - pausedAt;
    EXPECT_LE(afterPause, 0.050);
}

TEST_F(PlaybackTest, VolumeChangeIsHeardAtOnce) {
    const HSTREAM h = openTone(tone(3.0), 0);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    std::this_thread::sleep_for(330ms);
    ASSERT_TRUE(BASS_ChannelSetAttributes(h, -1, 0, -101));
    const double mutedAt = secondsSinceInit();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(BASS_ChannelSetAttributes(h, -1, 200, -101));
    const double restoredAt = secondsSinceInit();
    std::this_thread::sleep_for(200ms);
    const Capture heard = finish();
    // Heard within the device's latency plus the short ramp that avoids a click.
    const auto frameAt = [](double seconds) { return static_cast<long>(seconds * 44100); };
    const std::vector<float> untilRestored(heard.left.begin(),
                                           heard.left.begin() + frameAt(restoredAt));
    const size_t lastLoud = lastAbove(untilRestored, 0.01f);
    ASSERT_NE(lastLoud, std::string::npos);
    EXPECT_LE(static_cast<double>(lastLoud) / 44100 - mutedAt, 0.080);
    const std::vector<float> fromRestored(heard.left.begin() + frameAt(restoredAt),
                                          heard.left.end());
    const size_t back = firstAbove(fromRestored, 0.01f);
    ASSERT_NE(back, std::string::npos);
    EXPECT_LE(static_cast<double>(back) / 44100, 0.080);
}

TEST_F(PlaybackTest, SpectrumPeaksAtTheToneAndHoldsWhilePaused) {
    const HSTREAM h = openTone({44100, 1, WavEncoding::F32, 2.0, 1000, 1.0}, BASS_SAMPLE_FLOAT);
    std::vector<float> fft(1024, -1.0f);
    EXPECT_EQ(BASS_ChannelGetData(h, fft.data(), BASS_DATA_FFT2048), 4096u);
    EXPECT_EQ(*std::max_element(fft.begin(), fft.end()), 0.0f) << "not played yet: silence";

    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    std::this_thread::sleep_for(250ms);
    ASSERT_EQ(BASS_ChannelGetData(h, fft.data(), BASS_DATA_FFT2048), 4096u);
    const long bin = std::max_element(fft.begin(), fft.end()) - fft.begin();
    const float peak = fft[static_cast<size_t>(bin)];
    EXPECT_TRUE(bin == 46 || bin == 47) << bin;
    EXPECT_NEAR(peak, 0.9, 0.15);
    EXPECT_LT(fft[200], 0.01f);
    // Past the end of the library's history ring (0.74 s): the samples heard
    // are read across its seam.
    std::this_thread::sleep_for(800ms);
    ASSERT_EQ(BASS_ChannelGetData(h, fft.data(), BASS_DATA_FFT2048), 4096u);
    EXPECT_EQ(std::max_element(fft.begin(), fft.end()) - fft.begin(), bin);
    EXPECT_NEAR(fft[static_cast<size_t>(bin)], peak, 0.05);
    EXPECT_LT(fft[200], 0.01f);

    ASSERT_TRUE(BASS_ChannelPause(h));
    std::this_thread::sleep_for(100ms);
    std::vector<float> first(1024), second(1024);
    BASS_ChannelGetData(h, first.data(), BASS_DATA_FFT2048);
    std::this_thread::sleep_for(50ms);
    BASS_ChannelGetData(h, second.data(), BASS_DATA_FFT2048);
    EXPECT_EQ(first, second) << "a paused channel keeps its last frame";
    EXPECT_GT(first[46] + first[47], 0.5f);

    ASSERT_TRUE(BASS_ChannelStop(h));
    BASS_ChannelGetData(h, first.data(), BASS_DATA_FFT2048);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 0.0f)
        << "a stopped channel gives silence";
}

// The spectrum read while playing is that of the latest samples heard, also
// across a change of tone and after a seek back: never a frame of audio the
// listener has not reached yet, nor one far behind.
TEST_F(PlaybackTest, SpectrumFollowsWhatIsHeardAcrossAToneChangeAndASeek) {
    const std::string path = dir.file("two-tones.wav");
    ASSERT_TRUE(
        run("sox -n -r 44100 -c 1 -b 16 " + path + " synth 1.5 sine 1000 : synth 1.5 sine 3000"));
    const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
    ASSERT_NE(h, 0u) << BASS_ErrorGetCode();
    std::vector<float> fft(1024);
    const auto heard = [&] { return BASS_ChannelBytes2Seconds(h, BASS_ChannelGetPosition(h)); };
    const auto peakBin = [&] {
        EXPECT_EQ(BASS_ChannelGetData(h, fft.data(), BASS_DATA_FFT2048), 4096u);
        return std::max_element(fft.begin(), fft.end()) - fft.begin();
    };
    const auto isLow = [](long bin) { return bin == 46 || bin == 47; };     // 1 kHz
    const auto isHigh = [](long bin) { return bin == 139 || bin == 140; };  // 3 kHz
    // The frame read may end up to 1024 samples before the position heard,
    // and spans 2048 samples: 70 ms after the change it holds only the new tone.
    const double settle = 3072.0 / 44100 + 0.005;

    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    int low = 0, high = 0;
    for (double before = heard(); before < 2.2; before = heard()) {
        const long bin = peakBin();
        const double after = heard();
        if (before > settle && after < 1.49) {
            EXPECT_TRUE(isLow(bin)) << bin << " at " << after << " s";
            ++low;
        } else if (before > 1.5 + settle) {
            EXPECT_TRUE(isHigh(bin)) << bin << " at " << before << " s";
            ++high;
        }
        std::this_thread::sleep_for(7ms);
    }
    EXPECT_GT(low, 50);
    EXPECT_GT(high, 20);

    ASSERT_TRUE(BASS_ChannelSetPosition(h, BASS_ChannelSeconds2Bytes(h, 0.5)));
    waitFor([&] { return heard() > 0.5 + settle; });
    for (int i = 0; i < 20; ++i) {
        const long bin = peakBin();
        EXPECT_TRUE(isLow(bin)) << bin << " after seeking back, at " << heard() << " s";
        std::this_thread::sleep_for(7ms);
    }
}

TEST_F(PlaybackTest, TwoChannelsAreMixed) {
    const HSTREAM low = openTone({44100, 1, WavEncoding::S16, 0.5, 1000, 0.25}, 0, "low.wav");
    const HSTREAM high = openTone({44100, 1, WavEncoding::S16, 0.5, 3000, 0.25}, 0, "high.wav");
    ASSERT_TRUE(BASS_ChannelPlay(low, FALSE));
    ASSERT_TRUE(BASS_ChannelPlay(high, FALSE));
    std::this_thread::sleep_for(300ms);
    std::vector<float> fft(1024);
    ASSERT_EQ(BASS_ChannelGetData(high, fft.data(), BASS_DATA_FFT2048), 4096u);
    EXPECT_GT(fft[139] + fft[140], 0.15f);  // 3 kHz
    EXPECT_LT(fft[46] + fft[47], 0.02f) << "each channel's spectrum is its own";
    std::this_thread::sleep_for(350ms);
    const Capture heard = finish();
    const size_t start = firstAbove(heard.left, 0.01f);
    ASSERT_NE(start, std::string::npos);
    // Two uncorrelated tones of amplitude 0.25: rms = sqrt(2 x 0.25^2 / 2) = 0.25.
    EXPECT_NEAR(medianRms(heard.left, start + 2205, start + 17640), 0.25, 0.02);
}

// Starting or pausing a channel takes back what the device holds of the
// others, which then render that stretch again: the listener must hear them
// carry on exactly where they were, with nothing skipped or repeated.
class SeamTest : public PlaybackTest, public ::testing::WithParamInterface<const char*> {
protected:
    DWORD openSource(const std::string& kind) {
        if (kind == "mod") {
            const std::string path = dir.file("seam.mod");
            writeBytes(path, makeMod("seam"));
            return BASS_MusicLoad(FALSE, path.c_str(), 0, 0, BASS_MUSIC_RAMP, 0);
        }
        const std::string wav = dir.file("seam.wav");
        writeWav(wav, tone(1.5));
        if (kind == "wav") return BASS_StreamCreateFile(FALSE, wav.c_str(), 0, 0, 0);
        const std::string mp3 = dir.file("seam.mp3");
        EXPECT_TRUE(encodeMp3(wav, mp3, "-b 192"));
        return BASS_StreamCreateFile(FALSE, mp3.c_str(), 0, 0, 0);
    }
};

TEST_P(SeamTest, OthersCarryOnSeamlesslyWhileAChannelStartsAndPauses) {
    const std::string kind = GetParam();
    const DWORD h = openSource(kind);
    ASSERT_NE(h, 0u) << BASS_ErrorGetCode();
    const double seconds = BASS_ChannelBytes2Seconds(h, BASS_ChannelGetLength(h));
    const HSTREAM quiet = openTone(tone(5, 0.0), 0, "quiet.wav");
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    for (int i = 0; i < 8; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + 17 * i));
        ASSERT_TRUE(i % 2 == 0 ? BASS_ChannelPlay(quiet, FALSE) : BASS_ChannelPause(quiet));
    }
    waitFor([&] { return BASS_ChannelIsActive(h) == BASS_ACTIVE_STOPPED; });
    const std::vector<float> sound = withoutDropOuts(finish().left);
    const size_t start = firstAbove(sound, 0.01f);
    const size_t end = lastAbove(sound, 0.01f);
    ASSERT_NE(start, std::string::npos);
    EXPECT_NEAR(static_cast<double>(end + 1 - start) / 44100, seconds, 0.02)
        << "nothing skipped or repeated";
    if (kind == "mod") return;  // a square wave: its edges are steps anyway
    // A 1 kHz sine of amplitude 0.5 moves at most 0.071 from one sample to the
    // next; a seam that skips or repeats audio jumps further.
    float largestStep = 0;
    for (size_t i = start + 1; i <= end; ++i)
        largestStep = std::max(largestStep, std::abs(sound[i] - sound[i - 1]));
    EXPECT_LT(largestStep, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Sources, SeamTest, ::testing::Values("wav", "mp3", "mod"));

}  // namespace
