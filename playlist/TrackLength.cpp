#include "playlist/TrackLength.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "audio/bass/bass.h"
#include "playlist/ExistingFile.h"
#include "playlist/NativePath.h"

namespace vornacle {
namespace {

// What the library's failure results (length -1 on handle 0) convert to.
constexpr double kUnknownSeconds = -1;

double measureOpened(const char* name) {
    const HSTREAM stream = BASS_StreamCreateFile(FALSE, name, 0, 0, 0);
    if (stream == 0) return kUnknownSeconds;
    const QWORD bytes = BASS_ChannelGetLength(stream);
    const double seconds = bytes == static_cast<QWORD>(-1)
                               ? kUnknownSeconds
                               : BASS_ChannelBytes2Seconds(stream, bytes);
    BASS_StreamFree(stream);  // the measuring stream serves nothing else
    return seconds;
}

}  // namespace

double measureTrackSeconds(const QString& path) {
    const QByteArray name = encodeNativePath(path);
    // Asked before any open: opening a FIFO waits for a writer, and a device
    // may have side effects on open.
    if (!isRegularNativeFile(name)) return kUnknownSeconds;
    // The path may name something else by the time it is opened. Opened
    // without blocking and checked again on the open file, then handed to the
    // library as this very file through /proc, whatever the path names by now.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return kUnknownSeconds;
    struct stat info {};
    double seconds = kUnknownSeconds;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const std::string reopened = "/proc/self/fd/" + std::to_string(fd);
        // Without /proc the path is all there is.
        seconds = measureOpened(::access(reopened.c_str(), R_OK) == 0 ? reopened.c_str()
                                                                      : name.constData());
    }
    ::close(fd);
    return seconds;
}

}  // namespace vornacle
