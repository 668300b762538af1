// Playback through a real sound server: a private PulseAudio daemon with a
// null sink, whose monitor source records what a listener would hear. The
// library runs with VORNACLE_AUDIO_DEVICE=pulse and PULSE_SERVER pointing at
// that daemon only.
//
// Most checks play a "ramp": a float WAV whose every sample value names its
// frame, so the recording tells which frame of the track was heard when, even
// across the drop-outs a busy machine causes (which put silence between
// frames, but must never lose or repeat one).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/bass/AudioFixtures.h"
#include "tests/audio/bass/SoundServer.h"

using namespace vornacle::test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRate = 44100;
constexpr float kSilence = 0.02f;  // below this the sink played nothing of ours

// ---- the ramp track -----------------------------------------------------------

constexpr double kRampLow = 0.1;   // first frame (well clear of silence)
constexpr double kRampSpan = 0.8;  // the last frame is near 0.9

// A stereo 32-bit float WAV of frames frames, both channels the ramp.
void writeRampWav(const std::string& path, size_t frames) {
    writeWav(path, {.rate = kRate,
                    .channels = 2,
                    .encoding = WavEncoding::F32,
                    .frames = frames,
                    .sample = [frames](size_t i, int) {
                        return kRampLow +
                               kRampSpan * static_cast<double>(i) / static_cast<double>(frames);
                    }});
}

double rampFrame(float value, size_t frames) {
    return (value - kRampLow) / kRampSpan * static_cast<double>(frames);
}

// What the recording says about a played ramp: every frame heard exactly once,
// in order, start and end included.
::testing::AssertionResult heardEveryFrameOnce(const std::vector<float>& recorded, size_t frames) {
    std::optional<double> previous;
    size_t heard = 0;
    for (size_t i = 0; i < recorded.size(); ++i) {
        if (std::fabs(recorded[i]) < kSilence) continue;
        const double frame = rampFrame(recorded[i], frames);
        const double expected = previous ? *previous + 1 : 0;
        if (std::fabs(frame - expected) > 0.5)
            return ::testing::AssertionFailure()
                   << "recorded sample " << i << " is frame " << frame << ", expected " << expected
                   << " (after " << heard << " frames heard)";
        previous = frame;
        ++heard;
    }
    if (heard != frames)
        return ::testing::AssertionFailure() << heard << " of " << frames << " frames heard";
    return ::testing::AssertionSuccess();
}

// The ramp frame heard last at or before recorded frame `at` (nullopt: none yet).
std::optional<double> frameHeardBy(const std::vector<float>& recorded, double at, size_t frames) {
    for (auto i = static_cast<long>(std::min<double>(at, static_cast<double>(recorded.size()) - 1));
         i >= 0; --i)
        if (std::fabs(recorded[static_cast<size_t>(i)]) >= kSilence)
            return rampFrame(recorded[static_cast<size_t>(i)], frames);
    return std::nullopt;
}

// ---- levels -------------------------------------------------------------------

struct Levels {
    double leftDb, rightDb;
};

double decibels(double rmsValue, double reference) {
    return 20 * std::log10(std::max(rmsValue, 1e-9) / reference);
}

// Median over 10 ms windows of each channel's level relative to reference,
// counting only windows in which the sink played something: a drop-out on a
// busy machine leaves silent windows that say nothing about the level.
Levels medianLevels(const std::vector<float>& left, const std::vector<float>& right, size_t from,
                    size_t to, double reference) {
    constexpr size_t kWindow = kRate / 100;
    std::vector<double> l, r;
    for (size_t w = from; w + kWindow <= std::min(to, left.size()); w += kWindow) {
        const double lw = rms(left, w, w + kWindow), rw = rms(right, w, w + kWindow);
        if (std::max(lw, rw) < kSilence) continue;
        l.push_back(lw);
        r.push_back(rw);
    }
    if (l.empty()) return {decibels(0, reference), decibels(0, reference)};
    std::nth_element(l.begin(), l.begin() + static_cast<long>(l.size() / 2), l.end());
    std::nth_element(r.begin(), r.begin() + static_cast<long>(r.size() / 2), r.end());
    return {decibels(l[l.size() / 2], reference), decibels(r[r.size() / 2], reference)};
}

// ---- fixture --------------------------------------------------------------------

class SoundServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = dir.file("server");
        std::filesystem::create_directories(folder);
        server = std::make_unique<SoundServer>(folder, kRate);
        if (!server->running())
            GTEST_SKIP() << "no private sound server could be started: " << server->failure();
        setenv("PULSE_SERVER", server->address().c_str(), 1);
        // Our client must never start a server of its own, nor keep a cookie
        // in the user's home.
        const std::string clientConf = dir.file("client.conf");
        std::ofstream(clientConf) << "autospawn = no\n";
        setenv("PULSE_CLIENTCONFIG", clientConf.c_str(), 1);
        setenv("PULSE_COOKIE", dir.file("cookie").c_str(), 1);
        setenv("VORNACLE_AUDIO_DEVICE", "pulse", 1);
        recorder = std::make_unique<MonitorRecorder>(server->address(), kRate);
        ASSERT_TRUE(recorder->ok()) << "the monitor of the private sink cannot be recorded";
        ASSERT_TRUE(recorder->waitUntilRecording(5s)) << "the private sink plays nothing";
        ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_MAXVOL, 200));
        ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr, nullptr)) << BASS_ErrorGetCode();
        initialised = true;
    }
    void TearDown() override {
        if (initialised) BASS_Free();
        recorder.reset();
        server.reset();
        BASS_SetConfig(BASS_CONFIG_MAXVOL, 100);
        for (const char* name : {"PULSE_SERVER", "PULSE_CLIENTCONFIG", "PULSE_COOKIE"})
            unsetenv(name);
        setenv("VORNACLE_AUDIO_DEVICE", "null", 1);
    }

    // Reopens the output with one option changed (restored afterwards, as
    // the library keeps options across BASS_Free).
    ::testing::AssertionResult reopenWith(DWORD option, DWORD value) {
        const DWORD before = BASS_GetConfig(option);
        BASS_Free();
        initialised = false;
        BASS_SetConfig(option, value);
        initialised = BASS_Init(-1, kRate, 0, nullptr, nullptr);
        BASS_SetConfig(option, before);
        if (!initialised)
            return ::testing::AssertionFailure() << "BASS_Init failed: " << BASS_ErrorGetCode();
        return ::testing::AssertionSuccess();
    }
    HSTREAM openRamp(size_t frames) {
        const std::string path = dir.file("ramp.wav");
        writeRampWav(path, frames);
        const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
        EXPECT_NE(h, 0u) << BASS_ErrorGetCode();
        return h;
    }
    // Waits (bounded) until the channel has stopped; false when it never does.
    static bool waitUntilStopped(HSTREAM h, std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (BASS_ChannelIsActive(h) == BASS_ACTIVE_PLAYING) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    TempFolder dir;
    std::unique_ptr<SoundServer> server;
    std::unique_ptr<MonitorRecorder> recorder;
    bool initialised = false;
};

// The position heard, in frames, with the time it was taken (the middle of
// the call; a call the scheduler interrupted for long is taken again).
struct TimedPosition {
    Clock::time_point time;
    double frames;
};

TimedPosition positionNow(HSTREAM h) {
    TimedPosition taken;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto before = Clock::now();
        const QWORD bytes = BASS_ChannelGetPosition(h);
        const auto after = Clock::now();
        taken = {before + (after - before) / 2, BASS_ChannelBytes2Seconds(h, bytes) * kRate};
        if (after - before < 2ms) break;
    }
    return taken;
}

double ms(double frames) { return frames * 1000.0 / kRate; }

// ---- tests ----------------------------------------------------------------------

TEST_F(SoundServerTest, ReportsTheServerAsTheOpenDevice) {
    EXPECT_EQ(BASS_GetDevice(), 1u);
    ASSERT_NE(BASS_GetDeviceDescription(1), nullptr);
    EXPECT_NE(std::strstr(BASS_GetDeviceDescription(1), "PulseAudio"), nullptr)
        << BASS_GetDeviceDescription(1);
    BASS_INFO info{};
    ASSERT_TRUE(BASS_GetInfo(&info));
    EXPECT_STREQ(info.driver, "pulse");
    EXPECT_EQ(info.freq, static_cast<DWORD>(kRate));
    EXPECT_EQ(info.speakers, 2u);
    EXPECT_EQ(info.latency, BASS_GetConfig(BASS_CONFIG_BUFFER));
    EXPECT_LE(info.minrate, 8000u);
    EXPECT_GE(info.maxrate, 192000u);
}

