/*
 * Table test for parseIniInteger. It reads decimal with an optional sign and surrounding blanks,
 * and hexadecimal with a 0x, 0X or $ prefix that a minus may precede. It returns an empty optional
 * for anything else.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ini/IniInteger.h"

namespace vornacle {
namespace {

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

TEST(ParseIniInteger, ReadsDecimalAndBothHexFormsAndRejectsTheRest) {
    const IntegerCase cases[] = {
        {"12", 12},
        {" 7 ", 7},
        {"+3", 3},
        {"-5", -5},
        {"0", 0},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},  // a 32-bit pattern
        {"0x80000000", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},  // decimal overflow
        {"0x100000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x1G", std::nullopt},
        {"1.5", std::nullopt},
        {"true", std::nullopt},
        {std::string("1\0", 2), std::nullopt},
    };
    // Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF is -1 and 0x80000000 is INT32_MIN,
    // but more than 32 bits is refused. Decimal must fit in int32, so 2147483648 is refused. The
    // string with an embedded NUL has length 2, and the NUL is trailing junk.
    for (const auto& c : cases) {
        EXPECT_EQ(parseIniInteger(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace vornacle
