#pragma once

// The comment record (body of a COMM frame). Texts are ISO-8859-1; the
// encoding says how they are stored in the frame.

#include <cstdint>
#include <string>

namespace vornacle::id3v2 {

struct COMM {
    std::uint8_t Encoding = 0;  // 0..3, see TextCodec.h
    std::string Language;       // at most 3 characters, e.g. "ENG"
    std::string Description;
    std::string Text;  // may hold CR and LF
};

}  // namespace vornacle::id3v2
