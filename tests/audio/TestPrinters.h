// Readable values in GoogleTest failure messages.
#pragma once

#include <QString>
#include <ostream>

#include "audio/PlaybackEngine.h"

// Quotes the text so empty strings and trailing spaces, as in "B 0:3 ", show in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace vornacle {
// Every state other than Playing and Paused prints as stopped.
inline void PrintTo(PlaybackState state, std::ostream* out) {
    *out << (state == PlaybackState::Playing  ? "playing"
             : state == PlaybackState::Paused ? "paused"
                                              : "stopped");
}
}  // namespace vornacle
