#pragma once

// Text of ID3v2 frames. Every text that crosses this library's interface is an
// 8-bit ISO-8859-1 string (one char per character, U+0000..U+00FF); frames in
// UTF-16 or UTF-8 are decoded to it and characters beyond U+00FF are reported
// as not representable. User interfaces convert at their edge with
// latin1ToUtf8 / utf8ToLatin1 (a Qt window can equally use QString::fromLatin1
// and QString::toLatin1).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tags/id3v2/ResultCodes.h"

namespace vornacle::id3v2 {

// Text encodings of the encoding byte.
namespace encoding {
inline constexpr std::uint8_t kLatin1 = 0;
inline constexpr std::uint8_t kUtf16 = 1;    // with byte-order mark
inline constexpr std::uint8_t kUtf16Be = 2;  // big-endian, no mark
inline constexpr std::uint8_t kUtf8 = 3;
}  // namespace encoding

struct DecodedText {
    // kOk, kEmptyData, kNotRepresentable, kBadEncoding or kControlCharacter.
    Result result = result::kOk;
    // ISO-8859-1; on kNotRepresentable (and a cut UTF-8 sequence) the text so far.
    std::string text;
    // Bytes from `start` up to and including the terminator.
    std::size_t consumed = 0;
};

// Decodes the string that starts at byte `start` of `data`, stopping at the end
// of the data, after `lengthLimit` bytes (0: no limit) or at the terminator.
// multiLine keeps CR and LF; in a single-line text they end the string.
DecodedText decodeText(std::span<const std::uint8_t> data, std::size_t start, std::uint8_t encoding,
                       bool multiLine, std::size_t lengthLimit = 0);

// Encodes an ISO-8859-1 string in the given encoding (0..3; UTF-16 little-endian
// with its mark for 1), followed by the terminator when `terminate` is set.
std::vector<std::uint8_t> encodeText(std::string_view latin1, std::uint8_t encoding,
                                     bool terminate);

std::string latin1ToUtf8(std::string_view latin1);
// False when the input is not UTF-8 or holds a character beyond U+00FF.
bool utf8ToLatin1(std::string_view utf8, std::string& latin1);

}  // namespace vornacle::id3v2
