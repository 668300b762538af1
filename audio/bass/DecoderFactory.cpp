/*
 * Opens a byte source with the first decoder that accepts it. For streams the order is WAV, then
 * Ogg Vorbis, then MPEG audio unless the first four bytes name another container, then the plug-in
 * registry. For modules only the module decoder is tried. Each opener gets the InputFile owned by
 * the OpenedSource, and when none accepts the data the result is a FILEFORM error.
 */
#include "audio/bass/DecoderFactory.h"

#include <cstring>

#include "audio/bass/BassError.h"
#include "audio/bass/ModuleDecoder.h"
#include "audio/bass/Mpg123Decoder.h"
#include "audio/bass/PluginRegistry.h"
#include "audio/bass/VorbisDecoder.h"
#include "audio/bass/WavDecoder.h"

namespace vornacle::bass {

namespace {

// Containers that are certainly not MPEG audio: handing them to libmpg123's
// resync would risk taking stray sync words in their data for frames.
bool hasForeignMagic(InputFile& file) {
    static const char* const kMagics[] = {"fLaC", "RIFF", "OggS", "MThd", "PK\x03\x04", "FORM"};
    char head[4] = {};
    file.seek(0);
    // A file shorter than four bytes has no magic to match, so it still goes on to the MPEG
    // decoder.
    if (file.read(head, 4) != 4) return false;
    for (const char* magic : kMagics)
        if (std::memcmp(head, magic, 4) == 0) return true;
    return false;
}

}  // namespace

std::unique_ptr<OpenedSource> openStreamSource(InputFile&& file) {
    if (file.size() == 0) fail(BASS_ERROR_FILEFORM);
    auto source = std::make_unique<OpenedSource>(std::move(file));
    InputFile& f = source->file;
    if ((source->decoder = WavDecoder::open(f))) return source;
    if ((source->decoder = VorbisDecoder::open(f))) return source;
    if (!hasForeignMagic(f) && (source->decoder = Mpg123Decoder::open(f))) return source;
    if ((source->decoder = PluginRegistry::instance().open(f))) return source;
    fail(BASS_ERROR_FILEFORM);
}

std::unique_ptr<OpenedSource> openModuleSource(InputFile&& file, int rate, DWORD flags) {
    auto source = std::make_unique<OpenedSource>(std::move(file));
    source->decoder = ModuleDecoder::open(source->file, rate, flags);
    return source;
}

}  // namespace vornacle::bass
