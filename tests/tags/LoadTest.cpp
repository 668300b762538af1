// Loading hand-made tags: the result codes of the reader's edge cases as one
// table, then the fields that each header, extended header and frame kind sets.

#include <gtest/gtest.h>

#include "tags/id3v2/Tag.h"
#include "tests/tags/TagFixtures.h"

namespace {

using namespace tagtest;
using vornacle::id3v2::Tag;
using vornacle::id3v2::TransformResult;
namespace ff = vornacle::id3v2::frameflag;
namespace extflag = vornacle::id3v2::extflag;
namespace result = vornacle::id3v2::result;

// Each table row writes a hand-made tag followed by 100 bytes of audio. It loads the file and
// checks the result code, the frames kept, the padding size and the finished progress state. The
// separate tests then check several things in turn: the fields of v3 and v4 extended headers, v3
// frame flags held in the v4 layout, v4 frame extras, and whole-tag unsynchronisation across read
// blocks. They also check what a load leaves in a reused Tag. kTitleV3 and kTitleV4 are one title
// frame in each version's frame layout, shared by most fixtures.
const Bytes kTitleV3 = FrameV3("TIT2", TextBody(0, "Title"));
const Bytes kTitleV4 = FrameV4("TIT2", TextBody(0, "Title"));

// One table row: name becomes the test name's suffix, file is the tag bytes placed before the
// audio, and frames and padding are what the Tag must hold after loading, including after an error
// result.
struct LoadCase {
    const char* name;
    Bytes file;
    vornacle::id3v2::Result result;
    std::size_t frames;
    std::uint32_t padding;
};

class LoadTable : public testing::TestWithParam<LoadCase> {};

// Every case is read from a file that goes on past the tag end. The completion checks apply to
// error rows too: every load, failed or not, must end at 100 with "Load Complete".
TEST_P(LoadTable, GivesTheResultCodeFramesAndPadding) {
    TempFolder dir;
    WriteFile(dir.file("t.mp3"), Concat({GetParam().file, AudioData(100)}));
    Tag tag;
    EXPECT_EQ(tag.load(dir.file("t.mp3")), GetParam().result);
    EXPECT_EQ(tag.frames().size(), GetParam().frames);
    EXPECT_EQ(tag.paddingSize(), GetParam().padding);
    EXPECT_TRUE(tag.isComplete());
    EXPECT_EQ(tag.progress(), 100);
    EXPECT_EQ(tag.status(), "Load Complete");
}

// An FF version byte and a size byte with its top bit set are not taken as a tag at all (kNoTag),
// while versions 2 and 5 are found but refused. Warning rows keep their frames. MP3ePadding counts
// its 14-byte text plus 20 zeros as 34 bytes of padding. In FrameLargerThanTag the second frame
// claims 500 bytes with 2 present, so only the first stays. V3ExtendedPaddingDiffers reports the
// header's 50 though 40 zeros follow. The v4 extended-header rows give size 5, zero flag bytes,
// and a CRC of 3 bytes where 5 are read.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LoadTable,
    testing::Values(
        LoadCase{"NoTag", {}, result::kNoTag, 0, 0},
        LoadCase{"HeaderWithFFVersion", TagBytes(0xFF, 0, kTitleV3), result::kNoTag, 0, 0},
        LoadCase{"SizeByteWithTopBit", Concat({Text("ID3"), {3, 0, 0, 0, 0, 0x80, 0}}),
                 result::kNoTag, 0, 0},
        LoadCase{"Version22", TagBytes(2, 0, Zeros(20)), result::kUnsupportedVersion, 0, 0},
        LoadCase{"Version25", TagBytes(5, 0, kTitleV3), result::kUnsupportedVersion, 0, 0},
        LoadCase{"RevisionAccepted", TagBytes(3, 0, kTitleV3, 1), result::kWarnRevision, 1, 0},
        LoadCase{"UndefinedV3HeaderFlag", TagBytes(3, 0x01, kTitleV3), result::kWarnHeaderFlags, 1,
                 0},
        LoadCase{"UndefinedV4HeaderFlag", TagBytes(4, 0x08, kTitleV4), result::kWarnHeaderFlags, 1,
                 0},
        LoadCase{"ZeroPadding", TagBytes(3, 0, Concat({kTitleV3, Zeros(300)})), result::kOk, 1,
                 300},
        LoadCase{"MP3ePadding",
                 TagBytes(4, 0, Concat({kTitleV4, Text("MP3ext V3.3.19"), Zeros(20)})), result::kOk,
                 1, 34},
        LoadCase{"FrameEndsAtTagEnd", TagBytes(4, 0, Concat({kTitleV4, kTitleV4})), result::kOk, 2,
                 0},
        LoadCase{"LowerCaseId", TagBytes(3, 0, FrameV3("tit2", TextBody(0, "x"))), result::kOk, 1,
                 0},
        // Frames before a bad ID stay loaded.
        LoadCase{"SpaceInId", TagBytes(3, 0, Concat({kTitleV3, FrameV3("TP 1", TextBody(0, "x"))})),
                 result::kBadFrameId, 1, 0},
        LoadCase{
            "FrameLargerThanTag",
            TagBytes(3, 0, Concat({kTitleV3, Text("TPE1"), BigEndian(500), {0, 0}, Text("ab")})),
            result::kCorruptTag, 1, 0},
        LoadCase{"TruncatedFrameHeader", TagBytes(4, 0, Concat({kTitleV4, Text("TPE1\0")})),
                 result::kCorruptTag, 1, 0},
        LoadCase{"ExtraBytesLargerThanFrame", TagBytes(4, 0, FrameV4("TIT2", {}, 0, 0x01, {})),
                 result::kCorruptTag, 0, 0},
        LoadCase{
            "V3ExtendedPaddingDiffers",
            TagBytes(3, 0x40, Concat({BigEndian(6), {0, 0}, BigEndian(50), kTitleV3, Zeros(40)})),
            result::kWarnPaddingMismatch, 1, 50},
        LoadCase{"V3ExtendedUndefinedFlag",
                 TagBytes(3, 0x40, Concat({BigEndian(6), {0x40, 0}, BigEndian(0), kTitleV3})),
                 result::kWarnExtendedFlags, 1, 0},
        LoadCase{"V4ExtendedTooSmall", TagBytes(4, 0x40, Concat({Syncsafe(5), {1, 0}, kTitleV4})),
                 result::kCorruptTag, 0, 0},
        LoadCase{"V4ExtendedNoFlagBytes",
                 TagBytes(4, 0x40, Concat({Syncsafe(6), {0, 0}, kTitleV4})), result::kCorruptTag, 0,
                 0},
        LoadCase{"V4ExtendedShortCrc",
                 TagBytes(4, 0x40, Concat({Syncsafe(10), {1, 0x20}, {3, 1, 2, 3}, kTitleV4})),
                 result::kCorruptTag, 0, 0},
        // An undefined flag's data is skipped; the flag is only warned about.
        LoadCase{
            "V4ExtendedUndefinedFlag",
            TagBytes(4, 0x40, Concat({Syncsafe(9), {1, 0x80}, {2, 7, 7}, kTitleV4, Zeros(10)})),
            result::kWarnExtendedFlags, 1, 10}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// One Tag is reused for four loads. The cut file is the whole tag minus 50 of its 100 padding
// bytes, so the header claims more than the file holds. Once revisions are refused, the revision-1
// tag that the table loads with kWarnRevision becomes kUnsupportedVersion.
TEST(Load, MissingFileOffsetBeyondTheEndAndShortFile) {
    TempFolder dir;
    Tag tag;
    EXPECT_EQ(tag.load(dir.file("missing.mp3")), result::kOpenError);
    WriteFile(dir.file("short.mp3"), TagBytes(3, 0, Concat({kTitleV3, Zeros(100)})));
    EXPECT_EQ(tag.load(dir.file("short.mp3"), 5000), result::kOffsetBeyondEnd);
    const Bytes whole = TagBytes(3, 0, Concat({kTitleV3, Zeros(100)}));
    WriteFile(dir.file("cut.mp3"), Bytes(whole.begin(), whole.end() - 50));
    EXPECT_EQ(tag.load(dir.file("cut.mp3")), result::kFileTooShort);
    tag.setAcceptRevisions(false);
    WriteFile(dir.file("rev.mp3"), TagBytes(3, 0, kTitleV3, 1));
    EXPECT_EQ(tag.load(dir.file("rev.mp3")), result::kUnsupportedVersion);
}

// The 300 leading bytes are audio, not a tag. The offset argument starts the search there, and
// tagOffset reports it back.
TEST(Load, ReadsTheTagAtAnOffset) {
    TempFolder dir;
    WriteFile(dir.file("t.mp3"), Concat({AudioData(300), TagBytes(4, 0, kTitleV4), AudioData(50)}));
    Tag tag;
    ASSERT_EQ(tag.load(dir.file("t.mp3"), 300), result::kOk);
    EXPECT_EQ(tag.tagOffset(), 300u);
    std::string title;
    EXPECT_EQ(tag.text("TIT2", title), result::kOk);
    EXPECT_EQ(title, "Title");
}

// A v3 extended size of 10 counts flags 2, padding 4 and CRC 4, but not the size field itself. The
// CRC value matches no data and still loads with kOk, so it is only stored here.
TEST(Load, V3ExtendedHeaderWithCrc) {
    TempFolder dir;
    const Bytes ext = Concat({BigEndian(10),            // extended header size
                              {0x80, 0x00},             // flags: CRC present
                              BigEndian(20),            // padding size
                              BigEndian(0xCAFEBABE)});  // CRC-32
    WriteFile(dir.file("t.mp3"), TagBytes(3, 0x40, Concat({ext, kTitleV3, Zeros(20)})));
    Tag tag;
    ASSERT_EQ(tag.load(dir.file("t.mp3")), result::kOk);
    EXPECT_EQ(tag.flags(), vornacle::id3v2::tagflag::kExtendedHeader);
    EXPECT_EQ(tag.extendedFlags(), extflag::kCrc);
    EXPECT_EQ(tag.extendedHeaderSize(), 10u);
    EXPECT_EQ(tag.crc(), 0xCAFEBABEu);
    EXPECT_EQ(tag.paddingSize(), 20u);
    EXPECT_EQ(tag.frames().size(), 1u);
}

// The v4 extended size 15 counts itself: 4 + 2 + 1 + 6 + 2. Flag byte 0x70 sets update, CRC and
// restrictions, whose data come in that order, each behind a length byte. The five CRC bytes are
// 7-bit groups, so 0x0C, 0x7F, 0x00, 0x01, 0x02 combine as shifts of 28, 21, 14, 7 and 0.
TEST(Load, V4ExtendedHeaderWithUpdateCrcAndRestrictions) {
    TempFolder dir;
    const Bytes ext = Concat({Syncsafe(15),  // size, counting itself
                              {1, 0x70},     // one flag byte: update, CRC, restrictions
                              {0},           // update: no data
                              {5, 0x0C, 0x7F, 0x00, 0x01, 0x02},  // CRC, 35 bits syncsafe
                              {1, 0x9A}});                        // restrictions
    WriteFile(dir.file("t.mp3"), TagBytes(4, 0x40, Concat({ext, kTitleV4})));
    Tag tag;
    ASSERT_EQ(tag.load(dir.file("t.mp3")), result::kOk);
    EXPECT_EQ(tag.extendedFlags(), extflag::kUpdate | extflag::kCrc | extflag::kRestrictions);
    EXPECT_EQ(tag.crc(), (0x0Cu << 28) | (0x7Fu << 21) | (0x01u << 7) | 0x02u);
    EXPECT_EQ(tag.restrictions(), 0x9A);
    EXPECT_EQ(tag.frames().size(), 1u);
}

// v3 flags 0x80 0x80 become tag-alter preservation and compression, and the v3 4-byte decompressed
// size becomes the v4 data-length extra. headerLength 14 is the 10-byte frame header plus those 4.
// state equals flags because the held body is still compressed; text() decompresses it on reading.
TEST(Load, V3FrameFlagsAreHeldInTheV4LayoutWithTheirExtraBytes) {
    TempFolder dir;
    const Bytes frames = Concat({
        // Compressed: decompressed size, then the zlib stream (of "\0Hi").
        FrameV3("TIT2", {0x78, 0x9C, 0x63, 0xF0, 0xC8, 0x04, 0x00, 0x00, 0xFC, 0x00, 0xB2}, 0x80,
                0x80, BigEndian(3)),
        // Encrypted and grouped: method, then group; body stays as it is.
        FrameV3("TPE1", {9, 9, 9}, 0x40, 0x60, {0x81, 0x05}),
    });
    WriteFile(dir.file("t.mp3"), TagBytes(3, 0, frames));
    Tag tag;
    ASSERT_EQ(tag.load(dir.file("t.mp3")), result::kOk);
    const auto& title = tag.frames().at(0);
    EXPECT_EQ(title.flags(), ff::kTagAlterPreservation | ff::kCompression | ff::kDataLength);
    EXPECT_EQ(title.state(), title.flags());
    EXPECT_EQ(title.dataLength(), 3u);
    EXPECT_EQ(title.headerLength(), 14u);
    // v3 flags 0x40 0x60 map to file-alter preservation, encryption and grouping. The body stays
    // encrypted, so text() answers kEncrypted instead of a string.
    const auto& artist = tag.frames().at(1);
    EXPECT_EQ(artist.flags(), ff::kFileAlterPreservation | ff::kEncryption | ff::kGrouping);
    EXPECT_EQ(artist.encryptionMethod(), 0x81);
    EXPECT_EQ(artist.groupId(), 0x05);
    EXPECT_EQ(artist.data(), (Bytes{9, 9, 9}));
    EXPECT_EQ(artist.headerPos(), 25u);  // after 10 + 4 + 11 bytes
    std::string text;
    EXPECT_EQ(tag.text("TIT2", text), result::kOk);
    EXPECT_EQ(text, "Hi");
    EXPECT_EQ(tag.text("TPE1", text), result::kEncrypted);
}

// v4 flag byte 0x45 sets grouping, encryption and data length. Their extras are read as group
// 0x11, method 0x22, then the syncsafe length 300, which leaves the two-byte body {1, 2} as the
// data.
TEST(Load, V4FrameExtrasComeInGroupEncryptionLengthOrder) {
    TempFolder dir;
    WriteFile(
        dir.file("t.mp3"),
        TagBytes(4, 0, FrameV4("PRIV", {1, 2}, 0, 0x45, Concat({{0x11}, {0x22}, Syncsafe(300)}))));
    Tag tag;
    ASSERT_EQ(tag.load(dir.file("t.mp3")), result::kOk);
    const auto& frame = tag.frames().at(0);
    EXPECT_EQ(frame.groupId(), 0x11);
    EXPECT_EQ(frame.encryptionMethod(), 0x22);
    EXPECT_EQ(frame.dataLength(), 300u);
    EXPECT_EQ(frame.data(), (Bytes{1, 2}));
}

TEST(Load, V3WholeTagUnsynchronisationIsUndoneAcrossReadBlocks) {
    // A body larger than the 16 KiB blocks, full of false syncs, so that the
    // undoing crosses block edges.
    Bytes plain;
    // Alternating FF 00 and FF E5 pairs give 24000 bytes in which every 0xFF is followed by a byte
    // that unsynchronisation must guard.
    for (int i = 0; i < 12000; ++i)
        plain.insert(plain.end(), {0xFF, static_cast<std::uint8_t>(i % 2 ? 0xE5 : 0x00)});
    Bytes unsynced;
    // Unsynchronise by hand: a zero after each of the 12000 0xFF bytes gives 36000 stored bytes.
    // The v3 frame header at the next step states the 24000-byte plain size.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        unsynced.push_back(plain[i]);
        if (plain[i] == 0xFF) unsynced.push_back(0);
    }
    const Bytes header =
        Concat({Text("PRIV"), BigEndian(static_cast<std::uint32_t>(plain.size())), {0, 0}});
    TempFolder dir;
    // Header flag 0x80 is the v3 tag-wide unsynchronisation. The title and 64 zeros behind the big
    // frame check that reading stays aligned after the undoing.
    WriteFile(dir.file("t.mp3"),
              TagBytes(3, 0x80, Concat({header, unsynced, kTitleV3, Zeros(64)})));
    Tag tag;
    ASSERT_EQ(tag.load(dir.file("t.mp3")), result::kOk);
    ASSERT_EQ(tag.frames().size(), 2u);
    // State 0 means the tag-wide unsynchronisation was undone during the load, so the frame holds
    // its plain body with nothing left to apply.
    EXPECT_EQ(tag.frames().at(0).data(), plain);
    EXPECT_EQ(tag.frames().at(0).state(), 0);
    std::string title;
    EXPECT_EQ(tag.text("TIT2", title), result::kOk);
    EXPECT_EQ(title, "Title");
    EXPECT_EQ(tag.paddingSize(), 64u);
}

TEST(Load, V4UnsynchronisedTagIsResynchronisedOnceByItsFrames) {
    // Plain body FF 00 FF E0: undoing the unsynchronisation twice would lose
    // its real zero.
    const Bytes plain{0xFF, 0x00, 0xFF, 0xE0, 'x'};
    // once is plain unsynchronised a single time: FF 00 becomes FF 00 00 and FF E0 becomes FF 00
    // E0.
    const Bytes once{0xFF, 0x00, 0x00, 0xFF, 0x00, 0xE0, 'x'};
    TempFolder dir;
    WriteFile(dir.file("t.mp3"), TagBytes(4, 0x80,
                                          Concat({FrameV4("PRIV", once, 0, 0x02),
                                                  // No frame flag: the header's covers it.
                                                  FrameV4("PRIV", once, 0, 0x00)})));
    Tag tag;
    ASSERT_EQ(tag.load(dir.file("t.mp3")), result::kOk);
    // Whether the flag came from the frame or only from the v4 header, the loaded body is still
    // the once-unsynchronised form with kUnsync set. resynchronise undoes it exactly one time and
    // restores plain, zero included.
    for (std::size_t i : {0u, 1u}) {
        auto& frame = tag.frames().at(i);
        EXPECT_TRUE(frame.state() & ff::kUnsync);
        EXPECT_EQ(frame.data(), once);
        ASSERT_EQ(tag.frames().resynchronise(i), TransformResult::kDone);
        EXPECT_EQ(frame.data(), plain);
    }
}

// Loads tagged.mp3, then plain.mp3 and v22.mp3 into the same Tag to see which state each load
// clears and which it keeps.
TEST(Load, AFailedLoadStartsFromAnEmptyTagAndForgetsTheOtherFile) {
    TempFolder dir;
    WriteFile(dir.file("tagged.mp3"),
              TagBytes(3, 0, Concat({kTitleV3, FrameV3("APIC", {1, 2, 3}), Zeros(10)})));
    WriteFile(dir.file("plain.mp3"), AudioData(5000));
    WriteFile(dir.file("v22.mp3"), Concat({TagBytes(2, 0, Zeros(20)), AudioData(100)}));
    Tag tag;
    ASSERT_EQ(tag.load(dir.file("tagged.mp3")), result::kOk);
    ASSERT_EQ(tag.frames().size(), 2u);

    // A kNoTag load clears the frames but takes the new file name, so the next save writes into
    // plain.mp3.
    EXPECT_EQ(tag.load(dir.file("plain.mp3")), result::kNoTag);
    EXPECT_EQ(tag.frames().size(), 0u) << "the other file's frames must not stay";
    EXPECT_EQ(tag.fileName(), dir.file("plain.mp3"));
    EXPECT_EQ(tag.majorVersion(), 3) << "the version of the last tag is kept for a new one";
    // A file without a tag can be given one, holding only what was set.
    ASSERT_EQ(tag.setText("TIT2", "New"), result::kOk);
    // The save turns the untagged file into one whose tag has the single TIT2 frame, checked by a
    // fresh Tag.
    ASSERT_EQ(tag.save(), result::kOk);
    Tag check;
    ASSERT_EQ(check.load(dir.file("plain.mp3")), result::kOk);
    EXPECT_EQ(check.frames().size(), 1u);

    const Bytes v22 = ReadFile(dir.file("v22.mp3"));
    // After the version-2 tag is refused, a save is still refused as an error, and v22.mp3 stays
    // byte for byte as it was read before.
    EXPECT_EQ(tag.load(dir.file("v22.mp3")), result::kUnsupportedVersion);
    EXPECT_EQ(tag.frames().size(), 0u);
    tag.setText("TIT2", "x");
    EXPECT_TRUE(result::isError(tag.save()));
    EXPECT_EQ(ReadFile(dir.file("v22.mp3")), v22);
}

}  // namespace
