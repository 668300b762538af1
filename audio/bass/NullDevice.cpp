/*
 * Builds the real-time clock with bufferMs worth of frames as its buffer: 44100 Hz and 40 ms give
 * 1764 frames.
 */
#include "audio/bass/NullDevice.h"

namespace vornacle::bass {

NullDevice::NullDevice(const OutputConfig& config)
    : rate_(config.rate),
      latencyMs_(config.latencyMs),
      clock_(config.rate, config.rate * config.bufferMs / 1000) {}

}  // namespace vornacle::bass
