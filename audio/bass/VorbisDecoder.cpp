#include "audio/bass/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

struct VorbisDecoder::Handle {
    OggVorbis_File file;
};

namespace {

size_t readCallback(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    return static_cast<InputFile*>(source)->read(buffer, size * count) / size;
}

int seekCallback(void* source, ogg_int64_t offset, int whence) {
    return static_cast<InputFile*>(source)->seekFrom(offset, whence) >= 0 ? 0 : -1;
}

long tellCallback(void* source) {
    return static_cast<long>(static_cast<InputFile*>(source)->tell());
}

}  // namespace

VorbisDecoder::VorbisDecoder(InputFile& file) : file_(file), vf_(std::make_unique<Handle>()) {}

VorbisDecoder::~VorbisDecoder() {
    if (opened_) ov_clear(&vf_->file);
}

std::unique_ptr<VorbisDecoder> VorbisDecoder::open(InputFile& file) {
    char magic[4];
    file.seek(0);
    if (file.read(magic, 4) != 4 || std::memcmp(magic, "OggS", 4) != 0) return nullptr;
    file.seek(0);
    std::unique_ptr<VorbisDecoder> dec(new VorbisDecoder(file));
    const ov_callbacks callbacks{readCallback, seekCallback, nullptr, tellCallback};
    if (ov_open_callbacks(&file, &dec->vf_->file, nullptr, 0, callbacks) != 0)
        fail(BASS_ERROR_FILEFORM);
    dec->opened_ = true;
    const vorbis_info* info = ov_info(&dec->vf_->file, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate < 1000)
        fail(BASS_ERROR_FILEFORM);
    dec->format_.rate = static_cast<int>(info->rate);
    dec->format_.channels = info->channels;
    dec->format_.ctype = BASS_CTYPE_STREAM_OGG;
    const ogg_int64_t total = ov_pcm_total(&dec->vf_->file, -1);
    if (total > 0) {
        dec->length_ = static_cast<uint64_t>(total);
        return dec;
    }
    // A file cut short has no final granule position to read the length from,
    // and libvorbisfile will not decode it as a seekable file: read it as a
    // stream instead, once to count its frames and then to play.
    dec->seekable_ = false;
    if (!dec->reopenAsStream()) fail(BASS_ERROR_FILEFORM);
    uint64_t frames = 0;
    std::vector<float> scratch(4096 * static_cast<size_t>(dec->format_.channels));
    while (const size_t got = dec->read(scratch.data(), 4096)) frames += got;
    if (frames == 0 || !dec->reopenAsStream()) fail(BASS_ERROR_EMPTY);
    dec->length_ = frames;
    return dec;
}

bool VorbisDecoder::reopenAsStream() {
    if (opened_) ov_clear(&vf_->file);
    opened_ = false;
    file_.seek(0);
    const ov_callbacks callbacks{readCallback, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&file_, &vf_->file, nullptr, 0, callbacks) != 0) return false;
    opened_ = true;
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
