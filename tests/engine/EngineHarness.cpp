/*
 * Wires a playback engine to recording views for tests. The display is attached back to the
 * engine, and error boxes are recorded together with the audio library's last error code. The
 * library is freed when the harness is destroyed. waitFor runs a local event loop so that timers
 * fire while a condition is polled.
 */
#include "EngineHarness.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "audio/bass/bass.h"

namespace enginetest {

EngineHarness::EngineHarness() : engine(display, rows) {
    display.attach(&engine);
    engine.setRadio(&radio);
    engine.setHooks({.equalizerOn = {},
                     .applyEqualizer = {},
                     .readTrackInfo = {},
                     .errorBox = [this](const QString& message) {
                         errors.push_back({message, BASS_ErrorGetCode()});
                     }});
}

EngineHarness::~EngineHarness() { BASS_Free(); }

bool EngineHarness::startAudio(const QString& device) {
    qputenv("VORNACLE_AUDIO_DEVICE", device.toLocal8Bit());
    BASS_SetConfig(BASS_CONFIG_MAXVOL, 200);
    BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
    return BASS_Init(-1, 44100, 0, nullptr, nullptr) != 0;
}

void EngineHarness::addRow(const QString& title, const QString& location) {
    rows.rows.push_back({title, location, -1});
}

bool EngineHarness::waitFor(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || deadline.hasExpired()) loop.quit();
    });
    poll.start(2);
    // If the condition already holds, the loop is skipped. Otherwise the first 2 ms poll that sees
    // the condition met, or the deadline expired, quits the loop. The condition is then checked
    // once more to give the result.
    if (!done()) loop.exec();
    return done();
}

}  // namespace enginetest
