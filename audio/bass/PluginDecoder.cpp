/*
 * Wraps a plug-in's decoder behind the Decoder interface. The constructor builds a file descriptor
 * of callbacks over the InputFile, and open() hands it to the plug-in's open and checks the format
 * it reports. read, seek and tags then forward to the plug-in along with the state pointer that
 * open returned.
 */
#include "audio/bass/PluginDecoder.h"

namespace vornacle::bass {

namespace {

// Callbacks given to the plug-in; ctx is the InputFile that the constructor puts in the
// descriptor's first field.
size_t sourceRead(void* ctx, void* buffer, size_t n) {
    return static_cast<InputFile*>(ctx)->read(buffer, n);
}
BOOL sourceSeek(void* ctx, QWORD pos) {
    return static_cast<InputFile*>(ctx)->seek(pos) ? TRUE : FALSE;
}
QWORD sourceTell(void* ctx) { return static_cast<InputFile*>(ctx)->tell(); }
QWORD sourceSize(void* ctx) { return static_cast<InputFile*>(ctx)->size(); }

}  // namespace

PluginDecoder::PluginDecoder(InputFile& file, std::shared_ptr<const PluginLibrary> plugin)
    : file_(file), plugin_(std::move(plugin)), api_(plugin_->api) {
    source_ = BASS_PLUGIN_FILE{&file_, sourceRead, sourceSeek, sourceTell, sourceSize};
}

std::unique_ptr<PluginDecoder> PluginDecoder::open(InputFile& file,
                                                   std::shared_ptr<const PluginLibrary> plugin) {
    // Taken before plugin is moved into the decoder, because the moved-from shared_ptr is null
    // afterwards.
    const HPLUGIN handle = plugin->handle;
    std::unique_ptr<PluginDecoder> dec(new PluginDecoder(file, std::move(plugin)));
    BASS_PLUGIN_STREAMINFO info{};
    dec->state_ = dec->api_->open(&dec->source_, &info);
    if (dec->state_ == nullptr) return nullptr;
    // A rate outside 1000 to 768000 Hz, or fewer than one or more than eight channels, is refused
    // just like a file the plug-in did not take.
    if (info.rate < 1000 || info.rate > 768000 || info.chans < 1 || info.chans > 8)
        return nullptr;  // the destructor closes the plug-in's state
    dec->format_.rate = static_cast<int>(info.rate);
    dec->format_.channels = static_cast<int>(info.chans);
    dec->format_.ctype = info.ctype;
    dec->format_.origres = info.origres;
    dec->format_.plugin = handle;
    // All bits set means the plug-in does not know the length, so lengthFrames stays empty.
    if (info.length_frames != static_cast<QWORD>(-1)) dec->length_ = info.length_frames;
    return dec;
}

PluginDecoder::~PluginDecoder() {
    if (state_ != nullptr) api_->close(state_);
}

// Returns whatever frame count the plug-in reports, with no check against frames.
size_t PluginDecoder::read(float* out, size_t frames) { return api_->read(state_, out, frames); }

bool PluginDecoder::seek(uint64_t frame) { return api_->seek(state_, frame) != FALSE; }

const char* PluginDecoder::tags(DWORD type) {
    return api_->tags != nullptr ? api_->tags(state_, type) : nullptr;
}

}  // namespace vornacle::bass
