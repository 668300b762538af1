/*
 * Wires the engine to the recording playlist and display, records each error box with the
 * library's error code as read when the signal arrives, and waits by spinning a nested event loop
 * so the engine's queued signals keep being delivered.
 */
#include "tests/audio/EngineHarness.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "audio/bass/bass.h"

namespace enginetest {

EngineHarness::EngineHarness() {
    engine.setPlaylist(&rows);
    engine.setVolume(200);  // the full volume: what is heard is what the file holds
    display.attach(engine);
    QObject::connect(&engine, &PlaybackEngine::error, [this](const QString& message) {
        errors.push_back({message, BASS_ErrorGetCode()});
    });
}

EngineHarness::~EngineHarness() { BASS_Free(); }

bool EngineHarness::startAudio(const QString& device) {
    qputenv("VORNACLE_AUDIO_DEVICE", device.toLocal8Bit());
    return engine.startOutput();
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
    // Checks once before entering the loop so a condition that already holds returns without
    // waiting for the first 2 ms tick.
    if (!done()) loop.exec();
    return done();
}

}  // namespace enginetest
