#include "audio/bass/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

namespace {

// A page is at most 65307 bytes long: a megabyte read without a page start
// means the Ogg data is over (zeros or junk up to the file end), however much
// of the file remains.
constexpr uint64_t kResyncLimit = 1u << 20;
// libvorbisfile's seekable open looks for the last page backwards from the
// end, through the whole file if need be: it is only used when a page starts
// this close to the end.
constexpr uint64_t kTailBytes = 256u << 10;
// A file read as a stream is counted by decoding this much of it; the length
// of a longer one is estimated from the part counted.
constexpr uint64_t kCountBytes = 1u << 20;

constexpr char kPageStart[] = "OggS";

// The bytes of a stream read as a stream (no seeking), ended early where no
// page starts for kResyncLimit bytes.
struct StreamSource {
    InputFile* file = nullptr;
    uint64_t sinceSync = 0;
};

size_t readCallback(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    return static_cast<InputFile*>(source)->read(buffer, size * count) / size;
}

size_t streamReadCallback(void* buffer, size_t size, size_t count, void* source) {
    auto* stream = static_cast<StreamSource*>(source);
    if (size == 0 || stream->sinceSync > kResyncLimit) return 0;
    const size_t got = stream->file->read(buffer, size * count);
    if (::memmem(buffer, got, kPageStart, 4) != nullptr)
        stream->sinceSync = 0;
    else
        stream->sinceSync += got;
    return got / size;
}

int seekCallback(void* source, ogg_int64_t offset, int whence) {
    return static_cast<InputFile*>(source)->seekFrom(offset, whence) >= 0 ? 0 : -1;
}

long tellCallback(void* source) {
    return static_cast<long>(static_cast<InputFile*>(source)->tell());
}

bool hasPageNearEnd(InputFile& file) {
    const uint64_t from = file.size() > kTailBytes ? file.size() - kTailBytes : 0;
    std::vector<unsigned char> tail(static_cast<size_t>(file.size() - from));
    file.seek(from);
    tail.resize(file.read(tail.data(), tail.size()));
    file.seek(0);
    return ::memmem(tail.data(), tail.size(), kPageStart, 4) != nullptr;
}

}  // namespace

struct VorbisDecoder::Handle {
    OggVorbis_File file;
    StreamSource stream;
};

VorbisDecoder::VorbisDecoder(InputFile& file) : file_(file), vf_(std::make_unique<Handle>()) {}

VorbisDecoder::~VorbisDecoder() {
    if (opened_) ov_clear(&vf_->file);
}

std::unique_ptr<VorbisDecoder> VorbisDecoder::open(InputFile& file) {
    char magic[4];
    file.seek(0);
    if (file.read(magic, 4) != 4 || std::memcmp(magic, kPageStart, 4) != 0) return nullptr;
    std::unique_ptr<VorbisDecoder> dec(new VorbisDecoder(file));
    if (hasPageNearEnd(file)) {
        const ov_callbacks callbacks{readCallback, seekCallback, nullptr, tellCallback};
        if (ov_open_callbacks(&file, &dec->vf_->file, nullptr, 0, callbacks) != 0)
            fail(BASS_ERROR_FILEFORM);
        dec->opened_ = true;
        dec->takeFormat();
        const ogg_int64_t total = ov_pcm_total(&dec->vf_->file, -1);
        if (total > 0) {
            dec->length_ = static_cast<uint64_t>(total);
            return dec;
        }
    }
    // A file cut short has no final granule position to read the length from,
    // and libvorbisfile will not decode it as a seekable file; nor is a file
    // with no page near its end searched backwards. Either is read as a
    // stream instead, once to count its frames and then to play.
    dec->seekable_ = false;
    if (!dec->reopenAsStream()) fail(BASS_ERROR_FILEFORM);
    uint64_t frames = 0;
    std::vector<float> scratch(4096 * static_cast<size_t>(dec->format_.channels));
    while (const size_t got = dec->read(scratch.data(), 4096)) {
        frames += got;
        if (file.tell() > kCountBytes) {
            frames = static_cast<uint64_t>(static_cast<double>(frames) *
                                           static_cast<double>(file.size()) /
                                           static_cast<double>(file.tell()));
            break;
        }
    }
    if (frames == 0 || !dec->reopenAsStream()) fail(BASS_ERROR_EMPTY);
    dec->length_ = frames;
    return dec;
}

void VorbisDecoder::takeFormat() {
    const vorbis_info* info = ov_info(&vf_->file, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate < 1000)
        fail(BASS_ERROR_FILEFORM);
    format_.rate = static_cast<int>(info->rate);
    format_.channels = info->channels;
    format_.ctype = BASS_CTYPE_STREAM_OGG;
}

bool VorbisDecoder::reopenAsStream() {
    const int channels = format_.channels;
    if (opened_) ov_clear(&vf_->file);
    opened_ = false;
    file_.seek(0);
    vf_->stream = StreamSource{&file_, 0};
    const ov_callbacks callbacks{streamReadCallback, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&vf_->stream, &vf_->file, nullptr, 0, callbacks) != 0) return false;
    opened_ = true;
    if (channels == 0) takeFormat();  // the first open: the stream's own format
    const vorbis_info* info = ov_info(&vf_->file, -1);
    return info != nullptr && info->channels == format_.channels;
}

size_t VorbisDecoder::read(float* out, size_t frames) {
    const int channels = format_.channels;
    size_t done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int link = 0;
        const long want = static_cast<long>(frames - done > 4096 ? 4096 : frames - done);
        const long got = ov_read_float(&vf_->file, &pcm, static_cast<int>(want), &link);
        if (got == OV_HOLE) continue;  // a gap in the data: carry on after it
        if (got <= 0) break;           // end, or damage we cannot step over
        const vorbis_info* info = ov_info(&vf_->file, link);
        const int linkChannels = info != nullptr ? info->channels : channels;
        float* dst = out + done * channels;
        if (channels == 2 && linkChannels == 2) {
            const float* left = pcm[0];
            const float* right = pcm[1];
            for (long i = 0; i < got; ++i) {
                dst[2 * i] = left[i];
                dst[2 * i + 1] = right[i];
            }
        } else {
            for (int c = 0; c < channels; ++c) {
                const float* src = pcm[c < linkChannels ? c : linkChannels - 1];
                for (long i = 0; i < got; ++i) dst[i * channels + c] = src[i];
            }
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

bool VorbisDecoder::seek(uint64_t frame) {
    if (seekable_) return ov_pcm_seek(&vf_->file, static_cast<ogg_int64_t>(frame)) == 0;
    // Damaged file read as a stream: start over and decode up to the frame.
    if (!reopenAsStream()) return false;
    std::vector<float> scratch(4096 * static_cast<size_t>(format_.channels));
    while (frame > 0) {
        const size_t got = read(scratch.data(), frame < 4096 ? static_cast<size_t>(frame) : 4096);
        if (got == 0) return false;
        frame -= got;
    }
    return true;
}

const char* VorbisDecoder::tags(DWORD type) {
    if (type != BASS_TAG_OGG) return nullptr;
    const vorbis_comment* vc = ov_comment(&vf_->file, -1);
    if (vc == nullptr) return nullptr;
    // "key=value" texts, each zero-terminated, then an empty text.
    comments_.clear();
    for (int i = 0; i < vc->comments; ++i) {
        comments_.append(vc->user_comments[i], static_cast<size_t>(vc->comment_lengths[i]));
        comments_.push_back('\0');
    }
    comments_.push_back('\0');
    return comments_.data();
}

}  // namespace vornacle::bass
