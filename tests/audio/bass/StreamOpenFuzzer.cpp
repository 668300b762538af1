// libFuzzer target: the whole stream-opening path of the public interface
// (every built-in decoder, then the module loader) on arbitrary bytes held in
// memory, decoding a little of whatever opens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "audio/bass/bass.h"

namespace {

bool initialise() {
    setenv("VORNACLE_AUDIO_DEVICE", "null", 1);
    return BASS_Init(0, 44100, 0, nullptr, nullptr) != FALSE;
}

void drain(DWORD handle) {
    float buffer[2048];
    for (int i = 0; i < 64; ++i)
        if (BASS_ChannelGetData(handle, buffer, sizeof buffer) == static_cast<DWORD>(-1)) break;
    BASS_ChannelGetLength(handle);
    BASS_ChannelGetTags(handle, BASS_TAG_OGG);
    BASS_ChannelGetTags(handle, BASS_TAG_MUSIC_NAME);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = initialise();
    if (!ready || size == 0) return 0;
    const DWORD flags = BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT;
    if (const HSTREAM s = BASS_StreamCreateFile(TRUE, data, 0, size, flags)) {
        drain(s);
        BASS_StreamFree(s);
    }
    if (const HMUSIC m =
            BASS_MusicLoad(TRUE, data, 0, static_cast<DWORD>(size), flags | BASS_MUSIC_RAMP, 0)) {
        drain(m);
        BASS_MusicFree(m);
    }
    return 0;
}
