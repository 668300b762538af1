// The frame list and the transforms of a frame's body.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "tags/id3v2/FrameList.h"
#include "tests/tags/TagFixtures.h"

namespace {

using tagtest::Bytes;
using vornacle::id3v2::FrameList;
using vornacle::id3v2::TransformResult;
namespace ff = vornacle::id3v2::frameflag;

// Indices start at 0 here, and a refused id gives std::nullopt. A space, a wrong length or a byte
// outside ASCII letters and digits is each refused without adding a frame, so APIC still lands at
// index 1.
TEST(FrameList, AddAcceptsOnlyFourLettersOrDigitsAndUpperCasesThem) {
    FrameList frames;
    EXPECT_EQ(frames.add("tit2"), 0u);
    EXPECT_EQ(frames.at(0).id(), "TIT2");
    EXPECT_EQ(frames.add("TP 1"), std::nullopt);
    EXPECT_EQ(frames.add("TIT"), std::nullopt);
    EXPECT_EQ(frames.add("TIT2X"), std::nullopt);
    EXPECT_EQ(frames.add("T\xC4T2"), std::nullopt);
    EXPECT_EQ(frames.add("APIC"), 1u);
    EXPECT_EQ(frames.size(), 2u);
}

// In a one-frame list, at must throw std::out_of_range with exactly this message for both bad
// indices.
TEST(FrameList, IndexOutsideTheListIsARangeError) {
    FrameList frames;
    frames.add("TIT2");
    // Just before the first (0 - 1 wraps around) and just after the last.
    const std::size_t beforeFirst = std::size_t{0} - 1;
    for (std::size_t bad : {beforeFirst, std::size_t{1}}) {
        try {
            frames.at(bad);
            FAIL() << "no range error for " << bad;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Array range out of bounds.");
        }
    }
    // remove checks its index the same way at does.
    EXPECT_THROW(frames.remove(beforeFirst), std::out_of_range);
}

// Removing index 1 of three drops BBBB and shifts CCCC from 2 to 1. find gives std::nullopt for an
// id that is gone.
TEST(FrameList, RemoveClosesTheGap) {
    FrameList frames;
    frames.add("AAAA");
    frames.add("BBBB");
    frames.add("CCCC");
    frames.remove(1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.at(1).id(), "CCCC");
    EXPECT_EQ(frames.find("CCCC"), 1u);
    EXPECT_EQ(frames.find("BBBB"), std::nullopt);
}

// A fresh frame has group id 0 and is unchanged, so setting 0 leaves it unchanged. Any setFlags
// call marks it changed, even with the same flags.
TEST(FrameList, SettersMarkTheFrameChanged) {
    FrameList frames;
    auto& frame = frames.at(*frames.add("TIT2"));
    frame.setGroupId(0);
    EXPECT_FALSE(frame.isChanged()) << "same group id";
    frame.setGroupId(7);
    EXPECT_TRUE(frame.isChanged());
    frame.setChanged(false);
    frame.setFlags(frame.flags());
    EXPECT_TRUE(frame.isChanged()) << "a flag write always counts";
}

// One body before and after unsynchronisation; name becomes the test's name.
struct UnsyncCase {
    const char* name;
    Bytes plain;
    Bytes unsynced;
};

class UnsyncTable : public testing::TestWithParam<UnsyncCase> {};

// unsynchronise reports kDone and then kNothingToDo once kUnsync is in the state. resynchronise
// does the same in reverse. plainSize still gives the length from before the inserted zeros.
TEST_P(UnsyncTable, UnsynchroniseInsertsZerosAndResynchroniseRemovesExactlyThose) {
    FrameList frames;
    const std::size_t i = *frames.add("PRIV");
    frames.at(i).setData(GetParam().plain);
    ASSERT_EQ(frames.unsynchronise(i), TransformResult::kDone);
    EXPECT_EQ(frames.at(i).data(), GetParam().unsynced);
    EXPECT_EQ(frames.at(i).plainSize(), GetParam().plain.size());
    EXPECT_TRUE(frames.at(i).state() & ff::kUnsync);
    EXPECT_EQ(frames.unsynchronise(i), TransformResult::kNothingToDo) << "already unsynchronised";
    ASSERT_EQ(frames.resynchronise(i), TransformResult::kDone);
    EXPECT_EQ(frames.at(i).data(), GetParam().plain);
    EXPECT_EQ(frames.resynchronise(i), TransformResult::kNothingToDo) << "not unsynchronised";
}

// A zero is inserted after any 0xFF followed by 0xE0, 0x00, another 0xFF or nothing. So FalseSync
// grows from 3 to 4 bytes, RunOfFF from 3 to 6, and Empty stays empty.
INSTANTIATE_TEST_SUITE_P(
    Patterns, UnsyncTable,
    testing::Values(UnsyncCase{"Nothing", {1, 0xFF, 0x10}, {1, 0xFF, 0x10}},
                    UnsyncCase{"FalseSync", {0xFF, 0xE0, 1}, {0xFF, 0, 0xE0, 1}},
                    UnsyncCase{"FFZero", {0xFF, 0, 0}, {0xFF, 0, 0, 0}},
                    UnsyncCase{"RunOfFF", {0xFF, 0xFF, 0xFF}, {0xFF, 0, 0xFF, 0, 0xFF, 0}},
                    // A final 0xFF gets its zero so nothing after it can join it.
                    UnsyncCase{"TrailingFF", {'a', 0xFF}, {'a', 0xFF, 0}},
                    UnsyncCase{"Empty", {}, {}}),
    [](const testing::TestParamInfo<UnsyncCase>& info) { return std::string(info.param.name); });

// The flags already name compression and a data length indicator, yet the body is plain, so the
// first compress succeeds. At every level 0 to 3, dataLength must record the uncompressed 5000
// bytes, and a second compress is kNothingToDo.
TEST(FrameList, CompressAndDecompressRoundTripAndRecordTheSize) {
    FrameList frames;
    const std::size_t i = *frames.add("TXXX");
    Bytes body(5000, 'x');
    frames.at(i).setData(body);
    frames.at(i).setFlags(ff::kCompression | ff::kDataLength);
    for (std::uint8_t level = 0; level < 4; ++level) {
        ASSERT_EQ(frames.compress(i, level), TransformResult::kDone) << int{level};
        EXPECT_EQ(frames.at(i).dataLength(), 5000u);
        EXPECT_EQ(frames.compress(i, level), TransformResult::kNothingToDo) << "already compressed";
        ASSERT_EQ(frames.decompress(i), TransformResult::kDone);
        EXPECT_EQ(frames.at(i).data(), body);
    }
    EXPECT_EQ(frames.decompress(i), TransformResult::kNothingToDo) << "not compressed";
}

// kUnsynchronised is returned for a kUnsync state and kEncrypted for a kEncryption state,
// whichever way the transform runs.
TEST(FrameList, TransformsRefuseBodiesInTheWrongState) {
    FrameList frames;
    const std::size_t i = *frames.add("TXXX");
    frames.at(i).setData({1, 2, 3});
    frames.at(i).setState(ff::kUnsync);
    EXPECT_EQ(frames.compress(i, 2), TransformResult::kUnsynchronised);
    frames.at(i).setState(ff::kUnsync | ff::kCompression);
    EXPECT_EQ(frames.decompress(i), TransformResult::kUnsynchronised);
    frames.at(i).setState(ff::kEncryption);
    EXPECT_EQ(frames.compress(i, 2), TransformResult::kEncrypted);
    frames.at(i).setState(ff::kEncryption | ff::kCompression);
    EXPECT_EQ(frames.decompress(i), TransformResult::kEncrypted);
    // Not a zlib stream: the work fails, the body stays.
    frames.at(i).setState(ff::kCompression);
    // kFailed: three plain bytes cannot be inflated, and the assertion below holds the body to
    // those same three bytes.
    EXPECT_EQ(frames.decompress(i), TransformResult::kFailed);
    EXPECT_EQ(frames.at(i).data(), (Bytes{1, 2, 3}));
}

// A dataLength of 99 after compressing 100 bytes makes decompress return kSizeMismatch, and the
// state keeps kCompression.
TEST(FrameList, DecompressChecksTheDataLengthIndicator) {
    FrameList frames;
    const std::size_t i = *frames.add("TXXX");
    frames.at(i).setData(Bytes(100, 'a'));
    ASSERT_EQ(frames.compress(i, 3), TransformResult::kDone);
    frames.at(i).setDataLength(99);
    EXPECT_EQ(frames.decompress(i), TransformResult::kSizeMismatch);
    EXPECT_TRUE(frames.at(i).state() & ff::kCompression);
}

}  // namespace
