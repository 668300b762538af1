// The output devices offered: 0 "No sound" (null device) and 1 the desktop's
// default output. VORNACLE_AUDIO_DEVICE ("null", "pulse" or "capture:PATH")
// overrides what the default (-1 or 1) opens, so headless runs stay silent.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "audio/bass/OutputDevice.h"

namespace vornacle::bass {

struct DeviceChoice {
    int number = 0;           // 0 or 1, as BASS_GetDevice reports it
    std::string kind;         // "null", "pulse" or "capture"
    std::string capturePath;  // for "capture"
    std::string description;
};

// The null and capture devices keep queued audio in memory until it is heard,
// so they can take it back (OutputDevice::retract) and the mixer may work far
// ahead on them; the sound server's queue is out of reach.
inline bool canTakeAudioBack(const DeviceChoice& choice) { return choice.kind != "pulse"; }

// Resolves a BASS_Init device number; nullopt for one that does not exist.
std::optional<DeviceChoice> chooseDevice(int device);
// Throws BassError(DRIVER) when the output cannot be opened.
std::shared_ptr<OutputDevice> openDevice(const DeviceChoice& choice, const OutputConfig& config);

}  // namespace vornacle::bass