TEST_F(SoundServerTest, VolumeAndPanAsHeard) {
    struct Case {
        const char* what;
        int volume;  // of MAXVOL 200
        int pan;
        double leftDb, rightDb;  // kSilent: nothing heard
    };
    constexpr double kSilent = -100;
    const Case cases[] = {
        {"volume 100 of 200", 100, 0, -6.02, -6.02},
        {"pan hard left", 200, -100, 0, kSilent},
        {"pan half right", 200, 50, -6.02, 0},
    };
    WavFile tone;  // 1 kHz, amplitude 0.5, 16-bit stereo
    tone.seconds = 0.5;
    const std::string path = dir.file("tone.wav");
    writeWav(path, tone);
    const double reference = tone.amplitude / std::sqrt(2.0);

    std::vector<std::pair<Clock::time_point, Clock::time_point>> played;
    for (const Case& c : cases) {
        const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
        ASSERT_NE(h, 0u) << BASS_ErrorGetCode();
        ASSERT_TRUE(BASS_ChannelSetAttributes(h, -1, c.volume, c.pan));
        const auto start = Clock::now();
        ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
        ASSERT_TRUE(waitUntilStopped(h, 5s)) << c.what << ": the end was never reported";
        played.emplace_back(start, Clock::now());
        BASS_StreamFree(h);
        std::this_thread::sleep_for(100ms);  // silence between the cases
    }
    std::this_thread::sleep_for(100ms);
    recorder->stop();
    const std::vector<float> left = recorder->left(), right = recorder->right();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const double from = recorder->frameAt(played[i].first),
                     to = recorder->frameAt(played[i].second);
        ASSERT_GE(from, 0) << c.what;
        ASSERT_GT(to, from) << c.what;
        const Levels heard = medianLevels(left, right, static_cast<size_t>(from),
                                          static_cast<size_t>(to), reference);
        for (const auto& [side, got, want] : {std::tuple{"left", heard.leftDb, c.leftDb},
                                              std::tuple{"right", heard.rightDb, c.rightDb}}) {
            if (want == kSilent)
                EXPECT_LT(got, -60) << c.what << ": " << side << " channel";
            else
                EXPECT_NEAR(got, want, 0.2) << c.what << ": " << side << " channel";
        }
    }
}

// The position heard agrees with the recording, advances no faster than real
// time, the whole track is heard (nothing lost at the start or the end), and
// its end is reported once it has been heard.
TEST_F(SoundServerTest, PositionFollowsWhatIsHeardToTheEnd) {
    // A long buffer, so that a position that left out what the server holds
    // would be far off.
    ASSERT_TRUE(reopenWith(BASS_CONFIG_BUFFER, 200));
    constexpr size_t kFrames = kRate * 3 / 2;
    const HSTREAM h = openRamp(kFrames);
    std::atomic<int> ends{0};
    ASSERT_NE(BASS_ChannelSetSync(
                  h, BASS_SYNC_END, 0,
                  [](HSYNC, DWORD, DWORD, void* ends) { ++*static_cast<std::atomic<int>*>(ends); },
                  &ends),
              0u);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    std::vector<TimedPosition> positions;
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(100ms);
        positions.push_back(positionNow(h));
    }
    ASSERT_TRUE(waitUntilStopped(h, 5s)) << "the end was never reported";
    const auto endReported = Clock::now();
    std::this_thread::sleep_for(100ms);
    recorder->stop();
    const std::vector<float> left = recorder->left();

    EXPECT_TRUE(heardEveryFrameOnce(left, kFrames));
    std::vector<double> errors;
    for (const TimedPosition& p : positions) {
        const std::optional<double> heard = frameHeardBy(left, recorder->frameAt(p.time), kFrames);
        ASSERT_TRUE(heard.has_value())
            << "nothing heard when the position was " << ms(p.frames) << " ms";
        errors.push_back(ms(p.frames - *heard));
        // A drop-out on a busy machine may put one reading off by a block.
        EXPECT_LE(std::fabs(errors.back()), 50) << "position " << ms(p.frames) << " ms vs. heard";
    }
    // Typically within 10 ms (the server's latency figure, and the sink
    // handing each block to the recording as it starts to play it); a position
    // that left out what the server holds would be 175 ms ahead.
    std::nth_element(errors.begin(), errors.begin() + static_cast<long>(errors.size() / 2),
                     errors.end());
    EXPECT_NEAR(errors[errors.size() / 2], 0, 25) << "median of position - heard, ms";
    RecordProperty("position_minus_heard_median_ms", std::to_string(errors[errors.size() / 2]));
    const double elapsed =
        std::chrono::duration<double>(positions.back().time - positions.front().time).count();
    EXPECT_LE(ms(positions.back().frames - positions.front().frames), elapsed * 1000 + 30)
        << "faster than real time";

    // Reported once heard: not before the last frame reached the sink, and
    // soon after (the notifier wakes within a few milliseconds).
    const double lastHeard = static_cast<double>(lastAbove(left, kSilence));
    EXPECT_GE(ms(recorder->frameAt(endReported) - lastHeard), -30)
        << "end reported before it was heard, ms";
    EXPECT_LE(ms(recorder->frameAt(endReported) - lastHeard), 250) << "end reported late, ms";
    RecordProperty("end_reported_after_heard_ms",
                   std::to_string(ms(recorder->frameAt(endReported) - lastHeard)));
    EXPECT_EQ(ends.load(), 1);
}

