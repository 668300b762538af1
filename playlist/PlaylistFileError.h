#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace vornacle {

// Raised when a playlist file cannot be read, or when writing it fails after
// it was opened. what() is a message for the user; reason() the system's word
// for what failed ("No space left on device"), where one is known.
class PlaylistFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    PlaylistFileError(const std::string& message, std::string reason)
        : std::runtime_error(message), reason_(std::move(reason)) {}

    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

}  // namespace vornacle
