/*
 * Maps a BASS_Init device number to a device choice and builds the output for it. Number 0 is
 * always the null device, and -1 or 1 is the default output, which VORNACLE_AUDIO_DEVICE may turn
 * into the null device or a capture file; any other number yields no choice.
 */
#include "audio/bass/DeviceCatalog.h"

#include <cstdlib>

#include "audio/bass/BassError.h"
#include "audio/bass/CaptureDevice.h"
#include "audio/bass/NullDevice.h"
#include "audio/bass/PulseDevice.h"

namespace vornacle::bass {

namespace {

DeviceChoice defaultDevice() {
    DeviceChoice choice{1, "pulse", "", "Default output (PulseAudio)"};
    const char* env = std::getenv("VORNACLE_AUDIO_DEVICE");
    if (env == nullptr || *env == '\0') return choice;
    const std::string value = env;
    if (value == "null") {
        choice.kind = "null";
        choice.description = "No sound";
    } else if (value.rfind("capture:", 0) == 0 && value.size() > 8) {
        choice.kind = "capture";
        choice.capturePath = value.substr(8);
        choice.description = "Capture to " + choice.capturePath;
    }
    return choice;  // "pulse" or anything unrecognised: the desktop's output
}

}  // namespace

std::optional<DeviceChoice> chooseDevice(int device) {
    if (device == 0) return DeviceChoice{0, "null", "", "No sound"};
    if (device == -1 || device == 1) return defaultDevice();
    return std::nullopt;
}

std::shared_ptr<OutputDevice> openDevice(const DeviceChoice& choice, const OutputConfig& config) {
    if (choice.kind == "null") return std::make_shared<NullDevice>(config);
    if (choice.kind == "capture")
        return std::make_shared<CaptureDevice>(choice.capturePath, config);
    return std::make_shared<PulseDevice>(config);
}

}  // namespace vornacle::bass
