// A playlist of a WAV, an MP3 and a tracker module played through to its end
// on the capture device, as the user would start it with a double-click: what
// was heard (each part at its pitch and level, silence after the last) and what
// the display showed on the way.
#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <cmath>

#include "audio/bass/bass.h"
#include "tests/audio/EngineHarness.h"
#include "tests/audio/SoundFiles.h"
#include "tests/audio/TestPrinters.h"

using namespace enginetest;

namespace {

struct Part {
    const char* title;
    double seconds;
    double frequency;
    double rms;  // expected level heard (0: only "audible")
    double rmsTolerance;
};

TEST(EngineEndToEnd, PlaylistPlaysThroughToItsEndOnTheCaptureDevice) {
    EngineHarness h;
    const QString capture = h.file(QStringLiteral("heard.wav"));
    // A roomy output buffer keeps a loaded machine from breaking up the sound.
    BASS_SetConfig(BASS_CONFIG_BUFFER, 250);
    ASSERT_TRUE(h.startAudio(QStringLiteral("capture:") + capture)) << BASS_ErrorGetCode();
    h.engine.setVolume(100);  // half of the full 200: half the amplitude

    // Sine of amplitude 0.5 at half volume: RMS 0.25 / sqrt(2).
    const double streamRms = 0.25 / std::sqrt(2.0);
    const int modRows = 16;
    // The MP3 encoder itself takes 0.45 dB off this tone.
    const Part parts[] = {{"wav", 1.0, 440.0, streamRms, 0.03},
                          {"mp3", 1.5, 1000.0, streamRms, 0.08},
                          {"mod", modRows * kModRowSeconds, kModToneHz, 0.0, 0.0}};
    writeToneWav(h.file(QStringLiteral("wav.wav")), {.seconds = 1.0, .frequency = 440.0});
    writeToneWav(h.file(QStringLiteral("mp3.wav")), {.seconds = 1.5, .frequency = 1000.0});
    encodeMp3(h.file(QStringLiteral("mp3.wav")), h.file(QStringLiteral("mp3.mp3")));
    writeSineMod(h.file(QStringLiteral("mod.mod")), QStringLiteral("engine test mod"), modRows);
    h.addRow(QStringLiteral("wav"), h.file(QStringLiteral("wav.wav")));
    h.addRow(QStringLiteral("mp3"), h.file(QStringLiteral("mp3.mp3")));
    h.addRow(QStringLiteral("mod"), h.file(QStringLiteral("mod.mod")));

    bool moduleStarted = false;
    qint64 moduleLengthBytes = -1;
    bool positionTickDuringModule = true;
    h.display.fault = [&](const QString& call, const QString& text) {
        if (call == QLatin1String("titleChanged") &&
            text.startsWith(QLatin1String("engine test mod"))) {
            moduleStarted = true;
            moduleLengthBytes =
                static_cast<qint64>(BASS_ChannelGetLength(h.engine.currentChannel()));
        }
        if (call == QLatin1String("stateChanged") && moduleStarted)
            positionTickDuringModule = h.display.timers().count(Tick::Position) > 0;
    };

    h.rows.selectRow(0);
    h.engine.playSelectedRow();
    ASSERT_TRUE(EngineHarness::waitFor(
        [&] { return moduleStarted && h.engine.currentChannel() == 0; }, 20000));
    const int textsAtEnd = static_cast<int>(h.display.shown.size());
    EngineHarness::waitFor([] { return false; }, 400);  // nothing more starts; silence is heard
    ASSERT_TRUE(BASS_Free());

    // ---- what the display showed
    EXPECT_TRUE(h.errors.empty());
    EXPECT_EQ(h.display.callsOffThread, 0);  // the end of each track was handled on this thread
    EXPECT_EQ(h.display.shown.size(), textsAtEnd);
    EXPECT_EQ(h.display.shown.last(), QStringLiteral("Stopped"));
    EXPECT_EQ(h.display.state, PlaybackState::Stopped);
    EXPECT_TRUE(h.display.timers().empty());
    EXPECT_TRUE(h.rows.playingRows().empty());
    EXPECT_EQ(h.display.channelText, QString());
    EXPECT_EQ(h.display.channelTexts.count(QStringLiteral("2 ch")), 2);
    EXPECT_FALSE(positionTickDuringModule);
    // Module length: 16 rows of 0.12 s in 16-bit stereo bytes at 44100 Hz.
    EXPECT_NEAR(moduleLengthBytes / (44100.0 * 4), modRows * kModRowSeconds, 0.03);
    QStringList titles;
    for (const QString& text : h.display.shown)
        if (text != QLatin1String("Stopped") && !text.startsWith(QLatin1String("Next in")))
            titles.append(text);
    EXPECT_EQ(titles, QStringList({QStringLiteral("wav 0:1 "), QStringLiteral("mp3 0:1 "),
                                   QStringLiteral("engine test mod %1 ").arg(moduleLengthBytes)}));
    // The position tick counts down on the streams, which are not last; the
    // module row has no tick and no countdown.
    const qsizetype moduleText = h.display.shown.indexOf(titles.last());
    int countdowns = 0;
    for (qsizetype i = 0; i < h.display.shown.size(); ++i) {
        const bool countdown = h.display.shown[i].startsWith(QLatin1String("Next in"));
        countdowns += countdown;
        EXPECT_FALSE(countdown && i > moduleText) << h.display.shown[i].toStdString();
    }
    EXPECT_GT(countdowns, 0);

    // ---- what was heard
    const Heard heard = readCapture(capture);
    ASSERT_EQ(heard.rate, 44100);
    const std::vector<HeardPart> heardParts =
        partsByPitch(heard, {parts[0].frequency, parts[1].frequency, parts[2].frequency});
    ASSERT_EQ(heardParts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Part& part = parts[i];
        SCOPED_TRACE(part.title);
        const HeardPart& got = heardParts[i];
        EXPECT_EQ(got.pitch, i);
        EXPECT_NEAR(got.soundingSeconds, part.seconds, 0.04);
        EXPECT_NEAR(got.frequency, part.frequency, part.frequency * 0.02);
        if (part.rms > 0)
            EXPECT_NEAR(got.rms, part.rms, part.rms * part.rmsTolerance);
        else
            EXPECT_GT(got.rms, 0.02);
    }
    // Silence after the last part until the device closed.
    EXPECT_GT(heard.seconds(heard.mono.size() - heardParts.back().end), 0.3);
}

// A window that takes its time to repaint the state picture (as a real one may)
// must not let the new row's first blocks through at another volume: each
// stretch of the row is heard at the volume slider's level.
TEST(EngineEndToEnd, NewRowIsHeardAtTheSliderVolumeFromItsFirstSample) {
    EngineHarness h;
    const QString capture = h.file(QStringLiteral("heard.wav"));
    BASS_SetConfig(BASS_CONFIG_BUFFER, 250);
    ASSERT_TRUE(h.startAudio(QStringLiteral("capture:") + capture)) << BASS_ErrorGetCode();
    h.engine.setVolume(50);  // a quarter of the full 200
    h.display.fault = [](const QString& call, const QString&) {
        if (call == QLatin1String("stateChanged")) QThread::msleep(40);
    };
    bool equalizerSawPlayingChannel = true;
    QObject::connect(&h.engine, &PlaybackEngine::channelOpened, [&](quint32 channel) {
        equalizerSawPlayingChannel = BASS_ChannelIsActive(channel) == BASS_ACTIVE_PLAYING;
    });
    writeToneWav(h.file(QStringLiteral("t.wav")),
                 {.seconds = 0.5, .frequency = 440.0, .amplitude = 0.8});
    writeSineMod(h.file(QStringLiteral("m.mod")), QStringLiteral("m"), 4);
    h.addRow(QStringLiteral("t"), h.file(QStringLiteral("t.wav")));
    h.addRow(QStringLiteral("m"), h.file(QStringLiteral("m.mod")));

    h.rows.selectRow(0);
    h.engine.playSelectedRow();
    // The equalizer is set up before the first sample is heard.
    EXPECT_FALSE(equalizerSawPlayingChannel);
    ASSERT_TRUE(EngineHarness::waitFor([&] { return h.engine.currentChannel() == 0; }, 10000));
    ASSERT_TRUE(BASS_Free());

    const Heard heard = readCapture(capture);
    const std::vector<HeardPart> parts = partsByPitch(heard, {440.0, kModToneHz});
    ASSERT_EQ(parts.size(), 2u);
    const auto peakOf = [&](std::size_t from, std::size_t to) {
        float peak = 0;
        for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(heard.mono[i]));
        return peak;
    };
    const HeardPart& wav = parts[0];
    // 0.8 x 0.25 peak: every 10 ms window of the row peaks at 0.2.
    for (std::size_t at = wav.begin; at + 441 <= wav.end; at += 441)
        ASSERT_NEAR(peakOf(at, at + 441), 0.2, 0.01)
            << "at " << heard.seconds(at - wav.begin) << " s into the row";
    // The module row too: its first 10 ms no louder than the rest.
    const HeardPart& mod = parts[1];
    const float firstPeak = peakOf(mod.begin, mod.begin + 441);
    const float restPeak = peakOf(mod.begin + 441, mod.end);
    EXPECT_LE(firstPeak, restPeak * 1.05);
}

}  // namespace
