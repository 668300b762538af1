#pragma once

#include <stdexcept>
#include <string>

namespace vornacle {

// Raised when a playlist file cannot be read, or when writing it fails after
// it was opened. what() is a message for the user.
class PlaylistFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vornacle
