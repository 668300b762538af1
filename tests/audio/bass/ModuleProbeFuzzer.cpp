// libFuzzer target: the tracker-module probe and loader of the public
// interface on arbitrary bytes held in memory: MOD, XM, IT, S3M and MTM
// headers are guessed from the bytes, then a little of whatever loads is
// rendered. Nothing may crash, hang or read beyond the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "audio/bass/bass.h"

namespace {

bool initialise() {
    setenv("VORNACLE_AUDIO_DEVICE", "null", 1);
    return BASS_Init(0, 44100, 0, nullptr, nullptr) != FALSE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = initialise();
    if (!ready || size == 0) return 0;
    const HMUSIC music = BASS_MusicLoad(TRUE, data, 0, static_cast<DWORD>(size),
                                        BASS_MUSIC_RAMP | BASS_MUSIC_DECODE, 0);
    if (!music) return 0;
    float buffer[1024];
    for (int i = 0; i < 16; ++i)
        if (BASS_ChannelGetData(music, buffer, sizeof buffer) == static_cast<DWORD>(-1)) break;
    BASS_ChannelGetLength(music);
    BASS_ChannelGetTags(music, BASS_TAG_MUSIC_NAME);
    BASS_MusicFree(music);
    return 0;
}
