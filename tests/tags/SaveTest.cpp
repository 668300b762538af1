// Saving into files: room is made by moving the audio data, which must come
// through byte for byte; the refusals leave the file untouched.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <functional>
#include <optional>

#include "tags/id3v2/Tag.h"
#include "tests/tags/TagFixtures.h"

namespace {

using namespace tagtest;
using vornacle::id3v2::Tag;
using vornacle::id3v2::TransformResult;
namespace ff = vornacle::id3v2::frameflag;
namespace result = vornacle::id3v2::result;

// Each test builds a file from a hand-made tag and known audio, changes a loaded Tag and saves. It
// then reloads to check that the audio behind the tag is byte for byte the one written and that
// the changed fields read back. TaggedFile keeps the file's path and audio and measures the tag by
// loading the file afresh; TextOf reads one text frame through a new Tag. The refusal table checks
// that each refused save returns its code and leaves every byte of the file in place, and a seeded
// random test mixes the frame and tag transforms over both versions.
const Bytes kTitleV3 = FrameV3("TIT2", TextBody(0, "Title"));
const Bytes kTitleV4 = FrameV4("TIT2", TextBody(0, "Title"));

// A file with a tag and audio data behind it; keeps the audio for comparison.
struct TaggedFile {
    TempFolder dir;
    std::string path = dir.file("song.mp3");
    Bytes audio;

