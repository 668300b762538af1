// The output devices offered: 0 "No sound" (null device) and 1 the desktop's
// default output. VORNACLE_AUDIO_DEVICE ("null", "pulse" or "capture:PATH")
// overrides what the default (-1 or 1) opens, so headless runs stay silent.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "OutputDevice.h"

namespace vornacle::bass {

struct DeviceChoice {
    int number = 0;          // 0 or 1, as BASS_GetDevice reports it
    std::string kind;        // "null", "pulse" or "capture"
    std::string capturePath; // for "capture"
    std::string description;
};

// Resolves a BASS_Init device number; nullopt for one that does not exist.
std::optional<DeviceChoice> chooseDevice(int device);
// Throws BassError(DRIVER) when the output cannot be opened.
std::shared_ptr<OutputDevice> openDevice(const DeviceChoice &choice, const OutputConfig &config);

} // namespace vornacle::bass
