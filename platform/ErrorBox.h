#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vornacle {

// The source of the audio library's last error code (BASS_ErrorGetCode).
// The program installs it at start-up; the platform layer does not link the
// audio library itself, so that it stays usable without it.
void setAudioErrorCodeSource(std::function<int()> source);

// The text of the shared error box: message, CR LF, "(BASS error code: N)".
// N is asked for now, so it may belong to an earlier failure; -1 (unknown)
// when no source is installed.
QString errorBoxText(const QString& message);

// Shows the shared error box through the current dialogs: caption "Error",
// the error icon and errorBoxText(message).
void showErrorBox(const QString& message, QWidget* owner = nullptr);

}  // namespace vornacle
