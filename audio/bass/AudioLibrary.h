// The library's state behind the C calls: configuration, the open device with
// its mixer and notifier, and the table of channels by handle. Each method
// throws BassError on failure (the C layer maps it to a code).
//
// Locks, always taken in this order: outputUse_ (a call that drives the mixer
// outside mutex_, or free()), the mixer's render lock, mutex_ (state and
// handle table), a channel's mutex, then the mixer's list. Sync callbacks run
// with none held.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/bass/Channel.h"
#include "audio/bass/DeviceCatalog.h"
#include "audio/bass/Mixer.h"
#include "audio/bass/SyncNotifier.h"

namespace vornacle::bass {

class AudioLibrary {
public:
    static AudioLibrary& instance();

    void setConfig(DWORD option, DWORD value);
    DWORD config(DWORD option) const;

    void init(int device, DWORD freq, DWORD flags);
    void free();
    BASS_INFO info() const;
    DWORD device() const;
    const char* deviceDescription(int device);

    DWORD createStream(bool mem, const void* file, QWORD offset, QWORD length, DWORD flags);
    DWORD loadMusic(bool mem, const void* file, QWORD offset, DWORD length, DWORD flags,
                    DWORD freq);
    void freeChannel(DWORD handle, Channel::Kind kind);
    void freePlugins(HPLUGIN plugin);

    void play(DWORD handle, bool restart);
    void pause(DWORD handle);
    void stop(DWORD handle);
    DWORD isActive(DWORD handle);
    void setAttributes(DWORD handle, int freq, int volume, int pan);
    void getAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan);
    QWORD length(DWORD handle);
    QWORD position(DWORD handle);
    void setPosition(DWORD handle, QWORD pos);
    double bytesToSeconds(DWORD handle, QWORD pos);
    QWORD secondsToBytes(DWORD handle, double pos);
    BASS_CHANNELINFO channelInfo(DWORD handle);
    const char* tags(DWORD handle, DWORD type);
    DWORD data(DWORD handle, void* buffer, DWORD length);
    HSYNC setSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user);
    void removeSync(DWORD handle, HSYNC sync);
    HDSP setDsp(DWORD handle, DSPPROC* proc, void* user, int priority);
    void removeDsp(DWORD handle, HDSP dsp);

private:
    struct Output {
        DeviceChoice choice;
        DWORD flags = 0;
        std::shared_ptr<OutputDevice> device;
        std::unique_ptr<SyncNotifier> notifier;
        std::unique_ptr<Mixer> mixer;
    };

    struct Timing {
        int blockMs;    // mixer block
        int bufferMs;   // most the device holds
        int latencyMs;  // how soon a change is heard
    };

    AudioLibrary() = default;
    Timing outputTiming(bool workAhead) const;
    // After a channel starts, pauses, stops, seeks or goes: takes back what
    // the device holds beyond the guard and puts the channels back to match.
    void retractQueued();
    static bool isAudible(Channel& c);
    std::shared_ptr<Channel> channel(DWORD handle);
    std::shared_ptr<Channel> channelOfKind(DWORD handle, Channel::Kind kind);
    std::shared_ptr<OutputDevice> device_locked() const;
    DWORD addChannel(Channel::Kind kind, std::unique_ptr<OpenedSource> source, DWORD flags);
    uint64_t playedFrames() const;
    void dispatch(const SyncEvent& event);
    void removeChannels(const std::vector<DWORD>& handles);

    // Held shared by the calls that use the mixer outside mutex_ (a retract),
    // and exclusively by free() while it takes the output away: the mixer is
    // not destroyed under them. Never held while user code runs.
    std::shared_mutex outputUse_;
    mutable std::mutex mutex_;
    std::unique_ptr<Output> output_;
    std::unordered_map<DWORD, std::shared_ptr<Channel>> channels_;
    DWORD nextHandle_ = 1;
    std::atomic<DWORD> nextSyncHandle_{1};

    std::atomic<DWORD> maxVolume_{100};
    std::atomic<DWORD> bufferMs_{45};
    std::atomic<DWORD> updatePeriodMs_{25};
    std::atomic<DWORD> floatDsp_{0};
    std::atomic<DWORD> netPrebuf_{75};
    std::string description_;  // storage for deviceDescription()
};

}  // namespace vornacle::bass