// A sound shorter than a mixer block, played on an idle stream, is heard
// whole and its end reported: the stream must not wait for more data first.
// With the longest mixer blocks the mixer writes less than a block of it.
TEST_F(SoundServerTest, ShortSoundIsHeardWhole) {
    ASSERT_TRUE(reopenWith(BASS_CONFIG_UPDATEPERIOD, 100));
    constexpr size_t kFrames = kRate / 33;  // 30 ms
    const HSTREAM h = openRamp(kFrames);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    ASSERT_TRUE(waitUntilStopped(h, 2s)) << "the end was never reported";
    std::this_thread::sleep_for(100ms);
    recorder->stop();
    EXPECT_TRUE(heardEveryFrameOnce(recorder->left(), kFrames));
}

// After BASS_ChannelPause returns, at most the device's latency of the track
// follows; playing again continues right after the last frame heard.
TEST_F(SoundServerTest, PauseStopsTheSoundWithinTheLatency) {
    constexpr size_t kFrames = kRate;
    const HSTREAM h = openRamp(kFrames);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    std::this_thread::sleep_for(400ms);
    ASSERT_TRUE(BASS_ChannelPause(h));
    const auto paused = Clock::now();
    std::this_thread::sleep_for(300ms);
    const auto resumed = Clock::now();
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    ASSERT_TRUE(waitUntilStopped(h, 5s)) << "the end was never reported";
    std::this_thread::sleep_for(100ms);
    recorder->stop();
    const std::vector<float> left = recorder->left();

    // Counted in frames heard, not in time: a drop-out would stretch the time.
    const double pausedAt = recorder->frameAt(paused), resumedAt = recorder->frameAt(resumed);
    ASSERT_GE(pausedAt, 0);
    ASSERT_LT(pausedAt, resumedAt);
    const auto from = static_cast<size_t>(pausedAt);
    const auto to = std::min(static_cast<size_t>(resumedAt), left.size());
    const auto after =
        std::count_if(left.begin() + static_cast<long>(from), left.begin() + static_cast<long>(to),
                      [](float v) { return std::fabs(v) >= kSilence; });
    EXPECT_LE(ms(static_cast<double>(after)), 50) << "ms of the track heard after the pause";
    RecordProperty("heard_after_pause_ms", std::to_string(ms(static_cast<double>(after))));
    EXPECT_TRUE(heardEveryFrameOnce(left, kFrames));
}

// A sound server that dies under a playing track: no hang, no crash; the
// position keeps time, the end still comes, and closing is prompt.
TEST_F(SoundServerTest, ServerDeathKeepsTimeAndClosesPromptly) {
    const HSTREAM h = openRamp(kRate * 3 / 2);
    ASSERT_TRUE(BASS_ChannelPlay(h, FALSE));
    std::this_thread::sleep_for(300ms);
    server->kill();
    std::this_thread::sleep_for(100ms);
    const TimedPosition first = positionNow(h);
    std::this_thread::sleep_for(500ms);
    const TimedPosition second = positionNow(h);
    const double wall = std::chrono::duration<double, std::milli>(second.time - first.time).count();
    EXPECT_GE(ms(second.frames - first.frames), wall * 0.5)
        << "the position stalled with the server gone";
    EXPECT_LE(ms(second.frames - first.frames), wall + 30) << "faster than real time";
    EXPECT_TRUE(waitUntilStopped(h, 3s)) << "the end never came with the server gone";

    const auto closing = Clock::now();
    EXPECT_TRUE(BASS_Free());
    initialised = false;
    EXPECT_LT(Clock::now() - closing, 500ms);
}

}  // namespace
