/*
 * Holds the last error code per thread, which apiCall sets and BASS_ErrorGetCode reads.
 */
#include "audio/bass/BassError.h"

namespace vornacle::bass {

namespace {
thread_local int t_lastError = BASS_OK;
}

void setLastError(int code) noexcept { t_lastError = code; }
int lastError() noexcept { return t_lastError; }

}  // namespace vornacle::bass
