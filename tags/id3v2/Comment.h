#pragma once

// The comment record (body of a comment frame). Texts are ISO-8859-1; the
// encoding says how they are stored in the frame.

#include <cstdint>
#include <string>

namespace vornacle::id3v2 {

struct Comment {
    std::uint8_t encoding = 0;  // 0..3, see TextCodec.h
    std::string language{};     // at most 3 characters, e.g. "ENG"
    std::string description{};  // tells comments of one language apart; often empty
    std::string text{};         // may hold CR and LF
};

}  // namespace vornacle::id3v2
