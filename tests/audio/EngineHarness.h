// The playback engine wired to a recording display and playlist, with a scratch folder for
// generated sound files and the error boxes it asked for. Audio goes through
// the real library on the null or the capture device, opened as the playlist
// window opens it.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "audio/PlaybackEngine.h"
#include "tests/audio/RecordingViews.h"

namespace enginetest {

struct ErrorBox {
    QString message;
    int code = 0;  // the library's last error code when the box was built
};

class EngineHarness {
public:
    EngineHarness();
    ~EngineHarness();  // frees the library before the engine goes

    // Opens the output as the program does, on "null" or "capture:PATH".
    // False when the library refuses.
    bool startAudio(const QString& device);
    QString file(const QString& name) const { return dir_.filePath(name); }
    void addRow(const QString& title, const QString& location);
    // Runs the event loop until done() holds or timeoutMs passes; done() at the end.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs);

    RecordingRows rows;
    PlaybackEngine engine;
    RecordingDisplay display;
    std::vector<ErrorBox> errors;

private:
    QTemporaryDir dir_;
};

}  // namespace enginetest
