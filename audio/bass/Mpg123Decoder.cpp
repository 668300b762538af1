#include "audio/bass/Mpg123Decoder.h"

#include <mpg123.h>

#include <mutex>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

namespace {

// Frames looked at to tell a constant bitrate file (whose length is worked out
// from its size) from a VBR file without a Xing header (which must be scanned).
constexpr int kBitrateProbeFrames = 12;
// A VBR file without a Xing header is scanned frame by frame for its exact
// length, which reads all of it: up to this size (tens of milliseconds from
// the page cache); a larger one keeps libmpg123's estimate from its size.
constexpr uint64_t kMaxScanBytes = 64u << 20;

mpg123_ssize_t readCallback(void* handle, void* buffer, size_t n) {
    return static_cast<mpg123_ssize_t>(static_cast<InputFile*>(handle)->read(buffer, n));
}

off_t seekCallback(void* handle, off_t offset, int whence) {
    return static_cast<off_t>(static_cast<InputFile*>(handle)->seekFrom(offset, whence));
}

void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

DWORD ctypeForLayer(int layer) {
    switch (layer) {
        case 1:
            return BASS_CTYPE_STREAM_MP1;
        case 2:
            return BASS_CTYPE_STREAM_MP2;
        default:
            return BASS_CTYPE_STREAM_MP3;
    }
}

}  // namespace

std::unique_ptr<Mpg123Decoder> Mpg123Decoder::open(InputFile& file) {
    initLibrary();
    std::unique_ptr<Mpg123Decoder> dec(new Mpg123Decoder(file));
    if (!dec->start()) return nullptr;
    return dec;
}

Mpg123Decoder::~Mpg123Decoder() {
    if (handle_ != nullptr) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

bool Mpg123Decoder::start() {
    int err = MPG123_OK;
    handle_ = mpg123_new(nullptr, &err);
    if (handle_ == nullptr) fail(BASS_ERROR_MEM);
    mpg123_param(handle_, MPG123_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_SKIP_ID3V2, 0);
    // Junk in front of the first frame is tolerated up to this many bytes; more
    // means the file is something else.
    mpg123_param(handle_, MPG123_RESYNC_LIMIT, 4096, 0);
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

    file_.seek(0);
    if (mpg123_replace_reader_handle(handle_, readCallback, seekCallback, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, &file_) != MPG123_OK)
        return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels < 1)
        return false;
    // Keep the first frame's layout for the whole stream: later frames that
    // differ are converted by libmpg123 rather than changing the format midway.
    mpg123_format_none(handle_);
    mpg123_format(handle_, rate, channels, MPG123_ENC_FLOAT_32);

    mpg123_frameinfo info{};
    mpg123_info(handle_, &info);
    format_.rate = static_cast<int>(rate);
    format_.channels = channels;
    format_.ctype = ctypeForLayer(info.layer);
    lengthExact_ = info.vbr != MPG123_CBR || bitrateIsConstant();
    if (mpg123_seek(handle_, 0, SEEK_SET) < 0) return false;
    return true;
}

// Walks the first frames without decoding them and compares their bitrates.
bool Mpg123Decoder::bitrateIsConstant() {
    mpg123_frameinfo first{};
    mpg123_info(handle_, &first);
    for (int i = 0; i < kBitrateProbeFrames; ++i) {
        if (mpg123_framebyframe_next(handle_) != MPG123_OK)
            return true;  // a short file: the size estimate is as good as a scan
        mpg123_frameinfo info{};
        mpg123_info(handle_, &info);
        if (info.bitrate != first.bitrate) return false;
    }
    return true;
}

std::optional<uint64_t> Mpg123Decoder::lengthFrames() {
    if (!length_) {
        if (!lengthExact_ && file_.size() <= kMaxScanBytes) {
            const off_t here = mpg123_tell(handle_);
            mpg123_scan(handle_);  // also fills the seek index
            mpg123_seek(handle_, here < 0 ? 0 : here, SEEK_SET);
            lengthExact_ = true;
        }
        const off_t samples = mpg123_length(handle_);
        if (samples < 0) return std::nullopt;
        length_ = static_cast<uint64_t>(samples);
    }
    return length_;
}

size_t Mpg123Decoder::read(float* out, size_t frames) {
    if (ended_) return 0;
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(format_.channels);
    size_t doneFrames = 0;
    while (doneFrames < frames) {
        size_t bytes = 0;
        const int rc = mpg123_read(handle_, out + doneFrames * format_.channels,
                                   (frames - doneFrames) * frameBytes, &bytes);
        doneFrames += bytes / frameBytes;
        if (rc == MPG123_NEW_FORMAT || (rc == MPG123_OK && bytes > 0)) continue;
        if (rc != MPG123_OK || bytes == 0) {
            // MPG123_DONE, or a damaged remainder: the stream ends here.
            ended_ = true;
            break;
        }
    }
    return doneFrames;
}

bool Mpg123Decoder::seek(uint64_t frame) {
    if (mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) < 0) return false;
    ended_ = false;
    return true;
}

const char* Mpg123Decoder::tags(DWORD type) {
    if (type != BASS_TAG_ID3) return nullptr;
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    if (mpg123_id3(handle_, &v1, &v2) != MPG123_OK || v1 == nullptr) return nullptr;
    id3v1_.assign(reinterpret_cast<const char*>(v1), sizeof(mpg123_id3v1));
    return id3v1_.c_str();
}

}  // namespace vornacle::bass
