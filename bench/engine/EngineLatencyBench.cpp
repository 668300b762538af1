// How quickly the engine makes sound, measured on what the capture device
// wrote: from a double-click on a row (PlaybackEngine::playSelectedRow) to the first
// audible sample of a local MP3, and the silence between one row's last sample
// and the next row's first when a row ends by itself (auto-advance).
//
// The capture device writes in real time from BASS_Init: its frame k is heard
// k / 44100 s after the device's clock started, which happens inside BASS_Init
// (the time between the two stamps around that call bounds the error). A
// moment of the program is mapped onto the capture timeline through that clock.
//
// The first double-click of a process also pays for the decoders' first use;
// it is measured apart, in fresh processes of this program (--cold FILE).
//
//   engine_latency_bench [runs]    (default 21 runs of each measurement)
#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "audio/bass/bass.h"
#include "tests/audio/EngineHarness.h"
#include "tests/audio/SoundFiles.h"

using namespace enginetest;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Stats {
    double median, min, max;
};
Stats stats(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}
void report(const char* what, const std::vector<double>& values) {
    if (values.empty()) {
        std::printf("%-58s no values\n", what);
        return;
    }
    const Stats s = stats(values);
    std::printf("%-58s median %7.1f ms   min %7.1f   max %7.1f   (n=%zu)\n", what, s.median, s.min,
                s.max, values.size());
}

void pause(int milliseconds) {
    EngineHarness::waitFor([] { return false; }, milliseconds);
}

// A sine MP3 of the given length (made with lame from a WAV).
QString makeMp3(EngineHarness& h, const QString& name, double seconds, double frequency) {
    const QString wav = h.file(name + QStringLiteral(".wav"));
    writeToneWav(wav, {.seconds = seconds, .frequency = frequency});
    const QString mp3 = h.file(name + QStringLiteral(".mp3"));
    encodeMp3(wav, mp3);
    return mp3;
}

// Library-thread time at which the last frame of each row played was heard.
std::mutex endsMutex;
std::vector<Clock::time_point> endsNotified;
void onEnd(HSYNC, DWORD, DWORD, void*) {
    std::lock_guard lock(endsMutex);
    endsNotified.push_back(Clock::now());
}

struct Latency {
    QString label;
    std::vector<Clock::time_point> calls;
    std::vector<double> callMs;  // time spent inside playSelectedRow
};

// Capture timeline of a device opened now: stamps around BASS_Init.
struct CaptureClock {
    Clock::time_point start;
    double uncertaintyMs;
};

bool openCapture(EngineHarness& h, const QString& capture, CaptureClock& clock) {
    const Clock::time_point before = Clock::now();
    if (!h.startAudio(QStringLiteral("capture:") + capture)) {
        std::fprintf(stderr, "BASS_Init failed: %d\n", BASS_ErrorGetCode());
        return false;
    }
    const Clock::time_point after = Clock::now();
    clock = {before + (after - before) / 2, ms(after - before) / 2};
    return true;
}

std::size_t frameAt(const CaptureClock& clock, Clock::time_point t, int rate) {
    return static_cast<std::size_t>(std::max(0.0, ms(t - clock.start)) * rate / 1000.0);
}

// The first double-click of this process on `file`: prints "cold <total ms> <inside playSelectedRow
// ms>".
int coldRun(const QString& file) {
    EngineHarness h;
    const QString capture = h.file(QStringLiteral("heard.wav"));
    CaptureClock clock;
    if (!openCapture(h, capture, clock)) return 1;
    h.addRow(QStringLiteral("bench"), file);
    h.rows.selectRow(0);
    pause(100);
    const Clock::time_point call = Clock::now();
    h.engine.playSelectedRow();
    const double inside = ms(Clock::now() - call);
    pause(300);
    BASS_Free();
    const Heard heard = readCapture(capture);
    const std::size_t from = frameAt(clock, call, heard.rate);
    const std::size_t first = firstAbove(heard.mono, 0.002f, from);
    if (first == npos) return 1;
    std::printf("cold %.2f %.2f\n", (first - from) * 1000.0 / heard.rate, inside);
    return 0;
}