    TaggedFile(const Bytes& tag, std::size_t audioSize) : audio(AudioData(audioSize)) {
        WriteFile(path, Concat({tag, audio}));
    }
    // The bytes behind the tag now in the file equal the audio written first.
    ::testing::AssertionResult AudioIntact() const {
        const Bytes now = ReadFile(path);
        Tag probe;
        probe.load(path);
        const std::size_t tagEnd = probe.tagSize() + 10;
        if (now.size() != tagEnd + audio.size()) {
            return ::testing::AssertionFailure() << "file is " << now.size() << " bytes, tag "
                                                 << tagEnd << " + audio " << audio.size();
        }
        if (!std::equal(audio.begin(), audio.end(),
                        now.begin() + static_cast<std::ptrdiff_t>(tagEnd))) {
            return ::testing::AssertionFailure() << "audio data changed";
        }
        return ::testing::AssertionSuccess();
    }
};

std::string TextOf(const std::string& path, const char* id) {
    Tag tag;
    tag.load(path);
    std::string text;
    tag.text(id, text);
    return text;
}

// A 5000-byte album cannot fit into 100 bytes of padding, so the audio moves and the whole file
// length becomes a multiple of 4096. The handler records each status once while it repeats, giving
// the stage order of a save.
TEST(Save, GrowingPastTheOldSpaceMovesTheAudioAndAlignsTheFile) {
    TaggedFile file(TagBytes(3, 0, Concat({kTitleV3, Zeros(100)})), 100000);
    Tag tag;
    ASSERT_EQ(tag.load(file.path), result::kOk);
    ASSERT_EQ(tag.setText("TALB", std::string(5000, 'a')), result::kOk);
    std::vector<std::string> statuses;
    tag.setProgressHandler([&](std::uint8_t, const std::string& status) {
        if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
    });
    ASSERT_EQ(tag.save(), result::kOk);
    EXPECT_TRUE(file.AudioIntact());
    EXPECT_EQ(ReadFile(file.path).size() % 4096, 0u);
    EXPECT_EQ(TextOf(file.path, "TALB"), std::string(5000, 'a'));
    EXPECT_EQ(TextOf(file.path, "TIT2"), "Title");
    EXPECT_EQ(statuses, (std::vector<std::string>{"Preparing tag", "Applying compression",
                                                  "Applying unsync", "Re-positioning audio data",
                                                  "Writing new tag", "Save Complete"}));
    EXPECT_EQ(tag.progress(), 100);
}

TEST(Save, AChangeThatFitsReusesThePaddingAndMovesNothing) {
    TaggedFile file(TagBytes(4, 0, Concat({kTitleV4, Zeros(2000)})), 50001);
    const auto before = ReadFile(file.path).size();
    Tag tag;
    ASSERT_EQ(tag.load(file.path), result::kOk);
    ASSERT_EQ(tag.setText("TIT2", "A longer title"), result::kOk);
    ASSERT_EQ(tag.save(), result::kOk);
    EXPECT_EQ(ReadFile(file.path).size(), before);
    // "A longer title" is 9 bytes longer than "Title", and those bytes come out of the 2000 bytes
    // of padding, so the file length stays.
    EXPECT_EQ(tag.paddingSize(), 2000u - 9u);
    EXPECT_TRUE(file.AudioIntact());
    EXPECT_EQ(TextOf(file.path, "TIT2"), "A longer title");
}

// Removing the 30000-byte frame leaves far more slack than the padding keeps. The file shrinks but
// still ends on a 4096 boundary, under the 70000 audio bytes plus one block and a little.
TEST(Save, ShrinkingGivesBackMoreSlackThanThePaddingLimit) {
    TaggedFile file(TagBytes(3, 0, Concat({kTitleV3, FrameV3("PRIV", Bytes(30000, 7)), Zeros(10)})),
                    70000);
    Tag tag;
    ASSERT_EQ(tag.load(file.path), result::kOk);
    tag.frames().remove(1);
    ASSERT_EQ(tag.save(), result::kOk);
    EXPECT_TRUE(file.AudioIntact());
    const auto size = ReadFile(file.path).size();
    EXPECT_EQ(size % 4096, 0u);
    EXPECT_LT(size, 70000u + 4096u + 100u);
}

// With no audio behind the tag, the file is cut to header plus tag instead of keeping its old
// length.
TEST(Save, ATagWithoutAudioBehindItIsCutToItsNewSize) {
    TaggedFile file(TagBytes(4, 0, Concat({kTitleV4, FrameV4("PRIV", Bytes(9000, 1))})), 0);
    Tag tag;
    ASSERT_EQ(tag.load(file.path), result::kOk);
    tag.frames().remove(1);
    ASSERT_EQ(tag.save(), result::kOk);
    EXPECT_EQ(ReadFile(file.path).size(), tag.tagSize() + 10u);
    EXPECT_LT(tag.tagSize(), 4096u);
}

// A Tag whose load found no tag can still be filled, and saveAs picks the version it writes.
TEST(Save, WritesANewTagIntoAFileWithoutOne) {
    TaggedFile file({}, 10000);
    Tag tag;
    EXPECT_EQ(tag.load(file.path), result::kNoTag);
    ASSERT_EQ(tag.setText("TPE1", "Artist"), result::kOk);
    ASSERT_EQ(tag.saveAs(file.path, {.majorVersion = 4}), result::kOk);
    EXPECT_TRUE(file.AudioIntact());
    EXPECT_EQ(TextOf(file.path, "TPE1"), "Artist");
}

// The footer repeats the header with "3DI" and the body size, and header flag 0x10 announces it.
// After the save the flag is cleared, and the audio check, which counts only tag + 10, shows that
// the footer's bytes are gone.
TEST(Save, AV4FooterIsDroppedAndCountedInTheOldTag) {
    const Bytes body = Concat({kTitleV4, Zeros(30)});
    const Bytes footer =
        Concat({Text("3DI"), {4, 0, 0x10}, Syncsafe(static_cast<std::uint32_t>(body.size()))});
    TaggedFile file(Concat({TagBytes(4, 0x10, body), footer}), 20000);
    Tag tag;
    ASSERT_EQ(tag.load(file.path), result::kOk);
    EXPECT_EQ(tag.flags(), vornacle::id3v2::tagflag::kFooter);
    ASSERT_EQ(tag.setText("TIT2", "T"), result::kOk);
    ASSERT_EQ(tag.save(), result::kOk);
    EXPECT_EQ(tag.flags() & vornacle::id3v2::tagflag::kFooter, 0);
    EXPECT_TRUE(file.AudioIntact());
}

// The encrypted, compressed body cannot be decoded here, so when the longer title moves the audio
// it must be written back exactly as loaded. It keeps its stated size 99 and method 0x80, and its
// flags in v4 form. v4 flag 0x0D is compression, encryption and data length.
TEST(Save, EncryptedCompressedFramesAreWrittenBackByteForByte) {
    for (std::uint8_t version : {3, 4}) {
        const Bytes secret{0xDE, 0xAD, 0xFF, 0x00, 0xBE, 0xEF};
        const Bytes frame =
            version == 3
                ? FrameV3("PRIV", secret, 0, 0xC0, Concat({BigEndian(99), {0x80}}))  // size, method
                : FrameV4("PRIV", secret, 0, 0x0D, Concat({{0x80}, Syncsafe(99)}));  // method, size
        TaggedFile file(
            TagBytes(version, 0, Concat({version == 3 ? kTitleV3 : kTitleV4, frame, Zeros(50)})),
            3000);
        Tag tag;
        ASSERT_EQ(tag.load(file.path), result::kOk);
        ASSERT_EQ(tag.setText("TIT2", "Changed title, longer than the padding allows" +
                                          std::string(80, '!')),
                  result::kOk);
        ASSERT_EQ(tag.save(), result::kOk) << int{version};
        EXPECT_TRUE(file.AudioIntact());
        Tag reloaded;
        ASSERT_EQ(reloaded.load(file.path), result::kOk);
        const auto& kept = reloaded.frames().at(reloaded.frames().find("PRIV").value());
        EXPECT_EQ(kept.data(), secret);
        EXPECT_EQ(kept.dataLength(), 99u);
        EXPECT_EQ(kept.encryptionMethod(), 0x80);
        EXPECT_EQ(kept.flags(), ff::kCompression | ff::kEncryption | ff::kDataLength);
    }
}

TEST(Save, CompressionAndUnsynchronisationRequestsRoundTrip) {
    for (std::uint8_t version : {3, 4}) {
        // Pairs FF xx with xx in E0..FF, and FF 00, so every 0xFF needs a guard byte; the trailing
        // 0xFF tests the guard at the body's end.
        Bytes binary;
        for (int i = 0; i < 3000; ++i)
            binary.insert(binary.end(),
                          {0xFF, static_cast<std::uint8_t>(0xE0 + i % 32), 0xFF, 0x00});
        binary.push_back(0xFF);  // ends in a sync byte
        TaggedFile file({}, 5000);
        Tag tag;
        tag.load(file.path);
        tag.setText("TIT2", "Packed \xFF\xE0 title");
        tag.frames().at(0).setFlags(ff::kCompression);
        auto& priv = tag.frames().at(*tag.frames().add("PRIV"));
        priv.setData(binary);
        priv.setFlags(ff::kUnsync);
        ASSERT_EQ(tag.saveAs(file.path, {.majorVersion = version, .revision = 0}), result::kOk)
            << int{version};
        EXPECT_TRUE(file.AudioIntact());
        Tag reloaded;
        ASSERT_EQ(reloaded.load(file.path), result::kOk);
        // In both versions the reloaded header carries the tag-wide unsync flag after this save.
        EXPECT_TRUE(reloaded.flags() & vornacle::id3v2::tagflag::kUnsync);
        std::string title;
        EXPECT_EQ(reloaded.text("TIT2", title), result::kOk);
        EXPECT_EQ(title, "Packed \xFF\xE0 title");
        auto& frames = reloaded.frames();
        const std::size_t i = frames.find("PRIV").value();
        // After a load a v4 frame may still hold its unsync state, while a v3 tag's unsync is
        // undone during the load, so resynchronise only when the state is set.
        if (frames.at(i).state() & ff::kUnsync) {
            ASSERT_EQ(frames.resynchronise(i), TransformResult::kDone);
        }
        EXPECT_EQ(frames.at(i).data(), binary) << int{version};
    }
}

// CRC-32 of the bytes the extended header's CRC covers in a saved file.
std::uint32_t ZlibCrc(const Bytes& bytes, std::size_t from, std::size_t to) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data() + from, static_cast<uInt>(to - from)));
}

