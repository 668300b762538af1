// FLAC decoder plug-in: libFLAC's stream decoder reading through the byte
// source the audio library hands over, giving interleaved float frames.
#include <FLAC/stream_decoder.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "audio/bass/bass_plugin.h"

namespace {

constexpr DWORD kVersion = 0x00010000;

// The one format this plug-in offers: FLAC streams, matched by the .flac and .fla extensions.
const BASS_PLUGINFORM kFormats[] = {{BASS_CTYPE_STREAM_FLAC, "FLAC", "*.flac;*.fla"}};
const BASS_PLUGININFO kInfo = {kVersion, 1, kFormats};

// Per-stream state handed to every libFLAC callback as client data and to the plug-in entry points
// as the opaque state pointer.
struct FlacStream {
    const BASS_PLUGIN_FILE* file = nullptr;
    FLAC__StreamDecoder* decoder = nullptr;
    // Filled from STREAMINFO during openStream; bits drives the integer-to-float scale.
    unsigned rate = 0, channels = 0, bits = 0;
    uint64_t totalFrames = 0;
    std::vector<float> pending;  // decoded frames not yet handed out (interleaved)
    size_t pendingRead = 0;      // frames of pending already handed out
    bool failed = false;
    std::string comments;  // BASS_TAG_OGG layout: key=value texts, then an empty text
};

// Feeds libFLAC from the host's byte source. A zero-byte request aborts; a read that returns
// nothing reports end of stream.
FLAC__StreamDecoderReadStatus onRead(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                     void* data) {
    auto* s = static_cast<FlacStream*>(data);
    if (*bytes == 0) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    *bytes = s->file->read(s->file->ctx, buffer, *bytes);
    return *bytes == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM
                       : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

// The offset is an absolute byte position, passed straight to the host's seek.
FLAC__StreamDecoderSeekStatus onSeek(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* data) {
    auto* s = static_cast<FlacStream*>(data);
    return s->file->seek(s->file->ctx, offset) ? FLAC__STREAM_DECODER_SEEK_STATUS_OK
                                               : FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
}

FLAC__StreamDecoderTellStatus onTell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* data) {
    auto* s = static_cast<FlacStream*>(data);
    *offset = s->file->tell(s->file->ctx);
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
}

FLAC__StreamDecoderLengthStatus onLength(const FLAC__StreamDecoder*, FLAC__uint64* length,
                                         void* data) {
    auto* s = static_cast<FlacStream*>(data);
    *length = s->file->size(s->file->ctx);
    return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
}

// End of input is reached when the host's position is at or past its reported size.
FLAC__bool onEof(const FLAC__StreamDecoder*, void* data) {
    auto* s = static_cast<FlacStream*>(data);
    return s->file->tell(s->file->ctx) >= s->file->size(s->file->ctx);
}

// Called by libFLAC once per decoded frame. The samples are converted to interleaved floats and
// appended to pending behind any frames not yet handed out.
FLAC__StreamDecoderWriteStatus onWrite(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                       const FLAC__int32* const buffer[], void* data) {
    auto* s = static_cast<FlacStream*>(data);
    const unsigned blocksize = frame->header.blocksize;
    // A frame whose channel count differs from STREAMINFO, or one decoded before any bit depth is
    // known, marks the stream failed so readStream stops.
    if (frame->header.channels != s->channels || s->bits == 0) {
        s->failed = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    // Maps the signed integer range to about -1..1. For 16 bits the scale is 1/32768, so -32768
    // becomes -1.0. openStream limits bits to 4..32, which keeps the shift within an unsigned int.
    const float scale = 1.0f / static_cast<float>(1u << (s->bits - 1));
    // Keep what was not handed out yet, then append this frame.
    s->pending.erase(s->pending.begin(),
                     s->pending.begin() + static_cast<long>(s->pendingRead * s->channels));
    s->pendingRead = 0;
    const size_t base = s->pending.size();
    // Samples are stored frame by frame: sample i of channel c lands at base + i*channels + c.
    s->pending.resize(base + static_cast<size_t>(blocksize) * s->channels);
    for (unsigned i = 0; i < blocksize; ++i)
        for (unsigned c = 0; c < s->channels; ++c)
            s->pending[base + i * s->channels + c] = static_cast<float>(buffer[c][i]) * scale;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void onMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data) {
    auto* s = static_cast<FlacStream*>(data);
    // STREAMINFO comes first in a FLAC stream, so rate, channels and bits are set before any audio
    // frame reaches onWrite.
    if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO) {
        s->rate = metadata->data.stream_info.sample_rate;
        s->channels = metadata->data.stream_info.channels;
        s->bits = metadata->data.stream_info.bits_per_sample;
        s->totalFrames = metadata->data.stream_info.total_samples;
    } else if (metadata->type == FLAC__METADATA_TYPE_VORBIS_COMMENT) {
        const auto& vc = metadata->data.vorbis_comment;
        for (FLAC__uint32 i = 0; i < vc.num_comments; ++i) {
            // Each comment is copied with its stored length and ended with a NUL, building the
            // key=value list streamTags returns.
            s->comments.append(reinterpret_cast<const char*>(vc.comments[i].entry),
                               vc.comments[i].length);
            s->comments.push_back('\0');
        }
    }
}

// Decoder errors are ignored here; damaged data shows up in readStream as steps that give no
// samples.
void onError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

// Also used on openStream's failure paths, where the decoder may still be null.
void closeStream(void* state) {
    auto* s = static_cast<FlacStream*>(state);
    if (s->decoder != nullptr) FLAC__stream_decoder_delete(s->decoder);
    delete s;
}

// Accepts only data that starts with the "fLaC" marker. It then rewinds so libFLAC reads the
// stream from its first byte. Returns null for anything it cannot open, or the new state
// otherwise.
void* openStream(const BASS_PLUGIN_FILE* file, BASS_PLUGIN_STREAMINFO* info) {
    char magic[4];
    if (!file->seek(file->ctx, 0) || file->read(file->ctx, magic, 4) != 4 ||
        std::memcmp(magic, "fLaC", 4) != 0)
        return nullptr;
    file->seek(file->ctx, 0);
    auto* s = new (std::nothrow) FlacStream;
    if (s == nullptr) return nullptr;
    s->file = file;
    s->decoder = FLAC__stream_decoder_new();
    if (s->decoder == nullptr) {
        closeStream(s);
        return nullptr;
    }
    // libFLAC passes only STREAMINFO to the metadata callback by default; the Vorbis comment block
    // must be asked for to get the tags.
    FLAC__stream_decoder_set_metadata_respond(s->decoder, FLAC__METADATA_TYPE_VORBIS_COMMENT);
    if (FLAC__stream_decoder_init_stream(s->decoder, onRead, onSeek, onTell, onLength, onEof,
                                         onWrite, onMetadata, onError,
                                         s) != FLAC__STREAM_DECODER_INIT_STATUS_OK ||
        !FLAC__stream_decoder_process_until_end_of_metadata(s->decoder) || s->rate == 0 ||
        s->channels == 0 || s->bits < 4 || s->bits > 32) {
        closeStream(s);
        return nullptr;
    }
    // The final NUL ends the list. With no comments the string holds just this one byte, so
    // streamTags returns null.
    s->comments.push_back('\0');
    info->rate = s->rate;
    info->chans = s->channels;
    info->ctype = BASS_CTYPE_STREAM_FLAC;
    info->origres = s->bits;
    // A STREAMINFO total of 0 means the length is unknown and is reported as -1.
    info->length_frames = s->totalFrames != 0 ? s->totalFrames : static_cast<QWORD>(-1);
    return s;
}

// Copies up to the requested number of interleaved frames into out. It decodes one frame at a time
// whenever pending is used up, and returns how many frames it delivered; that count is below the
// request at end of stream, on failure, or after repeated empty decoder steps.
size_t readStream(void* state, float* out, size_t frames) {
    auto* s = static_cast<FlacStream*>(state);
    size_t done = 0;
    int idleSteps = 0;  // decoder steps in a row that gave no samples (damaged data)
    while (done < frames && !s->failed) {
        const size_t available = s->pending.size() / s->channels - s->pendingRead;
        if (available == 0) {
            const FLAC__StreamDecoderState st = FLAC__stream_decoder_get_state(s->decoder);
            // OGG_ERROR and the states after it in libFLAC's enum are error or unusable states.
            // More than 64 decode steps in a row without samples also ends the read, so damaged
            // data cannot loop forever.
            if (st == FLAC__STREAM_DECODER_END_OF_STREAM || st >= FLAC__STREAM_DECODER_OGG_ERROR ||
                idleSteps++ > 64)
                break;
            // Everything in pending has been handed out at this point, so it is dropped before the
            // next frame is appended.
            s->pending.clear();
            s->pendingRead = 0;
            if (!FLAC__stream_decoder_process_single(s->decoder)) break;
            continue;
        }
        idleSteps = 0;
        // Takes the smaller of what is buffered and what is still wanted. With 1000 frames
        // buffered and 300 wanted, 300 are copied and 700 stay in pending.
        const size_t n = available < frames - done ? available : frames - done;
        std::memcpy(out + done * s->channels, s->pending.data() + s->pendingRead * s->channels,
                    n * s->channels * sizeof(float));
        s->pendingRead += n;
        done += n;
    }
    return done;
}

// Moves playback to an absolute frame. Buffered frames are discarded and an earlier failure is
// cleared so reading can resume.
BOOL seekStream(void* state, QWORD frame) {
    auto* s = static_cast<FlacStream*>(state);
    s->pending.clear();
    s->pendingRead = 0;
    s->failed = false;
    if (s->totalFrames != 0 && frame >= s->totalFrames) {
        // libFLAC refuses the very end: seek to the last frame and drop it, so
        // that nothing is left to play.
        if (frame != s->totalFrames || !FLAC__stream_decoder_seek_absolute(s->decoder, frame - 1))
            return FALSE;
        // The seek decoded the last frame into pending through onWrite; clearing it leaves nothing
        // to play from the end position.
        s->pending.clear();
        return TRUE;
    }
    // seek_absolute leaves the target frame's samples in pending through onWrite, so reading
    // continues from the requested frame. A failed seek flushes the decoder before reporting
    // failure.
    if (FLAC__stream_decoder_seek_absolute(s->decoder, frame)) return TRUE;
    FLAC__stream_decoder_flush(s->decoder);
    return FALSE;
}

const char* streamTags(void* state, DWORD type) {
    auto* s = static_cast<FlacStream*>(state);
    // Only Ogg-style tags are served. A size above 1 means at least one comment precedes the
    // closing NUL.
    return type == BASS_TAG_OGG && s->comments.size() > 1 ? s->comments.c_str() : nullptr;
}

const BASS_PLUGIN_INTERFACE kInterface = {
    BASS_PLUGIN_API_VERSION, &kInfo, openStream, readStream, seekStream, streamTags, closeStream,
};

}  // namespace

// Exported with default visibility and C linkage so the audio library can look the entry point up
// by name.
extern "C" __attribute__((visibility("default"))) const BASS_PLUGIN_INTERFACE*
BASSplugin_GetInterface(void) {
    return &kInterface;
}
