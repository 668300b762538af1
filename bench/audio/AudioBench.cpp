// Measures the audio library's figures through its public interface:
//   audio_bench decode FILE                 decode to float, no device: real-time factor
//   audio_bench open-length FILE N          StreamCreateFile + GetLength + StreamFree, median ms
//   audio_bench play-cpu FILE SECONDS       CPU of one file playing on the null device, FFT every
//   33 ms audio_bench pause-latency TONE.wav N    channel audio reaching the capture device after
//   Pause,
//                                           and the delay from Play to its first sample
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/bass/bass.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

bool isModule(const std::string& path) {
    for (const char* ext : {".mod", ".xm", ".it", ".s3m", ".mtm"})
        if (path.size() > std::strlen(ext) &&
            path.compare(path.size() - std::strlen(ext), std::string::npos, ext) == 0)
            return true;
    return false;
}

bool init(int device) {
    if (BASS_Init(device, 44100, 0, nullptr, nullptr)) return true;
    std::fprintf(stderr, "BASS_Init failed: %d\n", BASS_ErrorGetCode());
    return false;
}

int decode(const std::string& path) {
    if (!init(0)) return 1;
    const auto start = Clock::now();
    const double cpu0 = cpuSeconds();
    const DWORD flags = BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT;
    const DWORD h = isModule(path)
                        ? BASS_MusicLoad(FALSE, path.c_str(), 0, 0, flags | BASS_MUSIC_RAMP, 0)
                        : BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, flags);
    if (h == 0) {
        std::fprintf(stderr, "open failed: %d\n", BASS_ErrorGetCode());
        return 1;
    }
    BASS_CHANNELINFO info{};
    BASS_ChannelGetInfo(h, &info);
    std::vector<float> buffer(32768);
    double frames = 0;
    for (;;) {
        const DWORD got = BASS_ChannelGetData(h, buffer.data(),
                                              static_cast<DWORD>(buffer.size() * sizeof(float)));
        if (got == static_cast<DWORD>(-1)) break;
        frames += got / (4.0 * info.chans);
    }
    const double wall = since(start);
    const double cpu = cpuSeconds() - cpu0;
    const double audio = frames / info.freq;
    std::printf("decode %s audio_s=%.2f wall_s=%.3f cpu_s=%.3f rtf_wall=%.1f rtf_cpu=%.1f\n",
                path.c_str(), audio, wall, cpu, audio / wall, audio / cpu);
    BASS_Free();
    return 0;
}

