/*
 * Converts frame strings between their four encodings and 8-bit ISO-8859-1. decodeText bounds the
 * string with findExtent, records how many bytes it spans, then hands them to a decoder for that
 * encoding. Every decoder passes its characters through takeCharacter, which alone decides what
 * happens to control characters, CR and LF. encodeText and the two whole-string converters go the
 * other way.
 */
#include "tags/id3v2/TextCodec.h"

#include <algorithm>

namespace vornacle::id3v2 {

namespace {

// Where a string of this encoding ends: the index of its terminator (or the
// region end) and the terminator's width (0 when none was found).
struct StringExtent {
    std::size_t end;
    std::size_t terminatorWidth;
};

StringExtent findExtent(std::span<const std::uint8_t> data, std::size_t start,
                        std::size_t regionEnd, bool wide) {
    if (wide) {
        // A wide terminator is a zero pair at an even distance from start, so the seam in 41 00 00
        // 01 is not taken for one; an odd final byte is never examined.
        for (std::size_t i = start; i + 1 < regionEnd; i += 2) {
            if (data[i] == 0 && data[i + 1] == 0) return {i, 2};
        }
        return {regionEnd, 0};
    }
    const auto* first = data.data() + start;
    const auto* last = data.data() + regionEnd;
    const auto* zero = std::find(first, last, std::uint8_t{0});
    if (zero == last) return {regionEnd, 0};
    return {static_cast<std::size_t>(zero - data.data()), 1};
}

// Appends one character; handles control characters the same way for every
// encoding. Returns false when the string ends here.
bool takeCharacter(unsigned c, bool multiLine, DecodedText& out) {
    // Every code from 32 to 0xFF is kept. In single-line text, CR or LF ends the string and leaves
    // the text and result untouched; any other code below 32 empties the text and reports
    // kControlCharacter.
    if (c >= 32 || (multiLine && (c == 10 || c == 13))) {
        out.text.push_back(static_cast<char>(c));
        return true;
    }
    if (!multiLine && (c == 10 || c == 13)) return false;
    out.text.clear();
    out.result = result::kControlCharacter;
    return false;
}

void decodeLatin1(std::span<const std::uint8_t> bytes, bool multiLine, DecodedText& out) {
    for (const std::uint8_t b : bytes) {
        if (!takeCharacter(b, multiLine, out)) return;
    }
}

void decodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian, bool multiLine,
                 DecodedText& out) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // A nonzero high byte, surrogates included, lies beyond U+00FF; decoding stops and keeps
        // the text so far.
        const std::uint8_t high = bigEndian ? bytes[i] : bytes[i + 1];
        const std::uint8_t low = bigEndian ? bytes[i + 1] : bytes[i];
        if (high != 0) {
            out.result = result::kNotRepresentable;
            return;
        }
        if (!takeCharacter(low, multiLine, out)) return;
    }
}

void decodeUtf8(std::span<const std::uint8_t> bytes, bool multiLine, DecodedText& out) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        unsigned c = b;
        // Leads from 0xC4 up start characters at U+0100 or above. Leads 0xC0..0xC3 carry the top
        // two bits of a value up to 0xFF, so C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        if (b >= 0xC4) {
            out.result = result::kNotRepresentable;
            return;
        }
        if (b >= 0xC0) {
            if (i + 1 >= bytes.size()) {
                out.result = result::kControlCharacter;
                return;
            }
            c = ((b & 0x1Fu) << 6) | (bytes[++i] & 0x3Fu);
        } else if (b >= 0x80) {
            // Its low six bits are under 64, so a value under 32, such as 5 from 0x85, empties the
            // text as a control character.
            c = b & 0x3Fu;  // stray continuation byte
        }
        if (!takeCharacter(c, multiLine, out)) return;
    }
}

}  // namespace

DecodedText decodeText(std::span<const std::uint8_t> data, std::size_t start, std::uint8_t encoding,
                       bool multiLine, std::size_t lengthLimit) {
    DecodedText out;
    if (start >= data.size()) {
        out.result = result::kEmptyData;
        return out;
    }
    if (encoding > encoding::kUtf8) {
        out.result = result::kBadEncoding;
        return out;
    }
    std::size_t regionEnd = data.size();
    if (lengthLimit != 0) regionEnd = std::min(regionEnd, start + lengthLimit);
    const bool wide = encoding == encoding::kUtf16 || encoding == encoding::kUtf16Be;
    const StringExtent extent = findExtent(data, start, regionEnd, wide);
    // `consumed` always reaches the real terminator, so the comment text after a
    // description that stopped early is still found in the right place.
    out.consumed = extent.end + extent.terminatorWidth - start;
    // Latin-1 61 62 00 63 from 0 gives end 2, width 1, consumed 3 and text ab.
    auto bytes = data.subspan(start, extent.end - start);
    switch (encoding) {
        case encoding::kLatin1:
            decodeLatin1(bytes, multiLine, out);
            break;
        case encoding::kUtf16: {
            // Encoding 1 needs its mark, FE FF for big-endian or FF FE for little-endian. Without
            // one, even for an empty string, the result is kControlCharacter with no text.
            if (bytes.size() < 2 || !((bytes[0] == 0xFF && bytes[1] == 0xFE) ||
                                      (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
                out.result = result::kControlCharacter;
                break;
            }
            decodeUtf16(bytes.subspan(2), bytes[0] == 0xFE, multiLine, out);
            break;
        }
        case encoding::kUtf16Be:
            decodeUtf16(bytes, true, multiLine, out);
            break;
        default:
            decodeUtf8(bytes, multiLine, out);
            break;
    }
    return out;
}

std::vector<std::uint8_t> encodeText(std::string_view latin1, std::uint8_t encoding,
                                     bool terminate) {
    std::vector<std::uint8_t> out;
    switch (encoding) {
        case encoding::kUtf16:
        case encoding::kUtf16Be: {
            const bool little = encoding == encoding::kUtf16;
            // The wide terminator returns early, so the single zero below is not added; only
            // little-endian text gets a mark.
            if (little) out.insert(out.end(), {0xFF, 0xFE});
            for (const char ch : latin1) {
                const auto c = static_cast<std::uint8_t>(ch);
                if (little) {
                    out.insert(out.end(), {c, 0});
                } else {
                    out.insert(out.end(), {0, c});
                }
            }
            if (terminate) out.insert(out.end(), {0, 0});
            return out;
        }
        case encoding::kUtf8: {
            const std::string utf8 = latin1ToUtf8(latin1);
            out.assign(utf8.begin(), utf8.end());
            break;
        }
        default:
            out.assign(latin1.begin(), latin1.end());
            break;
    }
    if (terminate) out.push_back(0);
    return out;
}

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            // Each byte of 0x80 and above becomes lead C2 or C3 plus a continuation byte, so 0xE9
            // gives C3 A9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool utf8ToLatin1(std::string_view utf8, std::string& latin1) {
    latin1.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            latin1.push_back(static_cast<char>(c));
            continue;
        }
        // Only leads C2 and C3 reach U+0080..U+00FF. On any other lead, or on a bad or missing
        // continuation, latin1 keeps what was converted so far.
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= utf8.size()) return false;
        const auto next = static_cast<unsigned char>(utf8[++i]);
        if ((next & 0xC0) != 0x80) return false;
        latin1.push_back(static_cast<char>(((c & 0x1F) << 6) | (next & 0x3F)));
    }
    return true;
}

}  // namespace vornacle::id3v2