TEST(Save, ComputesTheExtendedHeaderCrc) {
    TaggedFile file({}, 1000);
    Tag tag;
    tag.load(file.path);
    tag.setText("TIT2", "Checked");
    tag.setExtendedFlags(vornacle::id3v2::extflag::kCrc);
    EXPECT_TRUE(tag.isModified());

    ASSERT_EQ(tag.saveAs(file.path, {.majorVersion = 3, .revision = 0}), result::kOk);
    Bytes saved = ReadFile(file.path);
    // Version 3: header 10, extended header 14, then the frames up to the padding.
    const std::size_t framesEnd = 10 + 14 + 10 + 8;
    EXPECT_EQ(tag.crc(), ZlibCrc(saved, 24, framesEnd));
    Tag reloaded;
    ASSERT_EQ(reloaded.load(file.path), result::kOk);
    EXPECT_EQ(reloaded.crc(), tag.crc());
    EXPECT_EQ(reloaded.paddingSize(), tag.paddingSize());

    ASSERT_EQ(tag.saveAs(file.path, {.majorVersion = 4, .revision = 0}), result::kOk);
    saved = ReadFile(file.path);
    // Version 4: the frames and the padding after a 12-byte extended header.
    EXPECT_EQ(tag.crc(), ZlibCrc(saved, 22, tag.tagSize() + 10));
    ASSERT_EQ(reloaded.load(file.path), result::kOk);
    EXPECT_EQ(reloaded.crc(), tag.crc());
    EXPECT_TRUE(file.AudioIntact());
}

