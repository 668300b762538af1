// One error model at the C boundary: internal code throws BassError with a code
// from bass.h; every exported call runs through apiCall(), which turns any
// exception into its failure value and stores the code for the calling thread.
#pragma once

#include <exception>
#include <new>

#include "audio/bass/bass.h"

namespace vornacle::bass {

class BassError : public std::exception {
public:
    explicit BassError(int code) : code_(code) {}
    int code() const noexcept { return code_; }
    const char* what() const noexcept override { return "audio library error"; }

private:
    int code_;
};

[[noreturn]] inline void fail(int code) { throw BassError(code); }

void setLastError(int code) noexcept;
int lastError() noexcept;

// Runs body(); on success stores BASS_OK and returns its result, on any
// exception stores the mapped code and returns failValue.
template <typename R, typename Body>
R apiCall(R failValue, Body&& body) noexcept {
    try {
        R result = body();
        setLastError(BASS_OK);
        return result;
    } catch (const BassError& e) {
        setLastError(e.code());
    } catch (const std::bad_alloc&) {
        setLastError(BASS_ERROR_MEM);
    } catch (...) {
        setLastError(BASS_ERROR_UNKNOWN);
    }
    return failValue;
}

}  // namespace vornacle::bass
