// The exported C calls: each runs its body through apiCall(), which catches
// everything and keeps the calling thread's error code.
#include "audio/bass/AudioLibrary.h"
#include "audio/bass/BassError.h"
#include "audio/bass/PluginRegistry.h"

using namespace vornacle::bass;

namespace {

// Every exported call reaches the same AudioLibrary instance through this helper, so state set by
// one call (init, config, channels) is seen by the next.
AudioLibrary& lib() { return AudioLibrary::instance(); }

// All bits set: the failure value for calls whose successful result is a byte count or position,
// where 0 can be a real answer.
constexpr QWORD kFailQword = static_cast<QWORD>(-1);
constexpr DWORD kFailDword = static_cast<DWORD>(-1);

}  // namespace

extern "C" {

BOOL BASS_SetConfig(DWORD option, DWORD value) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().setConfig(option, value);
        return TRUE;
    });
}

DWORD BASS_GetConfig(DWORD option) {
    // An unknown option or any other failure yields all bits set, with the reason left for
    // BASS_ErrorGetCode.
    return apiCall<DWORD>(kFailDword, [&] { return lib().config(option); });
}

DWORD BASS_GetVersion(void) {
    // The version constant goes into the upper 16 bits with the lower word zero, and the call
    // still passes through apiCall so the thread's error code is reset to BASS_OK.
    return apiCall<DWORD>(0, [] { return static_cast<DWORD>(BASSVERSION) << 16; });
}

// The window and device GUID arguments are accepted for signature compatibility but ignored; only
// device, frequency and flags reach the library.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, void* /*win*/, const void* /*dsguid*/) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().init(device, freq, flags);
        return TRUE;
    });
}

BOOL BASS_Free(void) {
    return apiCall<BOOL>(FALSE, [] {
        lib().free();
        return TRUE;
    });
}

BOOL BASS_GetInfo(BASS_INFO* info) {
    return apiCall<BOOL>(FALSE, [&] {
        // The null check comes first because fail() throws, so the library is never queried and
        // nothing is written through a null pointer.
        if (info == nullptr) fail(BASS_ERROR_ILLPARAM);
        *info = lib().info();
        return TRUE;
    });
}

DWORD BASS_GetDevice(void) {
    return apiCall<DWORD>(kFailDword, [] { return lib().device(); });
}

const char* BASS_GetDeviceDescription(int device) {
    return apiCall<const char*>(nullptr, [&] { return lib().deviceDescription(device); });
}

// Reads the stored code directly instead of through apiCall, which on success would overwrite the
// very code being asked for with BASS_OK.
int BASS_ErrorGetCode(void) { return lastError(); }

HPLUGIN BASS_PluginLoad(const char* file, DWORD /*flags*/) {
    return apiCall<HPLUGIN>(0, [&] {
        // A null path is reported as a file-open failure rather than an illegal parameter, and the
        // flags argument is ignored.
        if (file == nullptr) fail(BASS_ERROR_FILEOPEN);
        return PluginRegistry::instance().load(file);
    });
}

const BASS_PLUGININFO* BASS_PluginGetInfo(HPLUGIN handle) {
    return apiCall<const BASS_PLUGININFO*>(nullptr,
                                           [&] { return PluginRegistry::instance().info(handle); });
}

BOOL BASS_PluginFree(HPLUGIN handle) {
    return apiCall<BOOL>(FALSE, [&] {
        // Freeing goes through the library rather than through PluginRegistry, which load and info
        // use directly.
        lib().freePlugins(handle);
        return TRUE;
    });
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags) {
    // Any nonzero BOOL counts as memory mode; a failed creation returns handle 0.
    return apiCall<HSTREAM>(
        0, [&] { return lib().createStream(mem != FALSE, file, offset, length, flags); });
}

BOOL BASS_StreamFree(HSTREAM handle) {
    return apiCall<BOOL>(FALSE, [&] {
        // Shares freeChannel with BASS_MusicFree; the Kind argument tells it which sort of handle
        // the caller claims this is.
        lib().freeChannel(handle, Channel::Kind::Stream);
        return TRUE;
    });
}

HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags,
                      DWORD freq) {
    // Unlike streams, music takes a 32-bit length and a mixing frequency.
    return apiCall<HMUSIC>(
        0, [&] { return lib().loadMusic(mem != FALSE, file, offset, length, flags, freq); });
}

BOOL BASS_MusicFree(HMUSIC handle) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().freeChannel(handle, Channel::Kind::Music);
        return TRUE;
    });
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().play(handle, restart != FALSE);
        return TRUE;
    });
}

BOOL BASS_ChannelPause(DWORD handle) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().pause(handle);
        return TRUE;
    });
}

BOOL BASS_ChannelStop(DWORD handle) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().stop(handle);
        return TRUE;
    });
}

DWORD BASS_ChannelIsActive(DWORD handle) {
    // A failure reads as stopped, so a bad handle cannot be told from a stopped channel without
    // checking BASS_ErrorGetCode.
    return apiCall<DWORD>(BASS_ACTIVE_STOPPED, [&] { return lib().isActive(handle); });
}

BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().setAttributes(handle, freq, volume, pan);
        return TRUE;
    });
}

BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan) {
    return apiCall<BOOL>(FALSE, [&] {
        // The output pointers are passed to the library unchecked here.
        lib().getAttributes(handle, freq, volume, pan);
        return TRUE;
    });
}

QWORD BASS_ChannelGetLength(DWORD handle) {
    // Failure is all bits set, which a real length never reaches in practice.
    return apiCall<QWORD>(kFailQword, [&] { return lib().length(handle); });
}

QWORD BASS_ChannelGetPosition(DWORD handle) {
    return apiCall<QWORD>(kFailQword, [&] { return lib().position(handle); });
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().setPosition(handle, pos);
        return TRUE;
    });
}

double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos) {
    // -1.0 marks failure, since a valid conversion is never negative.
    return apiCall<double>(-1.0, [&] { return lib().bytesToSeconds(handle, pos); });
}

QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double pos) {
    return apiCall<QWORD>(kFailQword, [&] { return lib().secondsToBytes(handle, pos); });
}

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info) {
    return apiCall<BOOL>(FALSE, [&] {
        if (info == nullptr) fail(BASS_ERROR_ILLPARAM);
        *info = lib().channelInfo(handle);
        return TRUE;
    });
}

const char* BASS_ChannelGetTags(DWORD handle, DWORD tags) {
    return apiCall<const char*>(nullptr, [&] { return lib().tags(handle, tags); });
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
    // Returns the library's count, or all bits set on failure.
    return apiCall<DWORD>(kFailDword, [&] { return lib().data(handle, buffer, length); });
}

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user) {
    // A handle of 0 marks failure for both syncs and DSPs.
    return apiCall<HSYNC>(0, [&] { return lib().setSync(handle, type, param, proc, user); });
}

BOOL BASS_ChannelRemoveSync(DWORD handle, HSYNC sync) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().removeSync(handle, sync);
        return TRUE;
    });
}

HDSP BASS_ChannelSetDSP(DWORD handle, DSPPROC* proc, void* user, int priority) {
    return apiCall<HDSP>(0, [&] { return lib().setDsp(handle, proc, user, priority); });
}

BOOL BASS_ChannelRemoveDSP(DWORD handle, HDSP dsp) {
    return apiCall<BOOL>(FALSE, [&] {
        lib().removeDsp(handle, dsp);
        return TRUE;
    });
}

}  // extern "C"
