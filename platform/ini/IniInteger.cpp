/*
 * Turns INI value text into a 32-bit integer. parseIniInteger trims blanks, takes at most one
 * sign, then chooses base 16 after a "0x" or "$" prefix and base 10 otherwise. It hands the
 * remaining digits to parseDigits, which gives no value for an empty string, any character that is
 * not a digit of the base, or a running total above the limit.
 */
#include "platform/ini/IniInteger.h"

#include "platform/ini/IniText.h"

namespace vornacle {
namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint64_t> parseDigits(std::string_view digits, unsigned base,
                                         std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
        // Checking after every digit keeps the 64-bit total small: it is at most 0xFFFFFFFF before
        // being multiplied by 16, so it never overflows.
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> parseIniInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    bool hex = false;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = true;
        text.remove_prefix(2);
    } else if (!text.empty() && text.front() == '$') {
        hex = true;
        text.remove_prefix(1);
    }

    if (hex) {
        // Hexadecimal names a 32-bit pattern: "$FFFFFFFF" is -1, as in the files
        // written on the system this format comes from.
        const auto bits = parseDigits(text, 16, 0xFFFFFFFFull);
        if (!bits) return std::nullopt;
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
        // A sign before hexadecimal negates the 32-bit pattern modulo 2^32, so "-$1" gives -1 and
        // "-$FFFFFFFF" gives 1.
        return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
    }

    // The negative limit is one larger so that "-2147483648" parses, and its 64-bit negation fits
    // int32 exactly.
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    const auto magnitude = parseDigits(text, 10, limit);
    if (!magnitude) return std::nullopt;
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(*magnitude))
                    : static_cast<std::int32_t>(*magnitude);
}

}  // namespace vornacle
