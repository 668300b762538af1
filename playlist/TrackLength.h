#pragma once

#include <QString>

namespace vornacle {

// Measures a local file with the audio library: a stream is created on it
// (BASS_StreamCreateFile, not in memory, offset 0, length 0, flags 0), its
// length in bytes converted to seconds, and the stream freed again. A file
// the library cannot open gives what its failure results convert to (-1).
// Only a regular file is handed to the library: anything else (a FIFO, a
// device, a missing file, an internet stream) gives -1 without being opened,
// as opening or reading it could block the save for good. The audio library
// must be initialised.
double measureTrackSeconds(const QString& path);

}  // namespace vornacle