// prepare runs between load and saveAs. An empty majorVersion saves with the loaded version.
struct RefusalCase {
    const char* name;
    Bytes tag;
    std::function<void(Tag&, const std::string& path)> prepare;
    std::optional<std::uint8_t> majorVersion;
    vornacle::id3v2::Result result;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class SaveRefusals : public testing::TestWithParam<RefusalCase> {};

// saveAs writes to whatever fileName() the prepared Tag holds. Mode 0644 is restored after the
// ReadOnly case set 0444, before the bytes are compared.
TEST_P(SaveRefusals, GiveTheirCodeAndLeaveTheFileUntouched) {
    TaggedFile file(GetParam().tag, 5000);
    const Bytes before = ReadFile(file.path);
    Tag tag;
    tag.load(file.path);
    GetParam().prepare(tag, file.path);
    EXPECT_EQ(tag.saveAs(tag.fileName(), {.majorVersion = GetParam().majorVersion}),
              GetParam().result);
    chmod(file.path.c_str(), 0644);
    EXPECT_EQ(ReadFile(file.path), before);
}

// kEncryptedV4 holds a PRIV frame with v4 flag 0x04 and method 0x80 as its only extra; kGroupedV3
// holds one with v3 flag 0x20 and group 0x07.
const Bytes kEncryptedV4 =
    TagBytes(4, 0, Concat({kTitleV4, FrameV4("PRIV", {1, 2}, 0, 0x04, {0x80}), Zeros(20)}));
const Bytes kGroupedV3 =
    TagBytes(3, 0, Concat({kTitleV3, FrameV3("PRIV", {1, 2}, 0, 0x20, {0x07}), Zeros(20)}));

void Nothing(Tag&, const std::string&) {}

// Saves with the version the tag was loaded with.
constexpr std::nullopt_t kLoadedVersion = std::nullopt;

// Clearing the flags of an encrypted or grouped frame asks to undo something that cannot be undone
// here, and so does adding a data length to an encrypted frame. A padding of 1 << 28 exceeds what
// a 28-bit syncsafe tag size can hold. An empty text or empty frame data leaves nothing to save.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusals,
    testing::Values(RefusalCase{"ReadOnly", TagBytes(3, 0, kTitleV3),
                                [](Tag&, const std::string& p) { chmod(p.c_str(), 0444); },
                                kLoadedVersion, result::kReadOnly},
                    RefusalCase{"Missing", TagBytes(3, 0, kTitleV3),
                                [](Tag& t, const std::string& p) { t.load(p + ".gone"); },
                                kLoadedVersion, result::kCorruptTag},
                    RefusalCase{"Version2", TagBytes(3, 0, kTitleV3), Nothing, 2,
                                result::kUnsupportedVersion},
                    RefusalCase{"Revision1", TagBytes(3, 0, kTitleV3, 1), Nothing, kLoadedVersion,
                                result::kBadRevision},
                    RefusalCase{"AllFramesRemoved", TagBytes(3, 0, kTitleV3),
                                [](Tag& t, const std::string&) { t.setText("TIT2", ""); },
                                kLoadedVersion, result::kNoFrames},
                    RefusalCase{"OnlyEmptyFrames", TagBytes(3, 0, kTitleV3),
                                [](Tag& t, const std::string&) { t.frames().at(0).setData({}); },
                                kLoadedVersion, result::kNoFrames},
                    RefusalCase{"AfterBadFrameId",
                                TagBytes(3, 0, Concat({kTitleV3, FrameV3("TP 1", {0, 'x'})})),
                                Nothing, kLoadedVersion, result::kCorruptTag},
                    RefusalCase{"TagTooLarge", TagBytes(3, 0, kTitleV3),
                                [](Tag& t, const std::string&) {
                                    t.setPaddingMode(vornacle::id3v2::PaddingMode::kKeep);
                                    t.setPaddingSize(1u << 28);
                                },
                                kLoadedVersion, result::kTagTooLarge},
                    RefusalCase{"EncryptionRequest", kEncryptedV4,
                                [](Tag& t, const std::string&) { t.frames().at(1).setFlags(0); },
                                kLoadedVersion, result::kEncryptionRequest},
                    RefusalCase{"GroupingRequest", kGroupedV3,
                                [](Tag& t, const std::string&) { t.frames().at(1).setFlags(0); },
                                kLoadedVersion, result::kGroupingRequest},
                    RefusalCase{"EncryptedDataLength", kEncryptedV4,
                                [](Tag& t, const std::string&) {
                                    t.frames().at(1).setFlags(ff::kEncryption | ff::kDataLength);
                                },
                                kLoadedVersion, result::kEncryptedDataLength}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Offset 1 << 20 lies past the end of a file of a few hundred bytes. A missing target gives
// kOpenError instead of being created.
TEST(Save, OffsetBeyondTheEndAndMissingFile) {
    TaggedFile file(TagBytes(3, 0, kTitleV3), 100);
    Tag tag;
    tag.load(file.path);
    EXPECT_EQ(tag.saveAs(file.path, {.offset = 1 << 20}), result::kOffsetBeyondEnd);
    EXPECT_EQ(tag.saveAs(file.path + ".gone", {.offset = 0}), result::kOpenError);
}

// With force on, the three requests that the refusal table rejects are dropped and reported as
// kWarnForcedChange. The file is still saved with its audio intact and the PRIV body unchanged.
TEST(Save, ForceChangesDropsWhatCannotBeDoneWithWarning8) {
    struct Case {
        Bytes tag;
        vornacle::id3v2::FrameFlags request;
    } cases[] = {
        {kEncryptedV4, 0}, {kGroupedV3, 0}, {kEncryptedV4, ff::kEncryption | ff::kDataLength}};
    for (const Case& c : cases) {
        TaggedFile file(c.tag, 5000);
        Tag tag;
        tag.load(file.path);
        tag.setForceChanges(true);
        tag.frames().at(1).setFlags(c.request);
        EXPECT_EQ(tag.save(), result::kWarnForcedChange);
        EXPECT_TRUE(file.AudioIntact());
        Tag reloaded;
        ASSERT_EQ(reloaded.load(file.path), result::kOk);
        EXPECT_EQ(reloaded.frames().at(1).data(), (Bytes{1, 2}));
    }
}

// The 300 bytes before the tag must stay at the start, and the audio must still end the file in
// both the fitting and the moving case.
TEST(Save, ATagAtAnOffsetKeepsTheBytesBeforeAndBehindIt) {
    TempFolder dir;
    const std::string path = dir.file("song.mp3");
    const Bytes before = AudioData(300);
    const Bytes audio = AudioData(40000);
    WriteFile(path, Concat({before, TagBytes(3, 0, Concat({kTitleV3, Zeros(200)})), audio}));
    // First a change that fits the padding, then one that moves the audio.
    for (const std::size_t album : {50, 5000}) {
        Tag tag;
        ASSERT_EQ(tag.load(path, 300), result::kOk);
        tag.setText("TALB", std::string(album, 'a'));
        ASSERT_EQ(tag.save(), result::kOk) << album;
        const Bytes now = ReadFile(path);
        ASSERT_EQ(now.size(), 300 + tag.tagSize() + 10 + audio.size()) << album;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), now.begin())) << album;
        EXPECT_TRUE(std::equal(audio.begin(), audio.end(), now.end() - 40000)) << album;
        Tag reloaded;
        ASSERT_EQ(reloaded.load(path, 300), result::kOk);
        std::string text;
        reloaded.text("TALB", text);
        EXPECT_EQ(text, std::string(album, 'a'));
    }
}

