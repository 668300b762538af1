#include "playlist/TrackLength.h"

#include <QFile>

#include "audio/bass/bass.h"

namespace vornacle {
namespace {

// What the library's failure results (length -1 on handle 0) convert to.
constexpr double kUnknownSeconds = -1;

}  // namespace

double measureTrackSeconds(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const HSTREAM stream = BASS_StreamCreateFile(FALSE, name.constData(), 0, 0, 0);
    if (stream == 0) return kUnknownSeconds;
    const QWORD bytes = BASS_ChannelGetLength(stream);
    const double seconds = bytes == static_cast<QWORD>(-1)
                               ? kUnknownSeconds
                               : BASS_ChannelBytes2Seconds(stream, bytes);
    BASS_StreamFree(stream);  // the measuring stream serves nothing else
    return seconds;
}

}  // namespace vornacle
