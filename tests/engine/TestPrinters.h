// Readable values in GoogleTest failure messages.
#pragma once

#include <QString>
#include <ostream>

#include "audio/EngineInterfaces.h"

// GoogleTest picks these PrintTo overloads by argument type. A QString prints quoted, as its
// std::string conversion.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Any state other than Playing or Paused prints as stopped.
inline void PrintTo(PlayerDisplay::State state, std::ostream* out) {
    *out << (state == PlayerDisplay::State::Playing  ? "playing"
             : state == PlayerDisplay::State::Paused ? "paused"
                                                     : "stopped");
}