// The first save grows the file with aligned padding. Later titles, longer and shorter, fit into
// that room, so the file size never changes again.
TEST(Save, SavingAgainAfterAGrowthFitsWithoutMoving) {
    TaggedFile file(TagBytes(3, 0, kTitleV3), 30000);
    Tag tag;
    tag.load(file.path);
    tag.setText("TALB", std::string(3000, 'b'));
    ASSERT_EQ(tag.save(), result::kOk);
    const auto grown = ReadFile(file.path).size();
    for (const char* title : {"a", "a much longer title than before", "b"}) {
        ASSERT_EQ(tag.load(file.path), result::kOk);
        tag.setText("TIT2", title);
        ASSERT_EQ(tag.save(), result::kOk);
        EXPECT_EQ(ReadFile(file.path).size(), grown) << title;
        EXPECT_TRUE(file.AudioIntact());
    }
}

}  // namespace

namespace {

// Plain body of a reloaded frame, whatever was applied to it on disk.
Bytes PlainBodyOf(vornacle::id3v2::FrameList& frames, std::size_t i) {
    // Unsync is undone before decompression, the reverse of save order, which compresses first and
    // then applies unsync, as the status list shows.
    if (frames.at(i).state() & ff::kUnsync) frames.resynchronise(i);
    if (frames.at(i).state() & ff::kCompression) frames.decompress(i);
    return frames.at(i).data();
}

TEST(Save, RandomFramesRoundTripUnderEveryTransform) {
    // Bodies full of 0xFF, 0x00 and 0xE0..0xFF, group ids of 0xFF in front of
    // bodies that start with 0x00: the seams that unsynchronisation must guard.
    std::uint32_t seed = 2024;
    // A linear congruential generator with a fixed seed, so every run builds the same 40 tags;
    // even rounds save v3, odd rounds v4.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // 0xFF is listed twice, so it is picked for about a third of the body bytes.
    const std::uint8_t alphabet[] = {0xFF, 0x00, 0xE0, 0xFE, 0x41, 0xFF};
    for (int round = 0; round < 40; ++round) {
        const std::uint8_t version = round % 2 ? 4 : 3;
        TaggedFile file({}, 777);
        Tag tag;
        tag.load(file.path);
        if (next() % 2) tag.setFlags(vornacle::id3v2::tagflag::kUnsync);
        if (next() % 3 == 0) tag.setExtendedFlags(vornacle::id3v2::extflag::kCrc);
        std::vector<Bytes> bodies;
        for (int f = 0; f < 5; ++f) {
            Bytes body(1 + next() % 40);
            for (auto& b : body) b = alphabet[next() % 6];
            auto& frame = tag.frames().at(*tag.frames().add("PRI" + std::to_string(f)));
            frame.setData(body);
            vornacle::id3v2::FrameFlags flags = 0;
            if (next() % 2) flags |= ff::kCompression;
            if (next() % 2) flags |= ff::kUnsync;
            if (next() % 2) {
                flags |= ff::kGrouping;
                frame.setGroupId(0xFF);
                frame.setState(ff::kGrouping);  // grouping is carried, never applied
            }
            frame.setFlags(flags);
            bodies.push_back(body);
        }
        ASSERT_EQ(tag.saveAs(file.path, {.majorVersion = version, .revision = 0}), result::kOk)
            << "round " << round;
        EXPECT_TRUE(file.AudioIntact()) << "round " << round;
        Tag reloaded;
        ASSERT_EQ(reloaded.load(file.path), result::kOk) << "round " << round;
        ASSERT_EQ(reloaded.frames().size(), bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_EQ(PlainBodyOf(reloaded.frames(), i), bodies[i])
                << "round " << round << " frame " << i;
            // A group id of 0xFF must come back even when unsync is on and the body begins with
            // 0x00.
            EXPECT_EQ(reloaded.frames().at(i).groupId(), tag.frames().at(i).groupId());
        }
        if (tag.extendedFlags() & vornacle::id3v2::extflag::kCrc) {
            EXPECT_EQ(reloaded.crc(), tag.crc());
        }
    }
}

}  // namespace
