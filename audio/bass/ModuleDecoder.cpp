#include "audio/bass/ModuleDecoder.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/bass/BassError.h"

namespace vornacle::bass {

namespace {

constexpr uint64_t kMaxModuleBytes = 64u << 20;

struct TypeEntry {
    const char* type;  // libopenmpt's short format name
    DWORD ctype;
};
constexpr TypeEntry kTypes[] = {
    {"mod", BASS_CTYPE_MUSIC_MOD}, {"m15", BASS_CTYPE_MUSIC_MOD}, {"stk", BASS_CTYPE_MUSIC_MOD},
    {"mtm", BASS_CTYPE_MUSIC_MTM}, {"s3m", BASS_CTYPE_MUSIC_S3M}, {"xm", BASS_CTYPE_MUSIC_XM},
    {"it", BASS_CTYPE_MUSIC_IT},
};

int rampingStrength(DWORD flags) {
    if (flags & BASS_MUSIC_RAMPS) return 10;
    if (flags & BASS_MUSIC_RAMP) return -1;  // libopenmpt's default ramping
    return 0;
}

// Asks libopenmpt whether the start of the file can be a module at all. The
// player tries every file as a module before opening it as a stream, so an
// MP3 must be turned away from its first bytes, not by reading it whole and
// letting a full module loader fail on it.
bool mayBeModule(InputFile& file) {
    std::vector<unsigned char> head(openmpt_probe_file_header_get_recommended_size());
    head.resize(file.read(head.data(), head.size()));
    file.seek(0);
    int error = 0;
    const char* message = nullptr;
    const int result = openmpt_probe_file_header(
        OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, head.data(), head.size(), file.size(),
        openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, &error, &message);
    openmpt_free_string(message);
    return result != OPENMPT_PROBE_FILE_HEADER_RESULT_FAILURE;
}

}  // namespace

std::unique_ptr<ModuleDecoder> ModuleDecoder::open(InputFile& file, int rate, DWORD flags) {
    if (!mayBeModule(file)) fail(BASS_ERROR_FILEFORM);
    const std::vector<unsigned char> data = file.readAll(kMaxModuleBytes);
    if (data.empty()) fail(BASS_ERROR_FILEFORM);
    std::unique_ptr<ModuleDecoder> dec(new ModuleDecoder());
    const openmpt_module_initial_ctl ctls[] = {{"seek.sync_samples", "1"}, {nullptr, nullptr}};
    int error = 0;
    const char* message = nullptr;
    dec->module_ = openmpt_module_create_from_memory2(
        data.data(), data.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, &error, &message, ctls);
    openmpt_free_string(message);
    if (dec->module_ == nullptr) fail(BASS_ERROR_FILEFORM);

    const std::string type = dec->metadata("type");
    DWORD ctype = 0;
    for (const TypeEntry& t : kTypes)
        if (type == t.type) ctype = t.ctype;
    if (ctype == 0) fail(BASS_ERROR_FILEFORM);

    openmpt_module_set_render_param(dec->module_, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH,
                                    rampingStrength(flags));
    dec->format_.rate = rate;
    dec->format_.channels = 2;
    dec->format_.ctype = ctype;
    const double seconds = openmpt_module_get_duration_seconds(dec->module_);
    dec->length_ = std::isfinite(seconds) && seconds > 0
                       ? static_cast<uint64_t>(std::llround(seconds * rate))
                       : 0;
    dec->name_ = dec->metadata("title");
    dec->message_ = dec->metadata("message");
    return dec;
}

ModuleDecoder::~ModuleDecoder() {
    if (module_ != nullptr) openmpt_module_destroy(module_);
}

std::string ModuleDecoder::metadata(const char* key) const {
    const char* value = openmpt_module_get_metadata(module_, key);
    std::string text = value != nullptr ? value : "";
    openmpt_free_string(value);
    return text;
}

size_t ModuleDecoder::read(float* out, size_t frames) {
    // libopenmpt may render a little past the song's computed end (a ringing
    // last row); stopping at the length keeps the end where the length says.
    if (length_ > 0 && frames > length_ - std::min(position_, length_))
        frames = static_cast<size_t>(length_ - std::min(position_, length_));
    const size_t got =
        openmpt_module_read_interleaved_float_stereo(module_, format_.rate, frames, out);
    position_ += got;
    return got;
}

bool ModuleDecoder::seek(uint64_t frame) {
    const double target = static_cast<double>(frame) / format_.rate;
    // libopenmpt lands on the start of a row, which may be the row after the
    // target: step back (further each time) until it lands at or before it.
    double landed = openmpt_module_set_position_seconds(module_, target);
    for (double back = 0.02; landed > target + 1e-9 && back < 2 * target + 0.04; back *= 2)
        landed = openmpt_module_set_position_seconds(module_, std::max(0.0, target - back));
    position_ = static_cast<uint64_t>(std::llround(landed * format_.rate));
    // Render up to the exact frame from there.
    auto skip = static_cast<int64_t>(std::llround((target - landed) * format_.rate));
    if (skip > 0) {
        discard_.resize(2 * 4096);
        while (skip > 0) {
            const size_t chunk = skip > 4096 ? 4096 : static_cast<size_t>(skip);
            if (read(discard_.data(), chunk) == 0) break;
            skip -= static_cast<int64_t>(chunk);
        }
    }
    return true;
}

const char* ModuleDecoder::tags(DWORD type) {
    if (type == BASS_TAG_MUSIC_NAME) return name_.c_str();
    if (type == BASS_TAG_MUSIC_MESSAGE) return message_.c_str();
    return nullptr;
}

}  // namespace vornacle::bass