// The library calls playSelectedRow makes to open a row, first use in this process:
// prints "calls <module trial ms> <stream ms> <play ms>".
int coldCalls(const QString& file) {
    EngineHarness h;
    CaptureClock clock;
    if (!openCapture(h, h.file(QStringLiteral("heard.wav")), clock)) return 1;
    const QByteArray path = file.toLocal8Bit();
    Clock::time_point t = Clock::now();
    const HMUSIC module = BASS_MusicLoad(FALSE, path.constData(), 0, 0, BASS_MUSIC_RAMP, 0);
    const double trial = ms(Clock::now() - t);
    t = Clock::now();
    const HSTREAM stream = BASS_StreamCreateFile(FALSE, path.constData(), 0, 0, BASS_SAMPLE_FLOAT);
    const double open = ms(Clock::now() - t);
    t = Clock::now();
    BASS_ChannelPlay(stream, FALSE);
    const double play = ms(Clock::now() - t);
    if (module || !stream) return 1;
    std::printf("calls %.2f %.2f %.2f\n", trial, open, play);
    return 0;
}

// Runs this program `times` times with `arguments`; the numbers of each line
// that begins with `tag`, per column.
std::vector<std::vector<double>> runChildren(int times, const QStringList& arguments,
                                             const QByteArray& tag) {
    std::vector<std::vector<double>> columns;
    for (int i = 0; i < times; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(30000)) continue;
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() < 2 || fields[0] != tag) continue;
        columns.resize(static_cast<size_t>(fields.size() - 1));
        for (qsizetype f = 1; f < fields.size(); ++f)
            columns[static_cast<size_t>(f - 1)].push_back(fields[f].toDouble());
    }
    return columns;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--cold")
        return coldRun(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QByteArray(argv[1]) == "--cold-calls")
        return coldCalls(QString::fromLocal8Bit(argv[2]));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    EngineHarness h;
    std::printf("making files...\n");
    std::fflush(stdout);
    const QString shortMp3 = makeMp3(h, QStringLiteral("short"), 3.0, 1000.0);
    const QString longMp3 = makeMp3(h, QStringLiteral("long"), 240.0, 1000.0);
    std::vector<QString> advanceRows;
    for (int i = 0; i <= runs; ++i)
        advanceRows.push_back(
            makeMp3(h, QStringLiteral("row%1").arg(i), 0.5, i % 2 ? 880.0 : 440.0));

    const QString capture = h.file(QStringLiteral("heard.wav"));
    CaptureClock clock;
    if (!openCapture(h, capture, clock)) return 1;
    BASS_INFO info{};
    BASS_GetInfo(&info);
    std::printf("capture device: buffer %u ms, clock start known to +-%.2f ms\n", info.latency,
                clock.uncertaintyMs);

    // ---- double-click to first sample
    std::vector<Latency> latencies = {{QStringLiteral("3 s MP3"), {}, {}},
                                      {QStringLiteral("4 min MP3 (3.8 MB)"), {}, {}}};
    const QString files[] = {shortMp3, longMp3};
    for (int f = 0; f < 2; ++f) {
        h.rows.rows.clear();
        h.addRow(QStringLiteral("bench"), files[f]);
        h.rows.selectRow(0);
        h.engine
            .playSelectedRow();  // warm-up: the decoders' first use is measured by the cold runs
        pause(100);
        h.engine.stop();
        for (int i = 0; i < runs; ++i) {
            pause(150);  // silence before the click
            const Clock::time_point call = Clock::now();
            h.engine.playSelectedRow();
            latencies[f].calls.push_back(call);
            latencies[f].callMs.push_back(ms(Clock::now() - call));
            pause(150);
            h.engine.stop();
        }
    }

    // ---- auto-advance: rows of 0.5 s alternating between two pitches
    h.rows.rows.clear();
    for (int i = 0; i <= runs; ++i)
        h.addRow(QStringLiteral("row%1").arg(i), advanceRows[static_cast<size_t>(i)]);
    std::vector<Clock::time_point> stopsShown, titlesShown;
    h.display.fault = [&](const QString& call, const QString& text) {
        if (call != QLatin1String("titleChanged")) return;
        if (text == QLatin1String("Stopped")) {
            stopsShown.push_back(Clock::now());
        } else if (text.startsWith(QLatin1String("row"))) {
            titlesShown.push_back(Clock::now());
            // The engine's own end notification comes first and frees the channel
            // before a second one would run: stamp the last frame instead.
            const quint32 channel = h.engine.currentChannel();
            BASS_CHANNELINFO info{};
            BASS_ChannelGetInfo(channel, &info);
            const QWORD lastFrame = BASS_ChannelGetLength(channel) - info.chans * sizeof(float);
            BASS_ChannelSetSync(channel, BASS_SYNC_POS, lastFrame, onEnd, nullptr);
        }
    };
    pause(150);
    h.rows.selectRow(0);
    h.engine.playSelectedRow();
    EngineHarness::waitFor(
        [&] { return titlesShown.size() == advanceRows.size() && h.engine.currentChannel() == 0; },
        static_cast<int>(advanceRows.size()) * 1500 + 5000);
    h.display.fault = nullptr;
    pause(200);
    BASS_Free();

    // ---- what was heard
    const Heard heard = readCapture(capture);
    const auto frameOf = [&](Clock::time_point t) { return frameAt(clock, t, heard.rate); };
    const auto timeOf = [&](std::size_t frame) {
        return clock.start +
               std::chrono::nanoseconds(static_cast<long long>(frame * 1e9 / heard.rate));
    };
    std::printf("\nfrom a double-click on a row to the first audible sample (|x| > 0.002)\n");
    for (const Latency& l : latencies) {
        std::vector<double> total, output;
        for (std::size_t i = 0; i < l.calls.size(); ++i) {
            const std::size_t from = frameOf(l.calls[i]);
            const std::size_t first = firstAbove(heard.mono, 0.002f, from);
            if (first == npos || first - from > static_cast<std::size_t>(heard.rate)) continue;
            const double latency = (first - from) * 1000.0 / heard.rate;
            total.push_back(latency);
            output.push_back(latency - l.callMs[i]);
        }
        std::printf("  %s\n", qPrintable(l.label));
        report("    double-click to first sample heard", total);
        report("      inside playSelectedRow (stop, open, start)", l.callMs);
        report("      after playSelectedRow returned (mixer and device buffer)", output);
    }

    const std::vector<HeardPart> parts = partsByPitch(heard, {440.0, 880.0});
    // The latency runs come first (1000 Hz, nearest to 880): keep the last rows only.
    const std::size_t advanceStart =
        frameOf(titlesShown.empty() ? Clock::now() : titlesShown.front());
    std::vector<HeardPart> rowsHeard;
    for (const HeardPart& p : parts)
        if (p.begin >= advanceStart) rowsHeard.push_back(p);
    std::vector<double> gaps, endToNotice, noticeToUi, uiToStarted, startedToHeard;
    std::lock_guard lock(endsMutex);
    for (std::size_t i = 0; i + 1 < rowsHeard.size(); ++i) {
        gaps.push_back((rowsHeard[i + 1].begin - rowsHeard[i].end) * 1000.0 / heard.rate);
        if (i < endsNotified.size() && 1 + 2 * i < stopsShown.size() &&
            i + 1 < titlesShown.size()) {
            endToNotice.push_back(ms(endsNotified[i] - timeOf(rowsHeard[i].end)));
            noticeToUi.push_back(ms(stopsShown[1 + 2 * i] - endsNotified[i]));
            uiToStarted.push_back(ms(titlesShown[i + 1] - stopsShown[1 + 2 * i]));
            startedToHeard.push_back(ms(timeOf(rowsHeard[i + 1].begin) - titlesShown[i + 1]));
        }
    }
    std::printf(
        "\nauto-advance: last sample of a row to the first of the next (%zu rows of 0.5 s MP3, %zu "
        "heard)\n",
        advanceRows.size(), rowsHeard.size());
    report("  gap heard", gaps);
    report("    last sample heard -> its notification (library thread)", endToNotice);
    report("    notification -> onTrackEnded running (UI thread)", noticeToUi);
    report("    onTrackEnded -> next row started (title shown)", uiToStarted);
    report("    started -> its first sample heard", startedToHeard);

    // ---- first double-click of a fresh process
    const auto cold = runChildren(7, {QStringLiteral("--cold"), shortMp3}, "cold");
    const auto calls = runChildren(7, {QStringLiteral("--cold-calls"), shortMp3}, "calls");
    std::printf("\nfirst double-click of a fresh process (3 s MP3)\n");
    if (cold.size() == 2) {
        report("  double-click to first sample heard", cold[0]);
        report("    inside playSelectedRow (stop, open, start)", cold[1]);
    }
    if (calls.size() == 3) {
        std::printf("  the library calls playSelectedRow makes, first use in a fresh process\n");
        report("    BASS_MusicLoad (module trial, fails on an MP3)", calls[0]);
        report("    BASS_StreamCreateFile", calls[1]);
        report("    BASS_ChannelPlay", calls[2]);
    }
    return 0;
}
