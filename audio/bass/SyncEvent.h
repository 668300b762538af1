// Something the notifier thread does once the device has played up to a frame:
// run a sync callback, or finish a channel whose end has been heard.
#pragma once

#include <cstdint>

#include "audio/bass/bass.h"

namespace vornacle::bass {

struct SyncEvent {
    // Callback: runs if the sync still exists then. FreeCallback: the channel
    // is gone, so the event carries the callback itself.
    enum class Kind { Callback, FreeCallback, Finish };
    Kind kind = Kind::Callback;
    uint64_t dueFrame = 0;  // device frame at which it is heard
    DWORD channel = 0;
    HSYNC sync = 0;            // Callback: the sync to run
    SYNCPROC* proc = nullptr;  // FreeCallback
    void* user = nullptr;      // FreeCallback
    uint64_t generation = 0;   // Finish: the channel's play generation it belongs to
};

}  // namespace vornacle::bass