int openLength(const std::string& path, int count) {
    if (!init(0)) return 1;
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
        const QWORD length = BASS_ChannelGetLength(h);
        const double seconds = BASS_ChannelBytes2Seconds(h, length);
        BASS_StreamFree(h);
        ms.push_back(since(start) * 1000);
        if (h == 0 || seconds <= 0) {
            std::fprintf(stderr, "measuring failed: %d\n", BASS_ErrorGetCode());
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("open-length %s n=%d median_ms=%.4f p90_ms=%.4f\n", path.c_str(), count,
                ms[ms.size() / 2], ms[ms.size() * 9 / 10]);
    BASS_Free();
    return 0;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The reading thread: wakes every 33 ms and calls read (if any). Returns the
// thread's own CPU seconds and the seconds spent inside read.
struct ReaderCost {
    double threadCpu = 0;
    double inCalls = 0;
    int frames = 0;
};

template <typename Read>
ReaderCost readEvery33Ms(double seconds, Read read) {
    ReaderCost cost;
    const double cpu0 = threadCpuSeconds();
    const auto start = Clock::now();
    auto next = start;
    while (since(start) < seconds) {
        next += std::chrono::milliseconds(33);
        std::this_thread::sleep_until(next);
        // Wall time inside the call (it does not block): a thread-CPU clock
        // read around each call would cost a system call of its own.
        const auto before = Clock::now();
        read();
        cost.inCalls += since(before);
        ++cost.frames;
    }
    cost.threadCpu = threadCpuSeconds() - cpu0;
    return cost;
}

// Whole-process CPU while one file plays on the null device and FFT data is
// read every 33 ms, split into the reading thread (its wake-ups and the
// GetData calls) and the library's own threads. The same reading loop with
// nothing to call, run first, gives what the machine charges for 30 wake-ups
// a second by themselves.
int playCpu(const std::string& path, double seconds) {
    const ReaderCost idle = readEvery33Ms(std::min(seconds, 10.0), [] {});
    if (!init(0)) return 1;
    const HSTREAM h = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_FLOAT);
    if (h == 0 || !BASS_ChannelPlay(h, FALSE)) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // settle
    std::vector<float> fft(1024);
    const double cpu0 = cpuSeconds();
    const auto start = Clock::now();
    const ReaderCost reader =
        readEvery33Ms(seconds, [&] { BASS_ChannelGetData(h, fft.data(), BASS_DATA_FFT2048); });
    const double cpu = cpuSeconds() - cpu0;
    const double wall = since(start);
    const double idleWall = std::min(seconds, 10.0);
    std::printf("play-cpu %s wall_s=%.1f cpu_s=%.3f core_percent=%.2f fft_frames=%d active=%u\n",
                path.c_str(), wall, cpu, 100 * cpu / wall, reader.frames, BASS_ChannelIsActive(h));
    std::printf(
        "  of which: reading thread %.2f%% (in GetData %.2f%%, %.1f us a call), library threads "
        "%.2f%%\n",
        100 * reader.threadCpu / wall, 100 * reader.inCalls / wall,
        1e6 * reader.inCalls / reader.frames, 100 * (cpu - reader.threadCpu) / wall);
    std::printf("  the same reading loop calling nothing: %.2f%% (%.0f us a wake-up)\n",
                100 * idle.threadCpu / idleWall, 1e6 * idle.threadCpu / idle.frames);
    BASS_Free();
    return 0;
}

int pauseLatency(const std::string& tone, int count) {
    char capture[] = "/tmp/vornacle-pause-XXXXXX";
    const int fd = mkstemp(capture);
    if (fd < 0) return 1;
    close(fd);
    setenv("VORNACLE_AUDIO_DEVICE", (std::string("capture:") + capture).c_str(), 1);
    const auto initTime = Clock::now();
    if (!init(-1)) return 1;
    std::mt19937 rng(7);
    std::vector<double> pausedAt, playedAt;
    for (int i = 0; i < count; ++i) {
        const HSTREAM h = BASS_StreamCreateFile(FALSE, tone.c_str(), 0, 0, 0);
        playedAt.push_back(since(initTime));
        BASS_ChannelPlay(h, FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + rng() % 200));
        BASS_ChannelPause(h);
        pausedAt.push_back(since(initTime));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        BASS_StreamFree(h);
    }
    BASS_Free();

    // What the capture holds: 16-bit stereo at 44100 Hz after a 44-byte header.
    std::ifstream f(capture, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(capture);
    auto sampleAt = [&](size_t frame) {
        const size_t at = 44 + 4 * frame;
        if (at + 2 > bytes.size()) return 0;
        return std::abs(static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | bytes[at + 1] << 8));
    };
    std::vector<double> after, before;
    for (size_t k = 0; k < pausedAt.size(); ++k) {
        // Last tone sample after the pause returned...
        const auto from = static_cast<size_t>(pausedAt[k] * 44100);
        size_t last = from;
        for (size_t i = from; i < from + 44100 / 5; ++i)
            if (sampleAt(i) > 300) last = i;
        after.push_back((static_cast<double>(last) - static_cast<double>(from)) / 44.1);
        // ...and the first one after the play call.
        const auto start = static_cast<size_t>(playedAt[k] * 44100);
        size_t first = start;
        while (first < start + 44100 / 5 && sampleAt(first) <= 300) ++first;
        before.push_back((static_cast<double>(first) - static_cast<double>(start)) / 44.1);
    }
    std::sort(after.begin(), after.end());
    std::sort(before.begin(), before.end());
    std::printf("pause-latency n=%d median_ms=%.1f max_ms=%.1f\n", count, after[after.size() / 2],
                after.back());
    std::printf(
        "start-latency n=%d median_ms=%.1f max_ms=%.1f (BASS_ChannelPlay to the first sample "
        "heard)\n",
        count, before[before.size() / 2], before.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "decode" && argc == 3) return decode(argv[2]);
    if (cmd == "open-length" && argc == 4) return openLength(argv[2], std::atoi(argv[3]));
    if (cmd == "play-cpu" && argc == 4) return playCpu(argv[2], std::atof(argv[3]));
    if (cmd == "pause-latency" && argc == 4) return pauseLatency(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr,
                 "usage: %s decode FILE | open-length FILE N | play-cpu FILE SECONDS | "
                 "pause-latency TONE.wav N\n",
                 argv[0]);
    return 2;
}
