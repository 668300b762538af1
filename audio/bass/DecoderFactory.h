// Picks the decoder for a byte source: built-in formats first, then plug-ins.
#pragma once

#include <memory>

#include "audio/bass/Decoder.h"
#include "audio/bass/InputFile.h"

namespace vornacle::bass {

// A decoder together with the bytes it reads; the decoder goes first.
struct OpenedSource {
    explicit OpenedSource(InputFile&& f) : file(std::move(f)) {}
    InputFile file;
    std::unique_ptr<Decoder> decoder;
};

// WAV, Ogg Vorbis, MPEG audio, then every loaded plug-in. Throws
// BassError(FILEFORM) when none takes the data, or the decoder's own error.
std::unique_ptr<OpenedSource> openStreamSource(InputFile&& file);
// Tracker modules only. Throws BassError(FILEFORM) for anything else.
std::unique_ptr<OpenedSource> openModuleSource(InputFile&& file, int rate, DWORD flags);

}  // namespace vornacle::bass
