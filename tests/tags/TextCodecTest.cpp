// decodeText and the text conversions, as one table of encoded strings.

#include <gtest/gtest.h>

#include "tags/id3v2/TextCodec.h"
#include "tests/tags/TagFixtures.h"

namespace {

using tagtest::Bytes;
namespace result = vornacle::id3v2::result;
using vornacle::id3v2::decodeText;

// Each row decodes data from start in one encoding and gives the expected result, text and bytes
// consumed.
struct DecodeCase {
    const char* name;
    Bytes data;
    // This is the offset where decoding begins. StartBeyondData sets it equal to the data size and
    // expects kEmptyData.
    std::size_t start;
    std::uint8_t encoding;
    // When false, a line break ends the text; when true, CR and LF are kept in it.
    bool multiLine;
    vornacle::id3v2::Result result;
    // The expected text is in Latin-1 bytes, not UTF-8: Utf8TwoByte expects one byte for each
    // two-byte sequence.
    std::string text;
    // This counts bytes from start, including any byte-order mark and terminator. After a stop at
    // an unrepresentable character, it still runs to the terminator.
    std::size_t consumed;
};

class DecodeTextTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTable, DecodesTextResultAndConsumedBytes) {
    const DecodeCase& c = GetParam();
    const auto decoded = decodeText(c.data, c.start, c.encoding, c.multiLine);
    EXPECT_EQ(decoded.result, c.result);
    EXPECT_EQ(decoded.text, c.text);
    // consumed is not compared for empty data or an unknown encoding.
    if (c.result != result::kEmptyData && c.result != result::kBadEncoding) {
        EXPECT_EQ(decoded.consumed, c.consumed);
    }
}

// Latin1Terminated consumes 3 bytes ('A', 0xE9 and the 0) and leaves 'x'. Without multiLine, a
// line feed ends the text yet consumption runs to the end, and a tab counts as a control
// character. Encoding 1 needs a byte-order mark and fails without one; encoding 2 reads big-endian
// with none; encoding 3 is UTF-8; encoding 4 gives kBadEncoding. The lambda names each test after
// its row.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTextTable,
    testing::Values(
        DecodeCase{"Latin1Terminated", {'A', 0xE9, 0, 'x'}, 0, 0, false, result::kOk, "A\xE9", 3},
        DecodeCase{"Latin1ToEnd", {'a', 'b'}, 0, 0, false, result::kOk, "ab", 2},
        DecodeCase{"Latin1LineEndsSingleLine", {'a', '\n', 'b'}, 0, 0, false, result::kOk, "a", 3},
        DecodeCase{"Latin1LineEndsMultiLine",
                   {'a', '\r', '\n', 'b', 0},
                   0,
                   0,
                   true,
                   result::kOk,
                   "a\r\nb",
                   5},
        DecodeCase{
            "Latin1TabIsInvalid", {'a', '\t', 'b'}, 0, 0, false, result::kControlCharacter, "", 3},
        DecodeCase{"Utf16LittleEndian",
                   {0xFF, 0xFE, 'H', 0, 0xFC, 0, 0, 0, 'z', 0},
                   0,
                   1,
                   false,
                   result::kOk,
                   "H\xFC",
                   8},
        DecodeCase{
            "Utf16BigEndianMark", {0xFE, 0xFF, 0, 'H', 0, 'i'}, 0, 1, false, result::kOk, "Hi", 6},
        DecodeCase{
            "Utf16WithoutMark", {'H', 0, 'i', 0}, 0, 1, false, result::kControlCharacter, "", 4},
        // A character beyond U+00FF ends the text, keeping what came before;
        // the bytes consumed still reach the terminator.
        DecodeCase{"Utf16BeyondLatin1",
                   {0xFF, 0xFE, 'a', 0, 0xAC, 0x20, 'b', 0, 0, 0},
                   0,
                   1,
                   false,
                   result::kNotRepresentable,
                   "a",
                   10},
        DecodeCase{
            "Utf16BigEndianNoMark", {0, 'O', 0, 'k', 0, 0}, 0, 2, false, result::kOk, "Ok", 6},
        DecodeCase{"Utf16ControlCharacter",
                   {0, 'O', 0, 0x07},
                   0,
                   2,
                   false,
                   result::kControlCharacter,
                   "",
                   4},
        DecodeCase{"Utf8TwoByte",
                   {'G', 'r', 0xC3, 0xBC, 0xC3, 0x9F, 'e', 0},
                   0,
                   3,
                   false,
                   result::kOk,
                   "Gr\xFC\xDF"
                   "e",
                   8},
        DecodeCase{"Utf8BeyondLatin1",
                   {'a', 0xE2, 0x82, 0xAC, 'b'},
                   0,
                   3,
                   false,
                   result::kNotRepresentable,
                   "a",
                   5},
        DecodeCase{"Utf8CutSequence", {'a', 0xC3}, 0, 3, false, result::kControlCharacter, "a", 2},
        DecodeCase{"StartAtOffset", {3, 'x', 'y'}, 1, 0, false, result::kOk, "xy", 2},
        DecodeCase{"StartBeyondData", {0, 'a'}, 2, 0, false, result::kEmptyData, "", 0},
        DecodeCase{"UnknownEncoding", {'a'}, 0, 4, false, result::kBadEncoding, "", 0}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(TextCodec, EncodeThenDecodeGivesTheTextBackInEveryEncoding) {
    // The text holds bytes above 0x7F, so each encoding has to convert them.
    const std::string text = "Caf\xE9 \xA9 2024";
    for (std::uint8_t encoding = 0; encoding <= 3; ++encoding) {
        // encodeText gets true here while TextBody passes false. Requiring consumed to equal the
        // full length checks that decodeText reads back everything encodeText wrote.
        const Bytes bytes = vornacle::id3v2::encodeText(text, encoding, true);
        const auto decoded = decodeText(bytes, 0, encoding, false);
        EXPECT_EQ(decoded.result, result::kOk) << int{encoding};
        EXPECT_EQ(decoded.text, text) << int{encoding};
        EXPECT_EQ(decoded.consumed, bytes.size()) << int{encoding};
    }
}

TEST(TextCodec, ConvertsBetweenLatin1AndUtf8) {
    // The byte above 0x7F becomes a two-byte UTF-8 sequence; the other characters stay as they
    // are.
    EXPECT_EQ(vornacle::id3v2::latin1ToUtf8("M\xFCller"), "M\xC3\xBCller");
    std::string latin1;
    // Success is reported by the return value, and the converted text lands in the second
    // argument.
    EXPECT_TRUE(vornacle::id3v2::utf8ToLatin1("M\xC3\xBCller", latin1));
    EXPECT_EQ(latin1, "M\xFCller");
    EXPECT_FALSE(vornacle::id3v2::utf8ToLatin1("\xE2\x82\xAC", latin1));  // the euro sign
    EXPECT_FALSE(vornacle::id3v2::utf8ToLatin1("\xC3", latin1));          // cut sequence
}

}  // namespace
