// The frame list and the transforms of a frame's body.

#include <gtest/gtest.h>

#include <stdexcept>

#include "TagFixtures.h"
#include "tags/id3v2/TFrameIndex.h"

namespace {

using tagtest::Bytes;
using vornacle::id3v2::TFrameIndex;
namespace ff = vornacle::id3v2::frameflag;

// Indices start at 1: the first frame added gets 1, and 0 reports a rejected id. A space, three or
// five characters, or a byte outside ASCII letters and digits are each refused without growing the
// list, so APIC still gets 2.
TEST(FrameIndex, AddFrameAcceptsOnlyFourLettersOrDigitsAndUpperCasesThem) {
    TFrameIndex frames;
    EXPECT_EQ(frames.AddFrame("tit2"), 1u);
    EXPECT_EQ(frames.Frame(1).Id(), "TIT2");
    EXPECT_EQ(frames.AddFrame("TP 1"), 0u);
    EXPECT_EQ(frames.AddFrame("TIT"), 0u);
    EXPECT_EQ(frames.AddFrame("TIT2X"), 0u);
    EXPECT_EQ(frames.AddFrame("T\xC4T2"), 0u);
    EXPECT_EQ(frames.AddFrame("APIC"), 2u);
    EXPECT_EQ(frames.Count(), 2u);
}

// With one frame only index 1 is valid. Both 0 and 2 must throw std::out_of_range carrying this
// exact message.
TEST(FrameIndex, IndexOutsideTheListIsARangeError) {
    TFrameIndex frames;
    frames.AddFrame("TIT2");
    for (std::size_t bad : {std::size_t{0}, std::size_t{2}}) {
        try {
            frames.Frame(bad);
            FAIL() << "no range error for " << bad;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Array range out of bounds.");
        }
    }
    // DeleteFrame checks its index the same way Frame does.
    EXPECT_THROW(frames.DeleteFrame(0), std::out_of_range);
}

// Deleting index 2 of three removes BBBB, and CCCC moves from 3 down to 2. FindFrame returns 0 for
// an id no longer in the list.
TEST(FrameIndex, DeleteFrameClosesTheGap) {
    TFrameIndex frames;
    frames.AddFrame("AAAA");
    frames.AddFrame("BBBB");
    frames.AddFrame("CCCC");
    frames.DeleteFrame(2);
    ASSERT_EQ(frames.Count(), 2u);
    EXPECT_EQ(frames.Frame(2).Id(), "CCCC");
    EXPECT_EQ(frames.FindFrame("CCCC"), 2u);
    EXPECT_EQ(frames.FindFrame("BBBB"), 0u);
}

// A new frame starts unchanged with group id 0, so setting 0 again is no change. SetFlags, by
// contrast, marks the frame changed even when the flags are equal.
TEST(FrameIndex, SettersMarkTheFrameChanged) {
    TFrameIndex frames;
    auto& frame = frames.Frame(frames.AddFrame("TIT2"));
    frame.SetGroupId(0);
    EXPECT_FALSE(frame.Changed()) << "same group id";
    frame.SetGroupId(7);
    EXPECT_TRUE(frame.Changed());
    frame.SetChanged(false);
    frame.SetFlags(frame.Flags());
    EXPECT_TRUE(frame.Changed()) << "a flag write always counts";
}

// One body before and after unsynchronisation; name becomes the test's name.
struct UnsyncCase {
    const char* name;
    Bytes plain;
    Bytes unsynced;
};

class UnsyncTable : public testing::TestWithParam<UnsyncCase> {};

// UnsyncFrame returns 0 when it worked and -1 when the state already has kUnsync. ResyncFrame
// mirrors this, giving -1 once the body is plain again. PlainSize keeps the length from before the
// zeros were added.
TEST_P(UnsyncTable, UnsyncInsertsZerosAndResyncRemovesExactlyThose) {
    TFrameIndex frames;
    const std::size_t i = frames.AddFrame("PRIV");
    frames.Frame(i).SetData(GetParam().plain);
    ASSERT_EQ(frames.UnsyncFrame(i), 0);
    EXPECT_EQ(frames.Frame(i).Data(), GetParam().unsynced);
    EXPECT_EQ(frames.Frame(i).PlainSize(), GetParam().plain.size());
    EXPECT_TRUE(frames.Frame(i).State() & ff::kUnsync);
    EXPECT_EQ(frames.UnsyncFrame(i), -1) << "already unsynchronised";
    ASSERT_EQ(frames.ResyncFrame(i), 0);
    EXPECT_EQ(frames.Frame(i).Data(), GetParam().plain);
    EXPECT_EQ(frames.ResyncFrame(i), -1) << "not unsynchronised";
}

// A zero follows each 0xFF that comes before 0xE0, 0x00, another 0xFF or the end. In RunOfFF all
// three bytes qualify, so three bytes become six. In Nothing, 0xFF before 0x10 stays as it is.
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

// Setting kCompression in the flags does not count as compressed, so the first CompressFrame still
// works. Each level from 0 to 3 compresses, stores the plain size 5000 as DataLength, refuses a
// second compression with -1 and decompresses back to the same 5000 bytes.
TEST(FrameIndex, CompressAndDecompressRoundTripAndRecordTheSize) {
    TFrameIndex frames;
    const std::size_t i = frames.AddFrame("TXXX");
    Bytes body(5000, 'x');
    frames.Frame(i).SetData(body);
    frames.Frame(i).SetFlags(ff::kCompression | ff::kDataLength);
    for (std::uint8_t level = 0; level < 4; ++level) {
        ASSERT_EQ(frames.CompressFrame(i, level), 0) << int{level};
        EXPECT_EQ(frames.Frame(i).DataLength(), 5000u);
        EXPECT_EQ(frames.CompressFrame(i, level), -1) << "already compressed";
        ASSERT_EQ(frames.DecompressFrame(i), 0);
        EXPECT_EQ(frames.Frame(i).Data(), body);
    }
    EXPECT_EQ(frames.DecompressFrame(i), -1) << "not compressed";
}

// A kUnsync state gives 2 and a kEncryption state gives 1, for compression and decompression
// alike.
TEST(FrameIndex, TransformsRefuseBodiesInTheWrongState) {
    TFrameIndex frames;
    const std::size_t i = frames.AddFrame("TXXX");
    frames.Frame(i).SetData({1, 2, 3});
    frames.Frame(i).SetState(ff::kUnsync);
    EXPECT_EQ(frames.CompressFrame(i, 2), 2);
    frames.Frame(i).SetState(ff::kUnsync | ff::kCompression);
    EXPECT_EQ(frames.DecompressFrame(i), 2);
    frames.Frame(i).SetState(ff::kEncryption);
    EXPECT_EQ(frames.CompressFrame(i, 2), 1);
    frames.Frame(i).SetState(ff::kEncryption | ff::kCompression);
    EXPECT_EQ(frames.DecompressFrame(i), 1);
    // Not a zlib stream: the work fails, the body stays.
    frames.Frame(i).SetState(ff::kCompression);
    // Code 4 means inflating failed; the assertion below holds the body to its three plain bytes.
    EXPECT_EQ(frames.DecompressFrame(i), 4);
    EXPECT_EQ(frames.Frame(i).Data(), (Bytes{1, 2, 3}));
}

// DataLength is set to 99 after compressing 100 bytes, so it disagrees with the inflated size.
// DecompressFrame then returns -2 and leaves kCompression in the state.
TEST(FrameIndex, DecompressChecksTheDataLengthIndicator) {
    TFrameIndex frames;
    const std::size_t i = frames.AddFrame("TXXX");
    frames.Frame(i).SetData(Bytes(100, 'a'));
    ASSERT_EQ(frames.CompressFrame(i, 3), 0);
    frames.Frame(i).SetDataLength(99);
    EXPECT_EQ(frames.DecompressFrame(i), -2);
    EXPECT_TRUE(frames.Frame(i).State() & ff::kCompression);
}

}  // namespace
